/*
 * Draws bevelled boxes, their marks and the tree's connecting lines as single segments in palette
 * pens. Box routines lay down a filled face first and put the bevel over it, swapping light and
 * dark sides when selected. Pens and brushes are looked up through CurrentPalette() at each use,
 * and none of the routines puts back what the device had before. DrawTreeEdge and TreeEdgeExtent
 * work out the same end points and handle separately, so a change to one belongs in the other too.
 */
#include "windows/class_box_drawing.h"

#include <algorithm>
#include <climits>

#include "foundation/drawing_palette.h"
#include "foundation/graph.h"

namespace zuv {

namespace {

// Accessor numbers of the palette tools used here.
constexpr int32_t kEdgePen = 1;
constexpr int32_t kInstanceEdgePen = 2;
constexpr int32_t kLightPen = 3;
constexpr int32_t kSelectedFramePen = 4;
constexpr int32_t kFramePen = 5;
constexpr int32_t kShadowPen = 6;
constexpr int32_t kDarkPen = 7;
// Brushes are numbered apart from pens: 2 and 3 here go to GetBrush, while the same numbers above
// go to GetPen.
constexpr int32_t kSelectedFaceBrush = 2;
constexpr int32_t kFaceBrush = 3;

void Use(OutputDevice& device, int32_t pen) {
  device.SetPen(CurrentPalette().GetPen(pen));
}

void Line(OutputDevice& device, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  device.DrawLine({x0, y0}, {x1, y1});
}

// The face: fill and frame, then the rectangle.
void Face(OutputDevice& device, const Rectangle& r, bool selected) {
  const DrawingPalette& palette = CurrentPalette();
  device.SetBrush(palette.GetBrush(selected ? kSelectedFaceBrush : kFaceBrush));
  device.SetPen(palette.GetPen(selected ? kSelectedFramePen : kFramePen));
  device.DrawRect(r);
}

}  // namespace

void SetBoxFaceBrush(OutputDevice& device) {
  device.SetBrush(CurrentPalette().GetBrush(kFaceBrush));
}

namespace {

void SetEdgePen(const GraphEdge& edge, OutputDevice& device) {
  const GraphNode* child = edge.To();
  // A child of kind 0 gets kEdgePen, another kind kInstanceEdgePen. Both callers have already
  // returned if an end is missing.
  Use(device, child && child->Kind() != 0 ? kInstanceEdgePen : kEdgePen);
}

}  // namespace

// Here r and b lie one past the outline: (0, 0, 10, 10) runs along column 9 and row 9. A caller
// with an inclusive rectangle must add 1 to reach its last row and column.
void DrawRectOutline(OutputDevice& device, int32_t l, int32_t t, int32_t r, int32_t b) {
  Line(device, l, t, l, b - 1);
  Line(device, l, b - 1, r - 1, b - 1);
  Line(device, r - 1, b - 1, r - 1, t);
  Line(device, r - 1, t, l, t);
}

void DrawClassBoxAlt(OutputDevice& device, const Rectangle& rect, bool selected) {
  const int32_t L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  // The face has to come first, as its fill would cover bevel lines drawn earlier.
  Face(device, rect, selected);
  if (!selected) {  // raised: light top-left, dark bottom-right
    Use(device, kLightPen);
    Line(device, L, T, L, B - 1);
    Line(device, L, T, R, T);
    Use(device, kDarkPen);
    Line(device, L, B, R, B);
    Line(device, R, B, R, T);
    Use(device, kShadowPen);
    Line(device, L + 1, B - 1, R - 1, B - 1);
    Line(device, R - 1, B - 1, R - 1, T + 1);
    return;
  }
  // sunken
  Use(device, kLightPen);
  // Light and dark change sides against the raised form, and the inner shadow moves to the top and
  // left.
  Line(device, R, T + 1, R, B);
  Line(device, R, B, L, B);
  Use(device, kDarkPen);
  Line(device, R, T, L, T);
  Line(device, L, T, L, B - 1);
  Use(device, kShadowPen);
  Line(device, R - 1, T + 1, L + 1, T + 1);
  Line(device, L + 1, T + 1, L + 1, B - 1);
}

void DrawClassBox(OutputDevice& device, const Rectangle& rect, bool selected) {
  const int32_t L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  Face(device, rect, selected);
  if (!selected) {  // engraved double frame
    Use(device, kShadowPen);
    // For an inclusive rect (0, 0, 20, 10) this frame spans 0..19 by 0..9 and the light one 1..20
    // by 1..10, so the pair together fills the rectangle exactly.
    DrawRectOutline(device, L, T, R, B);
    Use(device, kLightPen);
    DrawRectOutline(device, L + 1, T + 1, R + 1, B + 1);
    Use(device, kShadowPen);
    // Neither frame touches the corners (L, B) and (R, T); these one-point lines address them.
    Line(device, L, B, L, B);
    Line(device, R, T, R, T);
    return;
  }
  // deep sunken frame
  Use(device, kLightPen);
  Line(device, R, T + 1, R, B);
  Line(device, R, B, L, B);
  Use(device, kDarkPen);
  Line(device, R, T, L, T);
  Line(device, L, T, L, B);
  Use(device, kShadowPen);
  Line(device, R - 1, T + 1, L + 1, T + 1);
  Line(device, L + 1, T + 1, L + 1, B);
  // A second shadow line makes this frame one unit deeper at the top and left than the sunken form
  // of DrawClassBoxAlt.
  Line(device, R - 1, T + 2, L + 2, T + 2);
  Line(device, L + 2, T + 2, L + 2, B - 1);
}

void DrawClassBoxMarkA(OutputDevice& device, const Rectangle& rect, bool selected) {
  const int32_t x0 = selected ? rect.right - 3 : rect.right - 4;
  const int32_t y0 = selected ? rect.top + 4 : rect.top + 3;
  // The groove keeps its length of height difference minus 5 and moves as a whole. With right 40,
  // top 0 and bottom 20 it runs at x 36 from 3 to 18, or selected at x 37 from 4 to 19.
  const int32_t y1 = y0 + rect.bottom - rect.top - 5;
  Use(device, kLightPen);
  Line(device, x0 + 1, y0, x0 + 1, y1);
  Use(device, kShadowPen);
  Line(device, x0, y0, x0, y1);
}

void DrawClassBoxMarkB(OutputDevice& device, const Rectangle& rect, bool selected) {
  const int32_t c = selected ? rect.left + 3 : rect.left + 2;
  // Measured from the bottom edge, so the mark stays in its corner at any box height. With bottom
  // 20, d is 12 and the lowest point d + 6 is 18; selected, they are 13 and 19.
  const int32_t d = selected ? rect.bottom - 7 : rect.bottom - 8;
  Use(device, kLightPen);
  Line(device, c + 1, d + 1, c + 1, d + 5);
  Line(device, c + 1, d + 5, c + 5, d + 5);
  Use(device, kShadowPen);
  Line(device, c + 1, d, c, d);
  Line(device, c, d, c, d + 6);
  Line(device, c, d + 6, c + 2, d + 4);
  Line(device, c + 2, d + 4, c + 5, d + 4);
}

void DrawClassBoxMarkC(OutputDevice& device, const Rectangle& rect) {
  const int32_t R = rect.right;
  // The lines start on the right edge and leave the box, reaching 10 units to its right and 10
  // above and below m. An area to repaint must allow for that, since rect does not contain them.
  const int32_t m = (rect.top + rect.bottom) / 2;
  Use(device, kDarkPen);
  Line(device, R, m, R + 10, m - 10);
  Line(device, R, m, R + 10, m);
  Line(device, R, m, R + 10, m + 10);
}

void DrawClassBoxMarkD(OutputDevice& device, const Rectangle& rect, bool selected) {
  const int32_t c = selected ? rect.left + 3 : rect.left + 2;
  // Selection moves this mark sideways only; d is the same in both states.
  const int32_t d = rect.top + 3;
  Use(device, kLightPen);
  Line(device, c, d + 1, c + 5, d + 1);
  Line(device, c + 2, d + 2, c + 2, d + 6);
  Use(device, kShadowPen);
  Line(device, c, d, c + 5, d);
  Line(device, c + 3, d + 2, c + 3, d + 6);
}

void DrawTreeEdge(const GraphEdge& edge, OutputDevice& device, bool drawHandles, bool setPen) {
  const GraphNode* from = edge.From();
  const GraphNode* to = edge.To();
  if (!from || !to) return;
  const Rectangle& p = from->Rect();
  const Rectangle& c = to->Rect();
  // Without setPen the line takes whatever pen the device holds, so the caller must have chosen
  // one.
  if (setPen) SetEdgePen(edge, device);
  device.DrawLine({p.right, p.top + (p.bottom - p.top) / 2},
                  {c.left, c.top + (c.bottom - c.top) / 2});
  // Drawing the handle leaves the shadow pen and the face brush on the device. A caller that
  // passes setPen false must select its pen again before the next edge.
  if (drawHandles && to->Kind() == 0 && !edge.Rect().IsEmpty()) {
    DrawClassBoxAlt(device, edge.Rect(), false);
  }
}

Rectangle TreeEdgeExtent(const GraphEdge& edge, bool drawHandles) {
  const GraphNode* from = edge.From();
  const GraphNode* to = edge.To();
  // Right and bottom below left and top make an inclusive rectangle empty; {0, 0, 0, 0} would
  // still cover one point.
  if (!from || !to) return {0, 0, -1, -1};
  const Rectangle& p = from->Rect();
  const Rectangle& c = to->Rect();
  const Point a{p.right, p.top + (p.bottom - p.top) / 2};
  const Point b{c.left, c.top + (c.bottom - c.top) / 2};
  // The child may lie above or to the left of its parent, so the corners are sorted to keep the
  // rectangle from coming out reversed.
  Rectangle extent{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  // Must remain the same test as in DrawTreeEdge, or a handle could be drawn outside the extent
  // and be missed when painting.
  if (drawHandles && to->Kind() == 0 && !edge.Rect().IsEmpty()) {
    const Rectangle& h = edge.Rect();
    extent = {std::min(extent.left, h.left), std::min(extent.top, h.top),
              std::max(extent.right, h.right), std::max(extent.bottom, h.bottom)};
  }
  // Room for pen width and the handle's frame.
  constexpr int32_t kPad = 4;
  // Adds in 64 bits and clamps, so an extent near the limits cannot wrap round: INT32_MAX - 2
  // padded by 4 gives INT32_MAX.
  const auto pad = [](int32_t v, int32_t d) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + d, INT32_MIN, INT32_MAX));
  };
  return {pad(extent.left, -kPad), pad(extent.top, -kPad), pad(extent.right, kPad),
          pad(extent.bottom, kPad)};
}

void DrawTreeEdgeHorizontal(const GraphEdge& edge, OutputDevice& device) {
  DrawTreeEdge(edge, device, false, true);
}

void DrawTreeEdgeVertical(const GraphEdge& edge, OutputDevice& device) {
  const GraphNode* from = edge.From();
  const GraphNode* to = edge.To();
  if (!from || !to) return;
  const Rectangle& p = from->Rect();
  const Rectangle& c = to->Rect();
  SetEdgePen(edge, device);
  device.DrawLine({p.left + (p.right - p.left) / 2, p.bottom},
                  {c.left + (c.right - c.left) / 2, c.top});
}

void DrawPlainNodeBox(const GraphNode& node, OutputDevice& device) {
  device.DrawRect(node.Rect());
}

}  // namespace zuv
