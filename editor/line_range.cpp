/*
 * Turns a text region into pixel rectangles and compares two such sets to find what to repaint.
 * The constructor clips the region to the shown lines and columns, Shifted moves the result along
 * with a scrolled view, and HighlightDifference takes the sets from before and after a change.
 * Right and bottom edges belong to a rectangle, hence the steps by 1.
 */
#include "editor/line_range.h"

#include <algorithm>

#include "editor/source_buffer.h"

namespace zuv {

Rectangle Intersection(const Rectangle& a, const Rectangle& b) {
  return Rectangle(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom));
}

LineRange::LineRange(const SourceBuffer& buffer, const TextGeometry& g, TextPosition start,
                     TextPosition end)
    : geometry_(g) {
  if (buffer.Count() <= 0 || end < start) return;
  const int32_t lastLine = buffer.Count() - 1;
  // Ends beyond the text count as its end; nothing is read past a line's end.
  if (start.line > lastLine) return;
  if (end.line > lastLine) end = buffer.EndPosition();
  const int32_t firstShown = std::max(start.line, g.topLine);
  // Line topLine + visibleLines is included: it lies under the full lines, and its rectangle ends
  // at the text area's bottom.
  const int32_t lastShown = std::min(end.line, g.topLine + g.visibleLines);
  const int64_t edge = static_cast<int64_t>(g.leftColumn) + g.visibleColumns + 2;
  for (int32_t line = firstShown; line <= lastShown; ++line) {
    // -1 means that the region goes on past that side of the line, so a line between start and end
    // fills the text area's width.
    int64_t from = line == start.line ? buffer.ColumnOfIndex(line, std::max(start.column, 0)) : -1;
    int64_t to = line == end.line ? buffer.ColumnOfIndex(line, std::max(end.column, 0)) : -1;
    if (to != -1 && to < g.leftColumn) continue;
    if (from != -1) from = std::max<int64_t>(from, g.leftColumn);
    if (to != -1) to = std::min<int64_t>(to, edge);
    if (from != -1 && from >= edge) continue;
    Rectangle rect;
    rect.left = from == -1 ? g.textArea.left
                           : static_cast<int32_t>((from - g.leftColumn) * g.charWidth + g.textX);
    // With leftColumn 10, charWidth 8 and textX 40, columns 12 to 15 give left 56 and right 79:
    // column 15 itself is not covered.
    rect.right = (to == -1 || to == edge)
                     ? g.textArea.right
                     : static_cast<int32_t>((to - g.leftColumn) * g.charWidth + g.textX) - 1;
    rect.top = (line - g.topLine) * g.lineHeight + g.textArea.top;
    rect.bottom =
        line == g.topLine + g.visibleLines ? g.textArea.bottom : rect.top + g.lineHeight - 1;
    rect = Intersection(rect, g.textArea);
    if (!rect.IsEmpty()) rects_.push_back(rect);
  }
}

LineRange LineRange::Shifted(int32_t columns, int32_t lines) const {
  LineRange shifted;
  shifted.geometry_ = geometry_;
  for (Rectangle rect : rects_) {
    // A view moving right or down moves its content left or up, hence the minus signs. Text newly
    // scrolled into view gets no rectangle here.
    rect.Move(-columns * geometry_.charWidth, -lines * geometry_.lineHeight);
    rect = Intersection(rect, geometry_.textArea);
    if (!rect.IsEmpty()) shifted.rects_.push_back(rect);
  }
  return shifted;
}

std::vector<Rectangle> HighlightDifference(const LineRange& before, const LineRange& after) {
  std::vector<Rectangle> out;
  const auto& a = before.Rectangles();
  const auto& b = after.Rectangles();
  std::vector<bool> beforeUsed(a.size(), false);
  for (const Rectangle& n : b) {
    bool overlapped = false;
    for (size_t i = 0; i < a.size(); ++i) {
      const Rectangle& o = a[i];
      if (!n.Intersects(o)) continue;
      overlapped = true;
      beforeUsed[i] = true;
      const Rectangle common = Intersection(n, o);
      // For 40..79 and 40..119 on the same rows the common part is 40..79, leaving only 80..119 to
      // repaint; equal rectangles leave nothing.
      const Rectangle hull(std::min(n.left, o.left), std::min(n.top, o.top),
                           std::max(n.right, o.right), std::max(n.bottom, o.bottom));
      // The hull's parts around the common part; empty ones are dropped.
      const Rectangle parts[4] = {
          {hull.left, common.top, common.left - 1, common.bottom},
          {common.right + 1, common.top, hull.right, common.bottom},
          {hull.left, hull.top, hull.right, common.top - 1},
          {hull.left, common.bottom + 1, hull.right, hull.bottom},
      };
      for (const Rectangle& part : parts) {
        if (!part.IsEmpty()) out.push_back(part);
      }
    }
    if (!overlapped) out.push_back(n);
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (!beforeUsed[i]) out.push_back(a[i]);
  }
  return out;
}

}  // namespace zuv
