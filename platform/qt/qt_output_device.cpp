/*
 * Carries out the core's drawing calls on a QPainter that the caller owns and that must outlive
 * the device. The constructor saves the painter's state and the destructor restores it, so pen,
 * brush, font, clip and transform changes end with the device. The setters keep a copy of the
 * core's values beside the painter's, because the drawing methods choose their path by them.
 * Rectangles go through one of two conversions, depending on whether a pen strokes the edge.
 */
#include "platform/qt/qt_output_device.h"
#include "platform/qt/qt_text.h"

#include <QPaintEngine>
#include <QPolygon>
#include <QStringDecoder>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace zuv {

namespace {

// A fill covers just the QRect's own width and height, so nothing is taken off: left 5 and width
// 10 cover columns 5 to 14.
QRect FillRect(const Rectangle& r) {
  return QRect(r.left, r.top, r.Width(), r.Height());
}

// A stroked QRect covers its size plus the pen, so the outline of inclusive corners
// is drawn one unit smaller.
QRect OutlineRect(const Rectangle& r) {
  return QRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
}

Qt::PenStyle ToQtPenStyle(PenStyle s) {
  switch (s) {
    case PenStyle::Solid:
      return Qt::SolidLine;
    case PenStyle::Dash:
      return Qt::DashLine;
    case PenStyle::Dot:
      return Qt::DotLine;
    case PenStyle::DashDot:
      return Qt::DashDotLine;
    case PenStyle::None:
      return Qt::NoPen;
  }
  return Qt::SolidLine;
}

Qt::BrushStyle ToQtBrushStyle(BrushStyle s) {
  switch (s) {
    case BrushStyle::Solid:
      return Qt::SolidPattern;
    case BrushStyle::None:
      return Qt::NoBrush;
    case BrushStyle::Horizontal:
      return Qt::HorPattern;
    case BrushStyle::Vertical:
      return Qt::VerPattern;
    case BrushStyle::Cross:
      return Qt::CrossPattern;
    case BrushStyle::DiagonalCross:
      return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

QPolygon ToPolygon(const std::vector<Point>& points) {
  QPolygon poly;
  poly.reserve(static_cast<qsizetype>(points.size()));
  for (const Point& p : points) poly << QPoint(p.x, p.y);
  return poly;
}

}  // namespace

QtOutputDevice::QtOutputDevice(QPainter& painter, Size outputSize)
    : painter_(painter), outputSize_(outputSize) {
  painter_.save();
  // Read once as the fixed base for SetOrigin, which puts the core's origin on top of whatever
  // transform the painter came with.
  baseTransform_ = painter_.transform();
  // The painter's font (a widget's own font) stays until the core sets one.
  font_.family = painter_.font().family().toStdString();
  font_.height = QFontMetrics(painter_.font()).height();
  ApplyPen();
  SetBrush(brush_);
}

QtOutputDevice::~QtOutputDevice() {
  painter_.restore();
}

QString QtOutputDevice::ToDisplayString(std::string_view bytes) {
  return ToQString(bytes);
}

std::string QtOutputDevice::FromDisplayString(const QString& text) {
  return FromQString(text);
}

QColor QtOutputDevice::ToQColor(const Color& c) {
  return QColor(c.red, c.green, c.blue);
}

QFont QtOutputDevice::ToQFont(const Font& font) {
  QFont f(QString::fromStdString(font.family));
  // Qt accepts only pixel sizes above zero, so a height of 0 or less becomes 1.
  f.setPixelSize(font.height > 0 ? font.height : 1);
  f.setBold(font.weight == FontWeight::Bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  return f;
}

void QtOutputDevice::ApplyPen() {
  QPen pen(ToQColor(pen_.color));
  pen.setWidth(pen_.width);
  // Width 0 means a line one device pixel wide under any transform; other widths scale with it.
  pen.setCosmetic(pen_.width == 0);
  pen.setStyle(ToQtPenStyle(pen_.style));
  painter_.setPen(pen);
}

void QtOutputDevice::SetPen(const Pen& pen) {
  pen_ = pen;
  ApplyPen();
}

void QtOutputDevice::SetBrush(const Brush& brush) {
  brush_ = brush;
  painter_.setBrush(QBrush(ToQColor(brush.color), ToQtBrushStyle(brush.style)));
}

void QtOutputDevice::SetFont(const Font& font) {
  font_ = font;
  painter_.setFont(ToQFont(font));
}

void QtOutputDevice::SetRasterOp(RasterOp op) {
  rasterOp_ = op;
  switch (op) {
    case RasterOp::Copy:
      painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
      break;
    case RasterOp::Invert:
      painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
      break;
    case RasterOp::Xor:
      painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      break;
  }
}

// Tells whether a thin line can be replaced by a filled rectangle with the same pixels. That needs
// a raster engine, plain copying, a solid pen of width 0 or 1, no antialiasing, and a transform
// that at most shifts by whole pixels: a scale would widen the fill, and a shift of 10.5 would put
// its edges between pixels.
bool QtOutputDevice::LinesArePixelRows() const {
  const QTransform& t = painter_.transform();
  const QPaintEngine* engine = painter_.paintEngine();
  return rasterOp_ == RasterOp::Copy && pen_.style == PenStyle::Solid && pen_.width <= 1 &&
         engine && engine->type() == QPaintEngine::Raster && t.type() <= QTransform::TxTranslate &&
         t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) &&
         !painter_.testRenderHint(QPainter::Antialiasing);
}

void QtOutputDevice::DrawLine(Point from, Point to) {
  // On an image, a thin solid line across or down covers the pixels of the rectangle
  // between its ends, both ends included: filled as one, it costs a span a row instead
  // of a step a pixel, which long lines in a diagram feel.
  if ((from.x == to.x || from.y == to.y) && LinesArePixelRows()) {
    // The corners are sorted because a line drawn right to left or upwards would give an empty
    // QRect. From (6,5) to (2,5) fills columns 2 to 6 of row 5.
    painter_.fillRect(QRect(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                            QPoint(std::max(from.x, to.x), std::max(from.y, to.y))),
                      ToQColor(pen_.color));
    return;
  }
  painter_.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

void QtOutputDevice::DrawRect(const Rectangle& rect) {
  if (rect.IsEmpty()) return;
  // Without a pen nothing is added at the edge, so the full rectangle is filled; OutlineRect would
  // leave the last row and column bare.
  if (pen_.style == PenStyle::None) {
    if (brush_.style != BrushStyle::None) painter_.fillRect(FillRect(rect), painter_.brush());
    return;
  }
  painter_.drawRect(OutlineRect(rect));
}

void QtOutputDevice::DrawEllipse(const Rectangle& rect) {
  if (rect.IsEmpty()) return;
  painter_.drawEllipse(pen_.style == PenStyle::None ? FillRect(rect) : OutlineRect(rect));
}

void QtOutputDevice::DrawPolygon(const std::vector<Point>& points) {
  if (points.empty()) return;
  painter_.drawPolygon(ToPolygon(points));
}

void QtOutputDevice::DrawPolyLine(const std::vector<Point>& points) {
  if (points.empty()) return;
  painter_.drawPolyline(ToPolygon(points));
}

// Qt places text by its baseline, so the ascent is added to the top: top 20 and ascent 12 draw at
// y 32. Text takes its colour from the painter's pen, which is swapped for the call and put back
// so that later lines keep theirs.
void QtOutputDevice::DrawText(Point topLeft, const std::string& text) {
  if (text.empty()) return;
  QFontMetrics fm(painter_.font());
  QPen saved = painter_.pen();
  painter_.setPen(ToQColor(textColor_));
  painter_.drawText(QPoint(topLeft.x, topLeft.y + fm.ascent()), ToDisplayString(text));
  painter_.setPen(saved);
}

// The mode flips what is already there and ignores the source colour, so a second call on the same
// rectangle restores the pixels. Saving and restoring keeps the painter's mode in step with
// rasterOp_.
void QtOutputDevice::InvertRect(const Rectangle& rect) {
  if (rect.IsEmpty()) return;
  painter_.save();
  painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
  painter_.fillRect(FillRect(rect), Qt::black);
  painter_.restore();
}

// The height is the font's and does not depend on the text: an empty string measures 0 wide and
// one line high.
Size QtOutputDevice::GetTextSize(const std::string& text) const {
  QFontMetrics fm(painter_.font());
  return {fm.horizontalAdvance(ToDisplayString(text)), fm.height()};
}

FontMetrics QtOutputDevice::GetFontMetrics() const {
  QFontMetrics fm(painter_.font());
  return {fm.ascent(), fm.descent(), fm.leading()};
}

// Starts from the base transform each time, so origins replace each other and do not add up:
// (10,0) followed by (20,0) ends at 20.
void QtOutputDevice::SetOrigin(Point origin) {
  origin_ = origin;
  // The clip already set stays where it lies on the device; Qt keeps it in device space.
  painter_.setTransform(QTransform::fromTranslate(origin.x, origin.y) * baseTransform_);
}

// The rectangle is read relative to the origin in force now, and it replaces the earlier clip
// instead of narrowing it.
void QtOutputDevice::SetClipRect(const Rectangle& rect) {
  painter_.setClipRect(FillRect(rect));
}

void QtOutputDevice::ClearClip() {
  painter_.setClipping(false);
}

}  // namespace zuv
