#pragma once
// What a relation index records of a relation it files, kept in the relation itself, so that
// filing one touches the relation and no table of entries that grows with the list. Only the
// index that files the relation reads it, and only while it files it.
#include <cstdint>

#include "foundation/object_list.h"

namespace zuv {

class ModelClass;
class Relation;
class Slot;

// What a relation is filed under, as it was when filed.
struct RelationIndexKeys {
  const ModelClass* from = nullptr;
  const ModelClass* to = nullptr;
  bool inheritance = false;
  const Slot* slot = nullptr;
  const Relation* partner = nullptr;
  const Slot* partnerSlot = nullptr;
  const ModelClass* partnerFrom = nullptr;
  const ModelClass* partnerTo = nullptr;
};

struct RelationIndexEntry {
  ObjectList::Node* node = nullptr;  // its first place in the list
  uint64_t order = 0;                // grows along the list
  int32_t listed = 1;                // how often the list holds it
  RelationIndexKeys keys;
};

}  // namespace zuv
