/*
 * Runs the desktop program around one main window: start, command dispatch, menu bars, opening and
 * saving objectbases, login and shutdown. Start has to come first: it reads the settings and the
 * users, then makes the editors, the window and the shortcuts. Run enters the event loop and calls
 * Shutdown after it, which writes the geometry and the user settings. A command picked in a bar or
 * by a key goes through the main window to ExecuteFrameCommand, which checks for a busy
 * application and a disabled command before the handler in the command table runs. Two pieces of
 * state steer the rest: the current objectbase kept by core_, and installed_, the bar whose items
 * UpdateCommandStates keeps in step.
 */
#include "app/gui_application.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <iterator>

#include "app/frame_command_table.h"
#include "app/generator_commands.h"
#include "app/objectbase_frame_commands.h"
#include "app/program_wiring.h"
#include "app/startup.h"
#include "dialogs/change_order_dialog.h"
#include "dialogs/class_dialog_runners.h"
#include "dialogs/dialog_class_operations.h"
#include "dialogs/dialog_editor_factory.h"
#include "dialogs/edit_datatypes_dialog.h"
#include "dialogs/frame_dialog_commands.h"
#include "dialogs/frame_user_dialogs.h"
#include "dialogs/global_filenames_dialog.h"
#include "dialogs/import_dialog_runners.h"
#include "dialogs/print_documentation_dialog.h"
#include "dialogs/project_option_dialog_runners.h"
#include "editor/ui/application_editors.h"
#include "editor/ui/editor_menus.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/desktop_geometry.h"
#include "foundation/install_list.h"
#include "foundation/resource_text.h"
#include "foundation/users_file.h"
#include "frame/child_window.h"
#include "frame/command_ids.h"
#include "frame/command_images.h"
#include "frame/dialog_key_handler.h"
#include "frame/main_window.h"
#include "frame/menu_bar.h"
#include "frame/object_edit_dialog.h"
#include "frame/user_questions.h"
#include "generator/module_file_writer.h"
#include "model/modules/comment_generation_mode.h"
#include "model/modules/pre_processor_definitions.h"
#include "objectbase/editor_window_opener.h"
#include "objectbase/objectbase.h"
#include "platform/file_handle.h"
#include "platform/paths.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/widget_services.h"
#include "print/documentation_options_dialog.h"
#include "print/print_progress.h"
#include "print/ui/print_progress_dialog.h"
#include "print/ui/qt_document_printing.h"
#include "print/ui/qt_printer.h"
#include "scanner/cpp_macro_list.h"
#include "windows/ui/class_window.h"
#include "windows/ui/diagram_command_ids.h"
#include "windows/ui/diagram_window.h"
#include "windows/ui/diagram_windows.h"
#include "windows/ui/qrv_window.h"
#include "windows/ui/quick_ref_and_query_windows.h"

namespace zuv {

namespace {

constexpr uint16_t kDiagramEditorCommands[] = {kCmdClassInformation, kCmdEditInstance,
                                               kCmdEditLinkOrRelation};

constexpr char kUserIniName[] = "zuv.ini";
constexpr char kSystemIniName[] = "zuvsys.ini";
constexpr char kReadyText[] = "Ready.";
constexpr char kBusyText[] =
    "ZUV is busy: the command waits until the running operation has ended.";
constexpr char kNoLoginText[] =
    "This installation has users, but no login is available in this version. ZUV ends.";

// Swallows tool tips while QuickInfo is off.
class ToolTipFilter : public QObject {
 public:
  explicit ToolTipFilter(const bool& on) : on_(on) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning true ends the event here, so the watched widget never gets to show its tip.
    if (event->type() == QEvent::ToolTip && !on_) return true;
    return QObject::eventFilter(watched, event);
  }

 private:
  // Refers to the owner's flag instead of copying it, so a switch takes effect at the next tip.
  // The flag must outlive the filter.
  const bool& on_;
};

// Commands that change or close an objectbase: refused while the application is busy.
bool ChangesObjectbase(uint16_t id) {
  // Recent files are recognised by their id range, since entry n has the id kCmdFirstRecentFile +
  // n. Opening one counts as a change. The test uses the fixed upper limit, because the configured
  // count is not known in this function.
  if (id >= kCmdFirstRecentFile && id < kCmdFirstRecentFile + kMaxHistoryCountLimit + 1) {
    return true;
  }
  // An id without a row counts as harmless here. RefuseWhileBusy is the stricter test and refuses
  // such an id.
  const FrameCommandRow* row = FindFrameCommandRow(id);
  return row && row->changesObjectbase;
}

// Shared by Open and Save As, so both offer the same filters and default extension. The start
// directory is left to the caller.
FileDialogRequest ObjectbaseFileDialog(PlatformWindow* parent) {
  FileDialogRequest request;
  request.filters = LoadResourceString(kTextFileDialogFilters);
  request.defaultExtension = kObjectbaseExtension;
  request.parent = parent;
  return request;
}

// The windows a user can see: each diagram window keeps its class list and overview
// hidden until asked for, and those are neither listed nor arranged.
QList<QMdiSubWindow*> ShownSubWindows(const QMdiArea& area) {
  QList<QMdiSubWindow*> shown;
  for (QMdiSubWindow* window : area.subWindowList()) {
    if (!window->isHidden()) shown.append(window);
  }
  return shown;
}

}  // namespace

GuiApplication::GuiApplication(Services& services, std::string programDirectory)
    : core_(services), services_(services) {
  core_.SetProgramDirectory(std::move(programDirectory));
  ownUserDialogs_ = std::make_unique<FrameUserDialogs>();
  userDialogs_ = ownUserDialogs_.get();
  // The comment mode is set globally, not per objectbase, so it has to be set again at each change
  // of the current one. With null the last mode stays in force.
  core_.SetCurrentObjectbaseListener([](Objectbase* objectbase) {
    if (objectbase) SetCommentGenerationMode(objectbase->Modes().GetCommentMode());
  });
  SetApplication(&core_);
  InstallObjectbaseCommands(commands_);
  qrvFactory_ = QrvWindow::Factory();
  dialogCommands_ = std::make_unique<FrameDialogCommands>(commands_);
  InstallApplicationCommands();
  auto printing = std::make_unique<QtDocumentPrinting>(core_);
  // The reference stays valid after the move below, which hands over ownership but leaves the
  // object where it is. It is needed once more when the hooks exist.
  QtDocumentPrinting& documents = *printing;
  printing_ = std::move(printing);
  modelEditors_ = std::make_unique<DialogEditorFactory>(
      [this]() -> QMdiArea* { return mainWindow_ ? mainWindow_->MdiArea() : nullptr; }, &core_,
      &classWindowDefaults_);
  classOperations_ = std::make_unique<DialogClassOperations>(core_);
  hooks_ = std::make_unique<ProgramHooksInUse>(MakeProgramHooks(*this));
  // The documents are handed the print hooks of the set just made.
  documents.SetPrintHooks(&hooks_->print.Get());
}

// The wiring holds plain pointers into the hooks, the services and core_, so these must outlive
// each objectbase made with it. The destructor therefore deletes the remaining objectbases before
// the members go.
ObjectbaseWiring GuiApplication::NewObjectbaseWiring() {
  ObjectbaseWiring wiring;
  wiring.objectbase = &hooks_->objectbase.Get();
  wiring.model = &hooks_->model.Get();
  wiring.services = &services_;
  wiring.keywords = &PreProcessorDefinitionsMatcher();
  wiring.application = &core_;
  return wiring;
}

FindReplaceUi& GuiApplication::FindReplace() {
  return dialogCommands_->Ui();
}

bool GuiApplication::OpenEditorWindow(const std::string& path, const std::string& title,
                                      const std::string& defaultText) {
  // False before StartEditors and after EndEditors, when there is no manager to open a window.
  return ownEditors_ && ownEditors_->OpenEditorWindow(path, title, defaultText);
}

GuiApplication::~GuiApplication() {
  // Covers an application that was started but whose Run never got to its end. After a normal Run,
  // Shutdown has already been done.
  if (started_ && !shutDown_) Shutdown();
  // Objectbases left open go with the application.
  while (!core_.Objectbases().empty()) delete core_.Objectbases().front();
  if (mainWindow_) {
    // The window's last signals must not reach an application half gone.
    QObject::disconnect(mainWindow_->MdiArea(), nullptr, nullptr, nullptr);
    mainWindow_->SetActivateHandler({});
    mainWindow_->SetMenuBarHandler({});
    mainWindow_->SetCloseHandler({});
    mainWindow_->SetFrameHandler({});
    mainWindow_->SetRefuseHandler({});
  }
  // Does nothing after Shutdown, which has already ended the editors.
  EndEditors();
  if (printer_) {
    // The core drops its pointer before the printer is destroyed, so it never holds a dangling
    // one.
    core_.SetPrinter(nullptr);
    printer_.reset();
  }
  mainWindow_.reset();
  menuBars_.clear();
  DeleteSharedAccelerator();
  // Cleared only if this core is still the registered one, so another application registered since
  // then keeps its place.
  if (GetApplicationOrNull() == &core_) SetApplication(nullptr);
}

void GuiApplication::Start(const std::vector<std::string>& arguments) {
  started_ = true;
  const std::string& dir = core_.ProgramDirectory();
  ProcessInstallList(dir);
  LoadResourcesOrEnd(core_);
  images_ = std::make_unique<CommandImages>();
  BuildMenuBars();

  IniFile& userIni = core_.UserIni();
  userIni.SetPath(GetUserFilePath(kUserIniName));
  if (!userIni.Load()) {
    // Not written back at the end, so nothing of it is lost.
    userIniReadable_ = false;
    services_.ShowError(userIni.Path() + ": " + userIni.ErrorText());
  }
  IniFile& systemIni = core_.SystemIni();
  systemIni.SetPath(GetSystemFileReadPath(dir, kSystemIniName));
  // A system file that cannot be read is reported and the start goes on, unlike a damaged users
  // file below.
  if (!systemIni.Load()) services_.ShowError(systemIni.Path() + ": " + systemIni.ErrorText());

  // A damaged users file ends the program: going on would let everyone in as the
  // default supervisor.
  UsersFileResult users =
      ReadUsersFile(GetUsersFilePath(dir, kUsersFileName), core_.Groups(), core_.Users());
  if (users.status == UsersFileStatus::Damaged) services_.Fatal(users.message);
  core_.TakeUsersFileBaseline();
  core_.ResetToDefaultUser();
  // The editors come before the main window, so their area callback answers null for now. The
  // window is given their manager further down.
  StartEditors();

  userIni.SetGroup("Speed Bar");
  // A stored 0 hides the seconds and any other number shows them.
  const bool showSeconds = ParseIniNumber(userIni.ReadKey("ShowSeconds"), 1) != 0;
  mainWindow_ = std::make_unique<MainWindow>(nullptr, showSeconds);
  printer_ = std::make_unique<QtPrinter>(services_);
  core_.SetPrinter(printer_.get());
  mainWindow_->setWindowIcon(images_->WindowIcon());
  // Its dialogs and controls show their messages and help through the application's services.
  SetCarriedServices(*mainWindow_, &services_);
  // The embedded editors of its dialogs use the application's manager.
  if (ownEditors_) SetEmbeddedEditorManager(*mainWindow_, &ownEditors_->Manager());
  ObjectEditDialog::MarkApplicationWindow(*mainWindow_);
  // With the main window made, the diagrams' class-information, instance and relation
  // items reach the editors.
  for (uint16_t id : kDiagramEditorCommands) mainWindow_->SetCommandAvailable(id, true);
  mainWindow_->SetFrameHandler([this](uint16_t id) { return ExecuteFrameCommand(id); });
  mainWindow_->SetRefuseHandler([this](uint16_t id) { return RefuseWhileBusy(id); });
  // Closing the window runs the same command as the menu. The window may go only when no
  // objectbase is left and Quit has been called, so a refusal by the user, an editor or a document
  // window keeps it open.
  mainWindow_->SetCloseHandler([this] {
    ExecuteFrameCommand(kCmdShutdown);
    return core_.Objectbases().empty() && quitRequested_;
  });
  mainWindow_->SetActivateHandler([this] {
    // While a child is active this handler leaves the bar alone. The sub-window signal connected
    // below deals with changes among the children.
    if (!mainWindow_->ActiveChild()) InstallMenuBarOfActiveWindow();
  });
  mainWindow_->SetMenuBarHandler([this] { InstallMenuBarOfActiveWindow(); });
  QObject::connect(mainWindow_->MdiArea(), &QMdiArea::subWindowActivated, mainWindow_.get(),
                   [this](QMdiSubWindow*) {
                     if (ChildWindow* child = mainWindow_->ActiveChild()) {
                       // Commands act on the current objectbase, so it follows the active window.
                       // It is set before the bar is chosen, because that choice asks for it. A
                       // window without an objectbase leaves the current one as it was.
                       if (Objectbase* ob = child->GetObjectbase()) core_.SetCurrentObjectbase(ob);
                     }
                     InstallMenuBarOfActiveWindow();
                   });
  quickInfoFilter_ = std::make_unique<ToolTipFilter>(quickInfoOn_);
  // Installed on the application object, the filter sees the events of every widget in the GUI
  // thread, not just those of the main window.
  qApp->installEventFilter(quickInfoFilter_.get());

  SetNoProjectMenu();
  mainWindow_->setWindowTitle(QString::fromLatin1(kMainWindowTitle));
  mainWindow_->show();
  RestoreDesktop();
  LoadHistory();

  // One posted event: the login's modal loop must not run the opening of the command
  // line's files, which would then load, ask and read layouts as the default user.
  std::vector<std::string> paths;
  // The first argument is the program itself: {"zuv", "a", "b"} gives the paths a and b.
  if (arguments.size() > 1) paths.assign(arguments.begin() + 1, arguments.end());
  if (!core_.Users().IsEmpty() || !paths.empty()) {
    // The main window is the timer's context, so the call is dropped if the window is destroyed
    // first. The paths are captured by value because the local vector is gone by then.
    QTimer::singleShot(0, mainWindow_.get(), [this, paths] {
      // After a failed login RunStartLogin has already asked to quit, so the files stay unopened.
      if (!core_.Users().IsEmpty() && !RunStartLogin()) return;
      OpenCommandLineFiles(paths);
    });
  }
  // Each objectbase takes a copy of these macros when it is made. The event posted above runs only
  // once the event loop turns, so the files of the command line find the list filled.
  cppMacros_.Load(systemIni, [](int32_t id) { return LoadResourceString(id); });
  InstallGeneratorCommands(commands_, core_);

  // The application's own keys act whatever bar is installed.
  accelerator_ = std::make_unique<QObject>();
  for (const AcceleratorKey& key : kApplicationAccelerator) {
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key.key)), mainWindow_.get());
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setParent(mainWindow_.get());
    const uint16_t command = key.command;
    QObject::connect(shortcut, &QShortcut::activated, accelerator_.get(),
                     [this, command] { mainWindow_->ExecuteCommand(command); });
  }
}

int GuiApplication::Run() {
  int result = 0;
  // A quit asked for during Start finds no running loop, and QCoreApplication::quit() has no
  // effect then. Without this test exec() would keep the program alive.
  if (!quitRequested_) result = QApplication::exec();
  Shutdown();
  return result;
}

int GuiApplication::Main(const std::vector<std::string>& arguments) {
  Start(arguments);
  return Run();
}

void GuiApplication::Shutdown() {
  // Runs at most once, and only after Start. Run calls it, and so may the destructor.
  if (shutDown_ || !started_) return;
  shutDown_ = true;
  // The keys go first, so no command can start while the settings are being written.
  accelerator_.reset();
  // Puts the geometry into the user settings in memory, so it has to come before SaveUserIni,
  // which writes them to disk. It also needs the main window to be still there.
  SaveDesktop();
  SaveUserIni();
  if (quickInfoFilter_) qApp->removeEventFilter(quickInfoFilter_.get());
  EndEditors();
}

void GuiApplication::StartEditors() {
  ownEditors_ = std::make_unique<ApplicationEditors>(
      core_.UserIni(), core_.GetServices(),
      [this]() -> QMdiArea* { return mainWindow_ ? mainWindow_->MdiArea() : nullptr; });
  EditorManager& manager = ownEditors_->Manager();
  // An active editor window has put its own bar in: the tool bar follows it.
  manager.SetActivatedLink(Link([this](void*) -> long {
    OnEditorActivated();
    return 0;
  }));
  // The last document window has gone: the bar of what is left.
  manager.SetClosedLink(Link([this](void*) -> long {
    OnEditorClosed();
    return 0;
  }));
  // From here on QueryExit asks this manager whether its editors may close.
  InstallEditorManager(ownEditors_.get());
}

void GuiApplication::EndEditors() {
  if (!ownEditors_) return;
  // A manager set by someone else through InstallEditorManager stays in place. Only the pointer to
  // the one destroyed below is cleared.
  if (editors_ == ownEditors_.get()) editors_ = nullptr;
  // Closes the editors left without the right to refuse.
  ownEditors_.reset();
  // The window was given a pointer to the manager in Start, which would now dangle.
  if (mainWindow_) SetEmbeddedEditorManager(*mainWindow_, nullptr);
}

void GuiApplication::SaveUserIni() {
  // Writing after a failed load would replace the user's file with the little that was read.
  if (!userIniReadable_) return;
  IniFile& ini = core_.UserIni();
  // On a first start the user's configuration folder is not there yet.
  std::string folderError;
  if (!EnsureParentDirectory(ini.Path(), &folderError)) {
    services_.ShowError(ini.Path() + ": " + folderError);
    return;
  }
  if (!ini.Save()) services_.ShowError(ini.Path() + ": " + ini.ErrorText());
}

void GuiApplication::Quit() {
  // The flag outlasts the call: Run tests it before entering the loop, and the close handler tests
  // it to let the window go.
  quitRequested_ = true;
  QCoreApplication::quit();
}

// ------------------------------------------------------------------ menu bars

void GuiApplication::BuildMenuBars() {
  // One bar for each kind is made up front and then reused. This happens before the main window
  // exists, so the handlers test mainWindow_ when they are called.
  for (MenuBarKind kind : kAllMenuBarKinds) {
    auto bar = std::make_unique<MenuBar>(kind, MenuBarTable(kind, FrameCommandText));
    // The handlers keep the plain pointer because the owner is moved into the map below. The bar
    // itself stays at its address.
    MenuBar* raw = bar.get();
    bar->SetSelectHandler([this](uint16_t id) {
      if (mainWindow_) mainWindow_->ExecuteCommand(id);
    });
    bar->SetHighlightHandler([this, raw](uint16_t id) {
      if (mainWindow_) mainWindow_->ShowStatusText(ToQString(raw->HelpText(id)));
    });
    bar->SetActivateHandler([this, raw](uint16_t popupId) {
      // A popup of a bar that is not installed must not touch the recent files or the window list,
      // which belong to the one shown.
      if (raw != installed_) return;
      // The recent files and the window list are filled when their popup opens, so changes made
      // since the last opening appear without being tracked one by one.
      if (popupId == kPopupFile) RebuildHistoryMenu();
      if (popupId == kPopupWindow) UpdateWindowList(*raw);
      UpdateCommandStates();
    });
    bar->SetDeactivateHandler([this] {
      if (mainWindow_) mainWindow_->ShowStatusText(QString::fromLatin1(kReadyText));
    });
    menuBars_.emplace(kind, std::move(bar));
  }
}

MenuBar& GuiApplication::GetMenuBar(MenuBarKind kind) const {
  // Throws std::out_of_range for a kind without a bar, so callers must pass one that BuildMenuBars
  // has made.
  return *menuBars_.at(kind);
}

void GuiApplication::InstallMenuBar(MenuBarKind kind) {
  if (!mainWindow_) return;
  InstallMenuBar(GetMenuBar(kind));
}

bool GuiApplication::IsFrameBar(const MenuBar* bar) const {
  if (!bar) return false;
  auto found = menuBars_.find(bar->Kind());
  // The address decides, not the kind: a window's own bar may share its kind with a frame bar and
  // is still a different object.
  return found != menuBars_.end() && found->second.get() == bar;
}

void GuiApplication::InstallMenuBar(MenuBar& bar) {
  if (!mainWindow_) return;
  if (!IsFrameBar(&bar)) {
    // A window's own bar lists the windows in its own popup.
    if (QMenu* list = bar.Popup(bar.WindowListPopup());
        list && !list->property("zuvWindowList").toBool()) {
      list->setProperty("zuvWindowList", true);
      // The bar belongs to its window and can go before the popup's signal arrives, so the lambda
      // checks it first.
      QPointer<MenuBar> target(&bar);
      QObject::connect(list, &QMenu::aboutToShow, mainWindow_.get(), [this, target] {
        if (target) UpdateWindowList(*target);
      });
    }
  }
  // The recent files follow the installed bar.
  for (QPointer<QAction>& item : recentItems_) {
    if (item) delete item.data();
  }
  recentItems_.clear();
  // Set before the calls below, because RebuildHistoryMenu and RefreshToolBar work on installed_.
  installed_ = &bar;
  bar.InstallInto(*mainWindow_->menuBar());
  RebuildHistoryMenu();
  if (IsFrameBar(&bar)) UpdateObjectStoreItem(bar);
  RefreshToolBar();
}

void GuiApplication::RefreshToolBar() {
  if (!mainWindow_ || !installed_) return;
  mainWindow_->RebuildToolBar(*installed_, *images_);
  UpdateCommandStates();
}

void GuiApplication::InstallMenuBarOfActiveWindow() {
  if (!mainWindow_) return;
  // An active child's own bar comes first, then the frame bar of the child's kind. Without an
  // active child the class tree bar is taken if an objectbase is current, otherwise the one for no
  // project.
  MenuBarKind kind = MenuBarKind::NoProject;
  if (ChildWindow* child = mainWindow_->ActiveChild()) {
    kind = child->MenuKind();
  } else if (!mainWindow_->MdiArea()->subWindowList().isEmpty()) {
    // An editor or another window without commands: the bar of a document window.
    kind = core_.GetCurrentObjectbase() ? MenuBarKind::ClassTree : MenuBarKind::NoProject;
  } else if (core_.GetCurrentObjectbase()) {
    kind = MenuBarKind::ClassTree;
  }
  MenuBar* wanted = nullptr;
  if (ChildWindow* child = mainWindow_->ActiveChild()) wanted = child->OwnMenuBar();
  // The kind Editor has no frame bar to fall back on, so a child of that kind without its own bar
  // gets the one for no project.
  if (!wanted) wanted = &GetMenuBar(kind == MenuBarKind::Editor ? MenuBarKind::NoProject : kind);
  // With the right bar in place only the states are refreshed. This runs at each activation of a
  // window, and a new installation would rebuild the tool bar each time.
  if (installed_ == wanted) {
    UpdateCommandStates();
    return;
  }
  InstallMenuBar(*wanted);
}

void GuiApplication::ApplyMenuRules(MenuBar& bar) {
  // Only bars of these four kinds are touched. The rules run after the loop in
  // UpdateCommandStates, so for logout and user editing the application's answer replaces what the
  // active child said.
  const bool rules = bar.Kind() == MenuBarKind::NoProject || bar.Kind() == MenuBarKind::ClassTree ||
                     bar.Kind() == MenuBarKind::Qrv || bar.Kind() == MenuBarKind::ClassWindow;
  if (!rules) return;
  if (QAction* logout = bar.Item(kCmdLogout)) logout->setEnabled(IsCommandEnabled(kCmdLogout));
  if (QAction* users = bar.Item(kCmdEditUsers)) users->setEnabled(IsCommandEnabled(kCmdEditUsers));
}

void GuiApplication::UpdateCommandStates() {
  if (!installed_ || !mainWindow_) return;
  ChildWindow* child = mainWindow_->ActiveChild();
  for (const auto& [id, action] : installed_->ItemList()) {
    // The active child is asked first. An empty answer means it has no say on this id, and the
    // application decides. A plain false is an answer and disables the item.
    std::optional<bool> childState = child ? child->IsCommandEnabled(id) : std::nullopt;
    action->setEnabled(childState ? *childState : IsCommandEnabled(id));
    std::optional<bool> checked = child ? child->IsCommandChecked(id) : std::nullopt;
    if (!checked) checked = CheckMark(id);
    // With no answer from either side the action is left as it is, so ordinary commands do not
    // turn into check items.
    if (checked) {
      action->setCheckable(true);
      action->setChecked(*checked);
    }
  }
  if (!IsFrameBar(installed_)) return;
  ApplyMenuRules(*installed_);
  UpdateObjectStoreItem(*installed_);
}

std::optional<bool> GuiApplication::CheckMark(uint16_t id) const {
  const FrameCommandRow* row = FindFrameCommandRow(id);
  if (!row) return std::nullopt;
  if (row->IsOptionSwitch()) {
    const Objectbase* ob = core_.GetCurrentObjectbase();
    // An option switch without a current objectbase shows as unchecked. An empty result would
    // instead leave the last mark standing.
    return ob && row->option.isOn(*ob);
  }
  if (row->checked) return row->checked(*this);
  return std::nullopt;
}

void GuiApplication::UpdateObjectStoreItem(MenuBar& bar) {
  // Item 779 is in the Options popup exactly while ObjectStore support is on.
  auto& [separator, item] = objectStoreItems_[bar.Kind()];
  Objectbase* ob = core_.GetCurrentObjectbase();
  // A bar without an Options popup never wants the item, so the appends below have a popup to go
  // to.
  const bool wanted = ob && ob->IsObjectStoreMode() && bar.Popup(kPopupOptions);
  if (wanted && !item) {
    separator = bar.AppendSeparator(kPopupOptions);
    item = bar.AppendItem(kPopupOptions, kCmdObjectStoreOptions,
                          MenuText(LoadResourceString(kTextObjectStoreOptions)));
  } else if (!wanted && item) {
    // The separator was added together with the item and goes with it, so repeated switching
    // leaves no stray lines behind.
    bar.RemoveItem(item.data());
    bar.RemoveItem(separator.data());
  }
  if (item) item->setEnabled(IsCommandEnabled(kCmdObjectStoreOptions));
}

void GuiApplication::UpdateWindowList(MenuBar& bar) {
  // One list serves all bars. The old entries are removed first, wherever they were, so each
  // opening starts from nothing.
  for (QPointer<QAction>& item : windowListItems_) {
    if (item) delete item.data();
  }
  windowListItems_.clear();
  QMenu* popup = bar.Popup(bar.WindowListPopup());
  if (!popup || !mainWindow_) return;
  const QList<QMdiSubWindow*> windows = ShownSubWindows(*mainWindow_->MdiArea());
  if (windows.isEmpty()) return;
  windowListItems_.emplace_back(popup->addSeparator());
  QMdiSubWindow* active = mainWindow_->MdiArea()->activeSubWindow();
  int n = 1;
  for (QMdiSubWindow* window : windows) {
    QAction* action =
        popup->addAction(QStringLiteral("&%1 %2").arg(n++).arg(window->windowTitle()));
    action->setCheckable(true);
    action->setChecked(window == active);
    // The window can be closed while its entry still stands in the popup. The guarded pointer then
    // makes the entry do nothing.
    QPointer<QMdiSubWindow> target(window);
    QObject::connect(action, &QAction::triggered, mainWindow_.get(), [this, target] {
      if (target) mainWindow_->MdiArea()->setActiveSubWindow(target);
    });
    windowListItems_.emplace_back(action);
  }
}

// ------------------------------------------------------------------ dispatcher

bool GuiApplication::IsCommandEnabled(uint16_t id) const {
  const bool hasObjectbase = core_.GetCurrentObjectbase() != nullptr;
  // Recent files need no open objectbase and are not looked up in the command table. With a count
  // of 4, offsets 0 to 3 are enabled here.
  if (id >= kCmdFirstRecentFile && id < kCmdFirstRecentFile + history_.MaxCount()) return true;
  if (const FrameCommand* command = commands_.Find(id)) {
    if (!commands_.IsAvailable(id)) return false;
    // A command that needs an objectbase is off while none is current; one that does not need it
    // depends on its availability alone. An id missing from the table is always disabled.
    return !command->needsObjectbase || hasObjectbase;
  }
  return false;
}

bool GuiApplication::RefuseWhileBusy(uint16_t id) {
  // Stricter than RefuseIfBusy: while busy, everything is refused except rows marked to run then,
  // and an id without a row is refused too. True means the command was refused and the user was
  // told.
  if (!core_.IsBusy()) return false;
  // Help, window arrangement and QuickInfo leave every objectbase as it is.
  if (const FrameCommandRow* row = FindFrameCommandRow(id); row && row->runsWhileBusy) return false;
  services_.ShowStatusText(kBusyText);
  return true;
}

bool GuiApplication::RefuseIfBusy(uint16_t id) {
  // Looks only at commands that change or close an objectbase. It also guards direct calls of
  // ExecuteFrameCommand, such as the one in the close handler.
  if (!core_.IsBusy() || !ChangesObjectbase(id)) return false;
  services_.ShowStatusText(kBusyText);
  return true;
}

bool GuiApplication::ExecuteFrameCommand(uint16_t id) {
  // A refusal counts as handled, so the caller does not look for another handler.
  if (RefuseIfBusy(id)) return true;
  if (id >= kCmdFirstRecentFile &&
      id <= kCmdFirstRecentFile + static_cast<uint32_t>(history_.MaxCount())) {
    // The offset from the first id is the index into the history. OpenRecentFile ignores an index
    // past its end.
    OpenRecentFile(id - kCmdFirstRecentFile);
    UpdateCommandStates();
    return true;
  }
  // A command reached by a key or a tool button is refused as its item would be.
  if (!IsCommandEnabled(id)) return FindFrameCommandRow(id) != nullptr;
  const bool handled = RunCommand(id);
  // The command may have changed the current objectbase, the active window or an option, so all
  // states are computed again.
  UpdateCommandStates();
  return handled;
}

bool GuiApplication::RunCommand(uint16_t id) {
  if (const FrameCommand* command = commands_.Find(id)) {
    // The objectbase is null if none is open. Commands that cannot work without one are stopped
    // earlier by IsCommandEnabled.
    command->run(core_.GetCurrentObjectbase(), mainWindow_.get());
    return true;
  }
  return false;
}

// The rows with a handler of their own go into the same table as the commands other
// subsystems install, with whether they need an objectbase and when they are available.
void GuiApplication::InstallApplicationCommands() {
  for (const FrameCommandRow& row : FrameCommandRows()) {
    // A row with neither a handler nor an option adds nothing to the table. Its command stays
    // disabled unless another subsystem installs it.
    if (!row.run && !row.IsOptionSwitch()) continue;
    std::function<bool()> available;
    // The lambdas here keep a reference to the row, so the table behind FrameCommandRows() must
    // live as long as commands_.
    if (row.available) available = [this, &row] { return row.available(*this); };
    commands_.Install(row.Id(),
                      {[this, &row](Objectbase*, QWidget*) {
                         if (row.IsOptionSwitch()) {
                           ToggleOption(row);
                         } else {
                           row.run(*this, row);
                         }
                       },
                       row.needsObjectbase},
                      std::move(available));
  }
}

void GuiApplication::ToggleOption(const FrameCommandRow& row) {
  Objectbase* ob = core_.GetCurrentObjectbase();
  if (!ob) return;
  // From the option's real state, not from the check mark: a tool button or a key
  // reaches a switch without its menu having opened.
  row.option.set(*ob, !row.option.isOn(*ob));
  ob->SetModified();
}

void GuiApplication::ArrangeWindows(uint16_t id) {
  QMdiArea* area = mainWindow_->MdiArea();
  const QList<QMdiSubWindow*> all = ShownSubWindows(*area);
  QList<QMdiSubWindow*> shown;
  QList<QMdiSubWindow*> minimized;
  // Minimized windows are kept apart: the two side-by-side layouts use only the others, and
  // arranging the icons uses only these.
  for (QMdiSubWindow* w : all) (w->isMinimized() ? minimized : shown).append(w);
  const QRect r = area->viewport()->rect();
  switch (id) {
    case kCmdCascade:
      area->cascadeSubWindows();
      break;
    case kCmdTile:
      area->tileSubWindows();
      break;
    case kCmdArrangeHorizontal:
    case kCmdArrangeVertical: {
      if (shown.isEmpty()) break;
      const int n = static_cast<int>(shown.size());
      for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = shown[i];
        // A maximized window has to return to its normal state first, so that the geometry set
        // below is the one it shows.
        w->showNormal();
        if (id == kCmdArrangeHorizontal) {
          // Each window gets an equal strip of the full width. Three windows in a height of 900
          // are 300 high and start at 0, 300 and 600. Whole-number division can leave a few pixels
          // free at the bottom.
          const int h = r.height() / n;
          w->setGeometry(0, i * h, r.width(), h);
        } else {
          const int wd = r.width() / n;
          w->setGeometry(i * wd, 0, wd, r.height());
        }
      }
      break;
    }
    case kCmdArrangeIcons: {
      int x = 0;
      for (QMdiSubWindow* w : minimized) {
        const QSize size = w->size();
        // The icons stand in a row on the bottom edge, each starting where the one before ended:
        // two of width 160 start at 0 and 160.
        w->move(x, r.height() - size.height());
        x += size.width();
      }
      break;
    }
    default:
      break;
  }
}

// ------------------------------------------------------------------ objectbases

Objectbase* GuiApplication::OpenObjectbase(const std::string& given, bool historyFirst) {
  PlatformWindow* parent = mainWindow_.get();
  // A relative name means the folder the program was started in, never that of the
  // objectbase opened last; the recent files keep the full name.
  const std::string path = ResolvePath(given, "");
  const std::string cannotOpen = LoadResourceString(kTextCannotOpenFile) + " " + path;
  // Tested before the open below, so the message can name the reason.
  if (IsDirectory(path)) {
    services_.ShowError(cannotOpen + " (it is a directory)", 0, parent);
    return nullptr;
  }
  {
    // The block limits the probe to this test, so the handle is gone before Load opens the file
    // itself.
    FileHandle probe = OpenFileForReading(path);
    if (!probe.IsOpen()) {
      services_.ShowError(cannotOpen, 0, parent);
      return nullptr;
    }
  }
  // With historyFirst the name is listed even if loading fails afterwards; otherwise it is added
  // further down, after a successful load. The Open dialog takes the first way, the command line
  // and the recent files the second.
  if (historyFirst) AddToHistory(path);
  auto* objectbase = new Objectbase(NewObjectbaseWiring());
  objectbase->CppMacros() = cppMacros_;
  core_.AddObjectbase(objectbase);
  UserQuestions questions(services_);
  if (!objectbase->Load(path, parent, questions)) {
    // Nothing of a damaged file stays open: a later Save would write an empty model
    // over it.
    delete objectbase;
    return nullptr;
  }
  // The windows the layout opens are built from the loaded model as they are made (and
  // ask for a rebuild themselves when the layout changes how they show it): another
  // rebuild here would lay out a large class tree twice.
  objectbase->LoadLayout(path);
  if (!historyFirst) AddToHistory(path);
  // The listener set in the constructor reads the comment mode of this objectbase, so the call has
  // to come after the load.
  core_.SetCurrentObjectbase(objectbase);
  InstallMenuBarOfActiveWindow();
  return objectbase;
}

void GuiApplication::OpenCommandLineFiles(const std::vector<std::string>& paths) {
  // A file that cannot be opened does not stop the ones after it. Each success makes its
  // objectbase current, so the last one opened stays current.
  for (const std::string& path : paths) OpenObjectbase(path, false);
}

bool GuiApplication::RunStartLogin() {
  if (!userDialogs_) {
    if (core_.Users().IsEmpty()) return true;
    // Nobody is let in unchecked.
    services_.ShowError(kNoLoginText, 0, mainWindow_.get());
    Quit();
    return false;
  }
  const bool loggedIn = userDialogs_->RunLogin(mainWindow_.get(), core_);
  // On false the program has already been asked to quit, here and in the branch above, so callers
  // only have to stop.
  if (!loggedIn) Quit();
  UpdateCommandStates();
  return loggedIn;
}

void GuiApplication::CommandOpen() {
  std::optional<std::string> path = services_.AskOpenPath(ObjectbaseFileDialog(mainWindow_.get()));
  if (!path || path->empty()) return;
  OpenObjectbase(*path, true);
}

void GuiApplication::OpenRecentFile(size_t index) {
  if (index >= history_.Entries().size()) return;
  // Copied out of the list, because opening the file changes the history while the name is still
  // in use.
  const std::string path = ResolvePath(history_.Entries()[index], "");
  FileHandle probe = OpenFileForReading(path);
  if (probe.IsOpen() && !IsDirectory(path)) {
    // The handle is released before OpenObjectbase opens the same file again.
    probe.Close();
    OpenObjectbase(path, false);
    return;
  }
  services_.ShowError(LoadResourceString(kTextCannotOpenFile) + " " + path, 0, mainWindow_.get());
  // An entry that cannot be opened is dropped, and the Open dialog follows so the user can look
  // for the file elsewhere.
  RemoveFromHistory(index);
  CommandOpen();
}

void GuiApplication::CommandNew() {
  // Registered only after OK: a cancelled one goes with what its setup dialogs stored
  // and every editor opened on it.
  auto made = std::make_unique<Objectbase>(NewObjectbaseWiring());
  made->CppMacros() = cppMacros_;
  NewObjectbaseWindows windows;
  // Without an installed runner the command does nothing. On each early return the unique_ptr
  // destroys the unfinished objectbase.
  if (!newObjectbaseRunner_ || !newObjectbaseRunner_(*made, mainWindow_.get(), windows)) return;
  // From here the application's list keeps the objectbase, as it does for one that was opened from
  // a file.
  Objectbase* objectbase = made.release();
  core_.AddObjectbase(objectbase);
  core_.SetCurrentObjectbase(objectbase);
  if (mainWindow_) {
    if (windows.classTree) {
      OpenDiagramWindow(*objectbase, DocumentWindow::kClassTree, *mainWindow_->MdiArea());
    }
    if (windows.qrv && qrvFactory_) {
      OpenDiagramWindow(*objectbase, DocumentWindow::kQrv, *mainWindow_->MdiArea(), qrvFactory_);
    }
  }
  // Comes after both windows are open, so one rebuild fills them together.
  objectbase->UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
  InstallMenuBarOfActiveWindow();
}

void GuiApplication::CommandSave() {
  Objectbase* ob = core_.GetCurrentObjectbase();
  if (!ob) return;
  // Without a file of its own there is no path to write to, so the user is asked for one.
  if (ob->Document().IsUnsaved() || ob->Document().GetFileName().View().empty()) {
    CommandSaveAs();
    return;
  }
  const std::string path = ob->Document().GetFilePath();
  UserQuestions questions(services_);
  // Save may end under a different name. The path is therefore read again for the layout and
  // compared with the old one below.
  if (!ob->Save(GetActiveWindow(), path, questions)) return;
  // Kept someone else's version: saved under the name the user chose instead.
  ob->SaveLayout(ob->Document().GetFilePath());
  if (ob->Document().GetFilePath() != path)
    ob->UpdateWindows(RedrawKind::kRepaint, nullptr, nullptr);
}

void GuiApplication::CommandSaveAs() {
  Objectbase* ob = core_.GetCurrentObjectbase();
  if (!ob) return;
  FileDialogRequest request = ObjectbaseFileDialog(mainWindow_.get());
  // A saved objectbase starts the dialog in its own folder. For a new one the directory stays
  // unset.
  if (!ob->Document().IsUnsaved()) request.directory = ob->Document().GetDirectory().Str();
  std::optional<std::string> path = services_.AskSavePath(request);
  if (!path || path->empty()) return;
  std::string target = *path;
  // Only a name without an extension is completed. One that the user typed with an extension is
  // kept as it is.
  if (GetExtension(target).empty()) target = ReplaceExtension(target, kObjectbaseExtension);
  AddToHistory(target);
  UserQuestions questions(services_);
  if (!ob->Save(GetActiveWindow(), target, questions)) return;
  ob->SaveLayout(ob->Document().GetFilePath());
  ob->UpdateWindows(RedrawKind::kRepaint, nullptr, nullptr);
}

bool GuiApplication::CloseObjectbases(bool stopAtFirstRefusal) {
  while (!core_.Objectbases().empty()) {
    // The loop relies on a successful Close taking the objectbase off the list, so the front is
    // fetched anew each round. With stopAtFirstRefusal, those closed before a refusal stay closed.
    Objectbase* first = core_.Objectbases().front();
    UserQuestions questions(services_);
    if (!first->Close(questions)) {
      if (stopAtFirstRefusal) return false;
    }
  }
  return true;
}

bool GuiApplication::CloseAllDocumentWindows() {
  QMdiArea* area = mainWindow_->MdiArea();
  area->closeAllSubWindows();
  // A closed window stays in the area's list until its posted deletion runs, and a
  // diagram window that closes its objectbase goes that way too: what is still shown
  // refused to close.
  for (QMdiSubWindow* sub : area->subWindowList()) {
    if (sub->isVisible()) return false;
  }
  return true;
}

void GuiApplication::CommandShutdown() {
  // The objectbases close before the editors and the other windows. A refusal at any stage leaves
  // the program running, without the objectbases already closed.
  if (!CloseObjectbases(true)) return;
  // Needed in case QueryExit is refused: the program then goes on, and its bar has to suit the
  // windows that are left.
  InstallMenuBarOfActiveWindow();
  if (QueryExit()) Quit();
}

bool GuiApplication::QueryExit() {
  // The editors are asked before any window closes, so a refusal there leaves all the windows
  // standing.
  if (editors_ && !editors_->QueryCloseAll()) return false;
  return CloseAllDocumentWindows();
}

void GuiApplication::CommandLogout() {
  // The objectbases first, as at Shutdown: each asks about its changes and writes its
  // layout while all its windows still stand, whatever order the windows would close in.
  if (!CloseObjectbases(true)) return;
  if (!CloseAllDocumentWindows()) return;
  // The next user must not apply what the editors of this one show.
  ObjectEditDialog::CloseAll();
  InstallMenuBarOfActiveWindow();
  if (core_.Users().IsEmpty() && !userDialogs_) {
    core_.ResetToDefaultUser();  // nobody to log in as: the default supervisor
    return;
  }
  // With no users the login makes the default supervisor current at once; "~Quit" ends
  // the program here as at the start.
  RunStartLogin();
}

void GuiApplication::InstallUserDialogs(UserDialogs* dialogs) {
  // The pointer is not owned, so the dialogs must outlive their use here. Null is allowed and
  // means that no login can be shown; RunStartLogin and CommandLogout handle that case.
  userDialogs_ = dialogs;
  UpdateCommandStates();
}

void GuiApplication::InstallEditorManager(EditorManagerLink* editors) {
  // Not owned either. With null, QueryExit skips the question to the editors.
  editors_ = editors;
  UpdateCommandStates();
}

// ------------------------------------------------------------------ recent files

void GuiApplication::LoadHistory() {
  history_.Load(core_.UserIni());
  RebuildHistoryMenu();
}

void GuiApplication::AddToHistory(const std::string& path) {
  history_.Add(path, core_.UserIni());
  // Written to disk at once instead of waiting for Shutdown, so the entry survives a program that
  // ends early.
  SaveUserIni();
  RebuildHistoryMenu();
}

void GuiApplication::RemoveFromHistory(size_t index) {
  history_.RemoveAt(index);
  RebuildHistoryMenu();
}

void GuiApplication::RebuildHistoryMenu() {
  for (QPointer<QAction>& item : recentItems_) {
    if (item) delete item.data();
  }
  recentItems_.clear();
  // The installed bar may be a window's own and lack a File popup. Then the list just stays empty.
  if (!installed_ || !installed_->Popup(kPopupFile)) return;
  for (size_t i = 0; i < history_.ShownCount(); ++i) {
    const std::string text = RecentFiles::MenuText(i, history_.Entries()[i]);
    QString label = ToQString(text);
    // Qt reads a single ampersand as a mnemonic mark, so a path with "R&D" needs "R&&D" to be
    // shown correctly. This has to precede the line below, or the mark added there would be
    // doubled as well.
    label.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (i < 9) label.prepend(QLatin1Char('&'));
    recentItems_.emplace_back(
        installed_->AppendItem(kPopupFile, static_cast<uint16_t>(kCmdFirstRecentFile + i), label));
  }
}

// ------------------------------------------------------------------ desktop

void GuiApplication::RestoreDesktop() {
  DesktopGeometry g = DesktopGeometry::Read(core_.UserIni());
  // Without a usable stored size the window keeps the geometry it has, and only the show states
  // below apply.
  if (g.width > 0 && g.height > 0) {
    QRect wanted(g.left, g.top, g.width, g.height);
    // Kept on the screens: a screen that is gone must not hide the window.
    QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
      const QRect avail = screen->availableGeometry();
      // The size is cut down before the position is clamped. A window wider than the screen would
      // give std::clamp an upper bound below the lower one, which is undefined.
      wanted.setWidth(std::min(wanted.width(), avail.width()));
      wanted.setHeight(std::min(wanted.height(), avail.height()));
      // QRect::right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919 a
      // window 800 wide may start at 1120 at most, so a stored left of 1500 becomes 1120.
      wanted.moveLeft(std::clamp(wanted.left(), avail.left(), avail.right() - wanted.width() + 1));
      wanted.moveTop(std::clamp(wanted.top(), avail.top(), avail.bottom() - wanted.height() + 1));
    }
    // Set before the window is maximized or minimized, so this is the geometry it returns to.
    mainWindow_->setGeometry(wanted);
  }
  if (g.OpensMaximized()) mainWindow_->showMaximized();
  if (g.minimized) mainWindow_->showMinimized();
  if (!g.OpensMaximized() && !g.minimized) mainWindow_->show();
}

void GuiApplication::SaveDesktop() {
  if (!mainWindow_) return;
  DesktopGeometry g;
  g.minimized = mainWindow_->isMinimized();
  g.maximized = mainWindow_->isMaximized();
  const QRect normal =
      (g.minimized || g.maximized) ? mainWindow_->normalGeometry() : mainWindow_->geometry();
  g.left = normal.x();
  g.top = normal.y();
  g.width = normal.width();
  g.height = normal.height();
  g.Write(core_.UserIni());
}

// ------------------------------------------------------------------ ObjectbaseFrame

PlatformWindow* GuiApplication::GetApplicationWindow() {
  return mainWindow_.get();
}

PlatformWindow* GuiApplication::GetActiveWindow() {
  if (mainWindow_) {
    if (QMdiSubWindow* sub = mainWindow_->MdiArea()->activeSubWindow()) {
      // The cast gives null for a sub-window whose widget is not a PlatformWindow. The main window
      // then stands in, and that is null if none exists.
      if (auto* window = dynamic_cast<PlatformWindow*>(sub->widget())) return window;
    }
  }
  return mainWindow_.get();
}

void GuiApplication::DescribeWindows(Objectbase& objectbase, WindowLayout& layout) {
  // Counterpart of RestoreWindows: the diagram, class and quick reference windows are described
  // here in the order in which they are opened again there.
  DescribeDiagramWindows(objectbase, layout);
  DescribeClassWindows(objectbase, layout, mainWindow_ ? mainWindow_->MdiArea() : nullptr);
  DescribeQuickRefWindow(objectbase, layout);
}

void GuiApplication::RestoreWindows(Objectbase& objectbase, const WindowLayout& layout) {
  // The windows need the main window's area to live in. Without it the layout is ignored.
  if (!mainWindow_) return;
  RestoreDiagramWindows(objectbase, layout, *mainWindow_->MdiArea(), qrvFactory_);
  RestoreClassWindows(objectbase, layout, mainWindow_->MdiArea(), &core_, &classWindowDefaults_);
  RestoreQuickRefWindow(objectbase, layout);
}

void GuiApplication::ObjectbaseClosed(Objectbase& objectbase) {
  // An objectbase that never got a file leaves no entry, since there would be nothing to open
  // again.
  if (!objectbase.Document().IsUnsaved() && !objectbase.Document().GetFileName().View().empty()) {
    AddToHistory(objectbase.Document().GetFilePath());
  }
  core_.RemoveObjectbase(&objectbase);
  // Another open objectbase becomes current, so its commands stay reachable.
  if (!core_.GetCurrentObjectbase() && !core_.Objectbases().empty()) {
    // Takes the last one in the list. The removal above comes first, so this cannot be the
    // objectbase that is closing.
    core_.SetCurrentObjectbase(core_.Objectbases().back());
  }
}

}  // namespace zuv
