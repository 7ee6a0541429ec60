#include "windows/class_tree_paint_index.h"

#include "foundation/graph.h"
#include "windows/class_box_drawing.h"
#include "windows/class_tree_boxes.h"

namespace zuv {

void ClassTreePaintIndex::Update(const Graph& layout) {
  const uint64_t geometry = GraphElement::GeometryChanges();
  if (geometry != geometry_ || layout.Edges().Changes() != edgeList_) {
    edges_.clear();
    edges_.reserve(static_cast<size_t>(layout.Edges().Count()));
    for (GraphEdge* edge : layout.Edges()) edges_.push_back({TreeEdgeExtent(*edge, true), edge});
    geometry_ = geometry;
    edgeList_ = layout.Edges().Changes();
  }
  // A class that goes leaves its nodes without object or leaves the layout with them, so
  // a count kept for it is not asked for again.
  if (layout.Nodes().Changes() != nodeList_) {
    classBoxes_.Clear();
    for (const GraphNode* node : layout.Nodes()) {
      if (node->Kind() != kClassTreeClassItem || !node->Object()) continue;
      ++*classBoxes_.Insert(node->Object(), 0).first;
    }
    nodeList_ = layout.Nodes().Changes();
  }
}

std::vector<GraphEdge*> ClassTreePaintIndex::EdgesReaching(const Rectangle& area,
                                                           bool handles) const {
  std::vector<GraphEdge*> found;
  if (edges_.empty()) return found;
  const size_t last = edges_.size() - 1;
  for (size_t i = 0; i < last; ++i) {
    // The stored extent holds the handle: without handles the edge may reach less.
    if (!edges_[i].extent.Intersects(area)) continue;
    if (handles || TreeEdgeExtent(*edges_[i].edge, false).Intersects(area)) {
      found.push_back(edges_[i].edge);
    }
  }
  found.push_back(edges_[last].edge);
  return found;
}

int32_t ClassTreePaintIndex::ClassBoxesOf(const ListObject* object) const {
  const int32_t* count = classBoxes_.Find(object);
  return count ? *count : 0;
}

}  // namespace zuv
