#pragma once
// Where relation lines meet the class boxes of the QRV diagram. A node stands in the
// grid cell given by the top-left of its grid rectangle; its pixel box is column × W,
// row × H, one cell wide and high. Sides are numbered 0 left, 1 top, 2 right,
// 3 bottom; the links of one side divide it evenly, and the points of one box go
// round it in one direction.
#include <cstdint>

#include "foundation/graph.h"
#include "platform/output_device.h"

namespace zuv {

class Relation;

enum RelationSide : int { kSideLeft = 0, kSideTop = 1, kSideRight = 2, kSideBottom = 3 };
inline constexpr int kSideCount = 4;

// The diagram's cell size in pixels.
struct QrvCellSize {
  int32_t width = 0;
  int32_t height = 0;
};

// A grid position times the cell size, in pixels. Held within +-2^30 so that a class
// stored far out still gets a box the devices can draw, and sums near it do not overflow.
inline constexpr int64_t kQrvPixelLimit = int64_t{1} << 30;
int32_t QrvCellPixel(int64_t grid, int64_t cell);

// The side list of a node by side number (0 left, 1 top, 2 right, 3 bottom).
ObjectList& SideList(QrvNode& node, int side);

class QrvNodeGeometry {
 public:
  // The point where the k-th (from 0) of n links of the side meets the box.
  static Point GetSidePoint(const QrvNode& node, QrvCellSize cell, int32_t k, int32_t n, int side);
  // The small square outside the box against a point of a side.
  static Rectangle GetEndSquare(int side, Point point, QrvCellSize cell);
};

// The point of a link on one side of a node: false when the side does not hold it.
bool RelationWalkStepA(QrvNode& node, const GraphEdge* link, int side, QrvCellSize cell,
                       Point& point);
// The same over the sides 0 to 3; the side where the link was found is reported.
bool RelationWalkStepB(QrvNode& node, const GraphEdge* link, QrvCellSize cell, Point& point,
                       int& side);
// Removes the link from the first side list of the node that holds it, then likewise
// on the second node when one is given.
void RemoveFromFourLists(QrvNode& node, const GraphEdge* link, QrvNode* second);

struct EndSquareHit {
  GraphEdge* link = nullptr;  // null: no square was hit
  bool isTargetEnd = false;
  Rectangle square;
};
// The selected link whose end square on this node contains the point.
EndSquareHit RelationWalk(QrvNode& node, QrvCellSize cell, Point mouse);

// Draws the node at its pixel box (framed as GraphElement::Draw does, in the line colour
// when not selected) and puts its grid rectangle back.
void MoveRelationBox(QrvNode& node, QrvCellSize cell, OutputDevice& device, bool selected,
                     const Color& lineColor);
// The link when it draws that relation, else null.
GraphEdge* MatchLinkRelation(GraphEdge* link, const Relation* relation);
// The relation a link draws, or null.
Relation* LinkRelation(const GraphEdge* link);
// An inverted frame without fill; drawing it twice at the same place removes it.
void DrawDragFrame(const Rectangle& frame, OutputDevice& device);

}  // namespace zuv
