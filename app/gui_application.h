#pragma once
// The GUI's application object: it owns the core MainApplication and adds the main
// window, the eight menu bars, the tool-bar pictures, the recent files and the desktop.
// Start runs the start-up in its fixed order, Shutdown the shutdown; Main runs both
// around the event loop. It is also the objectbase's frame (file dialog, recent files)
// and its editor opener. It is made with the program's hooks (program_wiring.h) and
// keeps them in use while it lives.
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dialogs/new_objectbase_dialog.h"
#include "foundation/main_application.h"
#include "foundation/recent_files.h"
#include "frame/frame_services.h"
#include "frame/menu_bar.h"
#include "frame/menu_tables.h"
#include "model/document_printing.h"
#include "objectbase/editor_window_opener.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_open_save.h"
#include "scanner/cpp_macro_list.h"
#include "windows/ui/class_window_defaults.h"
#include "windows/ui/diagram_windows.h"

class QAction;
class QObject;

namespace zuv {

class ApplicationEditors;
class CommandImages;
class DialogClassOperations;
class DialogEditorFactory;
class FindReplaceUi;
class FrameDialogCommands;
class MainWindow;
class MenuBar;
class QtPrinter;
class Objectbase;
class ProgramHooksInUse;
struct FrameCommandRow;

// Resource texts of the frame.
inline constexpr int32_t kTextCannotOpenFile = 956;
inline constexpr int32_t kTextObjectStoreOptions = 1301;

class GuiApplication : public ObjectbaseFrame, public EditorWindowOpener {
 public:
  // programDirectory: where the resource libraries, "zuvinst.tmp" and the files beside
  // the program are.
  GuiApplication(Services& services, std::string programDirectory);
  ~GuiApplication() override;
  GuiApplication(const GuiApplication&) = delete;
  GuiApplication& operator=(const GuiApplication&) = delete;

  // The start-up up to the event loop; the login, then (once someone is logged in) the
  // objectbases of the command line, are posted to run first in the loop.
  void Start(const std::vector<std::string>& arguments);
  // The event loop, then the shutdown; answers the exit code.
  int Run();
  void Shutdown();
  int Main(const std::vector<std::string>& arguments);

  MainApplication& Core() { return core_; }
  MainWindow* GetMainWindow() const { return mainWindow_.get(); }
  MenuBar& GetMenuBar(MenuBarKind kind) const;
  MenuBar* InstalledMenuBar() const { return installed_; }
  // The source editor's side of the application (null before start and after shutdown).
  ApplicationEditors* Editors() const { return ownEditors_.get(); }
  const CommandImages& Images() const { return *images_; }
  // The pictures once the start made them, else null.
  const CommandImages* ImagesIfMade() const { return images_.get(); }
  // The Find/Replace windows and the print commands' documents and dialog.
  FindReplaceUi& FindReplace();
  // What each objectbase the application makes is handed: the objectbase's and the
  // model's hooks of the application, its services and the application itself.
  ObjectbaseWiring NewObjectbaseWiring();
  // The hooks the application keeps in use and hands its objectbases; changed here, a
  // change reaches every objectbase it made.
  ProgramHooksInUse& Hooks() { return *hooks_; }
  DocumentPrinting& Printing() { return *printing_; }
  // The editors model objects open; class windows open in the main window's area.
  DialogEditorFactory& ModelEditors() { return *modelEditors_; }
  // The dialogs of the class operations, over the application's objectbases.
  DialogClassOperations& ClassOperations() { return *classOperations_; }
  RecentFiles& History() { return history_; }
  FrameCommands& Commands() { return commands_; }
  // True once the application was asked to quit (the loop then ends).
  bool QuitRequested() const { return quitRequested_; }

  // Implementations that land later; null uninstalls. The login and the user and group
  // lists are installed from the start.
  void InstallUserDialogs(UserDialogs* dialogs);
  void InstallEditorManager(EditorManagerLink* editors);
  // What the New command runs on the objectbase it makes ("New ObjectBase" from the
  // start).
  void SetNewObjectbaseRunner(NewObjectbaseRunner runner) {
    newObjectbaseRunner_ = std::move(runner);
  }

  // --- menu installers: each puts its bar into the frame and rebuilds the tool bar.
  void InstallMenuBar(MenuBarKind kind);
  // A bar of the frame's or a document window's own (the editor's).
  void InstallMenuBar(MenuBar& bar);
  void SetNoProjectMenu() { InstallMenuBar(MenuBarKind::NoProject); }
  // Rebuilds the tool bar from the installed bar.
  void RefreshToolBar();
  // The bar for the active document window's kind; with none, the no-project bar, or
  // the class-tree bar while an objectbase is open without a window.
  void InstallMenuBarOfActiveWindow();
  // The editor manager's Links.
  void OnEditorActivated() { RefreshToolBar(); }
  void OnEditorClosed() { InstallMenuBarOfActiveWindow(); }

  // --- commands
  // The recent files and the command table (after the active document window).
  bool ExecuteFrameCommand(uint16_t id);
  bool IsCommandEnabled(uint16_t id) const;
  // Sets the enabled states and check marks of the installed bar.
  void UpdateCommandStates();
  // The quit query: the editors, then the document windows.
  bool QueryExit();
  void Quit();

  // --- recent files and desktop
  void LoadHistory();
  void AddToHistory(const std::string& path) override;
  void RemoveFromHistory(size_t index);
  void RebuildHistoryMenu();
  void RestoreDesktop();
  void SaveDesktop();

  // Opens an objectbase file: false (nothing left open) when it cannot be opened or
  // read. historyFirst: the path enters the recent files before loading (Open).
  Objectbase* OpenObjectbase(const std::string& path, bool historyFirst);
  // The open event: each path in turn.
  void OpenCommandLineFiles(const std::vector<std::string>& paths);
  // The login event: true when a user is logged in.
  bool RunStartLogin();

  // --- ObjectbaseFrame
  PlatformWindow* GetApplicationWindow() override;
  PlatformWindow* GetActiveWindow() override;
  int32_t GetStatusBarHeight() override { return 0; }
  void ObjectbaseClosed(Objectbase& objectbase) override;
  void DescribeWindows(Objectbase& objectbase, WindowLayout& layout) override;
  void RestoreWindows(Objectbase& objectbase, const WindowLayout& layout) override;

  // --- EditorWindowOpener: the source editor's, while it runs.
  bool OpenEditorWindow(const std::string& path, const std::string& title,
                        const std::string& defaultText) override;

 private:
  // The command table's handlers run the commands below.
  friend std::span<const FrameCommandRow> FrameCommandRows();

  void BuildMenuBars();
  bool IsFrameBar(const MenuBar* bar) const;
  void StartEditors();
  void EndEditors();
  void ApplyMenuRules(MenuBar& bar);
  bool RefuseIfBusy(uint16_t id);
  // Any command but help, arrangement and QuickInfo while the application is busy.
  bool RefuseWhileBusy(uint16_t id);
  bool RunCommand(uint16_t id);
  void InstallApplicationCommands();
  // The check mark of an item: a switch's state, nothing for the other commands.
  std::optional<bool> CheckMark(uint16_t id) const;
  void ToggleOption(const FrameCommandRow& row);
  void OpenRecentFile(size_t index);
  void CommandOpen();
  void CommandNew();
  void CommandSave();
  void CommandSaveAs();
  bool CloseObjectbases(bool stopAtFirstRefusal);
  bool CloseAllDocumentWindows();
  void CommandShutdown();
  void CommandLogout();
  void UpdateObjectStoreItem(MenuBar& bar);
  void UpdateWindowList(MenuBar& bar);
  void ArrangeWindows(uint16_t id);
  void SaveUserIni();

  MainApplication core_;
  Services& services_;
  // Read from the system ini at start; each objectbase made gets its own copy.
  CppMacroList cppMacros_;
  // The maker of the QRV windows this application opens.
  QrvWindowFactory qrvFactory_;
  std::unique_ptr<CommandImages> images_;
  std::map<MenuBarKind, std::unique_ptr<MenuBar>> menuBars_;
  // What the class windows start with; before the main window, whose area holds them.
  ClassWindowDefaults classWindowDefaults_;
  std::unique_ptr<MainWindow> mainWindow_;
  // The application's printer, made at start.
  std::unique_ptr<QtPrinter> printer_;
  // The print commands' documents and dialog.
  std::unique_ptr<DocumentPrinting> printing_;
  std::unique_ptr<DialogEditorFactory> modelEditors_;
  std::unique_ptr<DialogClassOperations> classOperations_;
  // A window's own bar goes with its window.
  QPointer<MenuBar> installed_;
  std::vector<QPointer<QAction>> recentItems_;
  std::vector<QPointer<QAction>> windowListItems_;
  std::map<MenuBarKind, std::pair<QPointer<QAction>, QPointer<QAction>>> objectStoreItems_;
  RecentFiles history_;
  FrameCommands commands_;
  std::unique_ptr<UserDialogs> ownUserDialogs_;
  // Find/Replace (with what it remembers for the run of the program) and "~About...".
  std::unique_ptr<FrameDialogCommands> dialogCommands_;
  UserDialogs* userDialogs_ = nullptr;
  EditorManagerLink* editors_ = nullptr;
  std::unique_ptr<ApplicationEditors> ownEditors_;
  NewObjectbaseRunner newObjectbaseRunner_ = RunNewObjectbaseDialog;
  std::unique_ptr<QObject> accelerator_;
  std::unique_ptr<QObject> quickInfoFilter_;
  bool quickInfoOn_ = true;
  bool userIniReadable_ = true;
  bool quitRequested_ = false;
  bool started_ = false;
  bool shutDown_ = false;
  // Last, so that it ends first: the hooks refer to the parts above.
  std::unique_ptr<ProgramHooksInUse> hooks_;
};

}  // namespace zuv
