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

  // Where an assignment of sides put the ends: each end's side and its place in that
  // side's list, kept with the side edition both boxes took then (QrvNode::SidesEdition).
  // While that is still the larger of theirs, neither box's sides changed and the ends lie
  // there; a painting of many lines then finds each end without looking through the sides.
  struct EndPlaces {
    uint64_t edition = 0;  // 0: none kept
    // place * 4 + side; kNoEnd while the end was not placed, kUnsure when it was placed
    // twice or too far down its side.
    uint32_t from = kNoEnd;
    uint32_t to = kNoEnd;
    static constexpr uint32_t kNoEnd = ~uint32_t{0};
    static constexpr uint32_t kUnsure = kNoEnd - 1;
  };
  EndPlaces& Places() { return places_; }
  const EndPlaces& Places() const { return places_; }

 private:
  EndPlaces places_;
};

}  // namespace zuv
