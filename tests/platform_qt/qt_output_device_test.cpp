#include "platform/qt/qt_output_device.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <functional>

namespace zuv {
namespace {

bool IsBlack(const QImage& image, int x, int y) {
  return image.pixelColor(x, y) == QColor(Qt::black);
}

QImage WhiteImage() {
  QImage image(60, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

TEST(QtOutputDevice, OriginMovesDrawingAndClipOnTopOfThePaintersTransform) {
  QImage image = WhiteImage();
  {
    QPainter painter(&image);
    painter.scale(2, 2);  // as a printer maps page units to its resolution
    QtOutputDevice device(painter, {30, 30});
    device.SetPen(Pen{Color::Black(), 0, PenStyle::None});
    device.SetBrush(Brush{Color::Black(), BrushStyle::Solid});
    device.SetOrigin({10, 5});
    EXPECT_EQ(device.GetOrigin(), (Point{10, 5}));
    // The clip is in the coordinates of the origin: (0..4, 0..4) is device (10..14, 5..9).
    device.SetClipRect({0, 0, 4, 4});
    device.DrawRect({0, 0, 9, 9});
    device.ClearClip();
    device.SetOrigin({0, 0});
    device.DrawRect({0, 20, 1, 21});
  }
  // Page unit (10, 5) is pixel (20, 10); the clip ends at unit 14, pixel 29.
  EXPECT_TRUE(IsBlack(image, 20, 10));
  EXPECT_TRUE(IsBlack(image, 29, 19));
  EXPECT_FALSE(IsBlack(image, 30, 19));
  EXPECT_FALSE(IsBlack(image, 19, 10));
  EXPECT_FALSE(IsBlack(image, 20, 9));
  // Back at (0, 0) the painter's own transform holds again.
  EXPECT_TRUE(IsBlack(image, 0, 40));
  EXPECT_TRUE(IsBlack(image, 3, 43));
  EXPECT_FALSE(IsBlack(image, 4, 40));
}

TEST(QtOutputDevice, AClipSetBeforeTheOriginMovesStaysOnTheDevice) {
  QImage image = WhiteImage();
  {
    QPainter painter(&image);
    QtOutputDevice device(painter, {60, 60});
    device.SetPen(Pen{Color::Black(), 0, PenStyle::None});
    device.SetBrush(Brush{Color::Black(), BrushStyle::Solid});
    device.SetClipRect({0, 0, 19, 19});
    device.SetOrigin({10, 10});
    device.DrawRect({0, 0, 29, 29});
  }
  EXPECT_TRUE(IsBlack(image, 10, 10));
  EXPECT_TRUE(IsBlack(image, 19, 19));
  EXPECT_FALSE(IsBlack(image, 20, 20));
}

// Lines across and down are filled as rectangles on an image: the pixels must be the ones
// the painter's own line gives, whichever way the line runs, under a translation, a scale
// and a clip, for the thinnest pen and for a pen one unit wide.
TEST(QtOutputDevice, LinesAcrossAndDownPaintThePaintersPixels) {
  struct Case {
    Point from;
    Point to;
    int32_t width;
  } cases[] = {{{2, 5}, {50, 5}, 1},       {{50, 7}, {2, 7}, 1},       {{5, 2}, {5, 50}, 0},
               {{7, 50}, {7, 2}, 1},       {{9, 9}, {9, 9}, 1},        {{9, 11}, {9, 11}, 0},
               {{-900, 12}, {900, 12}, 1}, {{30, -500}, {30, 500}, 0}, {{3, 3}, {40, 44}, 1}};
  const std::function<void(QPainter&)> setups[] = {
      [](QPainter&) {},
      [](QPainter& p) { p.translate(4, -3); },
      [](QPainter& p) { p.scale(1.5, 1.5); },
      [](QPainter& p) { p.setClipRect(QRect(6, 6, 20, 30)); },
  };
  for (const Case& c : cases) {
    for (size_t s = 0; s < std::size(setups); ++s) {
      SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " setup " << s);
      QImage mine = WhiteImage();
      QImage theirs = WhiteImage();
      {
        QPainter painter(&mine);
        setups[s](painter);
        QtOutputDevice device(painter, {60, 60});
        device.SetPen(Pen{Color::Blue(), c.width, PenStyle::Solid});
        device.DrawLine(c.from, c.to);
      }
      {
        QPainter painter(&theirs);
        setups[s](painter);
        QPen pen(QColor(0, 0, 255));
        pen.setWidth(c.width);
        pen.setCosmetic(c.width == 0);
        painter.setPen(pen);
        painter.drawLine(QPoint(c.from.x, c.from.y), QPoint(c.to.x, c.to.y));
      }
      EXPECT_EQ(mine, theirs);
    }
  }
}

}  // namespace
}  // namespace zuv
