// Painting of a source editor and the repaint requests that keep the screen current.
#include <algorithm>

#include "editor/editor_manager.h"
#include "editor/source_editor.h"
#include "editor/utf8_text.h"

namespace zuv {

namespace {

// Division that rounds toward minus infinity.
int32_t FloorDiv(int32_t a, int32_t b) {
  // C++ division truncates toward zero, so an inexact quotient of operands with different signs
  // comes out one too high. With a = -3 and b = 8, q is 0 and the remainder -3, which gives -1; -8
  // / 8 leaves no remainder and stays -1.
  int32_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Valid UTF-8 counts one cell per code point by skipping the continuation bytes, whose top bits
// are 10: the two bytes C3 A9 give 1. Other text counts one cell per byte.
int32_t CellCount(const std::string& text) {
  if (!IsValidUtf8(text)) return static_cast<int32_t>(text.size());
  int32_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

LineRange SourceEditor::BlockRange() const {
  return BlockRange(GetOrigin());
}

LineRange SourceEditor::BlockRange(Origin origin) const {
  if (blockBegin_ == kNoPosition || blockEnd_ == kNoPosition) return {};
  TextGeometry g = Geometry();
  // The copied geometry gets the passed origin, so a range can be built for a scroll position
  // other than the current one.
  g.leftColumn = origin.left;
  g.topLine = origin.top;
  return LineRange(buffer_, g, ClampToText(blockBegin_), ClampToText(blockEnd_));
}

void SourceEditor::InvalidateText() {
  window_.Invalidate(textArea_);
}

void SourceEditor::Invalidate(const std::vector<Rectangle>& rects) {
  for (const Rectangle& rect : rects) {
    if (!rect.IsEmpty()) window_.Invalidate(rect);
  }
}

void SourceEditor::InvalidateRange(const LineRange& range) {
  Invalidate(range.Rectangles());
}

void SourceEditor::InvalidateHighlightChange(const LineRange& before) {
  // Mark and origin are read as they are now, so before must have been taken ahead of the change.
  // Without a mark this range is empty, and what differs is the old highlight.
  const LineRange after = blockMarked_ ? BlockRange() : LineRange();
  Invalidate(HighlightDifference(before, after));
}

void SourceEditor::HideBlock() {
  if (!blockMarked_) return;
  InvalidateRange(BlockRange());
  // The block's ends stay stored; clearing the mark is enough to stop Paint from inverting them.
  blockMarked_ = false;
}

void SourceEditor::ScrollView(Origin oldOrigin) {
  // leftColumn_ and topLine_ must already hold the new origin. A move along one axis by less than
  // half the visible size shifts the pixels; a larger one repaints the text area. With 40 visible
  // lines, 19 lines scroll and 20 do not, as 20 < 20 fails.
  const int32_t columns = leftColumn_ - oldOrigin.left;
  const int32_t lines = topLine_ - oldOrigin.top;
  if (columns != 0 && lines != 0) {
    InvalidateText();
  } else if (columns != 0 && std::abs(columns) < visibleColumns_ / 2) {
    window_.ScrollContents(textArea_, -columns * charWidth_, 0);
    window_.Update();
  } else if (lines != 0 && std::abs(lines) < visibleLines_ / 2) {
    window_.ScrollContents(textArea_, 0, -lines * lineHeight_);
    window_.Update();
  } else if (columns != 0 || lines != 0) {
    InvalidateText();
  }
}

void SourceEditor::ScrollTo(Origin oldOrigin) {
  // The caret goes off before the pixels move, so that it is not carried along; ShowCursorPosition
  // puts it back if the cursor is visible.
  window_.ShowCaret(false);
  ScrollView(oldOrigin);
  ShowCursorPosition();
}

void SourceEditor::Paint(OutputDevice& device, const Rectangle& rect) {
  if (rect.IsEmpty()) return;
  device.SetClipRect(rect);
  const int32_t firstRow = std::max(FloorDiv(rect.top - textY_, lineHeight_), 0);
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
    const auto* fonts = manager_.TokenFonts();
    if (colouring_ && fonts) {
      const ColourSegmentLists segments = buffer_.CollectColourSegments(
          fromColumn, topLine_ + firstRow, toColumn, topLine_ + lastRow + 2);
      // Drawing by class sets font and colours once per class instead of once per segment. Class 0
      // is left out.
      for (int kind = 1; kind < kTokenClassCount; ++kind) {
        if (!segments.HasSegments(static_cast<TokenClass>(kind))) continue;
        const TokenFont& font = (*fonts)[static_cast<size_t>(kind)];
        device.SetFont(font.font);
        device.SetTextColor(font.textColor.value_or(Color::Black()));
        if (font.background) {
          device.SetPen(Pen{*font.background, 0, PenStyle::None});
          device.SetBrush(Brush{*font.background, BrushStyle::Solid});
        }
        for (const ColourSegment& segment : segments.Segments(static_cast<TokenClass>(kind))) {
          // Segments are counted from the requested corner, so the first column and row are added
          // back.
          const Point at = cellPoint(segment.column + firstColumn, segment.row + firstRow);
          if (font.background) {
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
  if (blockMarked_) {
    const LineRange range = BlockRange();
    for (const Rectangle& block : range.Rectangles()) {
      // Inverting twice restores the pixels, so the block is cut to rect: nothing outside this
      // repaint may flip.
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
