/*
 * Turns a link's place in a node's side list into a point on the class box, and that point into
 * the small square the mouse can grab. RelationWalk joins these steps to find the square under the
 * mouse, shifting a target end the way nearly straight lines are drawn. The geometry reads a
 * node's rectangle as grid cells, so MoveRelationBox, which swaps in pixels for drawing, has to
 * put the grid rectangle back.
 */
#include "model/relation_line_ends.h"

#include <algorithm>
#include <cstdlib>

#include "model/relation.h"

namespace zuv {

namespace {

// Side numbers index the node's four lists directly.
QrvNode::Side SideIndex(int side) {
  return static_cast<QrvNode::Side>(side);
}

bool IsSide(int side) {
  return side >= 0 && side < kSideCount;
}

QrvNode* AsQrvNode(GraphNode* node) {
  return dynamic_cast<QrvNode*>(node);
}

}  // namespace

int32_t QrvCellPixel(int64_t grid, int64_t cell) {
  // The product is made in 64 bits and clamped before it is narrowed: column 20,000,000 with cells
  // 100 wide gives 2,000,000,000, held at 1,073,741,824.
  return static_cast<int32_t>(std::clamp(grid * cell, -kQrvPixelLimit, kQrvPixelLimit));
}

ObjectList& SideList(QrvNode& node, int side) {
  return node.SideLinks(SideIndex(side));
}

Point QrvNodeGeometry::GetSidePoint(const QrvNode& node, QrvCellSize cell, int32_t k, int32_t n,
                                    int side) {
  const double w = cell.width;
  const double h = cell.height;
  const double left = QrvCellPixel(node.Rect().left, cell.width);
  const double top = QrvCellPixel(node.Rect().top, cell.height);
  // Dividing by n + 1 keeps the points off the corners. In a cell 60 high, two links on the left
  // side stand 40 and 20 below the top, as that side is counted upwards; on the right side they
  // stand at 20 and 40.
  const double parts = static_cast<double>(n + 1);
  const double k1 = static_cast<double>(k + 1);
  double x = left;
  double y = top;
  switch (side) {
    case kSideLeft:
      y = top + h - k1 * h / parts;
      break;
    case kSideTop:
      x = left + k1 * w / parts;
      break;
    case kSideRight:
      x = left + w;
      y = top + k1 * h / parts;
      break;
    case kSideBottom:
      x = left + w - k1 * w / parts;
      y = top + h;
      break;
    default:
      break;
  }
  return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

Rectangle QrvNodeGeometry::GetEndSquare(int side, Point p, QrvCellSize cell) {
  // At least 8 pixels, however small the cell: a width of 100 gives 7 and is raised to 8, a width
  // of 200 gives 15. The half is rounded down, so the square for 15 is 14 across the side.
  const int32_t b = std::max<int32_t>(8, static_cast<int32_t>(cell.width * 1.5 / 20));
  const int32_t d = b / 2;
  switch (side) {
    case kSideLeft:
      return Rectangle(p.x - b, p.y - d, p.x, p.y + d);
    case kSideTop:
      return Rectangle(p.x - d, p.y - b, p.x + d, p.y);
    case kSideRight:
      return Rectangle(p.x, p.y - d, p.x + b, p.y + d);
    case kSideBottom:
      return Rectangle(p.x - d, p.y, p.x + d, p.y + b);
    default:
      return Rectangle();
  }
}

bool RelationWalkStepA(QrvNode& node, const GraphEdge* link, int side, QrvCellSize cell,
                       Point& point) {
  if (!link || !IsSide(side)) return false;
  const int32_t k = node.SidePosition(SideIndex(side), link);
  if (k < 0) return false;
  point = QrvNodeGeometry::GetSidePoint(node, cell, k, node.SideCount(SideIndex(side)), side);
  return true;
}

bool RelationWalkStepB(QrvNode& node, const GraphEdge* link, QrvCellSize cell, Point& point,
                       int& side) {
  // The lowest side number wins when the link stands on several sides. If no side holds it, point
  // and side keep the caller's values, which RelationWalk relies on.
  for (int s = 0; s < kSideCount; ++s) {
    if (RelationWalkStepA(node, link, s, cell, point)) {
      side = s;
      return true;
    }
  }
  return false;
}

// Takes the link from at most one side per node. A link from a node to itself stands on two sides,
// so the same node is passed as second to remove both.
void RemoveFromFourLists(QrvNode& node, const GraphEdge* link, QrvNode* second) {
  for (int s = 0; s < kSideCount; ++s) {
    if (node.SideCount(SideIndex(s)) && SideList(node, s).Remove(const_cast<GraphEdge*>(link)))
      break;
  }
  if (second) RemoveFromFourLists(*second, link, nullptr);
}

Relation* LinkRelation(const GraphEdge* link) {
  return link ? dynamic_cast<Relation*>(link->Object()) : nullptr;
}

EndSquareHit RelationWalk(QrvNode& node, QrvCellSize cell, Point mouse) {
  for (int side = 0; side < kSideCount; ++side) {
    const ObjectList* list = node.FindSideLinks(SideIndex(side));
    if (!list) continue;
    const int32_t n = list->Count();
    int32_t k = 0;
    for (ObjectList::Node* it = list->First(); it; it = it->next, ++k) {
      auto* link = dynamic_cast<GraphEdge*>(it->item);
      Relation* relation = LinkRelation(link);
      // The position k still counts skipped links, since they take up room on the side too.
      if (!relation || !relation->GetFlag()) continue;
      Point p = QrvNodeGeometry::GetSidePoint(node, cell, k, n, side);
      Point q = p;
      int fromSide = 0;
      // At the source end q is normally p itself and nothing moves; at the target end p takes over
      // the source's coordinate. With cells 100 wide, a source at x 212 and a target at 200 differ
      // by less than 20, so the target's square is placed at 212.
      if (QrvNode* from = AsQrvNode(link->From()))
        RelationWalkStepB(*from, link, cell, q, fromSide);
      // Nearly straight lines are drawn straight; their ends are where they are drawn.
      if (std::abs(q.x - p.x) < cell.width / 5) {
        p.x = q.x;
      } else if (std::abs(q.y - p.y) < cell.height / 5) {
        p.y = q.y;
      }
      const Rectangle square = QrvNodeGeometry::GetEndSquare(side, p, cell);
      if (square.Contains(mouse)) {
        EndSquareHit hit;
        hit.link = link;
        const bool selfLink = link->From() == &node && link->To() == &node;
        // Both ends of a self link are on this node, so the side decides: the top holds its target
        // end.
        hit.isTargetEnd = selfLink ? side == kSideTop : link->From() != &node;
        hit.square = square;
        return hit;
      }
    }
  }
  return {};
}

void MoveRelationBox(QrvNode& node, QrvCellSize cell, OutputDevice& device, bool selected,
                     const Color& lineColor) {
  const Rectangle grid = node.Rect();
  const int32_t left = QrvCellPixel(grid.left, cell.width);
  const int32_t top = QrvCellPixel(grid.top, cell.height);
  node.PlaceRect(Rectangle(left, top, left + cell.width, top + cell.height));
  node.Draw(device, selected, lineColor);
  node.PlaceRect(grid);
}

GraphEdge* MatchLinkRelation(GraphEdge* link, const Relation* relation) {
  return link && LinkRelation(link) == relation ? link : nullptr;
}

void DrawDragFrame(const Rectangle& frame, OutputDevice& device) {
  const Brush oldBrush = device.GetBrush();
  Brush hollow = oldBrush;
  hollow.style = BrushStyle::None;
  device.SetRasterOp(RasterOp::Invert);
  device.SetBrush(hollow);
  device.DrawRect(frame);
  device.SetBrush(oldBrush);
  // The brush goes back to what it was, while the raster operation is left at Copy whatever it was
  // before.
  device.SetRasterOp(RasterOp::Copy);
}

}  // namespace zuv
