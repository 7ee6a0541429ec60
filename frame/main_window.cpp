#include "frame/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

#include "foundation/resource_text.h"
#include "frame/child_window.h"
#include "frame/command_images.h"
#include "frame/menu_bar.h"
#include "frame/status_bar_clock.h"
#include "platform/qt/qt_text.h"

namespace zuv {
namespace {

constexpr int32_t kToolBarLeftText = 1349;

// A button's tool tip: its menu item's text without the mnemonic, the key text and the
// dots, followed by the item's key.
QString ToolTipOf(const QAction& action) {
  QString text = action.text();
  const qsizetype tab = text.indexOf(QLatin1Char('\t'));
  if (tab >= 0) text.truncate(tab);
  QString tip;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    tip += text[i];
  }
  tip = tip.trimmed();
  while (tip.endsWith(QLatin1Char('.')) || tip.endsWith(QChar(0x2026))) tip.chop(1);
  const QKeySequence key = action.shortcut();
  if (!key.isEmpty()) tip += QStringLiteral(" (%1)").arg(key.toString(QKeySequence::NativeText));
  return tip;
}

void AddImageButtons(QToolBar& toolBar, QMenu& menu, const CommandImages& images) {
  for (QAction* action : menu.actions()) {
    if (QMenu* sub = action->menu()) {
      AddImageButtons(toolBar, *sub, images);
      continue;
    }
    if (action->isSeparator()) continue;
    bool ok = false;
    int id = action->data().toInt(&ok);
    if (!ok) continue;
    QIcon icon = images.FindCommandImage(static_cast<uint16_t>(id));
    if (icon.isNull()) continue;
    action->setIcon(icon);
    action->setIconVisibleInMenu(false);
    action->setToolTip(ToolTipOf(*action));
    toolBar.addAction(action);
  }
}

}  // namespace

MainWindow::MainWindow(QWidget* parent, bool showSeconds)
    : QMainWindow(parent),
      mdiArea_(new QMdiArea(this)),
      toolBar_(new QToolBar(this)),
      clock_(new StatusBarClock(this, showSeconds)) {
  setWindowTitle(QString::fromLatin1(kMainWindowTitle));
  mdiArea_->setObjectName(QStringLiteral("mdiArea"));
  setCentralWidget(mdiArea_);
  toolBar_->setObjectName(QStringLiteral("toolBar"));
  toolBar_->setMovable(false);
  toolBar_->setIconSize(QSize(16, 16));
  toolBar_->installEventFilter(this);
  addToolBar(Qt::TopToolBarArea, toolBar_);
  setStatusBar(clock_);
  resize(800, 600);
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { KeepFocusInActiveChild(); });
}

void MainWindow::KeepFocusInActiveChild() {
  QMdiSubWindow* sub = mdiArea_->activeSubWindow();
  if (!sub || !sub->widget()) return;
  QWidget* focus = focusWidget();
  // Focus on the frame's own controls stays where it is.
  if (focus && (sub->isAncestorOf(focus) || !mdiArea_->isAncestorOf(focus))) return;
  // A window disabled by a long operation takes no focus: its frame holds it meanwhile,
  // else Qt hands it to the next window, which would become active.
  QWidget* target = sub->widget()->isEnabled() ? sub->widget() : static_cast<QWidget*>(sub);
  target->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() {
  // The area activates its remaining windows while it goes.
  disconnect(mdiArea_, nullptr, this, nullptr);
  // The tool bar shows the menu bars' actions; they are not its own.
  toolBar_->clear();
}

int MainWindow::GetToolBarHeight() const {
  return toolBar_->isVisible() ? toolBar_->height() : 0;
}

ChildWindow* MainWindow::ActiveChild() const {
  QMdiSubWindow* sub = mdiArea_->activeSubWindow();
  if (!sub) return nullptr;
  return dynamic_cast<ChildWindow*>(sub->widget());
}

bool MainWindow::ExecuteCommand(uint16_t id) {
  // Refused before the window sees it: window commands change the model too.
  if (RefusesCommand(id)) return true;
  if (ChildWindow* child = ActiveChild()) {
    if (child->ExecuteCommand(id)) return true;
  }
  return frameHandler_ ? frameHandler_(id) : false;
}

void MainWindow::RebuildToolBar(const MenuBar& bar, const CommandImages& images) {
  toolBar_->clear();
  for (QMenu* popup : bar.TopPopups()) {
    AddImageButtons(*toolBar_, *popup, images);
    QList<QAction*> actions = toolBar_->actions();
    if (!actions.isEmpty() && !actions.back()->isSeparator()) toolBar_->addSeparator();
  }
  toolBar_->show();
}

void MainWindow::ShowStatusText(const QString& text) {
  clock_->showMessage(text);
}

void MainWindow::SetCommandAvailable(uint16_t id, bool available) {
  if (available) {
    availableCommands_.insert(id);
  } else {
    availableCommands_.erase(id);
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!closeHandler_ || closeHandler_()) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    // Before Qt hands the focus to the first control it finds, which may lie in another
    // document window and would make that one active.
    KeepFocusInActiveChild();
    if (activateHandler_) activateHandler_();
  }
  const bool handled = QMainWindow::event(event);
  // Disabling the frame for a long operation takes the focus away.
  if (event->type() == QEvent::EnabledChange && isEnabled()) KeepFocusInActiveChild();
  return handled;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == toolBar_ && event->type() == QEvent::Leave) {
    ShowStatusText(ToQString(LoadResourceString(kToolBarLeftText)));
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace zuv
