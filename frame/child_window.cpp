#include "frame/child_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "frame/main_window.h"
#include "platform/qt/qt_text.h"

namespace zuv {
namespace {

constexpr char kPopupRunnerName[] = "zuvPopupRunner";

// The runner an owner carries, as a child object of it.
class PopupRunnerHolder : public QObject {
 public:
  PopupRunnerHolder(QObject* owner, ChildWindow::PopupRunner runner)
      : QObject(owner), runner_(std::move(runner)) {
    setObjectName(QString::fromLatin1(kPopupRunnerName));
  }
  ChildWindow::PopupRunner& Runner() { return runner_; }

 private:
  ChildWindow::PopupRunner runner_;
};

PopupRunnerHolder* HolderOf(const QObject& owner) {
  return dynamic_cast<PopupRunnerHolder*>(
      owner.findChild<QObject*>(QString::fromLatin1(kPopupRunnerName), Qt::FindDirectChildrenOnly));
}

}  // namespace

ChildWindow::ChildWindow(QWidget* parent) : QWidget(parent) {}

ChildWindow::~ChildWindow() = default;

QMdiSubWindow* ChildWindow::AddToMdiArea(QMdiArea& area, bool deleteOnClose) {
  // A frame takes its size from its contents' hint: without one it is a bare title bar.
  if (testAttribute(Qt::WA_Resized)) ownSize_ = size();
  QMdiSubWindow* sub = area.addSubWindow(this);
  sub->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
  sub->hide();
  sub->resize(sub->sizeHint().expandedTo(sub->minimumSizeHint()));
  subWindow_ = sub;
  QObject::connect(sub, &QMdiSubWindow::windowStateChanged, this,
                   [this](Qt::WindowStates before, Qt::WindowStates now) {
                     const bool was = before.testFlag(Qt::WindowActive);
                     const bool is = now.testFlag(Qt::WindowActive);
                     if (is && !was) Activate();
                     if (was && !is) Deactivate();
                   });
  return sub;
}

QSize ChildWindow::sizeHint() const {
  const QSize hint = QWidget::sizeHint();
  if (!ownSize_.isValid()) return hint;
  return hint.isValid() ? ownSize_.expandedTo(hint) : ownSize_.expandedTo(minimumSizeHint());
}

QMdiSubWindow* ChildWindow::SubWindow() const {
  return subWindow_.data();
}

void ChildWindow::ShowWindow() {
  if (subWindow_) {
    subWindow_->show();
    if (QMdiArea* area = subWindow_->mdiArea()) area->setActiveSubWindow(subWindow_);
  }
  show();
  // While a dialog that just closed has the frame inactive, the area only marks the
  // window; the focus decides which window the frame activates when the window manager
  // hands it back, so it goes here too.
  // A control of the window that had the focus keeps it.
  if (subWindow_) {
    QWidget* inside = focusWidget();
    if (inside && inside != this && isAncestorOf(inside)) {
      inside->setFocus(Qt::OtherFocusReason);
    } else {
      setFocus(Qt::OtherFocusReason);
    }
  }
}

void ChildWindow::EnableInput(bool enable) {
  if (!enable) {
    QWidget* focus = window()->focusWidget();
    if (focus && (focus == this || isAncestorOf(focus))) {
      // A focused control that is disabled hands the focus on along the chain, which may
      // lead into another document window and make that one active: it goes to this
      // window's frame meanwhile and comes back with the input.
      disabledFocus_ = focus;
      if (subWindow_) {
        subWindow_->setFocus(Qt::OtherFocusReason);
      } else {
        focus->clearFocus();
      }
    }
    setEnabled(false);
    return;
  }
  setEnabled(true);
  if (QWidget* focus = disabledFocus_.data()) focus->setFocus(Qt::OtherFocusReason);
  disabledFocus_ = nullptr;
}

void ChildWindow::HideWindow() {
  if (subWindow_) {
    subWindow_->hide();
  } else {
    hide();
  }
}

bool ChildWindow::IsWindowShown() const {
  return subWindow_ ? subWindow_->isVisible() : isVisible();
}

void ChildWindow::SetTitle(const std::string& title) {
  setWindowTitle(ToQString(title));
}

std::string ChildWindow::Title() const {
  return FromQString(windowTitle());
}

void ChildWindow::DestroyLater() {
  HideWindow();
  if (subWindow_) {
    // Out of the area's list at once: the frame counts its windows before the loop runs.
    if (QMdiArea* area = subWindow_->mdiArea()) area->removeSubWindow(subWindow_);
    subWindow_->deleteLater();
  } else {
    deleteLater();
  }
}

void ChildWindow::Destroy(ChildWindow* window) {
  if (!window) return;
  window->HideWindow();
  if (QMdiSubWindow* sub = window->SubWindow()) {
    delete sub;
  } else {
    delete window;
  }
}

bool ChildWindow::Dispatch(uint16_t id) {
  auto* frame = dynamic_cast<MainWindow*>(window());
  if (frame && frame->RefusesCommand(id)) return true;
  if (ExecuteCommand(id)) return true;
  return frame && frame->ExecuteFrameCommand(id);
}

uint16_t ChildWindow::RunPopup(QMenu& menu, QPoint globalPosition) {
  for (QWidget* owner = this; owner; owner = owner->parentWidget()) {
    if (PopupRunnerHolder* holder = HolderOf(*owner)) return holder->Runner()(menu, globalPosition);
  }
  QAction* chosen = menu.exec(globalPosition);
  if (!chosen) return 0;
  bool ok = false;
  const int id = chosen->data().toInt(&ok);
  return ok ? static_cast<uint16_t>(id) : 0;
}

void ChildWindow::SetPopupRunner(QWidget& owner, PopupRunner runner) {
  delete HolderOf(owner);
  if (runner) new PopupRunnerHolder(&owner, std::move(runner));
}

void ChildWindow::closeEvent(QCloseEvent* event) {
  if (QueryClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace zuv
