// The QRV diagram on real pixels: the bevel of a selected and an unselected box, and
// labels that stand out from what lies behind them.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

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

}  // namespace
}  // namespace zuv::qrv_test
