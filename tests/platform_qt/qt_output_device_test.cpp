#include "platform/qt/qt_output_device.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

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

}  // namespace
}  // namespace zuv
