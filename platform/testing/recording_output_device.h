#pragma once
// An OutputDevice that draws nothing and records every call, with fixed font metrics:
// each byte of a text is CharWidth() units wide, a line LineHeight() units high.
#include <string>
#include <vector>

#include "platform/output_device.h"

namespace zuv {

enum class DrawCall {
  SetPen,
  SetBrush,
  SetFont,
  SetTextColor,
  SetRasterOp,
  Line,
  Rect,
  Ellipse,
  Polygon,
  PolyLine,
  Text,
  InvertRect,
  SetClip,
  ClearClip,
  SetOrigin,
};

// One recorded call. Only the fields of its kind are filled; points hold the two ends of
// a line, the corners of a polygon or the position of a text, in the coordinates of the
// origin in force (SetOrigin records the new origin as its one point).
struct DrawEntry {
  DrawCall call;
  std::vector<Point> points;
  Rectangle rect;
  std::string text;
  Pen pen;
  Brush brush;
  Font font;
  Color color;
  RasterOp rasterOp = RasterOp::Copy;
  // The state in force when a drawing call was made.
  Pen currentPen;
  Brush currentBrush;
  Font currentFont;
  Point origin;
};

class RecordingOutputDevice : public OutputDevice {
 public:
  static constexpr int32_t kCharWidth = 8;
  static constexpr int32_t kAscent = 12;
  static constexpr int32_t kDescent = 4;

  explicit RecordingOutputDevice(Size outputSize = {640, 480}) : outputSize_(outputSize) {}

  const std::vector<DrawEntry>& Entries() const { return entries_; }
  std::vector<DrawEntry> EntriesOf(DrawCall call) const;
  size_t Count(DrawCall call) const;
  // Every text drawn, in order.
  std::vector<std::string> DrawnTexts() const;
  void Clear() { entries_.clear(); }
  void SetOutputSize(Size size) { outputSize_ = size; }
  const Color& GetTextColor() const { return textColor_; }
  RasterOp GetRasterOp() const { return rasterOp_; }
  bool HasClip() const { return hasClip_; }
  // The clip in the coordinates it was given in, and the origin in force then.
  const Rectangle& GetClipRect() const { return clip_; }
  Point GetClipOrigin() const { return clipOrigin_; }
  // A point of an entry moved to device units (from the top-left of the output area).
  static Point ToDevice(const DrawEntry& entry, Point p) {
    return {p.x + entry.origin.x, p.y + entry.origin.y};
  }

  int32_t CharWidth() const { return kCharWidth; }
  int32_t LineHeight() const { return kAscent + kDescent; }

  // OutputDevice
  void SetPen(const Pen& pen) override;
  Pen GetPen() const override { return pen_; }
  void SetBrush(const Brush& brush) override;
  Brush GetBrush() const override { return brush_; }
  void SetFont(const Font& font) override;
  Font GetFont() const override { return font_; }
  void SetTextColor(const Color& color) override;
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
  DrawEntry& Add(DrawCall call);

  std::vector<DrawEntry> entries_;
  Pen pen_;
  Brush brush_;
  Font font_;
  Color textColor_ = Color::Black();
  RasterOp rasterOp_ = RasterOp::Copy;
  Point origin_;
  Rectangle clip_;
  Point clipOrigin_;
  bool hasClip_ = false;
  Size outputSize_;
};

}  // namespace zuv
