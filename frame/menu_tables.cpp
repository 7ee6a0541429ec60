/*
 * Builds each menu bar as a tree of plain entries, without creating Qt objects. MenuBarTable picks
 * the composing method for a kind; that method lists ids in display order, and Item fills in the
 * words, from the local table first and then from the caller's lookup. Popups that several bars
 * share come from methods of their own, some with a parameter for what differs. Bars that deviate
 * are assembled first and then patched by id, so a patch reaches only entries already in the bar.
 * Entries are built afresh on each call, so patching one bar leaves the others alone.
 */
#include "frame/menu_tables.h"

#include <map>

#include "frame/command_ids.h"
#include "windows/diagram_command_ids.h"

namespace zuv {
namespace {

// Plain pointers are enough because the table is filled with string literals, which live as long
// as the program. An empty string, not null, stands for no key or no help, since Item assigns
// these to std::string.
struct ItemText {
  const char* text;
  const char* key;
  const char* help;
};

// The popups and the document windows' items by id: text, key, help text.
const std::map<uint16_t, ItemText>& OwnItems() {
  // Built on the first call and shared by later ones. The map holds one entry per id, so a command
  // that needs other words in another bar either gets an id of its own, as kCmdQrvDelete does
  // beside kCmdDelete, or is reworded after the bar is built.
  static const std::map<uint16_t, ItemText> items = {
      {kPopupFile, {"~File", "", ""}},
      {kPopupEdit, {"~Edit", "", ""}},
      {kPopupPrint, {"~Print", "", ""}},
      {kPopupClassesAndSlots, {"C~lasses & slots", "", ""}},
      {kPopupSource, {"~Source", "", ""}},
      {kPopupDatatypes, {"~Datatypes", "", ""}},
      {kPopupMake, {"~Make", "", ""}},
      {kPopupView, {"~View", "", ""}},
      {kPopupUser, {"~User", "", ""}},
      {kPopupOptions, {"~Options", "", ""}},
      {kPopupHelp, {"~Help", "", ""}},
      {kPopupWindow, {"~Window", "", ""}},
      {kCmdDelete, {"~Delete", "Del", "Delete the selected classes"}},
      {kCmdNewClass, {"~New class", "Ctrl+N", "Create a new class"}},
      {kCmdCut, {"~Cut", "Ctrl+Del", "Cut the selection to the clipboard"}},
      {kCmdCopy, {"C~opy", "Ctrl+Ins", "Copy the selection to the clipboard"}},
      {kCmdPaste, {"~Paste", "Shift+Ins", "Paste from the clipboard"}},
      {kCmdQrvDelete, {"~Delete", "Del", "Delete the selected classes"}},
      {kCmdPrintClassHierarchy, {"~Class hierarchy", "", "Print the class hierarchy"}},
      {kCmdOverview, {"~Overview", "", "Show the overview window"}},
      {kCmdMultipleInheritance,
       {"~Multiple inheritance tree display", "Ctrl+R", "Show multiple inheritance in the tree"}},
      {kCmdClassList, {"~Class list", "", "Show the list of all classes"}},
      {kCmdShowInstances, {"~Show instances", "", "Show the instances in the tree"}},
      {kCmdGlobalFileNames, {"Global ~filenames...", "", "Edit the global file names"}},
      {kCmdSelectAll, {"~Select all", "", "Select all classes"}},
      {kCmdCopyDiagram, {"Copy ~diagram", "", "Copy the diagram to the clipboard"}},
      {kCmdFonts, {"~Fonts...", "", "Choose the window's fonts"}},
      {kCmdPrintDocumentation, {"~Documentation ...", "", "Print the documentation"}},
      {kCmdPrintUserList, {"~User list", "", "Print the user list"}},
      {kCmdDefaultInheritance, {"~Inheritance...", "", "Edit the inheritance options"}},
      {kCmdShowHandles, {"Show inheritance ~handles", "", "Show the handles of inheritance links"}},
      {kCmdSelectView, {"Select ~view...", "Ctrl+V", "Select a view"}},
      {kCmdViewOff, {"Vie~w off", "", "Switch the view off"}},
      {kCmdDefineView, {"~Define view...", "Ctrl+Shift+V", "Define views"}},
      {kCmdPrintHorizontal, {"~Horizontal", "", "Print classes and slots horizontally"}},
      {kCmdPrintVertical, {"~Vertical", "", "Print classes and slots vertically"}},
      {kCmdEditMultipleClasses, {"Edit ~multiple classes", "", "Edit several classes at once"}},
      {kCmdShowSelectedSlots, {"Show slots", "", "Show the slots of the selected classes"}},
      {kCmdHideSelectedSlots, {"Hide slots", "", "Hide the slots of the selected classes"}},
      {kCmdShowSelectedSubclasses,
       {"Show subclasses", "", "Show the subclasses of the selected classes"}},
      {kCmdHideSelectedSubclasses,
       {"Hide subclasses", "", "Hide the subclasses of the selected classes"}},
      {kCmdShowAllSubclasses, {"Show all subclasses", "", "Show every subclass"}},
      {kCmdSlotFilter, {"Slo~t filter...", "", "Choose the slots shown"}},
      {kCmdEditAccess, {"~Edit access", "", "Edit the access rights"}},
      {kCmdCodeGenerator, {"~Code generator...", "", "Edit the code generator options"}},
      {kCmdSortAlphabetically, {"Sort ~alphabetically", "", "Sort the classes alphabetically"}},
      {kCmdDefaultComments, {"Edit ~default comments...", "", "Edit the default comments"}},
      {kCmdPasteConnected, {"paste connected classes into view", "", ""}},
      {kCmdRemoveFromView, {"delete selected classes from view", "", ""}},
      {kCmdShowLabels, {"Show relationship labels", "", ""}},
      {kCmdQrvHelpEdit, {"~Edit", "", ""}},
      {kCmdQrvHelpFilter, {"~Filter", "", ""}},
      {kCmdQrvHelpDisplay, {"~Display", "", ""}},
      {kCmdQrvHelpOnHelp, {"Help on Help", "", ""}},
      {kCmdShowDerivation, {"Show derivation relationships", "", ""}},
      {kCmdShowContainment, {"Show containment relationship", "", ""}},
      {kCmdShowReference, {"Show reference relationships", "", ""}},
      {kCmdRelationFont, {"font for relations", "", ""}},
      {kCmdQrvSelectAll, {"~Select all classes", "", "Select all classes"}},
      {kCmdArrange, {"like class ~hierarchy", "", ""}},
      {kCmdClassFont, {"font for classes", "", ""}},
      {kCmdPrintQrvDiagram, {"~QRV diagram", "", "Print the QRV diagram"}},
      {kCmdRemoveSelection, {"~Remove selection", "", "Remove the selection"}},
      {kPopupQrvHelp, {"~Help", "", ""}},
      {kPopupQrvView, {"~View", "", ""}},
      {kPopupQrvEdit, {"~Edit", "", ""}},
      {kPopupQrvFilter, {"~Filter", "", ""}},
      {kPopupQrvReformat, {"~Reformat", "", ""}},
      {kPopupQrvSource, {"~Source", "", ""}},
      {kPopupQrvDatatypes, {"~Datatypes", "", ""}},
      {kPopupQrvMake, {"~Make", "", ""}},
      {kCmdShowAllClasses, {"Show ~all classes", "", "Show all classes"}},
  };
  return items;
}

// Equals the default id of MenuEntry, which is what IsSeparator tests. It can therefore stand in
// an id list wherever a separator belongs, and no real command may use 0.
constexpr uint16_t kSep = 0;

// Builds the bars, with the words of the owner's commands.
class BarBuilder {
 public:
  // The lookup is a plain function pointer and may be null; Item checks for that before calling
  // it.
  explicit BarBuilder(CommandTextLookup commandTexts) : commandTexts_(commandTexts) {}

  MenuEntry Item(uint16_t id) const;
  MenuEntry Popup(uint16_t id, std::initializer_list<MenuEntry> children) const;
  std::vector<MenuEntry> Items(std::initializer_list<uint16_t> ids) const;
  MenuEntry PopupOf(uint16_t id, std::initializer_list<uint16_t> ids) const;
  MenuEntry FilePopup(bool withPrint) const;
  MenuEntry SourcePopup(uint16_t id) const;
  MenuEntry DatatypesPopup(uint16_t id) const;
  MenuEntry MakePopup(uint16_t id) const;
  MenuEntry UserPopup() const;
  MenuEntry OptionsPopup() const;
  MenuEntry WindowPopup() const;
  MenuEntry HelpPopup(bool withView) const;
  MenuEntry ShortFilePopup() const;
  MenuEntry ShortEditPopup() const;
  std::vector<MenuEntry> NoProjectBar() const;
  std::vector<MenuEntry> ClassTreeBar() const;
  std::vector<MenuEntry> QrvBar() const;
  std::vector<MenuEntry> ClassWindowBar() const;
  std::vector<MenuEntry> ListBar(bool zoom) const;
  std::vector<MenuEntry> QuickRefBar() const;

 private:
  CommandTextLookup commandTexts_;
};

// Makes one entry with its words but no children. The local table wins over the lookup when both
// know the id. An id that neither knows still yields an entry, with empty text, key and help, so a
// missing word shows as a blank item and not as a failure.
MenuEntry BarBuilder::Item(uint16_t id) const {
  MenuEntry entry;
  entry.id = id;
  auto found = OwnItems().find(id);
  if (found != OwnItems().end()) {
    entry.text = found->second.text;
    entry.key = found->second.key;
    entry.help = found->second.help;
  } else if (const CommandText* command = commandTexts_ ? commandTexts_(id) : nullptr) {
    entry.text = command->text;
    entry.key = command->key;
    entry.help = command->help;
  }
  return entry;
}

// For popups whose children are not all plain items, such as Print, which nests another popup. The
// children are copied, since the elements of an initializer_list are const. With an empty list the
// result no longer counts as a popup, because IsPopup looks only at the children.
MenuEntry BarBuilder::Popup(uint16_t id, std::initializer_list<MenuEntry> children) const {
  MenuEntry entry = Item(id);
  entry.children = children;
  return entry;
}

// Keeps the order of the ids and turns each kSep into an empty entry. The list {kCmdEditDatatypes,
// kSep, kCmdContainerClasses} gives three entries, the middle one with id 0.
std::vector<MenuEntry> BarBuilder::Items(std::initializer_list<uint16_t> ids) const {
  std::vector<MenuEntry> entries;
  for (uint16_t id : ids) entries.push_back(id == kSep ? MenuEntry{} : Item(id));
  return entries;
}

// The short form of Popup for children that are plain items or separators, given by id alone.
MenuEntry BarBuilder::PopupOf(uint16_t id, std::initializer_list<uint16_t> ids) const {
  MenuEntry entry = Item(id);
  entry.children = Items(ids);
  return entry;
}

// Searches depth first and tests an entry before its children, so the first match in menu order
// wins. The pointer refers into the vectors themselves: it allows changes in place, but adding or
// erasing entries in the vector that holds the match can invalidate it.
MenuEntry* Find(std::vector<MenuEntry>& entries, uint16_t id) {
  for (MenuEntry& e : entries) {
    if (e.id == id) return &e;
    if (MenuEntry* inner = Find(e.children, id)) return inner;
  }
  return nullptr;
}

// Writes the given flag, so it can also take back an earlier setting. Ids that the bar lacks are
// skipped, and only the first entry of an id is changed.
void SetDisabled(std::vector<MenuEntry>& entries, std::initializer_list<uint16_t> ids,
                 bool disabled) {
  for (uint16_t id : ids) {
    if (MenuEntry* e = Find(entries, id)) e->disabled = disabled;
  }
}

// The entries stay in place and keep working by mouse. With an empty key, MenuBar::AddAction
// neither sets a shortcut nor shows a key beside the text.
void ClearKeys(std::vector<MenuEntry>& entries, std::initializer_list<uint16_t> ids) {
  for (uint16_t id : ids) {
    if (MenuEntry* e = Find(entries, id)) e->key.clear();
  }
}

// Clears the entry itself and everything below it, at any depth.
void ClearHelp(MenuEntry& entry) {
  entry.help.clear();
  for (MenuEntry& child : entry.children) ClearHelp(child);
}

// The File popup of the diagram bars (378), with its Print popup.
MenuEntry BarBuilder::FilePopup(bool withPrint) const {
  MenuEntry file = Item(kPopupFile);
  // The popup is put together in three steps so that Print lands between the information item and
  // the printer settings. The closing separator of this part stands directly above Print, or above
  // the printer settings when Print is left out.
  file.children =
      Items({kCmdNew, kCmdOpen, kCmdClose, kCmdSave, kCmdSaveAs, kSep, kCmdEditInformation, kSep});
  if (withPrint) {
    MenuEntry print = Popup(
        kPopupPrint, {Item(kCmdPrintDocumentation), Item(kCmdPrintClassHierarchy),
                      PopupOf(kPopupClassesAndSlots, {kCmdPrintHorizontal, kCmdPrintVertical}),
                      Item(kCmdPrintUserList), MenuEntry{}, Item(kCmdPrintQrvDiagram)});
    // Relies on the QRV diagram being the last of the Print children. An item added after it would
    // be disabled in its place. QrvBar switches the diagram on again by id.
    print.children.back().disabled = true;
    file.children.push_back(print);
  }
  // The part after Print ends with a separator, so whatever MenuBar::AppendItem adds to this popup
  // later appears below that line.
  for (MenuEntry& e : Items({kCmdPrinterConfiguration, kCmdPrinterSelection, kSep, kCmdLogout,
                             kCmdShutdown, kSep})) {
    file.children.push_back(e);
  }
  return file;
}

// The popup's id is a parameter because QrvBar uses ids of its own for Source, Datatypes and Make,
// while the items inside are the same in each bar. A change to the list here reaches every bar
// that has the popup.
MenuEntry BarBuilder::SourcePopup(uint16_t id) const {
  return PopupOf(id, {kCmdGenerateAll, kCmdUpdateSource, kSep, kCmdImportSource, kSep, kCmdEditor,
                      kSep, kCmdGlobalFileNames, kSep, kCmdModules});
}
MenuEntry BarBuilder::DatatypesPopup(uint16_t id) const {
  return PopupOf(id, {kCmdEditDatatypes, kSep, kCmdContainerClasses});
}
MenuEntry BarBuilder::MakePopup(uint16_t id) const {
  return PopupOf(
      id, {kCmdMakeProgram, kCmdBuildProgram, kSep, kCmdGenerateMakefile, kCmdEditMakefileScheme,
           kCmdEditMakefile, kCmdEditLinkFile, kSep, kCmdExecute, kSep, kCmdMakeOptions});
}
MenuEntry BarBuilder::UserPopup() const {
  return PopupOf(kPopupUser, {kCmdEditGroups, kCmdEditUsers});
}
MenuEntry BarBuilder::OptionsPopup() const {
  return PopupOf(kPopupOptions,
                 {kCmdDefaultInheritance, kCmdCodeGenerator, kCmdDefaultComments, kSep,
                  kCmdBackupFiles, kCmdWarnings, kSep, kCmdBorlandProjectFile, kCmdOwlSupport,
                  kCmdMfcSupport, kSep, kCmdPoetSupport, kCmdObjectStoreSupport});
}
MenuEntry BarBuilder::WindowPopup() const {
  return PopupOf(kPopupWindow,
                 {kCmdCascade, kCmdTile, kCmdArrangeHorizontal, kCmdArrangeVertical,
                  kCmdArrangeIcons, kCmdCloseAll, kSep, kCmdNewClassTreeWindow, kCmdNewQrvWindow});
}
// Help carries a topic for each popup of the full bars. A bar without a View popup passes false,
// which removes that one topic: 21 entries become 20, and the separators stay where they are.
MenuEntry BarBuilder::HelpPopup(bool withView) const {
  MenuEntry help =
      PopupOf(kPopupHelp, {kCmdHelpIndex,   kCmdQuickInfo, kCmdHelpTopic,    kSep,
                           kCmdHelpFile,    kCmdHelpEdit,  kCmdHelpSource,   kCmdHelpDatatypes,
                           kCmdHelpMake,    kCmdHelpView,  kCmdHelpUser,     kCmdHelpOptions,
                           kCmdHelpWindow,  kSep,          kCmdHelpKeyboard, kCmdHelpMouse,
                           kCmdHelpToolbar, kSep,          kCmdHelpOnHelp,   kSep,
                           kCmdAbout});
  if (!withView) {
    std::erase_if(help.children, [](const MenuEntry& e) { return e.id == kCmdHelpView; });
  }
  return help;
}

// File of the list, overview, quick-reference and query bars: no Print popup.
MenuEntry BarBuilder::ShortFilePopup() const {
  // Holds the same entries in the same order as FilePopup without its Print part, so a change to
  // the common items has to be made in both places.
  return PopupOf(kPopupFile, {kCmdNew, kCmdOpen, kCmdClose, kCmdSave, kCmdSaveAs, kSep,
                              kCmdEditInformation, kSep, kCmdPrinterConfiguration,
                              kCmdPrinterSelection, kSep, kCmdLogout, kCmdShutdown, kSep});
}
// Starts with New class: the clipboard, delete and select-all items of the longer Edit popups are
// left out.
MenuEntry BarBuilder::ShortEditPopup() const {
  return PopupOf(kPopupEdit,
                 {kCmdNewClass, kCmdEditMultipleClasses, kSep, kCmdImportObjectbase, kSep,
                  kCmdEditAccess, kSep, kCmdQuery, kCmdQuickReference, kSep, kCmdFindReplace});
}

// The smallest bar, with three popups. The editor item, which the other bars have under Source,
// sits under File here because there is no Source popup. Help offers topics for File and User
// only, matching the two popups beside it.
std::vector<MenuEntry> BarBuilder::NoProjectBar() const {
  return {
      PopupOf(kPopupFile, {kCmdNew, kCmdOpen, kSep, kCmdPrinterConfiguration, kCmdPrinterSelection,
                           kSep, kCmdEditor, kSep, kCmdLogout, kCmdShutdown, kSep}),
      UserPopup(),
      PopupOf(kPopupHelp, {kCmdHelpIndex, kCmdQuickInfo, kCmdHelpTopic, kSep, kCmdHelpFile,
                           kCmdHelpUser, kSep, kCmdHelpKeyboard, kCmdHelpMouse, kCmdHelpToolbar,
                           kSep, kCmdHelpOnHelp, kSep, kCmdAbout})};
}

// The fullest of the standard bars, with ten popups. Edit and View are written out here since no
// other bar has the same lists; the rest come from the shared methods.
std::vector<MenuEntry> BarBuilder::ClassTreeBar() const {
  // clang-format off
  MenuEntry edit = PopupOf(kPopupEdit, {
      kCmdCut, kCmdCopy, kCmdPaste, kCmdDelete, kSep,
      kCmdSelectAll, kSep,
      kCmdCopyDiagram, kSep,
      kCmdNewClass, kCmdEditMultipleClasses, kSep,
      kCmdImportObjectbase, kSep,
      kCmdEditAccess, kSep,
      kCmdQuery, kCmdQuickReference, kSep,
      kCmdFindReplace});
  MenuEntry view = PopupOf(kPopupView, {
      kCmdSelectView, kCmdViewOff, kCmdDefineView, kSep,
      kCmdOverview, kCmdClassList, kSep,
      kCmdMultipleInheritance, kCmdShowInstances, kCmdShowHandles, kCmdSortAlphabetically,
      kCmdSlotFilter, kSep,
      kCmdFonts, kSep,
      kCmdShowSelectedSlots, kCmdHideSelectedSlots, kCmdShowSelectedSubclasses,
      kCmdHideSelectedSubclasses, kCmdShowAllSubclasses});
  // clang-format on
  return {FilePopup(true),
          edit,
          SourcePopup(kPopupSource),
          DatatypesPopup(kPopupDatatypes),
          MakePopup(kPopupMake),
          view,
          UserPopup(),
          OptionsPopup(),
          WindowPopup(),
          HelpPopup(true)};
}

// Uses its own popup ids for Edit, Source, Datatypes, Make, View and Help, so they can be told
// apart from those of the other bars. File, User, Options and Window keep the common ids. The bar
// is first assembled with the standard words, then flags, texts, keys and help are adjusted below.
std::vector<MenuEntry> BarBuilder::QrvBar() const {
  // clang-format off
  MenuEntry edit = PopupOf(kPopupQrvEdit, {
      kCmdCut, kCmdCopy, kCmdPaste, kCmdQrvSelectAll, kCmdRemoveSelection, kSep,
      kCmdCopyDiagram, kSep,
      kCmdNewClass, kSep,
      kCmdQrvDelete, kCmdEditMultipleClasses, kSep,
      kCmdImportObjectbase, kSep,
      kCmdEditAccess, kSep,
      kCmdQuery, kCmdQuickReference, kSep,
      kCmdFindReplace});
  // clang-format on
  std::vector<MenuEntry> bar = {
      FilePopup(true),
      edit,
      SourcePopup(kPopupQrvSource),
      DatatypesPopup(kPopupQrvDatatypes),
      MakePopup(kPopupQrvMake),
      PopupOf(kPopupQrvFilter,
              {kCmdShowDerivation, kCmdShowContainment, kCmdShowReference, kSep, kCmdShowLabels}),
      Popup(kPopupQrvView,
            {Item(kCmdSelectView), Item(kCmdViewOff), Item(kCmdDefineView),
             Item(kCmdPasteConnected), Item(kCmdRemoveFromView), MenuEntry{},
             PopupOf(kPopupQrvReformat, {kCmdArrange}), MenuEntry{}, Item(kCmdOverview),
             Item(kCmdClassList), MenuEntry{}, Item(kCmdClassFont), Item(kCmdRelationFont)}),
      UserPopup(),
      OptionsPopup(),
      WindowPopup(),
      PopupOf(kPopupQrvHelp,
              {kCmdHelpIndex, kCmdHelpTopic, kSep, kCmdQrvHelpEdit, kCmdQrvHelpFilter,
               kCmdQrvHelpDisplay, kSep, kCmdQrvHelpOnHelp, kSep, kCmdAbout})};
  // These two calls swap the state that FilePopup leaves: the class hierarchy and the classes and
  // slots popup get the disabled flag, and the QRV diagram, disabled there by default, loses it.
  SetDisabled(bar, {kCmdPrintClassHierarchy, kPopupClassesAndSlots}, true);
  SetDisabled(bar, {kCmdPrintQrvDiagram}, false);
  // The bar's own wording.
  Find(bar, kCmdClassList)->text = "~list of all classes";
  // Find's result is used without a null check here and in the neighbouring lines, so each id
  // renamed must be in the bar built above. Taking one of these items out of the bar means taking
  // out its rename too. Only this bar's copy changes; the class tree still shows "Copy ~diagram".
  Find(bar, kCmdCopyDiagram)->text = "~Copy graph";
  Find(bar, kCmdHelpTopic)->text = "~Help on the current window";
  Find(bar, kCmdSelectView)->text = "~Select a view...";
  Find(bar, kCmdViewOff)->text = "~disable view";
  Find(bar, kCmdDefineView)->text = "de~fine views...";
  ClearKeys(bar, {kCmdHelpIndex});
  // Filter, View and Help show no status-bar help in this bar, even for items that have a text in
  // the table, such as kCmdOverview. The recursion of ClearHelp also covers the Reformat popup
  // inside View. The other popups keep their help.
  for (MenuEntry& popup : bar) {
    if (popup.id == kPopupQrvFilter || popup.id == kPopupQrvView || popup.id == kPopupQrvHelp) {
      ClearHelp(popup);
    }
  }
  return bar;
}

// Close to the class tree's bar, but Edit has no select-all or copy-diagram item, and View is cut
// down to the slot filter.
std::vector<MenuEntry> BarBuilder::ClassWindowBar() const {
  std::vector<MenuEntry> bar = {
      FilePopup(true),
      PopupOf(kPopupEdit,
              {kCmdCut, kCmdCopy, kCmdPaste, kCmdDelete, kSep, kCmdNewClass,
               kCmdEditMultipleClasses, kSep, kCmdImportObjectbase, kSep, kCmdEditAccess, kSep,
               kCmdQuery, kCmdQuickReference, kSep, kCmdFindReplace}),
      SourcePopup(kPopupSource),
      DatatypesPopup(kPopupDatatypes),
      MakePopup(kPopupMake),
      PopupOf(kPopupView, {kCmdSlotFilter}),
      UserPopup(),
      OptionsPopup(),
      WindowPopup(),
      HelpPopup(true)};
  // Of the Print entries, this leaves only the documentation and the user list without the
  // disabled flag. Horizontal and Vertical are named as well as their popup, because SetDisabled
  // does not descend into children.
  SetDisabled(bar,
              {kCmdPrintClassHierarchy, kPopupClassesAndSlots, kCmdPrintHorizontal,
               kCmdPrintVertical, kCmdPrintQrvDiagram},
              true);
  // The items remain, but Del, Ctrl+Del, Ctrl+Ins and Shift+Ins are not claimed as shortcuts by
  // this bar.
  ClearKeys(bar, {kCmdDelete, kCmdCut, kCmdCopy, kCmdPaste});
  return bar;
}

// The list and zoom windows differ only in View. Both offer the three view commands; the zoom
// window adds the slot filter after them, while the list window puts Show all classes before them.
std::vector<MenuEntry> BarBuilder::ListBar(bool zoom) const {
  MenuEntry view =
      zoom
          ? PopupOf(kPopupView, {kCmdSelectView, kCmdViewOff, kCmdDefineView, kSep, kCmdSlotFilter})
          : PopupOf(kPopupView,
                    {kCmdShowAllClasses, kSep, kCmdSelectView, kCmdViewOff, kCmdDefineView});
  return {ShortFilePopup(),
          ShortEditPopup(),
          SourcePopup(kPopupSource),
          DatatypesPopup(kPopupDatatypes),
          MakePopup(kPopupMake),
          view,
          UserPopup(),
          OptionsPopup(),
          WindowPopup(),
          HelpPopup(true)};
}

// Like ListBar but with no View popup, hence the Help popup without the view topic. Query windows
// get this same table.
std::vector<MenuEntry> BarBuilder::QuickRefBar() const {
  return {ShortFilePopup(),
          ShortEditPopup(),
          SourcePopup(kPopupSource),
          DatatypesPopup(kPopupDatatypes),
          MakePopup(kPopupMake),
          UserPopup(),
          OptionsPopup(),
          WindowPopup(),
          HelpPopup(false)};
}

}  // namespace

// The number does not identify a kind uniquely: QuickRef and Query both give 8865, so it cannot be
// mapped back to one kind.
uint16_t MenuBarResourceId(MenuBarKind kind) {
  switch (kind) {
    case MenuBarKind::NoProject:
      return 379;
    case MenuBarKind::ClassTree:
      return 378;
    case MenuBarKind::Qrv:
      return 891;
    case MenuBarKind::ClassWindow:
      return 7893;
    case MenuBarKind::ListWindow:
      return 7894;
    case MenuBarKind::ZoomWindow:
      return 7895;
    case MenuBarKind::QuickRef:
    case MenuBarKind::Query:
      return 8865;
    case MenuBarKind::Editor:
      return 3901;
  }
  // Reached only by a value outside the enumerators, since the switch handles each of them.
  // Leaving out a default case lets compilers warn when a new kind is not handled. The fallback is
  // the NoProject number, in step with MenuBarTable.
  return 379;
}

// The builder lives only for this call. The entries hold their own std::string copies, so the
// returned table does not depend on the builder, and the lookup is not called again afterwards.
// Editor yields an empty table, which callers must expect.
std::vector<MenuEntry> MenuBarTable(MenuBarKind kind, CommandTextLookup commandTexts) {
  const BarBuilder bars(commandTexts);
  switch (kind) {
    case MenuBarKind::NoProject:
      return bars.NoProjectBar();
    case MenuBarKind::ClassTree:
      return bars.ClassTreeBar();
    case MenuBarKind::Qrv:
      return bars.QrvBar();
    case MenuBarKind::ClassWindow:
      return bars.ClassWindowBar();
    case MenuBarKind::ListWindow:
      return bars.ListBar(false);
    case MenuBarKind::ZoomWindow:
      return bars.ListBar(true);
    case MenuBarKind::QuickRef:
    case MenuBarKind::Query:
      return bars.QuickRefBar();
    case MenuBarKind::Editor:
      return {};  // each editor window builds its own (editor/ui)
  }
  // Same fallback as in MenuBarResourceId: an unknown value gets the NoProject bar, so number and
  // table still belong together.
  return bars.NoProjectBar();
}

}  // namespace zuv
