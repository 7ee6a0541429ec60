/*
 * Draws the entries of a ListControl in a scroll area and turns clicks and keys into calls on it.
 * The control holds entries, selection and current position; the window keeps only the scroll
 * position. Clicks and movement keys change the control first and then scroll its current row into
 * view. ListChanged adapts the scroll range and repaints. After ListDestroyed the window paints
 * just its background and passes input on.
 */
#include "foundation/ui/list_box_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "foundation/ui/list_accessible.h"
#include "platform/qt/qt_output_device.h"

namespace zuv {

namespace {
constexpr Color kSelectedBackground{0, 0, 128};
}

ListBoxWidget::ListBoxWidget(ListControl& control, QWidget* parent)
    : QAbstractScrollArea(parent), control_(&control) {
  InstallListAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  control_->SetView(this);
  UpdateScroll();
}

ListBoxWidget::~ListBoxWidget() {
  // Unhooks the window so the control does not call a deleted view. After ListDestroyed there is
  // no control left to tell.
  if (control_) control_->SetView(nullptr);
}

// One pixel is left above and below the text: a font 14 high gives rows of 16. Painting, hit
// testing and scrolling all have to use this same height.
int ListBoxWidget::RowHeight() const {
  return fontMetrics().height() + 2;
}
int ListBoxWidget::TopRow() const {
  return verticalScrollBar()->value();
}
// Counts only rows that fit whole, 3 for a viewport of 50 and rows of 16. The minimum of 1 keeps
// the paging keys moving in a very low window.
int ListBoxWidget::FullRows() const {
  return std::max(viewport()->height() / RowHeight(), 1);
}

// A point above the viewport counts as the top row. There is no upper limit, so a point below the
// last entry gives a row past the end.
int ListBoxWidget::RowAt(int y) const {
  return std::max(y, 0) / RowHeight() + TopRow();
}

void ListBoxWidget::UpdateScroll() {
  int count = control_ ? control_->GetEntryCount() : 0;
  // With 100 entries and 10 full rows the range is 0 to 90, so the last page is a full one.
  verticalScrollBar()->setRange(0, std::max(count - FullRows(), 0));
  verticalScrollBar()->setPageStep(FullRows());
}

void ListBoxWidget::ShowCurrent() {
  if (!control_ || control_->GetCurrentPos() == kListEnd) return;
  int cur = control_->GetCurrentPos();
  // Scrolls no further than needed. With 10 full rows from row 0, current row 12 sets the top to
  // 12 - 10 + 1 = 3, which shows rows 3 to 12.
  if (cur < TopRow())
    verticalScrollBar()->setValue(cur);
  else if (cur >= TopRow() + FullRows())
    verticalScrollBar()->setValue(cur - FullRows() + 1);
}

void ListBoxWidget::ListChanged() {
  UpdateScroll();
  viewport()->update();
}

void ListBoxWidget::ListDestroyed() {
  // Cleared at once because deleteLater runs the destructor only later, and that must not reach
  // the dead control.
  control_ = nullptr;
  hide();
  deleteLater();
}

void ListBoxWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  QtOutputDevice dev(painter, {viewport()->width(), viewport()->height()});
  QRect r = event->rect();
  dev.SetPen(Pen{Color::Black(), 0, PenStyle::None});
  dev.SetBrush(Brush{Color::White(), BrushStyle::Solid});
  // QRect's right and bottom are the last pixels inside, matching the w - 1 and y + rh - 1 of the
  // row rectangles below.
  dev.DrawRect(Rectangle(r.left(), r.top(), r.right(), r.bottom()));
  if (!control_) return;
  int rh = RowHeight();
  int w = viewport()->width();
  int count = control_->GetEntryCount();
  for (int i = TopRow(), y = 0; i < count && y < viewport()->height(); ++i, y += rh) {
    bool selected = control_->IsEntryPosSelected(static_cast<uint16_t>(i));
    if (selected) {
      dev.SetBrush(Brush{kSelectedBackground, BrushStyle::Solid});
      dev.DrawRect(Rectangle(0, y, w - 1, y + rh - 1));
    }
    dev.SetTextColor(selected ? Color::White() : Color::Black());
    dev.DrawText(Point{3, y + 1}, control_->GetEntry(static_cast<uint16_t>(i)));
    if (hasFocus() && i == control_->GetCurrentPos()) {
      // Inverting makes the dotted focus frame show on white and on selected rows alike. Raster
      // operation and pen are then put back for the next row; the brush needs no reset, as a
      // selected row sets its own.
      dev.SetRasterOp(RasterOp::Invert);
      dev.SetPen(Pen{Color::White(), 0, PenStyle::Dot});
      dev.SetBrush(Brush{Color::White(), BrushStyle::None});
      dev.DrawRect(Rectangle(0, y, w - 1, y + rh - 1));
      dev.SetRasterOp(RasterOp::Copy);
      dev.SetPen(Pen{Color::Black(), 0, PenStyle::None});
    }
  }
}

void ListBoxWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !control_) return event->ignore();
  setFocus(Qt::MouseFocusReason);
  int row = RowAt(event->position().toPoint().y());
  if (control_->GetEntryCount() == 0) return;
  // Limited before the cast to 16 bits, where row 0x10005 would otherwise turn into row 5.
  control_->ClickEntry(static_cast<uint16_t>(std::min(row, 0xFFFE)));
  ShowCurrent();
}

void ListBoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !control_) return event->ignore();
  // The row is not worked out again, because the first press of a double click has already gone
  // through mousePressEvent.
  if (control_->GetEntryCount() > 0) control_->CallSecondHandler();
}

void ListBoxWidget::keyPressEvent(QKeyEvent* event) {
  if (!control_) return event->ignore();
  int delta = 0;
  int count = control_->GetEntryCount();
  switch (event->key()) {
    case Qt::Key_Down:
      delta = 1;
      break;
    case Qt::Key_Up:
      delta = -1;
      break;
    case Qt::Key_PageDown:
      delta = FullRows();
      break;
    case Qt::Key_PageUp:
      delta = -FullRows();
      break;
    case Qt::Key_Home:
      // Home and End step by the whole entry count and leave it to MoveCurrent to deal with the
      // ends.
      delta = -count;
      break;
    case Qt::Key_End:
      delta = count;
      break;
    case Qt::Key_Space:
      control_->ToggleCurrent();
      return;
    default:
      return event->ignore();
  }
  if (count == 0) return;
  control_->MoveCurrent(delta);
  ShowCurrent();
}

void ListBoxWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The focus frame is drawn only while the window has the focus, so gaining or losing it needs a
  // repaint.
  viewport()->update();
}

void ListBoxWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void ListBoxWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScroll();
}

ListBoxWidget* CreateListBox(ControlHolder& holder, QWidget* parent, uint32_t style) {
  return new ListBoxWidget(holder.CreateListBoxWithStyle(style), parent);
}

ListBoxWidget* CreateMultiListBox(ControlHolder& holder, QWidget* parent, uint32_t style) {
  return new ListBoxWidget(holder.CreateMultiListBoxWithStyle(style), parent);
}

}  // namespace zuv
