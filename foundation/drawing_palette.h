#pragma once
// The drawing tools every painter shares: 13 colours, 13 pens and 5 brushes, built once
// by the application and never changed by the painters. Pens are one unit wide; brushes
// are solid.
#include <array>
#include <cstdint>

#include "platform/output_device.h"

namespace zuv {

// The colours behind the window library's colour numbers (0 black, 1 blue, 2 green,
// 4 red, 9 light blue, 12 light red, 15 white, 25 face grey, 27 shadow grey, ...).
Color PaletteColorOf(int32_t number);
// The line styles behind the pen style numbers: 1 solid, 2 dotted, 3 dashed.
PenStyle PalettePenStyleOf(int32_t style);

class DrawingPalette {
 public:
  static constexpr int32_t kColorCount = 10;
  static constexpr int32_t kPenCount = 13;
  static constexpr int32_t kBrushCount = 5;

  // Builds every tool with its default colour.
  DrawingPalette();

  // By accessor number: colour 1 to 10, pen 1 to 13, brush 1 to 5. A number out of range
  // is an internal error (reported, then the first tool of the kind is answered).
  const Color& GetColor(int32_t number) const;
  const Pen& GetPen(int32_t number) const;
  const Brush& GetBrush(int32_t number) const;

  // Colour 9, the configurable text colour of windows and boxes (face grey by default).
  // The other configurable colour, the frame of graph elements, is the application's
  // line colour.
  void SetTextColor(const Color& color) { colors_[9 - 1] = color; }

 private:
  std::array<Color, kColorCount> colors_;
  std::array<Pen, kPenCount> pens_;
  std::array<Brush, kBrushCount> brushes_;
};

// The application's palette, or a default one when there is no application (tests of a
// painter alone).
const DrawingPalette& CurrentPalette();

}  // namespace zuv
