// The box primitives as the lines they draw, by the palette pen each line is drawn with.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/drawing_palette.h"
#include "platform/testing/recording_output_device.h"
#include "windows/class_box_drawing.h"

namespace zuv::paint_test {
namespace {

// "light" (pen 3), "shadow" (pen 6) or "dark" (pen 7), then the ends; lines joined by "; ".
std::string Lines(const RecordingOutputDevice& device) {
  const DrawingPalette& palette = CurrentPalette();
  std::string text;
  for (const DrawEntry& e : device.EntriesOf(DrawCall::Line)) {
    const Pen& pen = e.currentPen;
    // A pen is named by comparing its value with the palette's, so the expected strings do not
    // depend on the actual colours as long as pens 3, 6 and 7 differ. If two were equal, the first
    // match in this chain would win. A line drawn with another pen reads "other", which no
    // expected string contains, so it fails the comparison.
    const char* name = pen == palette.GetPen(3)   ? "light"
                       : pen == palette.GetPen(6) ? "shadow"
                       : pen == palette.GetPen(7) ? "dark"
                                                  : "other";
    if (!text.empty()) text += "; ";
    text += std::string(name) + " " + std::to_string(e.points[0].x) + "," +
            std::to_string(e.points[0].y) + "-" + std::to_string(e.points[1].x) + "," +
            std::to_string(e.points[1].y);
  }
  return text;
}

// One call of a primitive and the drawing it must give. The function type has room for the
// selected flag so that one loop can call them all; DrawClassBoxMarkC takes no such flag and is
// wrapped in a lambda that drops it.
struct PrimitiveCase {
  const char* name;
  std::function<void(OutputDevice&, const Rectangle&, bool)> draw;
  bool selected;
  int faceRects;  // the face drawn with fill and frame before the lines
  const char* lines;
};

TEST(PaintBoxPrimitives, LinesOfEachStyleAndMark) {
  // The expected coordinates follow from these edges. Mark A unselected runs at x = 110 - 3 = 107
  // from y = 20 + 3 = 23; selected, it moves one right and one down, to 108,24. Mark B moves the
  // same way, mark D only to the right. Mark C fans out ten units beyond the right edge from half
  // the height, (20 + 60) / 2 = 40.
  const Rectangle r(10, 20, 110, 60);
  const PrimitiveCase cases[] = {
      {"alt", DrawClassBoxAlt, false, 1,
       "light 10,20-10,59; light 10,20-110,20; dark 10,60-110,60; dark 110,60-110,20; "
       "shadow 11,59-109,59; shadow 109,59-109,21"},
      {"alt", DrawClassBoxAlt, true, 1,
       "light 110,21-110,60; light 110,60-10,60; dark 110,20-10,20; dark 10,20-10,59; "
       "shadow 109,21-11,21; shadow 11,21-11,59"},
      {"box", DrawClassBox, false, 1,
       "shadow 10,20-10,59; shadow 10,59-109,59; shadow 109,59-109,20; shadow 109,20-10,20; "
       "light 11,21-11,60; light 11,60-110,60; light 110,60-110,21; light 110,21-11,21; "
       "shadow 10,60-10,60; shadow 110,20-110,20"},
      {"box", DrawClassBox, true, 1,
       "light 110,21-110,60; light 110,60-10,60; dark 110,20-10,20; dark 10,20-10,60; "
       "shadow 109,21-11,21; shadow 11,21-11,60; shadow 109,22-12,22; shadow 12,22-12,59"},
      {"mark A", DrawClassBoxMarkA, false, 0, "light 107,23-107,58; shadow 106,23-106,58"},
      {"mark A", DrawClassBoxMarkA, true, 0, "light 108,24-108,59; shadow 107,24-107,59"},
      {"mark B", DrawClassBoxMarkB, false, 0,
       "light 13,53-13,57; light 13,57-17,57; shadow 13,52-12,52; shadow 12,52-12,58; "
       "shadow 12,58-14,56; shadow 14,56-17,56"},
      {"mark B", DrawClassBoxMarkB, true, 0,
       "light 14,54-14,58; light 14,58-18,58; shadow 14,53-13,53; shadow 13,53-13,59; "
       "shadow 13,59-15,57; shadow 15,57-18,57"},
      {"mark C", [](OutputDevice& d, const Rectangle& rect, bool) { DrawClassBoxMarkC(d, rect); },
       false, 0, "dark 110,40-120,30; dark 110,40-120,40; dark 110,40-120,50"},
      {"mark D", DrawClassBoxMarkD, false, 0,
       "light 12,24-17,24; light 14,25-14,29; shadow 12,23-17,23; shadow 15,25-15,29"},
      {"mark D", DrawClassBoxMarkD, true, 0,
       "light 13,24-18,24; light 15,25-15,29; shadow 13,23-18,23; shadow 16,25-16,29"},
  };
  const DrawingPalette& palette = CurrentPalette();
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.selected ? " selected" : ""));
    // A new device per case keeps the previous case's lines and rectangles out of the comparison.
    RecordingOutputDevice device;
    c.draw(device, r, c.selected);
    // The whole text is compared, so the order of the lines and the end each one starts from count
    // as well as their places.
    EXPECT_EQ(Lines(device), c.lines);
    const auto rects = device.EntriesOf(DrawCall::Rect);
    // Has to be fatal: rects[0] below would be out of range if a box primitive drew no rectangle.
    // For the marks, the count 0 shows that they leave the face alone.
    ASSERT_EQ(static_cast<int>(rects.size()), c.faceRects);
    if (c.faceRects == 1) {
      EXPECT_EQ(rects[0].rect, r);
      EXPECT_EQ(rects[0].currentPen, palette.GetPen(c.selected ? 4 : 5));
      EXPECT_EQ(rects[0].currentBrush, palette.GetBrush(c.selected ? 2 : 3));
    }
  }
}

TEST(PaintBoxPrimitives, PaletteToolsKeepTheirKinds) {
  const DrawingPalette& palette = CurrentPalette();
  // Box edges: light, shadow and dark are three different pens; edges to instances dotted.
  EXPECT_NE(palette.GetPen(3), palette.GetPen(6));
  EXPECT_NE(palette.GetPen(6), palette.GetPen(7));
  EXPECT_EQ(palette.GetPen(1).style, PenStyle::Solid);
  EXPECT_EQ(palette.GetPen(2).style, PenStyle::Dot);
  EXPECT_EQ(palette.GetPen(11).style, PenStyle::Dash);
  // The copies of the face colour: text colour, selected text colour and face brushes.
  EXPECT_EQ(palette.GetColor(9), palette.GetColor(7));
  // With the line above, this ties brush 3 to colour 7 by way of colour 9, so changing one of the
  // three alone fails here.
  EXPECT_EQ(palette.GetBrush(3).color, palette.GetColor(9));
  // The four text colours of class boxes differ from each other and from the face.
  const Color colours[] = {palette.GetColor(1), palette.GetColor(2), palette.GetColor(5),
                           palette.GetColor(6), palette.GetBrush(3).color};
  // Starting j at i + 1 compares each pair once, ten pairs for five colours. The bound 5 is the
  // size of the array and has to grow with it.
  for (size_t i = 0; i < 5; ++i) {
    for (size_t j = i + 1; j < 5; ++j) EXPECT_NE(colours[i], colours[j]) << i << " " << j;
  }
}

}  // namespace
}  // namespace zuv::paint_test
