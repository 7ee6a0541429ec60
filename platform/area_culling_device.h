#pragma once
// An output device that passes everything to another but the drawing that lies wholly
// outside an area: a window repaints one area of a large picture, and a device still
// lays out and clips every text and shape it is given, however far away. Long straight
// lines are cut to the area, and what earlier lines painted of a line is not stroked
// again; the pixels in the area stay the same. The state (pens, brushes, fonts, colours)
// always goes through, so what follows draws as before. The area is in the coordinates
// the drawing is given in; once the origin moves, nothing is left out any more.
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
    if (!(pen == pen_)) drawnLines_.clear();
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
    drawnLines_.clear();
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
    drawnLines_.clear();
    target_.SetOrigin(origin);
  }
  Point GetOrigin() const override { return target_.GetOrigin(); }
  void SetClipRect(const Rectangle& rect) override {
    drawnLines_.clear();
    target_.SetClipRect(rect);
  }
  void ClearClip() override {
    drawnLines_.clear();
    target_.ClearClip();
  }

  // Drawing calls left out so far.
  int LeftOut() const { return leftOut_; }

 private:
  // Whether a shape within these bounds, drawn with the current pen, may reach the area.
  bool Reaches(int64_t left, int64_t top, int64_t right, int64_t bottom);
  // Shortens a line, its ends in order, by what the lines drawn already cover of it;
  // false when they cover all of it.
  bool TrimByDrawnLines(Point& from, Point& to) const;
  bool IsThin() const { return pen_.style == PenStyle::Solid && pen_.width <= 1; }
  // How far beyond its bounds a shape drawn with the current pen may paint.
  int64_t PenSlack() const;

  OutputDevice& target_;
  Rectangle area_;
  Pen pen_;
  int32_t fontHeight_;
  RasterOp rasterOp_ = RasterOp::Copy;
  // The lines drawn with the current pen while nothing else was drawn (a thin one across
  // or down from its smaller end): lines that run together from far away overlap once cut
  // to the area, and the pixels one of them painted need no second stroke.
  std::vector<std::pair<Point, Point>> drawnLines_;
  bool culling_ = true;
  int leftOut_ = 0;
};

}  // namespace zuv
