#pragma once
// A grid of buckets over the node boxes of a graph, so that the node under a point and
// the nodes meeting a rectangle are found without visiting every node. Each bucket keeps
// its nodes in list order, so answers are those of a plain walk of the list.
#include <cstdint>
#include <vector>

#include "foundation/object_list.h"
#include "platform/output_device.h"

namespace zuv {

class GraphNode;

class NodeIndex {
 public:
  void Build(const ObjectListOf<GraphNode>& nodes);
  // The first node in list order whose box contains the point; null when none does.
  GraphNode* Find(Point p) const;
  // The nodes whose boxes intersect the rectangle, in list order.
  std::vector<GraphNode*> Intersecting(const Rectangle& rect) const;

 private:
  // Cells covering the rectangle (clamped to the grid); false when it lies outside.
  bool CellRange(const Rectangle& rect, int64_t& c0, int64_t& r0, int64_t& c1,
                 int64_t& r1) const;

  std::vector<GraphNode*> order_;
  Rectangle area_{0, 0, -1, -1};
  int64_t cellWidth_ = 1;
  int64_t cellHeight_ = 1;
  int64_t columns_ = 0;
  int64_t rows_ = 0;
  std::vector<int32_t> starts_;   // per cell, into entries_; one more than cells
  std::vector<int32_t> entries_;  // positions in order_, ascending within a cell
};

}  // namespace zuv
