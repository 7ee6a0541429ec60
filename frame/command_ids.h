#pragma once
// The command ids of the menu bars, the tool bar and the accelerators that the frame
// itself knows. The document windows handle their own ids (they reach them first).
#include <cstdint>

namespace zuv {

enum CommandId : uint16_t {
  kCmdPrinterSelection = 359,
  kCmdShutdown = 361,
  kCmdCascade = 372,
  kCmdTile = 373,
  kCmdArrangeHorizontal = 374,
  kCmdArrangeVertical = 375,
  kCmdArrangeIcons = 376,
  kCmdCloseAll = 377,
  kCmdAbout = 654,
  kCmdLogout = 655,
  kCmdGenerateAll = 668,
  kCmdSave = 669,
  kCmdSaveAs = 671,
  kCmdPrinterConfiguration = 673,
  kCmdEditor = 682,
  kCmdImportObjectbase = 683,
  kCmdEditDatatypes = 686,
  kCmdEditUsers = 691,
  kCmdEditGroups = 692,
  kCmdOpen = 693,
  kCmdMakeProgram = 695,
  kCmdEditMakefile = 696,
  kCmdExecute = 697,
  kCmdMakeOptions = 705,
  kCmdGenerateMakefile = 706,
  kCmdUpdateSource = 707,
  kCmdHelpIndex = 711,
  kCmdHelpOnHelp = 712,
  kCmdEditInformation = 714,
  kCmdHelpTopic = 717,
  kCmdHelpFile = 726,
  kCmdHelpOptions = 733,
  kCmdEditMakefileScheme = 742,
  kCmdQuickReference = 750,
  kCmdBuildProgram = 751,
  kCmdBackupFiles = 752,
  kCmdWarnings = 753,
  kCmdBorlandProjectFile = 763,
  kCmdContainerClasses = 764,
  kCmdModules = 767,
  kCmdHelpKeyboard = 776,
  kCmdHelpToolbar = 778,
  kCmdObjectStoreOptions = 779,
  kCmdOwlSupport = 784,
  kCmdNewQrvWindow = 902,
  kCmdNewClassTreeWindow = 922,
  kCmdClose = 7900,
  kCmdFirstRecentFile = 8500,
  kCmdNew = 8609,
  kCmdPoetSupport = 8610,
  kCmdObjectStoreSupport = 8611,
  kCmdMfcSupport = 8612,
  kCmdFindReplace = 8721,
  kCmdEditLinkFile = 8814,
  kCmdQuery = 8843,
  kCmdHelpWindow = 8852,
  kCmdQuickInfo = 8866,
};

// Popups the frame works on.
enum PopupId : uint16_t {
  kPopupFile = 356,
  kPopupUser = 367,
  kPopupOptions = 368,
  kPopupHelp = 369,
  kPopupWindow = 371,
};

}  // namespace zuv
