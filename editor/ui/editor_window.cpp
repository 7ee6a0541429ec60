/*
 * Puts a source editor into a child window of an MDI area and links the two in both directions.
 * Requests from the engine reach the nested host, which passes them to the window, its area or the
 * main window; menu commands travel the other way, from ExecuteCommand to the host's
 * ExecuteMenuItem. A window is built first, checked with OpenFailed and only then added to the
 * area, so a failed open never shows a window. QueryClose and DeleteWindow share deleting_: once
 * it is set, commands and activation are ignored, because the engine has been unregistered.
 */
#include "editor/ui/editor_window.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/editor_manager.h"
#include "editor/source_editor.h"
#include "editor/ui/editor_menus.h"
#include "editor/ui/editor_widget.h"
#include "editor/ui/source_edit_control.h"
#include "frame/command_ids.h"
#include "frame/main_window.h"
#include "platform/centered_position.h"

namespace zuv {

// The window's editor host: the text area filling the window.
class EditorWindow::Host : public EditorWidget {
 public:
  explicit Host(EditorWindow& window) : EditorWidget(&window), window_(window) {}

  void SetTitle(const std::string& title) override {
    EditorWidget::SetTitle(title);
    window_.ChildWindow::SetTitle(title);
  }
  bool DefaultCloseRequest() override { return true; }
  // Ends the whole window; the host itself is deleted later, in the window's destructor.
  void DeleteHost() override { window_.DeleteWindow(); }
  PlatformWindow* GetDialogParent() override { return &window_; }

  void OpenEditorWindow(EditorHostKind kind, bool askForFile) override {
    (void)kind;  // always an editor window here
    QMdiArea* area = window_.Area();
    if (!area) return;
    if (askForFile) {
      // The argument count picks the overload: this one opens through OpenFile, the short one
      // below through OpenEmpty.
      EditorWindow::OpenInArea(*area, window_.manager_, "", "", "");
    } else {
      EditorWindow::OpenInArea(*area, window_.manager_);
    }
  }
  void ExitApplication() override {
    // The main window's close request; its answer does not matter here.
    if (QWidget* top = window_.window(); top && top != &window_) top->close();
  }
  void ArrangeWindows(WindowArrangement arrangement) override {
    auto* frame = dynamic_cast<MainWindow*>(window_.window());
    // Outside a main window there is nothing to arrange, and the request is dropped.
    if (!frame) return;
    uint16_t id = kCmdCascade;
    switch (arrangement) {
      case WindowArrangement::Cascade:
        id = kCmdCascade;
        break;
      case WindowArrangement::Tile:
        id = kCmdTile;
        break;
      case WindowArrangement::Horizontal:
        id = kCmdArrangeHorizontal;
        break;
      case WindowArrangement::Vertical:
        id = kCmdArrangeVertical;
        break;
      case WindowArrangement::ArrangeIcons:
        id = kCmdArrangeIcons;
        break;
    }
    frame->ExecuteFrameCommand(id);
  }
  void CloseAllWindows() override {
    if (QMdiArea* area = window_.Area()) area->closeAllSubWindows();
  }
  void ShowAboutBox(EditorManager& manager) override { ShowEditorAboutBox(&window_, manager); }

  bool ExecuteMenuItem(uint16_t id) override {
    if (id == static_cast<uint16_t>(EditorMenuItem::Close)) {
      // The window's close request: asks, and the window goes when granted.
      if (QMdiSubWindow* sub = window_.SubWindow()) {
        // The sub-window is closed rather than the editor window inside it, so that the frame
        // around it goes too.
        sub->close();
      } else {
        window_.close();
      }
      return true;
    }
    return EditorWidget::ExecuteMenuItem(id);
  }

  using EditorWidget::RefreshMenuStates;

 protected:
  std::unique_ptr<EditorMenuBar> CreateMenu() override {
    auto menu = std::make_unique<EditorMenuBar>(false);
    menu->Bar().SetWindowListPopup(kEditorWindowPopupId);
    return menu;
  }

 private:
  EditorWindow& window_;
};

// The host is created as a Qt child while this window is still under construction; its constructor
// only stores the reference. The style argument has no effect on the window.
EditorWindow::EditorWindow(QWidget* parent, EditorManager& manager, uint32_t style)
    : ChildWindow(parent), manager_(manager), view_(new Host(*this)) {
  (void)(style | kWindowStyle);
  Opened(view_->OpenEmpty(manager, false));
}

EditorWindow::EditorWindow(QWidget* parent, EditorManager& manager, const std::string& fileName,
                           const std::string& title, std::string_view defaultText, uint32_t style)
    : ChildWindow(parent), manager_(manager), view_(new Host(*this)) {
  (void)(style | kWindowStyle);
  Opened(view_->OpenFile(manager, fileName, title, defaultText));
}

// Both constructors end here, whether or not the text opened; the engine is touched only after a
// successful open.
void EditorWindow::Opened(bool ok) {
  setObjectName(QStringLiteral("editorWindow"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  setFocusProxy(view_);
  resize(640, 420);
  if (ok) view_->Editor()->SetHostKind(EditorHostKind::EditorWindow);
}

EditorWindow::~EditorWindow() {
  // The view and its engine go first: they still talk to this window.
  delete view_;
  // From here on OpenFailed answers true, so late calls turn back before they reach the deleted
  // view.
  view_ = nullptr;
  // Once the window is out of the area: the last document window tells the manager, and
  // the application switches its menu back.
  QPointer<QMdiArea> area = area_;
  // The callback below outlives this window, so it captures these copies and never the window
  // itself.
  EditorManager* manager = &manager_;
  // Only the application's manager, which its main window carries, is told.
  if (area && CarriedEditorManager(area.data()) == manager) {
    // The zero timer runs once control is back in the event loop, and the area as its context
    // cancels it if the area dies first. The conditions are tested again then: with two windows
    // open, closing one leaves the other in the list and nothing is sent.
    QTimer::singleShot(0, area.data(), [area, manager] {
      if (area && area->subWindowList().isEmpty() && CarriedEditorManager(area.data()) == manager) {
        manager->NotifyClosed(nullptr);
      }
    });
  }
}

EditorWindow* EditorWindow::OpenInArea(QMdiArea& area, EditorManager& manager) {
  auto window = std::make_unique<EditorWindow>(nullptr, manager);
  // On failure the unique_ptr still owns the window and deletes it on return.
  if (window->OpenFailed()) return nullptr;
  EditorWindow* raw = window.release();
  // Set before the window joins the area, so that Area() has an answer even while there is no
  // sub-window.
  raw->area_ = &area;
  raw->AddToMdiArea(area);
  raw->ShowWindow();
  return raw;
}

EditorWindow* EditorWindow::OpenInArea(QMdiArea& area, EditorManager& manager,
                                       const std::string& fileName, const std::string& title,
                                       std::string_view defaultText) {
  auto window = std::make_unique<EditorWindow>(nullptr, manager, fileName, title, defaultText);
  if (window->OpenFailed()) return nullptr;
  EditorWindow* raw = window.release();
  raw->area_ = &area;
  raw->AddToMdiArea(area);
  raw->ShowWindow();
  return raw;
}

EditorWidget& EditorWindow::View() const {
  return *view_;
}

bool EditorWindow::OpenFailed() const {
  return !view_ || view_->OpenFailed();
}

QMdiArea* EditorWindow::Area() const {
  if (area_) return area_;
  if (QMdiSubWindow* sub = SubWindow()) return sub->mdiArea();
  return nullptr;
}

bool EditorWindow::ExecuteCommand(uint16_t id) {
  if (deleting_ || OpenFailed()) return false;
  return view_->ExecuteMenuItem(id);
}

std::optional<bool> EditorWindow::IsCommandEnabled(uint16_t id) const {
  if (OpenFailed()) return std::nullopt;
  EditorMenuBar* menu = view_->Menu();
  // No value means that the command is not in this editor's menu, which differs from false, a
  // known but disabled item.
  if (!menu || !menu->HasItem(id)) return std::nullopt;
  EditorMenuStates states;
  view_->Editor()->FillMenuState(states);
  // An item for which the engine set no state counts as enabled.
  return states.Enabled(id).value_or(true);
}

std::optional<bool> EditorWindow::IsCommandChecked(uint16_t id) const {
  if (OpenFailed()) return std::nullopt;
  EditorMenuStates states;
  // Unlike IsCommandEnabled, this does not look in the menu first; the answer is whatever the
  // engine's states hold for the id.
  view_->Editor()->FillMenuState(states);
  return states.Checked(id);
}

MenuBar* EditorWindow::OwnMenuBar() {
  if (OpenFailed()) return nullptr;
  EditorMenuBar* menu = view_->Menu();
  return menu ? &menu->Bar() : nullptr;
}

void EditorWindow::ActivateMenu() {
  if (OpenFailed()) return;
  // Called for its side effect: the menu is made on first use, so it exists before its states are
  // refreshed and the frame is asked for the bar.
  view_->Menu();
  view_->RefreshMenuStates();
  if (auto* frame = dynamic_cast<MainWindow*>(window())) frame->RequestMenuBar();
}

void EditorWindow::Activate() {
  if (deleting_ || OpenFailed()) return;
  ActivateMenu();
  manager_.NotifyActivated(this);
}

// A refusal changes nothing, so the question can be asked again later; after consent, further
// calls agree without asking.
bool EditorWindow::QueryClose() {
  if (deleting_) return true;
  if (OpenFailed()) return true;
  const bool agreed = view_->QueryClose();
  if (agreed) {
    // The sub-window deletes itself; the manager counts the editor gone now.
    deleting_ = true;
    view_->Editor()->Unregister();
  }
  return agreed;
}

void EditorWindow::DeleteWindow() {
  // deleting_ alone does not stop this: after a granted QueryClose the sub-window may still exist,
  // and the deletion must still be requested.
  if (deleting_ && !SubWindow()) return;
  deleting_ = true;
  if (view_ && view_->Editor()) view_->Editor()->Unregister();
  // Never inside one of the window's own handlers (its menu may have asked for this).
  DestroyLater();
}

// ---- about box ------------------------------------------------------------------------

void ShowEditorAboutBox(QWidget* parent, EditorManager& manager) {
  (void)manager;
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("dialog4106"));
  dialog.setWindowTitle(QStringLiteral("C++ Editor"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* notice = new QLabel(QStringLiteral("The source editor of ZUV/C++."), &dialog);
  notice->setObjectName(QStringLiteral("control2"));
  notice->setAlignment(Qt::AlignCenter);
  layout->addWidget(notice, 1);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setObjectName(QStringLiteral("control1"));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // 193 x 125 dialog units: a quarter of the average character width across, an eighth
  // of the character height down.
  const QFontMetrics metrics(dialog.font());
  // Multiplying before dividing keeps the precision: at an average width of 7, 193 * 7 / 4 gives
  // 337, while 7 / 4 first would give 193. With a height of 16 the dialog is 125 * 16 / 8 = 250
  // high.
  const QSize size(193 * metrics.averageCharWidth() / 4, 125 * metrics.height() / 8);
  dialog.resize(size);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    const Point at =
        GetCenteredPosition({area.width(), area.height()}, {size.width(), size.height()});
    // The centred position is computed from sizes alone, so the screen's own origin is added for
    // screens that do not start at 0, 0.
    dialog.move(area.left() + at.x, area.top() + at.y);
  }
  dialog.exec();
}

}  // namespace zuv
