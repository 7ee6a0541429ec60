// The QRV diagram on real pixels: the bevel of a selected and an unselected box, and
// labels that stand out from what lies behind them.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "foundation/drawing_palette.h"
#include "platform/qt/qt_output_device.h"
#include "windows/qrv_fixture.h"
#include "windows/relation_end_marks.h"

namespace zuv::qrv_test {
namespace {

class QrvPixels : public QrvFixture {
 protected:
  QrvPixels() : image_(400, 200, QImage::Format_RGB32) {}

  static int Lightness(QRgb pixel) { return QColor(pixel).lightness(); }

  QImage image_;
};

TEST_F(QrvPixels, SelectedBoxesAreSunkenAndOthersRaised) {
  ModelClass* cls = MakeClass("Box", 1, 1);
  diagram.Rebuild(window);
  QrvNode* node = diagram.FindNodeOfClass(cls);
  const Rectangle r = diagram.BoxCell(*node);
  ASSERT_LT(r.bottom, image_.height());
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    node->SetSelectedFlag(selected);
    image_.fill(Qt::white);
    {
      QPainter painter(&image_);
      QtOutputDevice qt(painter, {image_.width(), image_.height()});
      diagram.PaintClassBox(*node, *cls, qt, qt, window);
    }
    // The left edge, away from the corners and the name.
    const int light = Lightness(image_.pixel(r.left, r.top + 3));
    const int top = Lightness(image_.pixel(r.left + 3, r.top));
    if (selected) {
      EXPECT_LT(light, 80);
      EXPECT_LT(top, 80);
    } else {
      EXPECT_GT(light, 200);
      EXPECT_GT(top, 200);
    }
  }
}

TEST_F(QrvPixels, LabelTextShowsOnItsBackgroundInBothStates) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 3, 0);
  Relation* relation = Relate(a, b, RelationKind::kReference, nullptr, "WWWW");
  diagram.Rebuild(window);
  QrvLink* link = LinkOf(relation);
  const DrawingPalette& palette = CurrentPalette();
  const QColor canvases[] = {Qt::white, QtOutputDevice::ToQColor(palette.GetColor(9))};
  for (const QColor& canvas : canvases) {
    for (bool selected : {false, true}) {
      SCOPED_TRACE(testing::Message() << canvas.name().toStdString() << " " << selected);
      relation->SetSelected(selected);
      image_.fill(canvas);
      Rectangle text;
      {
        QPainter painter(&image_);
        QtOutputDevice qt(painter, {image_.width(), image_.height()});
        qt.SetFont(window.relationFont);
        QrvDiagram::SelectRelationPen(qt, relation, false);
        DrawLabelsHorizontal(diagram, qt, {200, 100}, *link, Rectangle(192, 96, 200, 104));
        const Size size = qt.GetTextSize("WWWW");
        const int32_t x = 200 - size.width / 2;
        text = Rectangle(x, 100 - size.height - 4, x + size.width - 1, 100 - 5);
      }
      // What lies behind the text: the canvas, or the selected label's own background.
      const QRgb behind = image_.pixel(text.left, text.top);
      if (selected) {
        EXPECT_EQ(QColor(behind), QtOutputDevice::ToQColor(palette.GetColor(10)));
      } else {
        EXPECT_EQ(QColor(behind), canvas);
      }
      int differing = 0;
      for (int y = text.top; y <= text.bottom; ++y) {
        for (int x = text.left; x <= text.right; ++x) {
          if (image_.pixel(x, y) != behind) ++differing;
        }
      }
      EXPECT_GT(differing, 10);
    }
  }
}

// A repaint of part of the diagram leaves out the lines that cannot reach it, and the
// parts together show what one pass over the whole shows, pixel for pixel.
TEST_F(QrvPixels, RepaintsInTilesShowWhatOnePassShows) {
  // Long lines from a corner to boxes far away, in every direction, and short ones.
  ModelClass* hub = MakeClass("Hub", 0, 0);
  std::vector<ModelClass*> far;
  for (int i = 0; i < 6; ++i) {
    far.push_back(MakeClass("Far" + std::to_string(i), 2 + 3 * i, 1 + (i * 5) % 11));
    Relate(i % 2 ? far.back() : hub, i % 2 ? hub : far.back(), RelationKind::kReference, nullptr,
           "r" + std::to_string(i));
  }
  ModelClass* self = MakeClass("Self", 8, 8);
  Relate(self, self, RelationKind::kReference, nullptr, "me");
  Relation* between = Relate(far[2], far[3]);
  diagram.Rebuild(window);
  const Rectangle bounds = diagram.Bounds();
  const int width = bounds.right + 200;
  const int height = bounds.bottom + 200;
  // Each area on an image of its own, as the window's update region clips what it paints.
  auto paint = [&](QImage& image, const Rectangle& area) {
    QImage part(area.Width(), area.Height(), QImage::Format_RGB32);
    part.fill(Qt::white);
    {
      QPainter painter(&part);
      painter.translate(-area.left, -area.top);
      QtOutputDevice qt(painter, {part.width(), part.height()});
      diagram.Paint(window, qt, area);
    }
    QPainter painter(&image);
    painter.drawImage(area.left, area.top, part);
  };
  size_t skipped = 0;
  auto compare = [&] {
    QImage whole(width, height, QImage::Format_RGB32);
    whole.fill(Qt::white);
    paint(whole, Rectangle(0, 0, width - 1, height - 1));
    QImage tiled(width, height, QImage::Format_RGB32);
    tiled.fill(Qt::white);
    const int tile = 97;  // not a multiple of the cell size
    skipped = 0;
    for (int y = 0; y < height; y += tile) {
      for (int x = 0; x < width; x += tile) {
        const Rectangle area(x, y, std::min(x + tile, width) - 1, std::min(y + tile, height) - 1);
        paint(tiled, area);
        RecordingOutputDevice recording;
        diagram.Paint(window, recording, area);
        size_t lines = 0;
        for (const DrawEntry& e : recording.Entries()) lines += e.call == DrawCall::Line;
        if (lines == 0) ++skipped;
      }
    }
    int differ = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (tiled.pixel(x, y) != whole.pixel(x, y) && differ++ < 5) {
          ADD_FAILURE() << "pixel " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(differ, 0);
  };
  compare();
  EXPECT_GT(skipped, 10u);  // the tiles inside the long lines' spans draw nothing
  // A box moved and a line gone: the next repaint sees them where they are now.
  diagram.FindNodeOfClass(far[1])->MoveRect(2, 3);
  ASSERT_TRUE(diagram.RemoveLinkBetween(diagram.FindNodeOfClass(far[2]),
                                        diagram.FindNodeOfClass(far[3]), between));
  {
    SCOPED_TRACE("after the changes");
    compare();
  }
}

}  // namespace
}  // namespace zuv::qrv_test
