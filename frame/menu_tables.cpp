#include "frame/menu_tables.h"

#include <map>

#include "frame/command_ids.h"
#include "windows/diagram_command_ids.h"

namespace zuv {
namespace {

struct ItemText {
  const char* text;
  const char* key;
  const char* help;
};

// Every item and popup by id: text, key, help text.
const std::map<uint16_t, ItemText>& Items() {
  static const std::map<uint16_t, ItemText> items = {
      {kPopupFile, {"~File", "", ""}},
      {kPopupEdit, {"~Edit", "", ""}},
      {kPopupPrint, {"~Print", "", ""}},
      {kCmdPrinterSelection, {"P~rinter selection", "", "Choose the printer"}},
      {kPopupClassesAndSlots, {"C~lasses & slots", "", ""}},
      {kCmdShutdown, {"S~hutdown", "Alt+F4", "Close ZUV"}},
      {kPopupSource, {"~Source", "", ""}},
      {kPopupDatatypes, {"~Datatypes", "", ""}},
      {kPopupMake, {"~Make", "", ""}},
      {kPopupView, {"~View", "", ""}},
      {kPopupUser, {"~User", "", ""}},
      {kPopupOptions, {"~Options", "", ""}},
      {kPopupHelp, {"~Help", "", ""}},
      {kPopupWindow, {"~Window", "", ""}},
      {kCmdCascade, {"~Cascade", "", "Arrange the windows cascaded"}},
      {kCmdTile, {"~Tiled", "Shift+F4", "Arrange the windows tiled"}},
      {kCmdArrangeHorizontal,
       {"Arrange ~horizontal", "", "Arrange the windows one above the other"}},
      {kCmdArrangeVertical, {"Arrange ~vertical", "", "Arrange the windows side by side"}},
      {kCmdArrangeIcons, {"Arrange ~icons", "", "Arrange the minimized windows"}},
      {kCmdCloseAll, {"~Close all", "", "Close all objectbases"}},
      {kCmdDelete, {"~Delete", "Del", "Delete the selected classes"}},
      {kCmdAbout, {"~About...", "", "Show the program's version"}},
      {kCmdLogout, {"~Logout", "Ctrl+X", "Open the login dialog"}},
      {kCmdNewClass, {"~New class", "Ctrl+N", "Create a new class"}},
      {kCmdCut, {"~Cut", "Ctrl+Del", "Cut the selection to the clipboard"}},
      {kCmdCopy, {"C~opy", "Ctrl+Ins", "Copy the selection to the clipboard"}},
      {kCmdPaste, {"~Paste", "Shift+Ins", "Paste from the clipboard"}},
      {kCmdQrvDelete, {"~Delete", "Del", "Delete the selected classes"}},
      {kCmdGenerateAll, {"~Generate all", "Ctrl+Shift+G", "Generate all source files"}},
      {kCmdSave, {"~Save", "Ctrl+S", "Save the objectbase"}},
      {kCmdSaveAs, {"Save ~as", "Ctrl+Shift+S", "Save the objectbase under a new name"}},
      {kCmdPrintClassHierarchy, {"~Class hierarchy", "", "Print the class hierarchy"}},
      {kCmdPrinterConfiguration, {"Printer ~configuration", "", "Configure the printer"}},
      {kCmdOverview, {"~Overview", "", "Show the overview window"}},
      {kCmdMultipleInheritance,
       {"~Multiple inheritance tree display", "Ctrl+R", "Show multiple inheritance in the tree"}},
      {kCmdClassList, {"~Class list", "", "Show the list of all classes"}},
      {kCmdShowInstances, {"~Show instances", "", "Show the instances in the tree"}},
      {kCmdEditor, {"~Editor", "Ctrl+E", "Open a new editor window"}},
      {kCmdImportObjectbase,
       {"~Import from objectbase", "", "Import classes from another objectbase"}},
      {kCmdEditDatatypes, {"~Edit datatypes...", "", "Edit the datatypes"}},
      {kCmdGlobalFileNames, {"Global ~filenames...", "", "Edit the global file names"}},
      // Disabled until a group exists; the status text says so.
      {kCmdEditUsers,
       {"Edit ~users", "",
        "Edit the users (once a group exists: make the first with Edit groups)"}},
      {kCmdEditGroups, {"Edit ~groups", "", "Edit the groups"}},
      {kCmdOpen, {"~Open", "Ctrl+O", "Open an objectbase"}},
      {kCmdMakeProgram, {"~Make program", "Ctrl+M", "Run make"}},
      {kCmdEditMakefile, {"~Edit makefile...", "", "Edit the makefile"}},
      {kCmdExecute, {"~Execute...", "Ctrl+T", "Run the program"}},
      {kCmdImportSource, {"~Import source code...", "", "Import C++ source files"}},
      {kCmdMakeOptions, {"Make ~options...", "", "Edit the make options"}},
      {kCmdGenerateMakefile, {"~Generate makefile", "Ctrl+Shift+M", "Generate the makefile"}},
      {kCmdUpdateSource,
       {"~Update source", "Ctrl+G", "Update source code (only necessary files are generated)"}},
      {kCmdSelectAll, {"~Select all", "", "Select all classes"}},
      {kCmdCopyDiagram, {"Copy ~diagram", "", "Copy the diagram to the clipboard"}},
      {kCmdFonts, {"~Fonts...", "", "Choose the window's fonts"}},
      {kCmdHelpIndex, {"~Index", "Ctrl+Alt+F1", "Show the help index"}},
      {kCmdHelpOnHelp, {"~Help on help...", "", "Show how to use the help"}},
      {kCmdPrintDocumentation, {"~Documentation ...", "", "Print the documentation"}},
      {kCmdEditInformation, {"Edit ~information", "Ctrl+I", "Edit the objectbase's information"}},
      {kCmdPrintUserList, {"~User list", "", "Print the user list"}},
      {kCmdHelpTopic, {"Actual ~topic", "F1", "Show the help on the current window"}},
      {kCmdHelpFile, {"~File", "", "Help on the File menu"}},
      {kCmdHelpEdit, {"~Edit", "", "Help on the Edit menu"}},
      {kCmdHelpSource, {"~Source", "", "Help on the Source menu"}},
      {kCmdHelpDatatypes, {"~Datatypes", "", "Help on the Datatypes menu"}},
      {kCmdHelpMake, {"~Make", "", "Help on the Make menu"}},
      {kCmdHelpView, {"~View", "", "Help on the View menu"}},
      {kCmdHelpUser, {"~User", "", "Help on the User menu"}},
      {kCmdHelpOptions, {"~Options", "", "Help on the Options menu"}},
      {kCmdDefaultInheritance, {"~Inheritance...", "", "Edit the inheritance options"}},
      {kCmdShowHandles, {"Show inheritance ~handles", "", "Show the handles of inheritance links"}},
      {kCmdEditMakefileScheme, {"Edit makefile ~scheme...", "", "Edit the makefile scheme"}},
      {kCmdSelectView, {"Select ~view...", "Ctrl+V", "Select a view"}},
      {kCmdViewOff, {"Vie~w off", "", "Switch the view off"}},
      {kCmdDefineView, {"~Define view...", "Ctrl+Shift+V", "Define views"}},
      {kCmdPrintHorizontal, {"~Horizontal", "", "Print classes and slots horizontally"}},
      {kCmdPrintVertical, {"~Vertical", "", "Print classes and slots vertically"}},
      {kCmdEditMultipleClasses, {"Edit ~multiple classes", "", "Edit several classes at once"}},
      {kCmdQuickReference, {"Q~uick reference...", "Shift+F5", "Show the quick reference"}},
      {kCmdBuildProgram, {"~Build program", "Ctrl+B", "Generate the makefile and run make"}},
      {kCmdBackupFiles, {"~Backup files", "", "Keep backup copies of saved files"}},
      {kCmdWarnings, {"~Warnings", "", "Show warnings"}},
      {kCmdShowSelectedSlots, {"Show slots", "", "Show the slots of the selected classes"}},
      {kCmdHideSelectedSlots, {"Hide slots", "", "Hide the slots of the selected classes"}},
      {kCmdShowSelectedSubclasses,
       {"Show subclasses", "", "Show the subclasses of the selected classes"}},
      {kCmdHideSelectedSubclasses,
       {"Hide subclasses", "", "Hide the subclasses of the selected classes"}},
      {kCmdShowAllSubclasses, {"Show all subclasses", "", "Show every subclass"}},
      {kCmdBorlandProjectFile, {"~Create Borland projectfile", "", "Write a Borland project file"}},
      {kCmdContainerClasses, {"~Container classes...", "", "Edit the container classes"}},
      {kCmdSlotFilter, {"Slo~t filter...", "", "Choose the slots shown"}},
      {kCmdEditAccess, {"~Edit access", "", "Edit the access rights"}},
      {kCmdModules, {"~Modules", "", "Show the modules"}},
      {kCmdCodeGenerator, {"~Code generator...", "", "Edit the code generator options"}},
      {kCmdSortAlphabetically, {"Sort ~alphabetically", "", "Sort the classes alphabetically"}},
      {kCmdDefaultComments, {"Edit ~default comments...", "", "Edit the default comments"}},
      {kCmdHelpKeyboard, {"~Keyboard", "", "Help on the keyboard"}},
      {kCmdHelpMouse, {"~Mouse", "", "Help on the mouse"}},
      {kCmdHelpToolbar, {"T~oolbar", "", "Help on the tool bar"}},
      {kCmdOwlSupport, {"Borland ~OWL-support", "", "Generate code for OWL"}},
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
      {kCmdNewQrvWindow, {"New ~QRV window", "", "Open a new QRV window"}},
      {kCmdNewClassTreeWindow, {"New ~ZUV window", "", "Open a new class-tree window"}},
      {kPopupQrvSource, {"~Source", "", ""}},
      {kPopupQrvDatatypes, {"~Datatypes", "", ""}},
      {kPopupQrvMake, {"~Make", "", ""}},
      {kCmdClose, {"~Close", "Ctrl+C", "Close the objectbase"}},
      {kCmdNew, {"~New", "", "Create a new ZUV project"}},
      {kCmdPoetSupport, {"POET database support", "", "Generate code for POET"}},
      {kCmdObjectStoreSupport,
       {"ObjectStore database support", "", "Generate code for ObjectStore"}},
      {kCmdMfcSupport, {"Microsoft Foundation Class support", "", "Generate code for MFC"}},
      {kCmdFindReplace, {"~Find/Replace...", "", "Find and replace text in the objectbase"}},
      {kCmdEditLinkFile, {"~Edit linkfile...", "", "Edit the link file"}},
      {kCmdShowAllClasses, {"Show ~all classes", "", "Show all classes"}},
      {kCmdQuery, {"~Query...", "F5", "Open the query window"}},
      {kCmdHelpWindow, {"~Window", "", "Help on the windows"}},
      {kCmdQuickInfo,
       {"~QuickInfo", "Alt+F1",
        "Switch QuickInfo on and off. Shows a help text for every element."}},
  };
  return items;
}

constexpr uint16_t kSep = 0;

MenuEntry Item(uint16_t id) {
  MenuEntry entry;
  entry.id = id;
  auto found = Items().find(id);
  if (found != Items().end()) {
    entry.text = found->second.text;
    entry.key = found->second.key;
    entry.help = found->second.help;
  }
  return entry;
}

MenuEntry Popup(uint16_t id, std::initializer_list<MenuEntry> children) {
  MenuEntry entry = Item(id);
  entry.children = children;
  return entry;
}

std::vector<MenuEntry> Items(std::initializer_list<uint16_t> ids) {
  std::vector<MenuEntry> entries;
  for (uint16_t id : ids) entries.push_back(id == kSep ? MenuEntry{} : Item(id));
  return entries;
}

MenuEntry PopupOf(uint16_t id, std::initializer_list<uint16_t> ids) {
  MenuEntry entry = Item(id);
  entry.children = Items(ids);
  return entry;
}

MenuEntry* Find(std::vector<MenuEntry>& entries, uint16_t id) {
  for (MenuEntry& e : entries) {
    if (e.id == id) return &e;
    if (MenuEntry* inner = Find(e.children, id)) return inner;
  }
  return nullptr;
}

void SetDisabled(std::vector<MenuEntry>& entries, std::initializer_list<uint16_t> ids,
                 bool disabled) {
  for (uint16_t id : ids) {
    if (MenuEntry* e = Find(entries, id)) e->disabled = disabled;
  }
}

void ClearKeys(std::vector<MenuEntry>& entries, std::initializer_list<uint16_t> ids) {
  for (uint16_t id : ids) {
    if (MenuEntry* e = Find(entries, id)) e->key.clear();
  }
}

void ClearHelp(MenuEntry& entry) {
  entry.help.clear();
  for (MenuEntry& child : entry.children) ClearHelp(child);
}

// The File popup of the diagram bars (378), with its Print popup.
MenuEntry FilePopup(bool withPrint) {
  MenuEntry file = Item(kPopupFile);
  file.children =
      Items({kCmdNew, kCmdOpen, kCmdClose, kCmdSave, kCmdSaveAs, kSep, kCmdEditInformation, kSep});
  if (withPrint) {
    MenuEntry print = Popup(
        kPopupPrint, {Item(kCmdPrintDocumentation), Item(kCmdPrintClassHierarchy),
                      PopupOf(kPopupClassesAndSlots, {kCmdPrintHorizontal, kCmdPrintVertical}),
                      Item(kCmdPrintUserList), MenuEntry{}, Item(kCmdPrintQrvDiagram)});
    print.children.back().disabled = true;
    file.children.push_back(print);
  }
  for (MenuEntry& e : Items({kCmdPrinterConfiguration, kCmdPrinterSelection, kSep, kCmdLogout,
                             kCmdShutdown, kSep})) {
    file.children.push_back(e);
  }
  return file;
}

MenuEntry SourcePopup(uint16_t id) {
  return PopupOf(id, {kCmdGenerateAll, kCmdUpdateSource, kSep, kCmdImportSource, kSep, kCmdEditor,
                      kSep, kCmdGlobalFileNames, kSep, kCmdModules});
}
MenuEntry DatatypesPopup(uint16_t id) {
  return PopupOf(id, {kCmdEditDatatypes, kSep, kCmdContainerClasses});
}
MenuEntry MakePopup(uint16_t id) {
  return PopupOf(
      id, {kCmdMakeProgram, kCmdBuildProgram, kSep, kCmdGenerateMakefile, kCmdEditMakefileScheme,
           kCmdEditMakefile, kCmdEditLinkFile, kSep, kCmdExecute, kSep, kCmdMakeOptions});
}
MenuEntry UserPopup() {
  return PopupOf(kPopupUser, {kCmdEditGroups, kCmdEditUsers});
}
MenuEntry OptionsPopup() {
  return PopupOf(kPopupOptions,
                 {kCmdDefaultInheritance, kCmdCodeGenerator, kCmdDefaultComments, kSep,
                  kCmdBackupFiles, kCmdWarnings, kSep, kCmdBorlandProjectFile, kCmdOwlSupport,
                  kCmdMfcSupport, kSep, kCmdPoetSupport, kCmdObjectStoreSupport});
}
MenuEntry WindowPopup() {
  return PopupOf(kPopupWindow,
                 {kCmdCascade, kCmdTile, kCmdArrangeHorizontal, kCmdArrangeVertical,
                  kCmdArrangeIcons, kCmdCloseAll, kSep, kCmdNewClassTreeWindow, kCmdNewQrvWindow});
}
MenuEntry HelpPopup(bool withView) {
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
MenuEntry ShortFilePopup() {
  return PopupOf(kPopupFile, {kCmdNew, kCmdOpen, kCmdClose, kCmdSave, kCmdSaveAs, kSep,
                              kCmdEditInformation, kSep, kCmdPrinterConfiguration,
                              kCmdPrinterSelection, kSep, kCmdLogout, kCmdShutdown, kSep});
}
MenuEntry ShortEditPopup() {
  return PopupOf(kPopupEdit,
                 {kCmdNewClass, kCmdEditMultipleClasses, kSep, kCmdImportObjectbase, kSep,
                  kCmdEditAccess, kSep, kCmdQuery, kCmdQuickReference, kSep, kCmdFindReplace});
}

std::vector<MenuEntry> NoProjectBar() {
  return {
      PopupOf(kPopupFile, {kCmdNew, kCmdOpen, kSep, kCmdPrinterConfiguration, kCmdPrinterSelection,
                           kSep, kCmdEditor, kSep, kCmdLogout, kCmdShutdown, kSep}),
      UserPopup(),
      PopupOf(kPopupHelp, {kCmdHelpIndex, kCmdQuickInfo, kCmdHelpTopic, kSep, kCmdHelpFile,
                           kCmdHelpUser, kSep, kCmdHelpKeyboard, kCmdHelpMouse, kCmdHelpToolbar,
                           kSep, kCmdHelpOnHelp, kSep, kCmdAbout})};
}

std::vector<MenuEntry> ClassTreeBar() {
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

std::vector<MenuEntry> QrvBar() {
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
  SetDisabled(bar, {kCmdPrintClassHierarchy, kPopupClassesAndSlots}, true);
  SetDisabled(bar, {kCmdPrintQrvDiagram}, false);
  // The bar's own wording.
  Find(bar, kCmdClassList)->text = "~list of all classes";
  Find(bar, kCmdCopyDiagram)->text = "~Copy graph";
  Find(bar, kCmdHelpTopic)->text = "~Help on the current window";
  Find(bar, kCmdSelectView)->text = "~Select a view...";
  Find(bar, kCmdViewOff)->text = "~disable view";
  Find(bar, kCmdDefineView)->text = "de~fine views...";
  ClearKeys(bar, {kCmdHelpIndex});
  for (MenuEntry& popup : bar) {
    if (popup.id == kPopupQrvFilter || popup.id == kPopupQrvView || popup.id == kPopupQrvHelp) {
      ClearHelp(popup);
    }
  }
  return bar;
}

std::vector<MenuEntry> ClassWindowBar() {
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
  SetDisabled(bar,
              {kCmdPrintClassHierarchy, kPopupClassesAndSlots, kCmdPrintHorizontal,
               kCmdPrintVertical, kCmdPrintQrvDiagram},
              true);
  ClearKeys(bar, {kCmdDelete, kCmdCut, kCmdCopy, kCmdPaste});
  return bar;
}

std::vector<MenuEntry> ListBar(bool zoom) {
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

std::vector<MenuEntry> QuickRefBar() {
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
  return 379;
}

std::vector<MenuEntry> MenuBarTable(MenuBarKind kind) {
  switch (kind) {
    case MenuBarKind::NoProject:
      return NoProjectBar();
    case MenuBarKind::ClassTree:
      return ClassTreeBar();
    case MenuBarKind::Qrv:
      return QrvBar();
    case MenuBarKind::ClassWindow:
      return ClassWindowBar();
    case MenuBarKind::ListWindow:
      return ListBar(false);
    case MenuBarKind::ZoomWindow:
      return ListBar(true);
    case MenuBarKind::QuickRef:
    case MenuBarKind::Query:
      return QuickRefBar();
    case MenuBarKind::Editor:
      return {};  // each editor window builds its own (editor/ui)
  }
  return NoProjectBar();
}

}  // namespace zuv
