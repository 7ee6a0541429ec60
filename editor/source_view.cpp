/*
 * Lays out and paints the text area of a source editor, maps between cells and pixels, and turns
 * changes into repaint requests. ApplyFont measures the character cell, and Layout derives the
 * visible rows and columns from it. The cursor and the marked block come from selection_, the text
 * from buffer_, while leftColumn_ and topLine_ form the origin of what is shown. Scrolling first
 * changes that origin and then passes the old one to ScrollView, which moves the pixels already on
 * screen or asks for a full repaint.
 */
#include "editor/source_view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "editor/source_buffer.h"
#include "editor/utf8_text.h"

namespace zuv {

namespace {

// Division that rounds toward minus infinity.
int32_t FloorDiv(int32_t a, int32_t b) {
  // Plain division would take -1 / 8 to 0; here the remainder -1 and the differing signs bring it
  // down to -1.
  int32_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int32_t CellCount(const std::string& text) {
  if (!IsValidUtf8(text)) return static_cast<int32_t>(text.size());
  int32_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

// ---- layout --------------------------------------------------------------------------

void SourceView::ApplyFont(const Font& font, bool repaint) {
  windowFont_ = font;
  OutputDevice& device = window_.Device();
  // The font must be on the device before it is measured. Both cell sizes are held to at least 1,
  // since Layout and CellAt divide by them.
  device.SetFont(windowFont_);
  charWidth_ = std::max(device.GetTextSize("M").width, 1);
  const FontMetrics metrics = device.GetFontMetrics();
  lineHeight_ = std::max(metrics.Height() + metrics.leading, 1);
  textX_ = charWidth_ / 2;
  textY_ = 0;
  // Width 0: the system's caret width.
  window_.SetCaretSize({0, lineHeight_});
  Layout();
  if (repaint) InvalidateText();
}

void SourceView::Layout() {
  const Size size = window_.GetOutputSize();
  const int32_t w = size.width;
  const int32_t h = size.height;
  const int32_t vw = window_.ScrollBarExtent();
  stripHeight_ = std::max(window_.StatusBarHeight(), vw);
  // At least one row and one column count as visible however small the window is, which keeps the
  // upper limits in CellAt from falling below the lower ones.
  visibleLines_ = std::max((h - stripHeight_) / lineHeight_, 1);
  // With w = 900, vw = 20 and charWidth_ = 8 this is 872 / 8 - 1 = 108.
  visibleColumns_ = std::max((w - vw - charWidth_) / charWidth_ - 1, 1);
  textArea_ = Rectangle(textX_, 0, w - vw - 1, h - stripHeight_ - 1);
  // Corners are inclusive, hence the - 1. With w = 900 and vw = 20 the status takes 0 to 599, the
  // horizontal bar 600 to 879 and the corner box 880 to 899.
  const Rectangle status(0, h - stripHeight_, w - w / 3 - 1, h - 1);
  const Rectangle horizontal(w - w / 3, h - stripHeight_, w - vw - 1, h - 1);
  const Rectangle vertical(w - vw, 0, w - 1, h - stripHeight_ - 1);
  cornerBox_ = Rectangle(w - vw, h - stripHeight_, w - 1, h - 1);
  window_.PlaceControls(status, horizontal, vertical);
  window_.SetScrollPage(EditorScrollBar::Vertical, visibleLines_);
  window_.SetScrollPage(EditorScrollBar::Horizontal, visibleColumns_ / 4);
  UpdateVerticalRange();
  ShowCursorPosition();
  window_.Invalidate(Rectangle(0, 0, w - 1, h - 1));
}

TextGeometry SourceView::Geometry() const {
  TextGeometry g;
  g.leftColumn = leftColumn_;
  g.topLine = topLine_;
  g.visibleColumns = visibleColumns_;
  g.visibleLines = visibleLines_;
  g.charWidth = charWidth_;
  g.lineHeight = lineHeight_;
  g.textX = textX_;
  g.textY = textY_;
  g.textArea = textArea_;
  return g;
}

bool SourceView::IsPositionVisible(int32_t column, int32_t line) const {
  // Allows one column more than FollowCursor does when it scrolls, so a cursor in the partly shown
  // cells still counts as visible. Rows get no such allowance.
  return column >= leftColumn_ && column <= leftColumn_ + visibleColumns_ + 1 && line >= topLine_ &&
         line <= topLine_ + visibleLines_ - 1;
}

bool SourceView::IsCursorVisible() const {
  return IsPositionVisible(selection_.cursor.Column(), selection_.cursor.Line());
}

TextPosition SourceView::CellAt(Point point) const {
  const int32_t row = std::clamp(point.y / lineHeight_, 0, visibleLines_ - 1);
  // Half a character is added so that a point goes to the nearer column edge: with charWidth_ 8
  // and textX_ 4, x = 15 gives column 1 and x = 16 gives 2. The column may lie past the line's
  // end.
  const int32_t column =
      std::clamp((point.x - textX_ + charWidth_ / 2) / charWidth_, 0, visibleColumns_) +
      leftColumn_;
  const int32_t line = std::min(row + topLine_, std::max(buffer_.Count() - 1, 0));
  return {column, line};
}

// ---- caret and scroll bars -----------------------------------------------------------

void SourceView::UpdateVerticalRange() {
  // The range is the line count itself: positions map to lines one to one.
  window_.SetScrollRange(EditorScrollBar::Vertical, 0, std::max(buffer_.Count() - 1, 0));
  UpdateScrollThumbs();
}

void SourceView::UpdateScrollThumbs() {
  // The stored thumbs are what the FromThumb commands in Scroll read, so they are set to the
  // origin along with the bars.
  horizontalThumb_ = leftColumn_;
  verticalThumb_ = topLine_;
  window_.SetScrollThumb(EditorScrollBar::Horizontal, leftColumn_);
  window_.SetScrollThumb(EditorScrollBar::Vertical, topLine_);
}

void SourceView::ShowCursorPosition() {
  const CursorPosition& cursor = selection_.cursor;
  if (IsCursorVisible()) {
    window_.MoveCaret({(cursor.Column() - leftColumn_) * charWidth_ + textX_,
                       (cursor.Line() - topLine_) * lineHeight_ + textY_});
    window_.ShowCaret(true);
    caretShown_ = true;
  } else {
    window_.ShowCaret(false);
    caretShown_ = false;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%6ld:%ld", static_cast<long>(cursor.Line()) + 1,
                static_cast<long>(cursor.Column()) + 1);
  window_.SetStatusField(EditorStatusField::Position, text);
  UpdateScrollThumbs();
}

// ---- repaint requests ----------------------------------------------------------------

LineRange SourceView::BlockRange() const {
  return BlockRange(GetOrigin());
}

LineRange SourceView::BlockRange(Origin origin) const {
  const TextPosition begin = selection_.blockBegin;
  const TextPosition end = selection_.blockEnd;
  if (begin == kNoPosition || end == kNoPosition) return {};
  TextGeometry g = Geometry();
  g.leftColumn = origin.left;
  g.topLine = origin.top;
  return LineRange(buffer_, g, buffer_.ClampToText(begin), buffer_.ClampToText(end));
}

void SourceView::InvalidateText() {
  window_.Invalidate(textArea_);
}

void SourceView::Invalidate(const std::vector<Rectangle>& rects) {
  for (const Rectangle& rect : rects) {
    if (!rect.IsEmpty()) window_.Invalidate(rect);
  }
}

void SourceView::InvalidateRange(const LineRange& range) {
  Invalidate(range.Rectangles());
}

void SourceView::InvalidateHighlightChange(const LineRange& before) {
  // The range after the change is read from the present selection and origin, so this must be
  // called once both are up to date.
  const LineRange after = selection_.blockMarked ? BlockRange() : LineRange();
  Invalidate(HighlightDifference(before, after));
}

void SourceView::InvalidateRecoloured(const RecolouredSpan& span) {
  // The span is cut to the visible rows plus the one below them, which may show in part. If
  // nothing is left, first is no longer less than last.
  TextPosition first{0, topLine_};
  TextPosition last{INT32_MAX, topLine_ + visibleLines_};
  span.Clip(first, last);
  if (!(first < last)) return;
  if (!(first == kNoPosition)) first = buffer_.ClampToText(first);
  InvalidateRange(LineRange(buffer_, Geometry(), first, last));
}

Rectangle SourceView::LineCells(int32_t line) const {
  const int32_t y = (line - topLine_) * lineHeight_ + textY_;
  return Intersection(Rectangle(textArea_.left, y, textArea_.right, y + lineHeight_ - 1),
                      textArea_);
}

Rectangle SourceView::CellsFrom(int32_t column, int32_t line) const {
  const int32_t x = (column - leftColumn_) * charWidth_ + textX_;
  const int32_t y = (line - topLine_) * lineHeight_ + textY_;
  return Intersection(Rectangle(x, y, textArea_.right, y + lineHeight_ - 1), textArea_);
}

Rectangle SourceView::Cell(int32_t column, int32_t line) const {
  const int32_t x = (column - leftColumn_) * charWidth_ + textX_;
  const int32_t y = (line - topLine_) * lineHeight_ + textY_;
  return Intersection(Rectangle(x, y, x + charWidth_ - 1, y + lineHeight_ - 1), textArea_);
}

void SourceView::MoveLinesBelowDown(int32_t line) {
  const int32_t y = (line - topLine_) * lineHeight_ + textY_;
  // Starts one row under line, so line itself stays in place while the rows beneath it make room
  // for one more.
  const Rectangle below(textArea_.left, y + lineHeight_, textArea_.right, textArea_.bottom);
  if (!below.IsEmpty()) window_.ScrollContents(below, 0, lineHeight_);
}

void SourceView::MoveLinesBelowUp(int32_t line) {
  // The lines from two below move up onto the one joined.
  const int32_t y = (line - topLine_) * lineHeight_ + textY_;
  const Rectangle below(textArea_.left, y + lineHeight_, textArea_.right, textArea_.bottom);
  // Shifting up by a row needs more than one row below; a last single row is repainted instead.
  if (below.Height() > lineHeight_)
    window_.ScrollContents(below, 0, -lineHeight_);
  else if (!below.IsEmpty())
    window_.Invalidate(below);
}

// ---- scrolling -----------------------------------------------------------------------

bool SourceView::Scroll(EditorCommand command) {
  // The old origin is needed twice: to see whether the command moved anything and to tell ScrollTo
  // how far. Commands that are not for scrolling return false, as does one that is already at its
  // limit.
  const Origin origin = GetOrigin();
  // topLine_ may go as far as the last line, which then stands alone at the top; an empty buffer
  // gives 0.
  const int32_t last = std::max(buffer_.Count() - 1, 0);
  switch (command) {
    case EditorCommand::ScrollLeft:
      if (leftColumn_ > 0) --leftColumn_;
      break;
    case EditorCommand::ScrollRight:
      if (leftColumn_ < kMaxLeftColumn) ++leftColumn_;
      break;
    case EditorCommand::ScrollUp:
      if (topLine_ > 0) --topLine_;
      break;
    case EditorCommand::ScrollDown:
      if (topLine_ < last) ++topLine_;
      break;
    case EditorCommand::ScrollPageUp:
      topLine_ = std::max(topLine_ - visibleLines_, 0);
      break;
    case EditorCommand::ScrollPageDown:
      topLine_ = std::min(topLine_ + visibleLines_, last);
      break;
    case EditorCommand::ScrollToTop:
      topLine_ = 0;
      break;
    case EditorCommand::ScrollToBottom:
      topLine_ = last;
      break;
    case EditorCommand::ScrollRightQuarter:
      leftColumn_ = std::min(leftColumn_ + visibleColumns_ / 4, kMaxLeftColumn);
      break;
    case EditorCommand::ScrollLeftQuarter:
      leftColumn_ = std::max(leftColumn_ - visibleColumns_ / 4, 0);
      break;
    case EditorCommand::ScrollToLeftEdge:
      leftColumn_ = 0;
      break;
    case EditorCommand::ScrollToRightEdge:
      leftColumn_ = kMaxLeftColumn;
      break;
    case EditorCommand::HorizontalFromThumb:
      leftColumn_ = std::clamp(horizontalThumb_, 0, kMaxLeftColumn);
      break;
    case EditorCommand::VerticalFromThumb:
      // The thumb is clamped before it becomes the origin, so a value out of range cannot scroll
      // past the text.
      topLine_ = std::clamp(verticalThumb_, 0, last);
      break;
    default:
      return false;
  }
  if (leftColumn_ == origin.left && topLine_ == origin.top) return false;
  ScrollTo(origin);
  return true;
}

void SourceView::CentreOnCursor() {
  // Sets the origin without repainting, which is left to the caller. With 80 visible columns a
  // cursor in column 100 gives 60; near the start the result is held at 0.
  leftColumn_ = std::max(selection_.cursor.Column() - visibleColumns_ / 2, 0);
  topLine_ = std::max(selection_.cursor.Line() - visibleLines_ / 2, 0);
}

void SourceView::FollowCursor(const CursorPosition& old, Origin oldOrigin, LineRange before,
                              bool wasMarked) {
  // Follow the cursor without margin.
  const int32_t column = selection_.cursor.Column();
  const int32_t line = selection_.cursor.Line();
  if (column < leftColumn_) leftColumn_ = column;
  if (column > leftColumn_ + visibleColumns_) leftColumn_ = column - visibleColumns_;
  if (line < topLine_) topLine_ = line;
  if (line > topLine_ + visibleLines_ - 1) topLine_ = line - visibleLines_ + 1;

  bool wholeText = false;
  if (leftColumn_ != oldOrigin.left || topLine_ != oldOrigin.top) {
    // Visibility is judged by the old origin, as the current one has changed already. If the old
    // cursor was out of view, the whole text is repainted.
    const bool oldVisible =
        old.Column() >= oldOrigin.left && old.Column() <= oldOrigin.left + visibleColumns_ + 1 &&
        old.Line() >= oldOrigin.top && old.Line() <= oldOrigin.top + visibleLines_ - 1;
    if (oldVisible) {
      ScrollView(oldOrigin);
    } else {
      InvalidateText();
      wholeText = true;
    }
    // What the screen shows of the old highlight moved with the contents.
    before = before.Shifted(leftColumn_ - oldOrigin.left, topLine_ - oldOrigin.top);
  }
  // A whole repaint already covers the highlight. Otherwise the mark counts in its old and new
  // state, since a block just unmarked must be repainted too.
  if (!wholeText && (wasMarked || selection_.blockMarked)) InvalidateHighlightChange(before);
  ShowCursorPosition();
}

void SourceView::ScrollView(Origin oldOrigin) {
  const int32_t columns = leftColumn_ - oldOrigin.left;
  const int32_t lines = topLine_ - oldOrigin.top;
  // A move on both axes, or by half the visible size or more, repaints. With 100 visible columns,
  // 49 shift the pixels and 50 repaint.
  if (columns != 0 && lines != 0) {
    InvalidateText();
  } else if (columns != 0 && std::abs(columns) < visibleColumns_ / 2) {
    // Negative, because the text moves left when the origin moves right.
    window_.ScrollContents(textArea_, -columns * charWidth_, 0);
    window_.Update();
  } else if (lines != 0 && std::abs(lines) < visibleLines_ / 2) {
    window_.ScrollContents(textArea_, 0, -lines * lineHeight_);
    window_.Update();
  } else if (columns != 0 || lines != 0) {
    InvalidateText();
  }
}

void SourceView::ScrollTo(Origin oldOrigin) {
  // Hidden first, so that the caret's image is not moved along with the text.
  window_.ShowCaret(false);
  ScrollView(oldOrigin);
  ShowCursorPosition();
}

// ---- painting ------------------------------------------------------------------------

void SourceView::Paint(OutputDevice& device, const Rectangle& rect,
                       std::span<const TokenFont> fonts) const {
  if (rect.IsEmpty()) return;
  device.SetClipRect(rect);
  const int32_t firstRow = std::max(FloorDiv(rect.top - textY_, lineHeight_), 0);
  // One row is added so that a row partly inside rect is drawn too; the clip cuts off the excess.
  const int32_t lastRow = rect.bottom / lineHeight_ + 1;
  const int32_t firstColumn = std::max(FloorDiv(rect.left - textX_, charWidth_), 0);
  // The text area shows a column or two beyond the visible count (partly).
  const int32_t lastColumn = std::min(rect.right / charWidth_ + 1, visibleColumns_ + 2);
  auto cellPoint = [&](int32_t column, int32_t row) {
    return Point{column * charWidth_ + textX_, row * lineHeight_ + textY_};
  };
  if (lastColumn >= firstColumn && lastRow >= firstRow) {
    const int32_t fromColumn = leftColumn_ + firstColumn;
    const int32_t toColumn = leftColumn_ + lastColumn + 2;
    if (!fonts.empty()) {
      const ColourSegmentLists segments = buffer_.CollectColourSegments(
          fromColumn, topLine_ + firstRow, toColumn, topLine_ + lastRow + 2);
      // One pass per token class sets font and colours once for all its segments; class 0 is not
      // drawn.
      for (int kind = 1; kind < kTokenClassCount; ++kind) {
        if (!segments.HasSegments(static_cast<TokenClass>(kind))) continue;
        const TokenFont& font = fonts[static_cast<size_t>(kind)];
        device.SetFont(font.font);
        device.SetTextColor(font.textColor.value_or(Color::Black()));
        if (font.background) {
          device.SetPen(Pen{*font.background, 0, PenStyle::None});
          device.SetBrush(Brush{*font.background, BrushStyle::Solid});
        }
        for (const ColourSegment& segment : segments.Segments(static_cast<TokenClass>(kind))) {
          const Point at = cellPoint(segment.column + firstColumn, segment.row + firstRow);
          if (font.background) {
            // The background comes first, or it would cover the text.
            device.DrawRect(Rectangle(at, Size{CellCount(segment.text) * charWidth_, lineHeight_}));
          }
          device.DrawText(at, segment.text);
        }
      }
    } else {
      device.SetFont(windowFont_);
      device.SetTextColor(Color::Black());
      for (int32_t row = firstRow; row <= lastRow; ++row) {
        const int32_t line = topLine_ + row;
        if (line >= buffer_.Count()) break;
        const std::string slice = buffer_.ExpandedSlice(line, fromColumn, toColumn - fromColumn);
        if (!slice.empty()) device.DrawText(cellPoint(firstColumn, row), slice);
      }
    }
    device.SetFont(windowFont_);
    device.SetTextColor(Color::Black());
  }
  if (selection_.blockMarked) {
    const LineRange range = BlockRange();
    for (const Rectangle& block : range.Rectangles()) {
      // The highlight is an inversion laid over the finished text, so it comes after the drawing.
      // It is cut to rect because flipping a pixel a second time would undo it.
      const Rectangle part = Intersection(block, rect);
      if (!part.IsEmpty()) device.InvertRect(part);
    }
  }
  if (rect.Intersects(cornerBox_)) {
    device.SetPen(Pen{Color::LightGray(), 0, PenStyle::Solid});
    device.SetBrush(Brush{Color::LightGray(), BrushStyle::Solid});
    device.DrawRect(cornerBox_);
  }
  device.ClearClip();
}

}  // namespace zuv
