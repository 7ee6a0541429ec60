#include "windows/ui/qrv_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <limits>

#include "app/main_window.h"
#include "app/menu_bar.h"
#include "foundation/resource_text.h"
#include "objectbase/objectbase.h"
#include "windows/ui/qrv_feedback_painting.h"

namespace zuv {

namespace {

constexpr int32_t kPictureTooLargeText = 1237;
// A picture above this many bytes is not made: the clipboard would not take it either.
constexpr int64_t kMaxPictureBytes = int64_t{1} << 30;
// The automatic scroll step during a drag.
constexpr int kAutoScrollStep = 128;

}  // namespace

QrvWindow::QrvWindow(Objectbase* objectbase, QWidget* parent)
    : QAbstractScrollArea(parent), core_(objectbase, *this) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
  measureImage_.fill(Qt::white);
  measurePainter_.begin(&measureImage_);
  measureDevice_ = std::make_unique<QtOutputDevice>(measurePainter_, Size{1, 1});
  if (objectbase) objectbase->AddWindow(&core_);
  RequestRedraw(0);
}

QrvWindow* QrvWindow::Open(Objectbase& objectbase, QMdiArea& area) {
  auto* window = new QrvWindow(&objectbase);
  QMdiSubWindow* sub = area.addSubWindow(window);
  sub->resize(area.width() / 2, area.height() / 2);
  sub->show();
  area.setActiveSubWindow(sub);
  return window;
}

QrvWindow::~QrvWindow() {
  delete popup_.data();
  measureDevice_.reset();
  measurePainter_.end();
}

QMenu* QrvWindow::Popup() const {
  return popup_.data();
}

void QrvWindow::RebuildIfPending() {
  if (!redrawPending_ || redrawKind_ != 0) return;
  redrawKind_ = 1;
  core_.Rebuild();
}

// ---- ChildWindow ------------------------------------------------------------------------

bool QrvWindow::ExecuteCommand(uint16_t id) {
  RebuildIfPending();
  return core_.ExecuteCommand(id);
}

std::optional<bool> QrvWindow::IsCommandEnabled(uint16_t id) const {
  return core_.IsCommandEnabled(id);
}

// ---- painting ---------------------------------------------------------------------------

void QrvWindow::paintEvent(QPaintEvent* event) {
  RebuildIfPending();
  redrawPending_ = false;
  QPainter painter(viewport());
  painter.fillRect(event->rect(), Qt::white);
  if (!core_.GetObjectbase()) return;
  const Point scroll = GetScrollPosition();
  {
    QtOutputDevice device(painter, Size{viewport()->width(), viewport()->height()});
    device.SetOrigin({-scroll.x, -scroll.y});
    paintDevice_ = &device;
    const QRect r = event->rect();
    core_.PaintArea(Rectangle(r.left() + scroll.x, r.top() + scroll.y, r.right() + scroll.x,
                              r.bottom() + scroll.y));
    paintDevice_ = nullptr;
  }
  painter.resetTransform();
  painter.translate(-scroll.x, -scroll.y);
  PaintQrvFeedback(painter, core_.GetFeedback(), core_.Diagram());
}

void QrvWindow::RequestRedraw(int32_t kind) {
  // A pending rebuild is never weakened to a repaint.
  if (redrawPending_) {
    if (redrawKind_ == 1 || kind == 0) redrawKind_ = kind;
    return;
  }
  redrawKind_ = kind;
  redrawPending_ = true;
  viewport()->update();
}

void QrvWindow::FeedbackChanged() {
  viewport()->update();
}

void QrvWindow::SetCaption(const std::string& text) {
  const QString title = QtOutputDevice::ToDisplayString(text);
  if (windowTitle() != title) setWindowTitle(title);
}

// ---- scrolling --------------------------------------------------------------------------

void QrvWindow::UpdateScrollRanges(const Rectangle& bounds) {
  extent_ = bounds;
  const int w = viewport()->width();
  const int h = viewport()->height();
  horizontalScrollBar()->setRange(bounds.left, std::max(bounds.left, bounds.right - w));
  verticalScrollBar()->setRange(bounds.top, std::max(bounds.top, bounds.bottom - h));
  horizontalScrollBar()->setPageStep(std::max(1, w));
  verticalScrollBar()->setPageStep(std::max(1, h));
  horizontalScrollBar()->setSingleStep(std::max(1, w / 10));
  verticalScrollBar()->setSingleStep(std::max(1, h / 10));
}

void QrvWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (extent_.right >= extent_.left) UpdateScrollRanges(extent_);
  viewport()->update();
}

void QrvWindow::scrollContentsBy(int dx, int dy) {
  (void)dx;
  (void)dy;
  viewport()->update();
}

Point QrvWindow::GetScrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void QrvWindow::ScrollToPoint(Point logical) {
  horizontalScrollBar()->setValue(logical.x);
  verticalScrollBar()->setValue(logical.y);
  viewport()->update();
}

void QrvWindow::AutoScroll(Point pixel) {
  const QRect area = viewport()->rect();
  auto step = [](int value, int low, int high) {
    if (value < low) return -kAutoScrollStep;
    if (value > high) return kAutoScrollStep;
    return 0;
  };
  const int dx = step(pixel.x, area.left(), area.right());
  const int dy = step(pixel.y, area.top(), area.bottom());
  if (dx) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
  if (dy) verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

// ---- mouse ------------------------------------------------------------------------------

Point QrvWindow::LogicalOf(const QPoint& pixel) const {
  const Point scroll = GetScrollPosition();
  return {pixel.x() + scroll.x, pixel.y() + scroll.y};
}

int32_t QrvWindow::ModifiersOf(Qt::KeyboardModifiers modifiers) {
  int32_t result = 0;
  if (modifiers & Qt::ShiftModifier) result |= kQrvShift;
  if (modifiers & Qt::ControlModifier) result |= kQrvCtrl;
  return result;
}

namespace {

int32_t ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return kQrvLeftButton;
    case Qt::RightButton:
      return kQrvRightButton;
    default:
      return 0;
  }
}

}  // namespace

void QrvWindow::mousePressEvent(QMouseEvent* event) {
  // Hit tests see the diagram as it is now.
  RebuildIfPending();
  core_.MouseDown(LogicalOf(event->position().toPoint()), ButtonOf(event->button()),
                  ModifiersOf(event->modifiers()), 1);
}

void QrvWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  RebuildIfPending();
  core_.MouseDown(LogicalOf(event->position().toPoint()), ButtonOf(event->button()),
                  ModifiersOf(event->modifiers()), 2);
}

void QrvWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!core_.IsDragging()) RebuildIfPending();
  core_.MouseMove(LogicalOf(event->position().toPoint()));
}

void QrvWindow::mouseReleaseEvent(QMouseEvent* event) {
  core_.MouseUp(LogicalOf(event->position().toPoint()), ButtonOf(event->button()),
                ModifiersOf(event->modifiers()));
}

void QrvWindow::SetPointer(QrvPointer pointer) {
  switch (pointer) {
    case QrvPointer::Normal:
      viewport()->unsetCursor();
      break;
    case QrvPointer::Move:
      viewport()->setCursor(Qt::SizeAllCursor);
      break;
    case QrvPointer::Band:
      viewport()->setCursor(Qt::CrossCursor);
      break;
  }
}

void QrvWindow::TakeFocus() {
  setFocus(Qt::MouseFocusReason);
}

// ---- popups and commands ----------------------------------------------------------------

void QrvWindow::ShowPopup(const std::vector<QrvPopupItem>& items, Point logical) {
  delete popup_.data();
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("qrvPopup"));
  for (const QrvPopupItem& item : items) {
    if (item.id == 0) {
      popup_->addSeparator();
      continue;
    }
    QAction* action = popup_->addAction(MenuText(LoadResourceString(item.textId)));
    action->setData(static_cast<int>(item.id));
    action->setEnabled(core_.IsCommandEnabled(item.id).value_or(true));
    const uint16_t id = item.id;
    connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
  }
  // At the pointer; a popup asked for at the window's origin opens at the item instead.
  QPoint at = viewport()->mapFromGlobal(QCursor::pos());
  if (!viewport()->rect().contains(at) || at == QPoint(0, 0)) {
    const Point scroll = GetScrollPosition();
    at = QPoint(logical.x - scroll.x, logical.y - scroll.y);
  }
  popup_->popup(viewport()->mapToGlobal(at));
}

void QrvWindow::Dispatch(uint16_t id) {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* main = dynamic_cast<MainWindow*>(w)) {
      main->ExecuteCommand(id);
      return;
    }
  }
  ExecuteCommand(id);
}

bool QrvWindow::CopyDiagramPicture(const Rectangle& extent) {
  const int64_t w = extent.IsEmpty() ? 0 : int64_t{extent.right} - extent.left + 1;
  const int64_t h = extent.IsEmpty() ? 0 : int64_t{extent.bottom} - extent.top + 1;
  if (w <= 0 || h <= 0) return false;
  QImage image;
  if (w <= std::numeric_limits<int>::max() && h <= std::numeric_limits<int>::max() &&
      w * h * 4 <= kMaxPictureBytes) {
    image = QImage(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32);
  }
  if (image.isNull()) {
    GetServices().ShowError(LoadResourceString(kPictureTooLargeText), 0, this);
    return false;
  }
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QtOutputDevice device(painter, Size{static_cast<int32_t>(w), static_cast<int32_t>(h)});
    device.SetOrigin({-extent.left, -extent.top});
    paintDevice_ = &device;
    core_.PaintArea(extent);
    paintDevice_ = nullptr;
  }
  QApplication::clipboard()->setImage(image);
  return true;
}

// ---- closing ----------------------------------------------------------------------------

void QrvWindow::closeEvent(QCloseEvent* event) {
  Objectbase* objectbase = core_.GetObjectbase();
  if (closing_ || !objectbase) {
    event->accept();
    return;
  }
  // The objectbase's last diagram window closes the objectbase instead, which then
  // closes its windows (this one posted).
  if (objectbase->WindowCount() == 1 && objectbase->HasWindow(&core_)) {
    event->ignore();
    objectbase->Close();
    return;
  }
  closing_ = true;
  core_.Close();
  event->accept();
}

void QrvWindow::CloseWindow() {
  closing_ = true;
  // Never inside the handler that asked for it.
  QWidget* target = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!target) target = this;
  QMetaObject::invokeMethod(
      target,
      [target] {
        target->setAttribute(Qt::WA_DeleteOnClose, true);
        target->close();
      },
      Qt::QueuedConnection);
}

}  // namespace zuv
