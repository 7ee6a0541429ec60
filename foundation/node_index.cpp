#include "foundation/node_index.h"

#include "foundation/graph.h"

namespace zuv {

void NodeIndex::Build(const ObjectListOf<GraphNode>& nodes) {
  order_.clear();
  std::vector<RectIndex::Entry> entries;
  int64_t widths = 0;
  int64_t heights = 0;
  for (GraphNode* node : nodes) {
    const Rectangle& r = node->Rect();
    if (!r.IsEmpty()) {  // an empty box contains no point and meets no rectangle
      entries.push_back({static_cast<int32_t>(order_.size()), r});
      widths += int64_t{r.right} - r.left + 1;
      heights += int64_t{r.bottom} - r.top + 1;
    }
    order_.push_back(node);
  }
  // Buckets about twice the average box, so that a box lies in few and a bucket holds few.
  const int64_t placed = entries.empty() ? 1 : static_cast<int64_t>(entries.size());
  rects_.Build(entries, 2 * widths / placed, 2 * heights / placed);
}

GraphNode* NodeIndex::Find(Point p) const {
  for (int32_t i : rects_.Intersecting({p.x, p.y, p.x, p.y})) {
    GraphNode* node = order_[static_cast<size_t>(i)];
    if (node->Contains(p)) return node;
  }
  return nullptr;
}

std::vector<GraphNode*> NodeIndex::Intersecting(const Rectangle& rect) const {
  std::vector<GraphNode*> found;
  for (int32_t i : rects_.Intersecting(rect)) found.push_back(order_[static_cast<size_t>(i)]);
  return found;
}

}  // namespace zuv
