#pragma once
// The drawing interface the core paints through: windows, printer pages and the
// recording device of the tests implement it. Coordinates are device units, y grows
// downwards, counted from the device's origin.
#include <cstdint>
#include <string>
#include <vector>

namespace zuv {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle given by its inclusive corners, as the class library keeps it.
struct Rectangle {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = -1;
  int32_t bottom = -1;

  Rectangle() = default;
  Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
  Rectangle(Point p, Size s)
      : left(p.x), top(p.y), right(p.x + s.width - 1), bottom(p.y + s.height - 1) {}

  int32_t Width() const { return right - left + 1; }
  int32_t Height() const { return bottom - top + 1; }
  Point TopLeft() const { return {left, top}; }
  Size GetSize() const { return {Width(), Height()}; }
  bool IsEmpty() const { return right < left || bottom < top; }
  bool Contains(Point p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  bool Intersects(const Rectangle& o) const {
    return !IsEmpty() && !o.IsEmpty() && left <= o.right && o.left <= right && top <= o.bottom &&
           o.top <= bottom;
  }
  void Move(int32_t dx, int32_t dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

struct Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const Color&, const Color&) = default;

  static constexpr Color Black() { return {0, 0, 0}; }
  static constexpr Color White() { return {255, 255, 255}; }
  static constexpr Color Gray() { return {128, 128, 128}; }
  static constexpr Color LightGray() { return {192, 192, 192}; }
  static constexpr Color Red() { return {255, 0, 0}; }
  static constexpr Color Blue() { return {0, 0, 255}; }
  static constexpr Color Yellow() { return {255, 255, 0}; }
  static constexpr Color Cyan() { return {0, 255, 255}; }
};

enum class PenStyle { Solid, Dash, Dot, DashDot, None };
enum class BrushStyle { Solid, None, Horizontal, Vertical, Cross, DiagonalCross };

struct Pen {
  Color color;
  int32_t width = 0;  // 0: the thinnest line the device draws
  PenStyle style = PenStyle::Solid;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  Color color = Color::White();
  BrushStyle style = BrushStyle::Solid;
  friend bool operator==(const Brush&, const Brush&) = default;
};

enum class FontWeight { Normal, Bold };

struct Font {
  std::string family = "Helvetica";
  int32_t height = 12;  // device units
  FontWeight weight = FontWeight::Normal;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const Font&, const Font&) = default;
};

struct FontMetrics {
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t leading = 0;
  int32_t Height() const { return ascent + descent; }
};

enum class RasterOp { Copy, Invert, Xor };

class OutputDevice {
 public:
  virtual ~OutputDevice() = default;

  virtual void SetPen(const Pen& pen) = 0;
  virtual Pen GetPen() const = 0;
  virtual void SetBrush(const Brush& brush) = 0;
  virtual Brush GetBrush() const = 0;
  virtual void SetFont(const Font& font) = 0;
  virtual Font GetFont() const = 0;
  virtual void SetTextColor(const Color& color) = 0;
  virtual void SetRasterOp(RasterOp op) = 0;

  virtual void DrawLine(Point from, Point to) = 0;
  virtual void DrawRect(const Rectangle& rect) = 0;  // outline with the pen, filled with the brush
  virtual void DrawEllipse(const Rectangle& rect) = 0;
  virtual void DrawPolygon(const std::vector<Point>& points) = 0;
  virtual void DrawPolyLine(const std::vector<Point>& points) = 0;
  // Text whose top-left corner is at the point; the text is a byte string (UTF-8 or Latin-1).
  virtual void DrawText(Point topLeft, const std::string& text) = 0;
  virtual void InvertRect(const Rectangle& rect) = 0;

  virtual Size GetTextSize(const std::string& text) const = 0;
  virtual FontMetrics GetFontMetrics() const = 0;
  // The size of the drawable area (a window's output area or a printer page).
  virtual Size GetOutputSize() const = 0;

  // Where (0, 0) of the coordinates lies, in device units from the top-left of the output
  // area (a page draws its body below the header by moving the origin). Starts at (0, 0).
  virtual void SetOrigin(Point origin) = 0;
  virtual Point GetOrigin() const = 0;

  // A clip rectangle is given in the coordinates of the origin in force when it is set.
  virtual void SetClipRect(const Rectangle& rect) = 0;
  virtual void ClearClip() = 0;
};

}  // namespace zuv
