/*
 * Turns Qt events into calls on the SelectionList held in list_, and carries out what that list
 * asks of its view on the viewport and the two scroll bars. Keys and clicks are first translated
 * to ListKey, KeyModifiers and ClickMode; painting goes through a QtOutputDevice made afresh for
 * each paint event. Scrolling runs both ways, so settingScroll_ marks the changes the list makes
 * itself and keeps them from coming back to it. The constructor registers the widget as the list's
 * view, and the destructor takes it off again.
 */
#include "foundation/ui/selection_list_widget.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "foundation/ui/list_accessible.h"
#include "platform/qt/qt_output_device.h"

namespace zuv {

void PixmapRowPicture::Draw(OutputDevice& device, Point topLeft) const {
  // On any other kind of device the cast gives null and the picture is left out without an error.
  if (auto* qt = dynamic_cast<QtOutputDevice*>(&device)) {
    qt->Painter().drawPixmap(topLeft.x, topLeft.y, pixmap_);
  }
}

ListKey ListKeyOf(const QKeyEvent* event) {
  // The standard sequences are tried first because they include modifiers: where the platform
  // makes Shift+Delete a cut, the switch below, which sees the key alone, would answer Delete.
  if (event->matches(QKeySequence::Cut)) return ListKey::Cut;
  if (event->matches(QKeySequence::Copy)) return ListKey::Copy;
  if (event->matches(QKeySequence::Paste)) return ListKey::Paste;
  if (event->matches(QKeySequence::New)) return ListKey::New;
  switch (event->key()) {
    case Qt::Key_Down:
      return ListKey::Down;
    case Qt::Key_Up:
      return ListKey::Up;
    case Qt::Key_Home:
      return ListKey::Home;
    case Qt::Key_End:
      return ListKey::End;
    case Qt::Key_PageUp:
      return ListKey::PageUp;
    case Qt::Key_PageDown:
      return ListKey::PageDown;
    case Qt::Key_Left:
      return ListKey::Left;
    case Qt::Key_Right:
      return ListKey::Right;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ListKey::Return;
    case Qt::Key_Insert:
      return ListKey::Insert;
    case Qt::Key_Delete:
      return ListKey::Delete;
    default:
      return ListKey::Other;
  }
}

SelectionListWidget::SelectionListWidget(QWidget* parent) : QAbstractScrollArea(parent) {
  InstallListAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setAutoFillBackground(false);
  list_.SetView(this);
}

SelectionListWidget::~SelectionListWidget() {
  // This body runs before list_ is destroyed, so the list ends with no pointer to a widget that is
  // already partly gone.
  list_.SetView(nullptr);
}

Size SelectionListWidget::GetClientSize() const {
  return {viewport()->width(), viewport()->height()};
}

int32_t SelectionListWidget::GetTextHeight() const {
  return fontMetrics().height();
}

void SelectionListWidget::Invalidate(const Rectangle& r) {
  viewport()->update(QRect(r.left, r.top, r.Width(), r.Height()));
}

void SelectionListWidget::InvalidateAll() {
  viewport()->update();
}

void SelectionListWidget::SetVerticalScroll(int32_t max, int32_t pos, int32_t page) {
  // Changing the bar can call scrollContentsBy at once, half way through these settings; the flag
  // makes it return. The range goes before the value because Qt clamps to the range in force: with
  // an old maximum of 10, a pos of 40 would end at 10.
  settingScroll_ = true;
  verticalScrollBar()->setRange(0, max);
  verticalScrollBar()->setPageStep(page);
  verticalScrollBar()->setValue(pos);
  settingScroll_ = false;
}

void SelectionListWidget::SetHorizontalScroll(int32_t max, int32_t pos, int32_t page,
                                              int32_t line) {
  settingScroll_ = true;
  horizontalScrollBar()->setRange(0, max);
  horizontalScrollBar()->setPageStep(page);
  horizontalScrollBar()->setSingleStep(line);
  horizontalScrollBar()->setValue(pos);
  settingScroll_ = false;
}

// The list gets both absolute positions, even when one bar moved, so the deltas are not needed.
// The base version, which repaints the whole viewport, is not called: what to repaint is left to
// the list.
void SelectionListWidget::scrollContentsBy(int, int) {
  if (settingScroll_) return;
  list_.ScrollVertical(verticalScrollBar()->value());
  list_.ScrollHorizontal(horizontalScrollBar()->value());
}

void SelectionListWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  QtOutputDevice device(painter, GetClientSize());
  // QRect's right() and bottom() are the last pixel inside: a rect 10 wide at 0 gives right 9.
  QRect r = event->rect();
  list_.Paint(device, Rectangle(r.left(), r.top(), r.right(), r.bottom()));
}

void SelectionListWidget::Click(QMouseEvent* event, int clicks) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  setFocus(Qt::MouseFocusReason);
  Qt::KeyboardModifiers m = event->modifiers();
  bool shift = m & Qt::ShiftModifier;
  bool ctrl = m & Qt::ControlModifier;
  // Both keys together are tested first, or they would count as Shift alone.
  ClickMode mode = shift && ctrl ? ClickMode::RangeToggle
                   : shift       ? ClickMode::Range
                   : ctrl        ? ClickMode::Toggle
                                 : ClickMode::Single;
  QPoint p = event->position().toPoint();
  list_.MouseButtonDown(Point{p.x(), p.y()}, mode, clicks);
  event->accept();
}

void SelectionListWidget::mousePressEvent(QMouseEvent* event) {
  Click(event, 1);
}

// Qt sends an ordinary press before the double click, so the list sees the same gesture as clicks
// 1 and then clicks 2.
void SelectionListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  Click(event, 2);
}

void SelectionListWidget::keyPressEvent(QKeyEvent* event) {
  KeyModifiers mods;
  mods.shift = event->modifiers() & Qt::ShiftModifier;
  mods.ctrl = event->modifiers() & Qt::ControlModifier;
  // A key without a ListKey of its own still reaches the list, as Other.
  if (list_.KeyInput(ListKeyOf(event), mods)) {
    event->accept();
  } else {
    // Left to the parent (a dialog's default button, accelerators).
    event->ignore();
  }
}

void SelectionListWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  list_.GetFocus();
}

void SelectionListWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  list_.LoseFocus();
}

void SelectionListWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  list_.Resize();
}

void SelectionListWidget::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  // isVisible is already true during a show event, so IsShown answers true while the list lays
  // itself out.
  list_.Layout();
}

}  // namespace zuv
