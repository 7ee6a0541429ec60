/*
 * Holds the frame's commands as one static table, with lookups by id over it. The functions at the
 * top read and write the objectbase options that the switch rows name; the lambdas inside
 * FrameCommandRows are shared by the window, printer and help rows. Handlers capture nothing,
 * since a row stores plain function pointers, and so the application and the row reach them as
 * arguments. A row that names neither a handler nor an option only supplies its texts and flags,
 * and the work is installed elsewhere under its id.
 */
#include "app/frame_command_table.h"

#include <QMdiArea>

#include "app/gui_application.h"
#include "foundation/help_topics.h"
#include "frame/command_ids.h"
#include "frame/help_commands.h"
#include "frame/main_window.h"
#include "frame/user_questions.h"
#include "objectbase/objectbase.h"
#include "print/ui/qt_printer.h"
#include "windows/ui/diagram_command_ids.h"
#include "windows/ui/diagram_window.h"
#include "windows/ui/diagram_windows.h"

namespace zuv {
namespace {

using App = GuiApplication;
using Row = FrameCommandRow;

// The code options: each excludes the options it cannot be generated with.
bool BackupFilesOn(const Objectbase& ob) {
  // Backup files and warnings live in the layout options, while the compiler and library switches
  // below use Settings() and the database modes use Modes(). These two exclude nothing, so their
  // setters write a single value.
  return ob.GetLayoutOptions().backupFiles.IsSet() != 0;
}
void SetBackupFiles(Objectbase& ob, bool on) {
  ob.GetLayoutOptions().backupFiles = on;
}
bool WarningsOn(const Objectbase& ob) {
  return ob.GetLayoutOptions().warnings.IsSet() != 0;
}
void SetWarnings(Objectbase& ob, bool on) {
  ob.GetLayoutOptions().warnings = on;
}
bool BorlandProjectFileOn(const Objectbase& ob) {
  return ob.Settings().turboCProjectFile.IsSet();
}
// Excludes MFC support only. OWL support may stay on beside the project file, so a project can
// have both.
void SetBorlandProjectFile(Objectbase& ob, bool on) {
  ob.Settings().turboCProjectFile = on;
  if (on) ob.Settings().mfcSupport = false;
}
bool OwlSupportOn(const Objectbase& ob) {
  return ob.Settings().owlSupport.IsSet();
}
// Same partner as the project file: switching OWL on clears MFC and leaves the project file option
// as it is.
void SetOwlSupport(Objectbase& ob, bool on) {
  ob.Settings().owlSupport = on;
  if (on) ob.Settings().mfcSupport = false;
}
bool MfcSupportOn(const Objectbase& ob) {
  return ob.Settings().mfcSupport.IsSet();
}
// The other side of the two setters above: MFC clears both of them, and each of them clears MFC.
// With OWL and the project file on, switching MFC on leaves MFC alone; switching OWL on again then
// drops MFC, but the project file stays off. A new exclusion has to be entered in both setters
// concerned.
void SetMfcSupport(Objectbase& ob, bool on) {
  ob.Settings().mfcSupport = on;
  // Only switching on touches the others. Switching MFC off does not bring back what it cleared.
  if (on) {
    ob.Settings().owlSupport = false;
    ob.Settings().turboCProjectFile = false;
  }
}
// The chosen mode first, the other off after it: switching on converts the
// cardinalities only while the other mode is still on.
bool PoetModeOn(const Objectbase& ob) {
  return ob.IsPoetMode();
}
// Coming from ObjectStore, both modes are on between the two calls, which is the state the
// conversion needs. Switching POET off leaves ObjectStore alone, so both modes can be off.
void SetPoetMode(Objectbase& ob, bool on) {
  ob.Modes().SetPoetMode(on);
  if (on) ob.Modes().SetObjectStoreMode(false);
}
bool ObjectStoreModeOn(const Objectbase& ob) {
  return ob.IsObjectStoreMode();
}
// Mirror of SetPoetMode; keep the order of the calls the same in both.
void SetObjectStoreMode(Objectbase& ob, bool on) {
  ob.Modes().SetObjectStoreMode(on);
  if (on) ob.Modes().SetPoetMode(false);
}

}  // namespace

// The table is built on the first call and lives until the program ends. The span returned here,
// and the row and text pointers handed out by the two lookups below, therefore stay valid and may
// be kept.
std::span<const FrameCommandRow> FrameCommandRows() {
  // Window arrangement: enabled while there are windows to arrange.
  constexpr auto arrange = [](App& app, const Row& row) { app.ArrangeWindows(row.Id()); };
  // The pointer test comes first because the state can be asked for while there is no main window.
  // Minimized windows are in the list too, so "Arrange icons" stays enabled when every window is
  // an icon.
  constexpr auto hasWindows = [](const App& app) {
    return app.mainWindow_ && !app.mainWindow_->MdiArea()->subWindowList().isEmpty();
  };
  // Printer setup and choice act on the application's printer, with or without a project.
  constexpr auto printerSetup = [](App& app, const Row&) {
    // Configuration and selection share this handler and so open the same dialog. The printer is
    // tested here as well as in hasPrinter, so a call that did not ask for the state first does
    // nothing.
    if (app.printer_) app.printer_->RunSetupDialog(app.mainWindow_.get());
  };
  constexpr auto hasPrinter = [](const App& app) { return app.printer_ != nullptr; };
  // The Help popup: each item its topic, enabled while help is installed.
  constexpr auto showTopic = [](App& app, const Row& row) {
    // Takes the topic from the row, which lets one handler serve the whole popup. A new help row
    // must set helpTopic, or 0 is passed on.
    app.services_.ShowHelp(row.helpTopic);
  };
  // "Actual topic": that of the focus in the active document window.
  constexpr auto showActualTopic = [](App& app, const Row& row) {
    // Without a main window there is no focus to ask about, so the row's own topic, the help
    // index, is shown instead.
    app.services_.ShowHelp(app.mainWindow_ ? ActualTopicHelpId(*app.mainWindow_) : row.helpTopic);
  };
  // Asked afresh each time the state is wanted; no result is kept here.
  constexpr auto hasHelp = [](const App& app) { return app.services_.HasHelp(); };
  // Static, unlike the lambdas above, because the handlers of the two "New window" rows call it by
  // name from inside their own bodies. A local without static storage would have to be captured
  // there, and a capturing lambda does not convert to the function pointer in a row.
  static constexpr auto openDiagram = [](App& app, int32_t type) {
    Objectbase* current = app.core_.GetCurrentObjectbase();
    // Lacking a current objectbase or a main window, the command ends without a message. The QRV
    // factory is passed for either window type, though only the QRV row asks for it in its state.
    if (current && app.mainWindow_)
      OpenDiagramWindow(*current, type, *app.mainWindow_->MdiArea(), app.qrvFactory_);
  };
  // Designated initializers must follow the order of the members in FrameCommandRow: item,
  // helpTopic, the three flags, run, available, checked, option. Members left out keep their
  // defaults, so a row naming only its item counts as changing the objectbase, is not taken while
  // busy and has no handler here. That is why the window and help rows spell out all three flags.
  static const Row rows[] = {
      // File
      {.item = {kCmdNew, "~New", "", "Create a new ZUV project"},
       .needsObjectbase = false,
       .run = [](App& app, const Row&) { app.CommandNew(); }},
      {.item = {kCmdOpen, "~Open", "Ctrl+O", "Open an objectbase"},
       .needsObjectbase = false,
       .run = [](App& app, const Row&) { app.CommandOpen(); }},
      {.item = {kCmdClose, "~Close", "Ctrl+C", "Close the objectbase"},
       .run =
           [](App& app, const Row&) {
             // Fetched when the command runs, as the current objectbase changes over time. The
             // pointer is not used again after Close, which may end the objectbase's life.
             if (Objectbase* current = app.core_.GetCurrentObjectbase()) {
               UserQuestions questions(app.services_);
               current->Close(questions);
             }
             // Comes after the closing, and outside the test, so that the bar is chosen for
             // whichever window is active by then.
             app.InstallMenuBarOfActiveWindow();
           }},
      {.item = {kCmdSave, "~Save", "Ctrl+S", "Save the objectbase"},
       .run = [](App& app, const Row&) { app.CommandSave(); }},
      {.item = {kCmdSaveAs, "Save ~as", "Ctrl+Shift+S", "Save the objectbase under a new name"},
       .run = [](App& app, const Row&) { app.CommandSaveAs(); }},
      {.item = {kCmdEditInformation, "Edit ~information", "Ctrl+I",
                "Edit the objectbase's information"}},
      {.item = {kCmdPrinterConfiguration, "Printer ~configuration", "", "Configure the printer"},
       .needsObjectbase = false,
       .run = printerSetup,
       .available = hasPrinter},
      {.item = {kCmdPrinterSelection, "P~rinter selection", "", "Choose the printer"},
       .needsObjectbase = false,
       .run = printerSetup,
       .available = hasPrinter},
      // A user is always current.
      {.item = {kCmdLogout, "~Logout", "Ctrl+X", "Open the login dialog"},
       .needsObjectbase = false,
       .run = [](App& app, const Row&) { app.CommandLogout(); }},
      {.item = {kCmdShutdown, "S~hutdown", "Alt+F4", "Close ZUV"},
       .needsObjectbase = false,
       .run = [](App& app, const Row&) { app.CommandShutdown(); }},
      // Edit
      {.item = {kCmdImportObjectbase, "~Import from objectbase", "",
                "Import classes from another objectbase"}},
      {.item = {kCmdQuery, "~Query...", "F5", "Open the query window"}},
      {.item = {kCmdQuickReference, "Q~uick reference...", "Shift+F5", "Show the quick reference"}},
      {.item = {kCmdFindReplace, "~Find/Replace...", "",
                "Find and replace text in the objectbase"}},
      // Source
      {.item = {kCmdGenerateAll, "~Generate all", "Ctrl+Shift+G", "Generate all source files"}},
      {.item = {kCmdUpdateSource, "~Update source", "Ctrl+G",
                "Update source code (only necessary files are generated)"}},
      {.item = {kCmdImportSource, "~Import source code...", "", "Import C++ source files"}},
      // Enabled while the source editor runs.
      {.item = {kCmdEditor, "~Editor", "Ctrl+E", "Open a new editor window"},
       .needsObjectbase = false,
       .run =
           [](App& app, const Row&) {
             // Tests the same pointer as the row's state, so the command does nothing while there
             // is no editor. No objectbase is needed, as the window is opened in the MDI area
             // without one.
             if (app.editors_) app.editors_->NewEditorWindow(app.mainWindow_->MdiArea());
           },
       .available = [](const App& app) { return app.editors_ != nullptr; }},
      {.item = {kCmdModules, "~Modules", "", "Show the modules"}},
      // Datatypes
      {.item = {kCmdEditDatatypes, "~Edit datatypes...", "", "Edit the datatypes"}},
      {.item = {kCmdContainerClasses, "~Container classes...", "", "Edit the container classes"}},
      // Make
      {.item = {kCmdMakeProgram, "~Make program", "Ctrl+M", "Run make"}},
      {.item = {kCmdBuildProgram, "~Build program", "Ctrl+B",
                "Generate the makefile and run make"}},
      {.item = {kCmdGenerateMakefile, "~Generate makefile", "Ctrl+Shift+M",
                "Generate the makefile"}},
      {.item = {kCmdEditMakefileScheme, "Edit makefile ~scheme...", "",
                "Edit the makefile scheme"}},
      {.item = {kCmdEditMakefile, "~Edit makefile...", "", "Edit the makefile"}},
      {.item = {kCmdEditLinkFile, "~Edit linkfile...", "", "Edit the link file"}},
      {.item = {kCmdExecute, "~Execute...", "Ctrl+T", "Run the program"}},
      {.item = {kCmdMakeOptions, "Make ~options...", "", "Edit the make options"}},
      // User: without groups no user can be made; users already there can still be edited.
      {.item = {kCmdEditGroups, "Edit ~groups", "", "Edit the groups"},
       .needsObjectbase = false,
       .run =
           [](App& app, const Row&) {
             // Groups and users are read from the application's core, not from an objectbase,
             // which is why both rows switch needsObjectbase off.
             if (app.userDialogs_) app.userDialogs_->EditGroups(app.mainWindow_.get(), app.core_);
           },
       .available = [](const App& app) { return app.userDialogs_ != nullptr; }},
      // Disabled until a group exists; the status text says so.
      {.item = {kCmdEditUsers, "Edit ~users", "",
                "Edit the users (once a group exists: make the first with Edit groups)"},
       .needsObjectbase = false,
       .run =
           [](App& app, const Row&) {
             // Only the dialogs are tested here; whether there is a group or a user to work with
             // is decided by the state below.
             if (app.userDialogs_) app.userDialogs_->EditUsers(app.mainWindow_.get(), app.core_);
           },
       .available =
           [](const App& app) {
             // Disabled only when both lists are empty. No groups and no users gives false; no
             // groups but two users gives true, and so does one group without users. The dialogs
             // are tested first, as without them there is nothing to open.
             return app.userDialogs_ &&
                    !(app.core_.Groups().IsEmpty() && app.core_.Users().IsEmpty());
           }},
      // Options
      {.item = {kCmdBackupFiles, "~Backup files", "", "Keep backup copies of saved files"},
       .option = {BackupFilesOn, SetBackupFiles}},
      {.item = {kCmdWarnings, "~Warnings", "", "Show warnings"},
       .option = {WarningsOn, SetWarnings}},
      {.item = {kCmdBorlandProjectFile, "~Create Borland projectfile", "",
                "Write a Borland project file"},
       .option = {BorlandProjectFileOn, SetBorlandProjectFile}},
      {.item = {kCmdOwlSupport, "Borland ~OWL-support", "", "Generate code for OWL"},
       .option = {OwlSupportOn, SetOwlSupport}},
      {.item = {kCmdMfcSupport, "Microsoft Foundation Class support", "", "Generate code for MFC"},
       .option = {MfcSupportOn, SetMfcSupport}},
      {.item = {kCmdPoetSupport, "POET database support", "", "Generate code for POET"},
       .option = {PoetModeOn, SetPoetMode}},
      {.item = {kCmdObjectStoreSupport, "ObjectStore database support", "",
                "Generate code for ObjectStore"},
       .option = {ObjectStoreModeOn, SetObjectStoreMode}},
      // In the Options popup while ObjectStore support is on, under a resource text.
      {.item = {kCmdObjectStoreOptions, "", "", ""}},
      // Window
      {.item = {kCmdCascade, "~Cascade", "", "Arrange the windows cascaded"},
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = arrange,
       .available = hasWindows},
      {.item = {kCmdTile, "~Tiled", "Shift+F4", "Arrange the windows tiled"},
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = arrange,
       .available = hasWindows},
      {.item = {kCmdArrangeHorizontal, "Arrange ~horizontal", "",
                "Arrange the windows one above the other"},
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = arrange,
       .available = hasWindows},
      {.item = {kCmdArrangeVertical, "Arrange ~vertical", "", "Arrange the windows side by side"},
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = arrange,
       .available = hasWindows},
      {.item = {kCmdArrangeIcons, "Arrange ~icons", "", "Arrange the minimized windows"},
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = arrange,
       .available = hasWindows},
      {.item = {kCmdCloseAll, "~Close all", "", "Close all objectbases"},
       .needsObjectbase = false,
       .run =
           [](App& app, const Row&) {
             // The item needs no current objectbase, so it can be chosen with nothing open. As
             // with Close, the menu bar is set only after the closing, when the active window is
             // settled.
             app.CloseObjectbases(true);
             app.InstallMenuBarOfActiveWindow();
           }},
      {.item = {kCmdNewClassTreeWindow, "New ~ZUV window", "", "Open a new class-tree window"},
       .run = [](App& app, const Row&) { openDiagram(app, DocumentWindow::kClassTree); }},
      {.item = {kCmdNewQrvWindow, "New ~QRV window", "", "Open a new QRV window"},
       .run = [](App& app, const Row&) { openDiagram(app, DocumentWindow::kQrv); },
       .available = [](const App& app) { return static_cast<bool>(app.qrvFactory_); }},
      // Help
      {.item = {kCmdHelpIndex, "~Index", "Ctrl+Alt+F1", "Show the help index"},
       .helpTopic = kHelpIdIndex,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdQuickInfo, "~QuickInfo", "Alt+F1",
                "Switch QuickInfo on and off. Shows a help text for every element."},
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = [](App& app, const Row&) { app.quickInfoOn_ = !app.quickInfoOn_; },
       .checked = [](const App& app) { return app.quickInfoOn_; }},
      {.item = {kCmdHelpTopic, "Actual ~topic", "F1", "Show the help on the current window"},
       .helpTopic = kHelpIdIndex,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showActualTopic,
       .available = hasHelp},
      {.item = {kCmdHelpFile, "~File", "", "Help on the File menu"},
       .helpTopic = kHelpFileMenu,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdHelpEdit, "~Edit", "", "Help on the Edit menu"},
       .helpTopic = kHelpEditMenu,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdHelpSource, "~Source", "", "Help on the Source menu"},
       .helpTopic = kHelpSourceMenu,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdHelpDatatypes, "~Datatypes", "", "Help on the Datatypes menu"},
       .helpTopic = kHelpDatatypesMenu,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdHelpMake, "~Make", "", "Help on the Make menu"},
       .helpTopic = kHelpMakeMenu,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdHelpView, "~View", "", "Help on the View menu"},
       .helpTopic = kHelpViewMenu,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdHelpUser, "~User", "", "Help on the User menu"},
       .helpTopic = kHelpUserMenu,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdHelpOptions, "~Options", "", "Help on the Options menu"},
       .helpTopic = kHelpOptionsMenu,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdHelpWindow, "~Window", "", "Help on the windows"},
       .helpTopic = kHelpWindowMenu,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdHelpKeyboard, "~Keyboard", "", "Help on the keyboard"},
       .helpTopic = kHelpKeyboard,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdHelpMouse, "~Mouse", "", "Help on the mouse"},
       .helpTopic = kHelpMouse,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdHelpToolbar, "T~oolbar", "", "Help on the tool bar"},
       .helpTopic = kHelpToolBar,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdHelpOnHelp, "~Help on help...", "", "Show how to use the help"},
       .helpTopic = kHelpIdHelpOnHelp,
       .changesObjectbase = false,
       .runsWhileBusy = true,
       .needsObjectbase = false,
       .run = showTopic,
       .available = hasHelp},
      {.item = {kCmdAbout, "~About...", "", "Show the program's version"},
       .changesObjectbase = false},
  };
  // The span takes its length from the array, so a row can be added or removed without a count to
  // adjust.
  return rows;
}

// A linear search in table order in which the first match wins: a second row with the same id
// would never be found. Callers must expect null, since ids from outside the table are a normal
// case.
const FrameCommandRow* FindFrameCommandRow(uint16_t id) {
  for (const FrameCommandRow& row : FrameCommandRows()) {
    // The loop variable has to be a reference. Its address then points into the static table,
    // while that of a copy would dangle after the return.
    if (row.Id() == id) return &row;
  }
  return nullptr;
}

// Null means that the id has no row. A row with empty texts, such as that of
// kCmdObjectStoreOptions, still gives a pointer, so callers must tell an empty text from a missing
// one.
const CommandText* FrameCommandText(uint16_t id) {
  const FrameCommandRow* row = FindFrameCommandRow(id);
  return row ? &row->item : nullptr;
}

}  // namespace zuv
