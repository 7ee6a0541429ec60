/*
 * Turns every drawing or state call into an entry appended to one list, in call order, and paints
 * nothing. Add stamps the entry with the pen, brush, font and origin in force, and the calling
 * method then fills in the fields its kind needs. The state setters change their member before
 * adding, so their own entry already carries the new state. Text is measured by byte count alone,
 * whatever font is set.
 */
#include "platform/testing/recording_output_device.h"

#include <algorithm>

namespace zuv {

// The returned reference points into entries_, so fill it in before the next Add, which may move
// the vector's storage. Raster operation and clip are not stamped: they show only in their own
// entries and the getters.
DrawEntry& RecordingOutputDevice::Add(DrawCall call) {
  DrawEntry& e = entries_.emplace_back();
  e.call = call;
  e.currentPen = pen_;
  e.currentBrush = brush_;
  e.currentFont = font_;
  e.origin = origin_;
  return e;
}

std::vector<DrawEntry> RecordingOutputDevice::EntriesOf(DrawCall call) const {
  std::vector<DrawEntry> result;
  for (const DrawEntry& e : entries_) {
    if (e.call == call) result.push_back(e);
  }
  return result;
}

size_t RecordingOutputDevice::Count(DrawCall call) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [call](const DrawEntry& e) { return e.call == call; }));
}

std::vector<std::string> RecordingOutputDevice::DrawnTexts() const {
  std::vector<std::string> texts;
  for (const DrawEntry& e : entries_) {
    if (e.call == DrawCall::Text) texts.push_back(e.text);
  }
  return texts;
}

void RecordingOutputDevice::SetPen(const Pen& pen) {
  pen_ = pen;
  Add(DrawCall::SetPen).pen = pen;
}

void RecordingOutputDevice::SetBrush(const Brush& brush) {
  brush_ = brush;
  Add(DrawCall::SetBrush).brush = brush;
}

void RecordingOutputDevice::SetFont(const Font& font) {
  font_ = font;
  Add(DrawCall::SetFont).font = font;
}

void RecordingOutputDevice::SetTextColor(const Color& color) {
  textColor_ = color;
  Add(DrawCall::SetTextColor).color = color;
}

void RecordingOutputDevice::SetRasterOp(RasterOp op) {
  rasterOp_ = op;
  Add(DrawCall::SetRasterOp).rasterOp = op;
}

void RecordingOutputDevice::DrawLine(Point from, Point to) {
  Add(DrawCall::Line).points = {from, to};
}

void RecordingOutputDevice::DrawRect(const Rectangle& rect) {
  Add(DrawCall::Rect).rect = rect;
}

void RecordingOutputDevice::DrawEllipse(const Rectangle& rect) {
  Add(DrawCall::Ellipse).rect = rect;
}

void RecordingOutputDevice::DrawPolygon(const std::vector<Point>& points) {
  Add(DrawCall::Polygon).points = points;
}

void RecordingOutputDevice::DrawPolyLine(const std::vector<Point>& points) {
  Add(DrawCall::PolyLine).points = points;
}

void RecordingOutputDevice::DrawText(Point topLeft, const std::string& text) {
  DrawEntry& e = Add(DrawCall::Text);
  e.points = {topLeft};
  e.text = text;
  // Add does not stamp the text colour, so it is copied here to keep later SetTextColor calls from
  // changing what this entry tells.
  e.color = textColor_;
}

void RecordingOutputDevice::InvertRect(const Rectangle& rect) {
  Add(DrawCall::InvertRect).rect = rect;
}

// "abc" gives 3 * 8 = 24 wide and 12 + 4 = 16 high; an empty text is 0 wide but still 16 high.
Size RecordingOutputDevice::GetTextSize(const std::string& text) const {
  return Size{static_cast<int32_t>(text.size()) * kCharWidth, kAscent + kDescent};
}

FontMetrics RecordingOutputDevice::GetFontMetrics() const {
  return FontMetrics{kAscent, kDescent, 0};
}

void RecordingOutputDevice::SetOrigin(Point origin) {
  origin_ = origin;
  Add(DrawCall::SetOrigin).points = {origin};
}

void RecordingOutputDevice::SetClipRect(const Rectangle& rect) {
  clip_ = rect;
  // The rectangle is kept as given, so it can be placed after a later SetOrigin only with the
  // origin saved here.
  clipOrigin_ = origin_;
  hasClip_ = true;
  Add(DrawCall::SetClip).rect = rect;
}

void RecordingOutputDevice::ClearClip() {
  hasClip_ = false;
  Add(DrawCall::ClearClip);
}

}  // namespace zuv
