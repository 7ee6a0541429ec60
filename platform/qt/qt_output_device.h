#pragma once
// The OutputDevice on a QPainter: windows and printer pages draw the core's pictures
// through it. Texts are byte strings, shown as UTF-8 when valid and as Latin-1 otherwise.
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QTransform>

#include <string>
#include <string_view>

#include "platform/output_device.h"

namespace zuv {

class QtOutputDevice : public OutputDevice {
 public:
  // The painter must be active and outlive the device; outputSize is the drawable area in
  // the units of the painter's transform at construction (a printer page maps its page
  // units there), which the origin moves.
  QtOutputDevice(QPainter& painter, Size outputSize);
  ~QtOutputDevice() override;

  // A byte string as Qt text: UTF-8 when it is valid UTF-8, else Latin-1.
  static QString ToDisplayString(std::string_view bytes);
  // What a person typed, stored as UTF-8.
  static std::string FromDisplayString(const QString& text);
  static QColor ToQColor(const Color& color);
  static QFont ToQFont(const Font& font);

  QPainter& Painter() { return painter_; }

  void SetPen(const Pen& pen) override;
  Pen GetPen() const override { return pen_; }
  void SetBrush(const Brush& brush) override;
  Brush GetBrush() const override { return brush_; }
  void SetFont(const Font& font) override;
  Font GetFont() const override { return font_; }
  void SetTextColor(const Color& color) override { textColor_ = color; }
  void SetRasterOp(RasterOp op) override;

  void DrawLine(Point from, Point to) override;
  void DrawRect(const Rectangle& rect) override;
  void DrawEllipse(const Rectangle& rect) override;
  void DrawPolygon(const std::vector<Point>& points) override;
  void DrawPolyLine(const std::vector<Point>& points) override;
  void DrawText(Point topLeft, const std::string& text) override;
  void InvertRect(const Rectangle& rect) override;

  Size GetTextSize(const std::string& text) const override;
  FontMetrics GetFontMetrics() const override;
  Size GetOutputSize() const override { return outputSize_; }

  void SetOrigin(Point origin) override;
  Point GetOrigin() const override { return origin_; }
  void SetClipRect(const Rectangle& rect) override;
  void ClearClip() override;

 private:
  void ApplyPen();
  // Whether a thin line across or down paints exactly the pixels of its rectangle here.
  bool LinesArePixelRows() const;

  QPainter& painter_;
  Size outputSize_;
  Pen pen_;
  Brush brush_;
  Font font_;
  Color textColor_ = Color::Black();
  RasterOp rasterOp_ = RasterOp::Copy;
  QTransform baseTransform_;
  Point origin_;
};

}  // namespace zuv
