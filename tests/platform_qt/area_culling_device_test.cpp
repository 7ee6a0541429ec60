// Drawing through the culling device paints the same pixels inside its area as drawing
// straight onto the device, while far fewer calls reach it.
#include "platform/area_culling_device.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <functional>

#include "platform/qt/qt_output_device.h"
#include "platform/testing/recording_output_device.h"

namespace zuv {
namespace {

constexpr int kSide = 400;

// A picture much larger than the area: long lines across it, lines that run together
// inside it, dashed and slanting lines, marks and texts near and far, a line drawn again
// over a filled shape, and pen changes between them.
void DrawScene(OutputDevice& d) {
  const Pen solid{Color::Black(), 1, PenStyle::Solid};
  const Pen wide{Color::Blue(), 5, PenStyle::Solid};
  const Pen dashed{Color::Red(), 1, PenStyle::Dash};
  d.SetPen(solid);
  d.SetBrush(Brush{Color::Yellow(), BrushStyle::Solid});
  for (int i = 0; i < 5; ++i) d.DrawLine({-50000, 150}, {150 + 10 * i, 150});  // across
  for (int i = 0; i < 5; ++i) d.DrawLine({170, 90000 + i}, {170, -90000});     // together
  // Overlapping, inside one another, and backwards.
  d.DrawLine({160, -5000}, {160, 150});
  d.DrawLine({160, 120}, {160, 9000});
  d.DrawLine({160, 130}, {160, 140});
  d.DrawLine({160, 170}, {160, 100});
  d.DrawLine({300, 110}, {100, 110});
  d.DrawLine({90, 110}, {150, 110});
  d.SetPen(wide);
  d.DrawLine({120, -4000}, {120, 4000});
  d.DrawLine({0, 96}, {50000, 96});  // just outside, its width reaching in
  d.SetPen(dashed);
  d.DrawLine({-30001, 180}, {60000, 180});
  d.DrawLine({60000, 180}, {-30001, 180});   // backwards, its dashes elsewhere
  d.DrawLine({-2000, -1900}, {2000, 2100});  // slanting
  d.SetPen(solid);
  d.DrawLine({190, 100}, {190, 260});
  d.DrawPolygon({{185, 150}, {195, 150}, {190, 160}});
  d.DrawLine({190, 100}, {190, 260});  // over the shape again
  d.DrawPolygon({{5000, 5000}, {5010, 5000}, {5005, 5010}});
  d.DrawRect({-300, -300, -200, -200});
  d.DrawEllipse({110, 110, 130, 130});
  d.SetTextColor(Color::Black());
  d.DrawText({140, 120}, "inside");
  d.DrawText({60, 140}, "from the left");
  d.DrawText({260, 130}, "past the right");
  d.DrawText({3000, 3000}, "far away");
  d.DrawPolyLine({{-100, 200}, {300, 200}, {300, 201}});
}

QImage Paint(const Rectangle& area, bool culled, int* calls) {
  QImage image(kSide, kSide, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QtOutputDevice device(painter, {kSide, kSide});
  if (culled) {
    AreaCullingDevice culling(device, area);
    DrawScene(culling);
    if (calls) *calls = culling.LeftOut();
  } else {
    DrawScene(device);
  }
  return image;
}

TEST(AreaCullingDevice, PaintsTheAreaAsTheWholeDeviceDoes) {
  const Rectangle areas[] = {{100, 100, 199, 199}, {0, 0, 399, 399}, {150, 140, 151, 260}};
  const QImage whole = Paint({}, false, nullptr);
  for (const Rectangle& area : areas) {
    SCOPED_TRACE(testing::Message() << area.left << "," << area.top);
    int leftOut = 0;
    const QImage part = Paint(area, true, &leftOut);
    for (int y = area.top; y <= area.bottom; ++y) {
      for (int x = area.left; x <= area.right; ++x) {
        ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << "at " << x << "," << y;
      }
    }
    EXPECT_GT(leftOut, 0);
  }
}

TEST(AreaCullingDevice, LeavesOutWhatCannotReachTheArea) {
  RecordingOutputDevice target;
  AreaCullingDevice culling(target, {100, 100, 199, 199});
  DrawScene(culling);
  // Every pen change goes through.
  EXPECT_EQ(target.EntriesOf(DrawCall::SetPen).size(), 4u);
  // The lines that run together come once; the far polygon, rectangle and texts not at all.
  EXPECT_EQ(target.EntriesOf(DrawCall::Polygon).size(), 1u);
  EXPECT_TRUE(target.EntriesOf(DrawCall::Rect).empty());
  EXPECT_EQ(target.DrawnTexts(), (std::vector<std::string>{"inside", "from the left"}));
  const std::vector<DrawEntry> lines = target.EntriesOf(DrawCall::Line);
  int together = 0;
  for (const DrawEntry& e : lines) {
    for (const Point& p : e.points) {
      // Solid lines across and down are cut to the area and its slack; others keep ends.
      if (e.currentPen.style == PenStyle::Solid) {
        EXPECT_GE(p.x, 100 - 2 - e.currentPen.width);
        EXPECT_LE(p.y, 199 + 2 + e.currentPen.width);
      }
    }
    if (e.points[0].x == 170) ++together;
  }
  EXPECT_EQ(together, 1);
  // What lines drawn already cover of a thin line is not drawn again.
  int overlapping = 0;
  for (const DrawEntry& e : lines) overlapping += e.points[0].x == 160 ? 1 : 0;
  EXPECT_EQ(overlapping, 2);
  // Across: the second is cut back to what the first left out (97 to 99, in the slack).
  int acrossPixels = 0;
  for (const DrawEntry& e : lines) {
    if (e.points[0].y == 110) acrossPixels += std::abs(e.points[0].x - e.points[1].x) + 1;
  }
  EXPECT_EQ(acrossPixels, 202 - 97 + 1);
  // The line drawn again over the shape is drawn again.
  int again = 0;
  for (const DrawEntry& e : lines) again += e.points[0].x == 190 ? 1 : 0;
  EXPECT_EQ(again, 2);
  // Dashed: the whole length, so that the dashes fall where they would.
  int dashedWhole = 0;
  for (const DrawEntry& e : lines) {
    dashedWhole += e.currentPen.style == PenStyle::Dash && e.points[0].y == 180 &&
                   std::abs(e.points[0].x - e.points[1].x) == 90001;
  }
  EXPECT_EQ(dashedWhole, 2);
}

TEST(AreaCullingDevice, NothingIsLeftOutOnceTheOriginMovesOrUnderAnotherRasterOp) {
  for (const bool moveOrigin : {true, false}) {
    RecordingOutputDevice target;
    AreaCullingDevice culling(target, {0, 0, 9, 9});
    if (moveOrigin) {
      culling.SetOrigin({500, 500});
    } else {
      culling.SetRasterOp(RasterOp::Xor);
    }
    culling.DrawLine({0, 5}, {9, 5});
    culling.DrawLine({0, 5}, {9, 5});  // under Xor the second takes the first away
    culling.DrawRect({-600, -600, -590, -590});
    const size_t far = moveOrigin ? 1 : 0;
    EXPECT_EQ(target.EntriesOf(DrawCall::Line).size(), 2u);
    EXPECT_EQ(target.EntriesOf(DrawCall::Rect).size(), far);
  }
}

}  // namespace
}  // namespace zuv
