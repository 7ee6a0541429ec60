#pragma once
// What a paint of part of a class tree needs to know of the whole layout, kept between
// paints: the extents of the edges side by side in one array, so that finding the edges
// that reach an area reads only the nodes of edges near it; and how many class boxes show
// each class. Made again when a rectangle, an edge or a node of the layout changed.
#include <cstdint>
#include <vector>

#include "foundation/flat_map.h"
#include "platform/output_device.h"

namespace zuv {

class Graph;
class GraphEdge;
class ListObject;

class ClassTreePaintIndex {
 public:
  void Update(const Graph& layout);
  // The edges whose drawing (line, and handle when drawn) reaches the area, in list order;
  // the last edge of the layout always comes, last, as it leaves its pen on the device.
  std::vector<GraphEdge*> EdgesReaching(const Rectangle& area, bool handles) const;
  // The class boxes of the layout that show the object.
  int32_t ClassBoxesOf(const ListObject* object) const;

 private:
  struct Edge {
    Rectangle extent;  // with the handle
    GraphEdge* edge;
  };
  std::vector<Edge> edges_;
  FlatMap<const void*, int32_t, AddressKeyTraits> classBoxes_;
  uint64_t geometry_ = ~uint64_t{0};
  uint64_t edgeList_ = ~uint64_t{0};
  uint64_t nodeList_ = ~uint64_t{0};
};

}  // namespace zuv
