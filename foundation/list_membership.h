#pragma once
// A hashed set of the items of one ObjectList with the node where each first stands, so
// that membership and a removal cost the same however long the list is. Changes made
// through the set keep it in step; any other change to the list shows in the list's
// change count, and the set is rebuilt on the next question. A short list (most are) is
// walked instead and keeps no set, which would cost more to build than the walk.
#include <cstdint>
#include "foundation/object_list.h"
#include "foundation/pointer_map.h"

namespace zuv {

class ListMembership {
 public:
  explicit ListMembership(ObjectList& list) : list_(list) {}
  ListMembership(const ListMembership&) = delete;
  ListMembership& operator=(const ListMembership&) = delete;

  bool Contains(const ListObject* item) const;
  // The list's own operations, with the set kept in step. A short list's append is the
  // list's own, inline: most lists are short and take many appends (a load).
  int Append(ListObject* item) {
    if (!Walked()) return AppendFiled(item);
    seen_ = UINT64_MAX;  // the set, when the list outgrows the walk, is built afresh
    return list_.Append(item);
  }
  // Appends an item the list does not hold yet: 1 when appended, 0 for one it holds.
  int AppendNew(ListObject* item);
  // A list without the item is not walked, nor one that holds it once.
  int Remove(ListObject* item);
  // As Remove and Append of an item the list holds, keeping its node; 0 without it.
  int MoveToEnd(ListObject* item);
  // Room for that many more items, so that a known run of appends does not regrow the set.
  void Reserve(int count);

 private:
  struct Place {
    ObjectList::Node* first = nullptr;  // the first node that holds the item
    int32_t count = 0;                  // how many nodes hold it
  };
  // Lists shorter than this are walked.
  static constexpr int32_t kWalkedBelow = 8;
  bool Walked() const { return list_.Count() < kWalkedBelow; }
  void Sync() const;
  // Append for a list that keeps its set.
  int AppendFiled(ListObject* item);

  ObjectList& list_;
  mutable PointerMap<Place> items_;
  // The list's change count the set matches; the list never starts at this value.
  mutable uint64_t seen_ = UINT64_MAX;
};

}  // namespace zuv
