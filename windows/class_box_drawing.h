#pragma once
// The small routines that give class boxes their look, shared by the class tree, the
// relationship diagram and the printouts: two bevelled box styles, four marks, an
// outline, and the lines of the class tree. They draw with the palette's pens and
// brushes and leave the last of them set on the device. Rectangles are inclusive.
#include <cstdint>

#include "platform/output_device.h"

namespace zuv {

class GraphEdge;
class GraphNode;

// Engraved style: a double frame, or sunken deep when selected.
void DrawClassBox(OutputDevice& device, const Rectangle& rect, bool selected);
// The fill of an unselected box face, which the relation markers drawn after the boxes take.
void SetBoxFaceBrush(OutputDevice& device);
// Raised style, sunken when selected (relationship diagram boxes, end squares, handles).
void DrawClassBoxAlt(OutputDevice& device, const Rectangle& rect, bool selected);

// Marks of a box; a selected box shifts A, B and D with its sunken face.
// A: a groove near the right edge.
void DrawClassBoxMarkA(OutputDevice& device, const Rectangle& rect, bool selected);
// B: lower-left corner.
void DrawClassBoxMarkB(OutputDevice& device, const Rectangle& rect, bool selected);
// C: three lines out of the middle of the right edge (a collapsed subtree).
void DrawClassBoxMarkC(OutputDevice& device, const Rectangle& rect);
// D: a small engraved "T" in the upper-left corner.
void DrawClassBoxMarkD(OutputDevice& device, const Rectangle& rect, bool selected);

// Four lines along the inside of (l, t, r, b) with the device's pen.
void DrawRectOutline(OutputDevice& device, int32_t left, int32_t top, int32_t right,
                     int32_t bottom);

// An inheritance line from the right middle of the parent's box to the left middle of the
// child's. With setPen, the dotted edge pen for an edge to an instance, else the solid
// one; with drawHandles, an edge between classes shows its handle as a raised square.
void DrawTreeEdge(const GraphEdge& edge, OutputDevice& device, bool drawHandles, bool setPen);
// A rectangle holding everything DrawTreeEdge draws for the edge (empty for an edge
// without both ends), so that painting can pass over edges outside the area it paints.
Rectangle TreeEdgeExtent(const GraphEdge& edge, bool drawHandles);
// The same line, the pen always set, no handle.
void DrawTreeEdgeHorizontal(const GraphEdge& edge, OutputDevice& device);
// A top-down tree: from the bottom middle of the parent to the top middle of the child.
void DrawTreeEdgeVertical(const GraphEdge& edge, OutputDevice& device);
// The node's rectangle with the device's current pen and brush.
void DrawPlainNodeBox(const GraphNode& node, OutputDevice& device);

}  // namespace zuv
