#pragma once
// A grid of buckets over the node boxes of a graph, so that the node under a point and
// the nodes meeting a rectangle are found without visiting every node. Each bucket keeps
// its nodes in list order, so answers are those of a plain walk of the list.
#include <cstdint>
#include <vector>

#include "foundation/object_list.h"
#include "foundation/rect_index.h"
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
  std::vector<GraphNode*> order_;
  RectIndex rects_;  // the placed boxes, by their position in order_
};

}  // namespace zuv
