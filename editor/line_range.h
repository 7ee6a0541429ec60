#pragma once
// The pixel rectangles of a text region, one per visible line, for a view origin: the
// marked block as the screen shows it, or the part that a change recoloured.
#include <cstdint>
#include <vector>

#include "editor/text_position.h"
#include "platform/output_device.h"

namespace zuv {

class SourceBuffer;

// What a LineRange needs of the editor's layout.
struct TextGeometry {
  int32_t leftColumn = 0;
  int32_t topLine = 0;
  int32_t visibleColumns = 0;
  int32_t visibleLines = 0;
  int32_t charWidth = 1;
  int32_t lineHeight = 1;
  int32_t textX = 0;  // pixel x of column 0
  int32_t textY = 0;  // pixel y of the first shown line
  Rectangle textArea;
};

class LineRange {
 public:
  LineRange() = default;
  // The region from start to end (end not covered) seen from the geometry's origin.
  LineRange(const SourceBuffer& buffer, const TextGeometry& geometry, TextPosition start,
            TextPosition end);

  const std::vector<Rectangle>& Rectangles() const { return rects_; }
  bool IsEmpty() const { return rects_.empty(); }
  // The same rectangles after the view moved by (columns, lines), cut to the text area.
  LineRange Shifted(int32_t columns, int32_t lines) const;

 private:
  std::vector<Rectangle> rects_;
  TextGeometry geometry_;
};

// The parts of the screen that differ between two highlights (exclusive-or), as
// rectangles to repaint; either range may be empty.
std::vector<Rectangle> HighlightDifference(const LineRange& before, const LineRange& after);

// The intersection of two rectangles (empty when they do not meet).
Rectangle Intersection(const Rectangle& a, const Rectangle& b);

}  // namespace zuv
