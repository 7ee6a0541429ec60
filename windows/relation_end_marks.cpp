/*
 * Draws the decorations of a relation line from a given point and the diagram's cell width: filled
 * triangles, end squares, cardinality symbols and labels. Two size functions set the scale, and
 * the four directional variants of a shape differ in the signs of their offsets. The symbol and
 * label entry points are thin wrappers that pass a direction to one shared routine, so a change to
 * a symbol or to label placement is made once. Nothing is kept here between calls; the results are
 * the device output, the rectangle an arrow returns and the marker rectangle stored in the link.
 */
#include "windows/relation_end_marks.h"

#include <algorithm>
#include <string>

#include "foundation/drawing_palette.h"
#include "model/relation.h"
#include "model/slot.h"
#include "windows/class_box_drawing.h"
#include "windows/qrv_diagram.h"

namespace zuv {

// Integer division, so a width of 200 gives 10 and 179 gives 8. Small, zero and negative widths
// end at 8 as well, which keeps the marker visible and its half size above zero.
int32_t MarkerSize(int32_t cellWidth) {
  const int32_t s = cellWidth / 20;
  return s <= 8 ? 8 : s;
}

// One and a half times the marker's scale, cut toward zero before the minimum applies: a width of
// 200 gives 15, while 100 gives 7.5, then 7, then 8.
int32_t EndMarkSize(int32_t cellWidth) {
  const auto b = static_cast<int32_t>(static_cast<double>(cellWidth) * 1.5 / 20);
  return b <= 8 ? 8 : b;
}

namespace {

void DrawTriangle(OutputDevice& device, Point tip, Point b, Point c) {
  device.DrawPolygon({tip, b, c});
}

}  // namespace

// The tip lies on the given point and the base one size behind it. With an odd size the half is
// cut: 9 gives h = 4, so the base is 8 high while the arrow stays 9 long. The rectangle uses the
// same offsets as the triangle and has to change with them, as it is what the label functions
// later store in the link.
void DrawArrowRight(const QrvDiagram& diagram, Rectangle& out, OutputDevice& device, Point tip) {
  const int32_t s = MarkerSize(diagram.GetCellWidth());
  const int32_t h = s / 2;
  DrawTriangle(device, tip, {tip.x - s, tip.y - h}, {tip.x - s, tip.y + h});
  out = Rectangle(tip.x - s, tip.y - h, tip.x, tip.y + h);
}

void DrawArrowLeft(const QrvDiagram& diagram, Rectangle& out, OutputDevice& device, Point tip) {
  const int32_t s = MarkerSize(diagram.GetCellWidth());
  const int32_t h = s / 2;
  DrawTriangle(device, tip, {tip.x + s, tip.y - h}, {tip.x + s, tip.y + h});
  out = Rectangle(tip.x, tip.y - h, tip.x + s, tip.y + h);
}

// Y grows downward, so the base of an upward arrow lies at the larger y.
void DrawArrowUp(const QrvDiagram& diagram, Rectangle& out, OutputDevice& device, Point tip) {
  const int32_t s = MarkerSize(diagram.GetCellWidth());
  const int32_t h = s / 2;
  DrawTriangle(device, tip, {tip.x - h, tip.y + s}, {tip.x + h, tip.y + s});
  out = Rectangle(tip.x - h, tip.y, tip.x + h, tip.y + s);
}

void DrawArrowDown(const QrvDiagram& diagram, Rectangle& out, OutputDevice& device, Point tip) {
  const int32_t s = MarkerSize(diagram.GetCellWidth());
  const int32_t h = s / 2;
  DrawTriangle(device, tip, {tip.x - h, tip.y - s}, {tip.x + h, tip.y - s});
  out = Rectangle(tip.x - h, tip.y - s, tip.x + h, tip.y);
}

// The square's inner edge touches the end point and its middle lies on the line. For b = 15 at
// (100, 50), k is 7 and the square spans x 100 to 115 and y 43 to 57.
void DrawEndSquareRight(const QrvDiagram& diagram, OutputDevice& device, int32_t x, int32_t y) {
  const int32_t b = EndMarkSize(diagram.GetCellWidth());
  const int32_t k = b / 2;
  DrawClassBoxAlt(device, Rectangle(x, y - k, x + b, y + k), false);
}

void DrawEndSquareLeft(const QrvDiagram& diagram, OutputDevice& device, int32_t x, int32_t y) {
  const int32_t b = EndMarkSize(diagram.GetCellWidth());
  const int32_t k = b / 2;
  DrawClassBoxAlt(device, Rectangle(x - b, y - k, x, y + k), false);
}

void DrawEndSquareAbove(const QrvDiagram& diagram, OutputDevice& device, int32_t x, int32_t y) {
  const int32_t b = EndMarkSize(diagram.GetCellWidth());
  const int32_t k = b / 2;
  DrawClassBoxAlt(device, Rectangle(x - k, y - b, x + k, y), false);
}

void DrawEndSquareBelow(const QrvDiagram& diagram, OutputDevice& device, int32_t x, int32_t y) {
  const int32_t b = EndMarkSize(diagram.GetCellWidth());
  const int32_t k = b / 2;
  DrawClassBoxAlt(device, Rectangle(x - k, y, x + k, y + b), false);
}

namespace {

// One symbol, drawn along a direction (dx, dy) with (ax, ay) across it.
struct SymbolParts {
  bool fork = false;
  bool bar = false;
  bool zero = false;
};

// Turns an end code into the strokes to draw. The bar is part of every code that has a symbol, so
// an unset bar also means that there is nothing to draw; DrawSymbol relies on this.
SymbolParts PartsOf(int32_t endCode) {
  switch (static_cast<EndMultiplicity>(endCode)) {
    case EndMultiplicity::kExactlyOne:
      return {false, true, false};
    case EndMultiplicity::kOneOrMore:
      return {true, true, false};
    case EndMultiplicity::kZeroOrOne:
      return {false, true, true};
    case EndMultiplicity::kZeroOrMore:
      return {true, true, true};
    case EndMultiplicity::kNone:
      break;
  }
  // Reached by kNone and by a value that matches none of the cases: no strokes, hence no symbol.
  return {};
}

enum class Way { Right, Left, Up, Down };

// Shared by the four directions. The strokes use a signed length along the line and k across it,
// so one branch per axis is enough; the "0" needs its own place for each direction, because text
// is positioned by its top left corner.
void DrawSymbol(OutputDevice& device, int32_t endCode, int32_t x, int32_t y,
                const QrvDiagram& diagram, Way way) {
  const SymbolParts parts = PartsOf(endCode);
  if (!parts.bar) return;
  const int32_t b = EndMarkSize(diagram.GetCellWidth());
  const int32_t k = b / 2;
  const bool horizontal = way == Way::Right || way == Way::Left;
  // Signed reach from the end point: positive to the right and down, negative to the left and up.
  // For b = 15 at x = 100, Left puts the bar at x = 85.
  const int32_t out = (way == Way::Right || way == Way::Down) ? b : -b;
  // The fork is open at the end point and its two lines meet at the middle of the bar.
  if (parts.fork) {
    if (horizontal) {
      device.DrawLine({x, y - k}, {x + out, y});
      device.DrawLine({x, y + k}, {x + out, y});
    } else {
      device.DrawLine({x - k, y}, {x, y + out});
      device.DrawLine({x + k, y}, {x, y + out});
    }
  }
  if (horizontal) {
    device.DrawLine({x + out, y - k}, {x + out, y + k});
  } else {
    device.DrawLine({x - k, y + out}, {x + k, y + out});
  }
  if (!parts.zero) return;
  // Measured only for the zero it writes: a device lays the text out to measure it.
  const Size zero = device.GetTextSize("0");
  const int32_t tw = zero.width;
  const int32_t th = zero.height;
  Point at;
  switch (way) {
    case Way::Right:
      // The "0" stands beyond the bar. To the right and below a gap of 2 is added; to the left and
      // above the text's own width or height is subtracted instead, so that it ends at the bar.
      at = {x + b + 2, y - th / 2};
      break;
    case Way::Left:
      at = {x - b - tw, y - th / 2};
      break;
    case Way::Up:
      at = {x - tw / 2, y - b - th};
      break;
    case Way::Down:
      at = {x - tw / 2, y + b + 2};
      break;
  }
  device.DrawText(at, "0");
}

}  // namespace

void DrawEndSymbolRight(OutputDevice& device, int32_t endCode, int32_t x, int32_t y,
                        const QrvDiagram& diagram) {
  DrawSymbol(device, endCode, x, y, diagram, Way::Right);
}

void DrawEndSymbolLeft(OutputDevice& device, int32_t endCode, int32_t x, int32_t y,
                       const QrvDiagram& diagram) {
  DrawSymbol(device, endCode, x, y, diagram, Way::Left);
}

void DrawEndSymbolUp(OutputDevice& device, int32_t endCode, int32_t x, int32_t y,
                     const QrvDiagram& diagram) {
  DrawSymbol(device, endCode, x, y, diagram, Way::Up);
}

void DrawEndSymbolDown(OutputDevice& device, int32_t endCode, int32_t x, int32_t y,
                       const QrvDiagram& diagram) {
  DrawSymbol(device, endCode, x, y, diagram, Way::Down);
}

namespace {

struct LabelTexts {
  std::string first;
  std::string second;
  bool hasSecond = false;  // not an inheritance: the second text is written, even empty
  bool measureSecond = false;
};

// Picks the label texts. A name left empty falls back to the name of the implementing slot, if
// there is one. A relation without a partner keeps an empty second text that is not measured.
LabelTexts TextsOf(Relation& relation) {
  LabelTexts texts;
  texts.first = relation.GetDisplayName().Str();
  if (texts.first.empty() && relation.GetImplementingSlot()) {
    texts.first = relation.GetImplementingSlot()->GetName().Str();
  }
  if (relation.GetKind() != RelationKind::kInheritance) {
    texts.hasSecond = true;
    if (Relation* partner = relation.GetPartner()) {
      texts.measureSecond = true;
      texts.second = relation.GetPartnerDisplayName().Str();
      if (texts.second.empty() && partner->GetImplementingSlot()) {
        texts.second = partner->GetImplementingSlot()->GetName().Str();
      }
    }
  }
  return texts;
}

// A selected line's label stands on a background of its own; the device writes text
// without one, so it is a filled rectangle under the text. The fill brush is put back:
// the marker drawn after the labels fills with it.
void WriteLabel(OutputDevice& device, Point at, const std::string& text, bool selected) {
  if (selected && !text.empty()) {
    const Size size = device.GetTextSize(text);
    const Pen pen = device.GetPen();
    const Brush brush = device.GetBrush();
    // Without a pen the rectangle gets no outline, just the fill.
    device.SetPen(Pen{Color(), 0, PenStyle::None});
    device.SetBrush(Brush{CurrentPalette().GetColor(10), BrushStyle::Solid});
    device.DrawRect(Rectangle(at, size));
    device.SetPen(pen);
    device.SetBrush(brush);
  }
  device.DrawText(at, text);
}

void DrawLabels(const QrvDiagram& diagram, OutputDevice& device, Point m, QrvLink& link,
                const Rectangle& markerRect, bool horizontal) {
  // Stored before the returns below, so the link's rectangle is up to date even with labels off or
  // out of the painted area.
  link.SetMarkerRect(markerRect);
  Relation* relation = link.GetRelation();
  if (!diagram.GetShowLabels() || !relation) return;
  // The palette's label colours are the canvas grey; the line's own colour shows. The
  // end marks write in it too.
  device.SetTextColor(device.GetPen().color);
  // The labels stand a line above and below the marker, or beside it to the right: far
  // from the area painted they are neither measured nor written, as a device lays a text
  // out to measure it.
  if (const Rectangle* area = diagram.GetLinesArea()) {
    // Worked in 64 bits so that large coordinates cannot overflow. With a font height of 16 the
    // reach is 40: a marker at y = 100 is skipped when the area ends above 60 or starts below 140.
    // Sideways just one case can be ruled out before measuring, a vertical line's marker well to
    // the right of the area, since its labels run rightward for an unknown width.
    const int64_t reach = 2 * int64_t{device.GetFontMetrics().Height()} + 8;
    if (int64_t{m.y} + reach < area->top || int64_t{m.y} - reach > area->bottom) return;
    if (!horizontal && int64_t{m.x} - reach > area->right) return;
  }
  const LabelTexts texts = TextsOf(*relation);
  const Size first = device.GetTextSize(texts.first);
  const int32_t w2 = texts.measureSecond ? device.GetTextSize(texts.second).width : 0;
  const bool selected = relation->IsSelected();
  Point firstAt;
  Point secondAt;
  if (horizontal) {
    // Both texts share one left edge, taken from the wider of them: widths of 60 and 40 start 30
    // left of the marker.
    const int32_t x = m.x - std::max(first.width, w2) / 2;
    firstAt = {x, m.y - first.height - 4};
    secondAt = {x, m.y + 4};
  } else {
    const int32_t x = m.x + 4;
    // The first text is centred on the marker's height and the second starts about where it ends:
    // a height of 16 covers y - 8 to y + 8, and the second begins at y + 8.
    firstAt = {x, m.y - first.height / 2};
    secondAt = {x, m.y + first.height / 2};
  }
  WriteLabel(device, firstAt, texts.first, selected);
  if (texts.hasSecond) WriteLabel(device, secondAt, texts.second, selected);
}

}  // namespace

void DrawLabelsHorizontal(const QrvDiagram& diagram, OutputDevice& device, Point marker,
                          QrvLink& link, const Rectangle& markerRect) {
  DrawLabels(diagram, device, marker, link, markerRect, true);
}

void DrawLabelsVertical(const QrvDiagram& diagram, OutputDevice& device, Point marker,
                        QrvLink& link, const Rectangle& markerRect) {
  DrawLabels(diagram, device, marker, link, markerRect, false);
}

}  // namespace zuv
