/*
 * Builds fixed tables of colours, pens and brushes and hands out their entries by number. Palette
 * numbers are first turned into RGB values, the constructor combines these into the three tables,
 * and the accessors look entries up counting from 1. CurrentPalette supplies the application's
 * palette or, when there is no application, a shared default.
 */
#include "foundation/drawing_palette.h"

#include <cstdio>

#include "foundation/main_application.h"

namespace zuv {

Color PaletteColorOf(int32_t number) {
  static constexpr Color kBasic[16] = {
      {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0}, {128, 0, 128},
      {128, 128, 0}, {128, 128, 128}, {192, 192, 192}, {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
      {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
  };
  // Numbers 0 to 15 index the table directly; of the others just 25 to 27 have a colour, so 16,
  // for example, comes out black.
  if (number >= 0 && number < 16) return kBasic[number];
  switch (number) {
    case 25:  // face of raised elements
      return {192, 192, 192};
    case 26:  // their light edge
      return {255, 255, 255};
    case 27:  // their shadow
      return {128, 128, 128};
    default:
      return Color::Black();
  }
}

PenStyle PalettePenStyleOf(int32_t style) {
  switch (style) {
    case 2:
      return PenStyle::Dot;
    case 3:
      return PenStyle::Dash;
    case 0:
      return PenStyle::None;
    // Style 1 and unknown numbers end here as a solid line.
    default:
      return PenStyle::Solid;
  }
}

namespace {
Pen MakePen(const Color& color, int32_t style) {
  return Pen{color, 1, PalettePenStyleOf(style)};
}
Brush MakeBrush(const Color& color) {
  return Brush{color, BrushStyle::Solid};
}
void ReportBadNumber(const char* kind, int32_t number) {
  std::fprintf(stderr, "Internal error: no palette %s %d (%s, line %d)\n", kind, number, __FILE__,
               __LINE__);
}
}  // namespace

DrawingPalette::DrawingPalette() {
  const Color a = PaletteColorOf(0);
  const Color c = PaletteColorOf(27);
  const Color d = PaletteColorOf(25);
  const Color f = PaletteColorOf(15);
  // Colours by accessor number; the copies of d are separate values.
  colors_ = {PaletteColorOf(9),
             PaletteColorOf(1),
             PaletteColorOf(12),
             PaletteColorOf(4),
             a,
             c,
             d,
             f,
             d,
             c};
  // These two refer into colors_, so it must be filled first. Number 9 is index 8 and number 7 is
  // index 6; both hold the value of d, the grey 192, 192, 192, so pens 4 and 5 come out alike.
  const Color& e = colors_[9 - 1];
  const Color& g = colors_[7 - 1];
  pens_ = {
      MakePen(a, 1),                  // 1 class-tree edges
      MakePen(a, 2),                  // 2 edges to instances
      MakePen(f, 1),                  // 3 light edge of boxes
      MakePen(g, 1),                  // 4 frame of a selected box
      MakePen(e, 1),                  // 5 frame of a box
      MakePen(c, 1),                  // 6 shadow of boxes and marks
      MakePen(a, 1),                  // 7 dark edge of boxes
      MakePen(PaletteColorOf(1), 1),  // 8 to 13 relation lines
      MakePen(PaletteColorOf(2), 1),  //
      MakePen(PaletteColorOf(0), 1),  //
      MakePen(PaletteColorOf(0), 3),  //
      MakePen(PaletteColorOf(0), 2),  //
      MakePen(PaletteColorOf(0), 1),  //
  };
  brushes_ = {MakeBrush(f), MakeBrush(g), MakeBrush(e), MakeBrush(c), MakeBrush(d)};
}

// A number out of range is reported and answered with the first entry, so the caller still gets a
// valid reference; GetPen and GetBrush do the same.
const Color& DrawingPalette::GetColor(int32_t number) const {
  if (number < 1 || number > kColorCount) {
    ReportBadNumber("colour", number);
    return colors_[0];
  }
  return colors_[number - 1];
}

const Pen& DrawingPalette::GetPen(int32_t number) const {
  if (number < 1 || number > kPenCount) {
    ReportBadNumber("pen", number);
    return pens_[0];
  }
  return pens_[number - 1];
}

const Brush& DrawingPalette::GetBrush(int32_t number) const {
  if (number < 1 || number > kBrushCount) {
    ReportBadNumber("brush", number);
    return brushes_[0];
  }
  return brushes_[number - 1];
}

const DrawingPalette& CurrentPalette() {
  if (MainApplication* app = GetApplicationOrNull()) return app->GetPalette();
  // Built on the first call made without an application and kept until the program ends, so the
  // returned reference outlives the call.
  static const DrawingPalette kDefault;
  return kDefault;
}

}  // namespace zuv
