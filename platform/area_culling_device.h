#pragma once
// An output device that passes everything to another but the drawing that lies wholly
// outside an area: a window repaints one area of a large picture, and a device still
// lays out and clips every text and shape it is given, however far away. The state
// (pens, brushes, fonts, colours) always goes through, so what follows draws as before.
// The area is in the coordinates the drawing is given in; once the origin moves, nothing
// is left out any more.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/output_device.h"

namespace zuv {

class AreaCullingDevice final : public OutputDevice {
 public:
  // The target's raster op is taken to be Copy until one is set here.
  AreaCullingDevice(OutputDevice& target, const Rectangle& area)
      : target_(target), area_(area), pen_(target.GetPen()), fontHeight_(target.GetFont().height) {}

  void SetPen(const Pen& pen) override {
    if (!(pen == pen_)) lastLine_.reset();
    pen_ = pen;
    target_.SetPen(pen);
  }
  Pen GetPen() const override { return target_.GetPen(); }
  void SetBrush(const Brush& brush) override { target_.SetBrush(brush); }
  Brush GetBrush() const override { return target_.GetBrush(); }
  void SetFont(const Font& font) override {
    fontHeight_ = font.height;
    target_.SetFont(font);
  }
  Font GetFont() const override { return target_.GetFont(); }
  void SetTextColor(const Color& color) override { target_.SetTextColor(color); }
  void SetRasterOp(RasterOp op) override {
    rasterOp_ = op;
    lastLine_.reset();
    target_.SetRasterOp(op);
  }

  void DrawLine(Point from, Point to) override;
  void DrawRect(const Rectangle& rect) override;
  void DrawEllipse(const Rectangle& rect) override;
  void DrawPolygon(const std::vector<Point>& points) override;
  void DrawPolyLine(const std::vector<Point>& points) override;
  void DrawText(Point topLeft, const std::string& text) override;
  void InvertRect(const Rectangle& rect) override;

  Size GetTextSize(const std::string& text) const override { return target_.GetTextSize(text); }
  FontMetrics GetFontMetrics() const override { return target_.GetFontMetrics(); }
  Size GetOutputSize() const override { return target_.GetOutputSize(); }

  void SetOrigin(Point origin) override {
    culling_ = false;
    lastLine_.reset();
    target_.SetOrigin(origin);
  }
  Point GetOrigin() const override { return target_.GetOrigin(); }
  void SetClipRect(const Rectangle& rect) override {
    lastLine_.reset();
    target_.SetClipRect(rect);
  }
  void ClearClip() override {
    lastLine_.reset();
    target_.ClearClip();
  }

  // Drawing calls left out so far.
  int LeftOut() const { return leftOut_; }

 private:
  // Whether a shape within these bounds, drawn with the current pen, may reach the area.
  bool Reaches(int64_t left, int64_t top, int64_t right, int64_t bottom);

  OutputDevice& target_;
  Rectangle area_;
  Pen pen_;
  int32_t fontHeight_;
  RasterOp rasterOp_ = RasterOp::Copy;
  // The line drawn last, while nothing else was drawn since: lines that run together
  // from far away come out the same once cut to the area, and one copy paints them all.
  std::optional<std::pair<Point, Point>> lastLine_;
  bool culling_ = true;
  int leftOut_ = 0;
};

}  // namespace zuv
