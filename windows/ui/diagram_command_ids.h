#pragma once
// The command ids of the diagram windows' menus, popups and tool buttons, and the
// popups of their bars that hold check marks.
#include <cstdint>

namespace zuv {

enum DiagramCommandId : uint16_t {
  kCmdDelete = 652,
  kCmdNewClass = 656,
  kCmdCut = 657,
  kCmdCopy = 658,
  kCmdPaste = 659,
  kCmdQrvDelete = 660,
  kCmdOpenClassWindow = 663,
  kCmdAddNewSubclass = 664,
  kCmdAddExistingSubclassWithOption = 665,
  kCmdDeleteClass = 666,
  kCmdRemoveFromLayout = 667,
  kCmdPrintClassHierarchy = 672,
  kCmdOverview = 674,
  kCmdMultipleInheritance = 675,
  kCmdAddInstance = 676,
  kCmdEditInstance = 677,
  kCmdDeleteInstance = 678,
  kCmdClassList = 679,
  kCmdShowInstances = 680,
  kCmdNothing = 687,
  kCmdGlobalFileNames = 690,
  kCmdImportSource = 699,
  kCmdAddNewSuperclass = 702,
  kCmdAddExistingSubclass = 703,
  kCmdSelectAll = 708,
  kCmdCopyDiagram = 709,
  kCmdFonts = 710,
  kCmdPrintDocumentation = 713,
  kCmdPrintUserList = 715,
  kCmdClassInformation = 718,
  kCmdDefaultInheritance = 740,
  kCmdShowHandles = 741,
  kCmdEditorOptions = 743,
  kCmdSelectView = 744,
  kCmdViewOff = 745,
  kCmdDefineView = 746,
  kCmdPrintHorizontal = 747,
  kCmdPrintVertical = 748,
  kCmdEditMultipleClasses = 749,
  kCmdShowSlots = 754,
  kCmdHideSlots = 755,
  kCmdShowSubclasses = 756,
  kCmdHideSubclasses = 757,
  kCmdShowSelectedSlots = 758,
  kCmdHideSelectedSlots = 759,
  kCmdShowSelectedSubclasses = 760,
  kCmdHideSelectedSubclasses = 761,
  kCmdShowAllSubclasses = 762,
  kCmdSlotFilter = 765,
  kCmdEditAccess = 766,
  kCmdCodeGenerator = 769,
  kCmdOrderSubclasses = 770,
  kCmdOrderSuperclasses = 771,
  kCmdSortAlphabetically = 774,
  kCmdDefaultComments = 775,
  kCmdPrintQrvDiagram = 866,
  kCmdShowAllClasses = 8816,
};

// Not a menu item: the double click on a tree edge or relation line, which opens its
// editor (available once the editors are).
inline constexpr uint16_t kCmdEditLinkOrRelation = 0xfffe;

// Popups of the diagram bars.
enum DiagramPopupId : uint16_t {
  kPopupClassTreeView = 366,
  kPopupQrvView = 893,
  kPopupQrvFilter = 895,
};

}  // namespace zuv
