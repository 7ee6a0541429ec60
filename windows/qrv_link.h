#pragma once
// One relation line of the QRV diagram: an edge from the node of the relation's from
// class to the node of its to class. Its rectangle is the marker rectangle, where the
// direction marker was last drawn (empty until then); the line is picked by it. A diagram
// makes one a relation, so they live in the small-object storage.
#include "foundation/graph.h"
#include "foundation/small_object_storage.h"

namespace zuv {

class Relation;

class QrvLink : public GraphEdge, public InSmallObjectStorage {
 public:
  QrvLink(QrvNode* from, QrvNode* to, Relation* relation);

  QrvNode* FromNode() const;
  QrvNode* ToNode() const;
  Relation* GetRelation() const;
  bool IsSelfLink() const { return From() == To(); }

  const Rectangle& GetMarkerRect() const { return Rect(); }
  void SetMarkerRect(const Rectangle& rect) { PlaceMarkRect(rect); }
};

}  // namespace zuv
