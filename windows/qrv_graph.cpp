#include "windows/qrv_graph.h"

#include "model/relation.h"

namespace zuv {

QrvLink::QrvLink(QrvNode* from, QrvNode* to, Relation* relation)
    : GraphEdge(from, to, 0, relation) {}

QrvNode* QrvLink::FromNode() const {
  return static_cast<QrvNode*>(From());
}

QrvNode* QrvLink::ToNode() const {
  return static_cast<QrvNode*>(To());
}

Relation* QrvLink::GetRelation() const {
  return static_cast<Relation*>(Object());
}

QrvGraph::~QrvGraph() {
  // The side lists only share the links; empty them before the links go.
  for (GraphNode* node : Nodes()) {
    auto* qrv = static_cast<QrvNode*>(node);
    qrv->ClearSides();
  }
  links_.DeleteAll();
}

bool QrvGraph::AddNode(GraphNode* node) {
  if (!node) return false;
  Nodes().Append(node);
  return true;
}

}  // namespace zuv
