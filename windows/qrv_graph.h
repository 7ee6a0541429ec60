#pragma once
// The graph under the QRV diagram. Relations run both ways and from a class to itself,
// which the graph's own edges refuse as cycles; so the links live in a list of their own
// and the nodes' parent and child lists are kept by the diagram.
#include <cstdint>

#include "foundation/graph.h"
#include "windows/qrv_link.h"

namespace zuv {

class QrvGraph : public Graph {
 public:
  QrvGraph() = default;
  // Deletes the links; the graph deletes the nodes.
  ~QrvGraph() override;

  // Appends the node to the node list only (it is owned there); false for null.
  bool AddNode(GraphNode* node) override;

  ObjectListOf<QrvLink>& Links() { return links_; }
  const ObjectListOf<QrvLink>& Links() const { return links_; }

  int32_t GetNaturalCellWidth() const { return naturalCellWidth_; }
  int32_t GetNaturalCellHeight() const { return naturalCellHeight_; }

 protected:
  ObjectListOf<QrvLink> links_{Ownership::Owns};
  int32_t naturalCellWidth_ = 1;
  int32_t naturalCellHeight_ = 1;
};

}  // namespace zuv
