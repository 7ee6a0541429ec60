/*
 * Answers questions about an ObjectList and edits it, walking a short list and using the hashed
 * set for a longer one. Sync rebuilds the set when the list's change count differs from seen_. An
 * edit that updates list and set together records the new count, which spares the next rebuild;
 * one that cannot sets seen_ to UINT64_MAX to mark the set stale.
 */
#include "foundation/list_membership.h"

namespace zuv {

void ListMembership::Sync() const {
  if (seen_ == list_.Changes()) return;
  items_.Clear();
  items_.Reserve(static_cast<size_t>(list_.Count()));
  for (ObjectList::Node* node = list_.First(); node; node = node->next) {
    // A repeated item keeps the place of its earliest node and only raises the count: A, B, A
    // leaves A with its first node and count 2.
    auto [place, added] = items_.Insert(node->item, Place{node, 1});
    if (place && !added) ++place->count;
  }
  seen_ = list_.Changes();
}

bool ListMembership::Contains(const ListObject* item) const {
  if (!item) return false;
  if (Walked()) {
    for (const ObjectList::Node* node = list_.First(); node; node = node->next) {
      if (node->item == item) return true;
    }
    return false;
  }
  Sync();
  return items_.Contains(item);
}

int ListMembership::AppendFiled(ListObject* item) {
  // The set must match before the append, because the count recorded below would otherwise hide an
  // earlier outside change.
  Sync();
  const int result = list_.Append(item);
  if (result && item) {
    auto [place, added] = items_.Insert(item, Place{list_.Last(), 1});
    if (!added) ++place->count;
  }
  seen_ = list_.Changes();
  return result;
}

int ListMembership::AppendNew(ListObject* item) {
  if (!item) return 0;
  if (Walked()) {
    if (Contains(item)) return 0;
    // The walk leaves the set alone, so it is marked stale for when the list reaches kWalkedBelow.
    seen_ = UINT64_MAX;
    return list_.Append(item);
  }
  Sync();
  // One probe of the set answers and files.
  auto [place, added] = items_.Insert(item, Place{nullptr, 1});
  if (!added) return 0;
  // The item is already in the set, still without a node, so a failed append must take it out
  // again.
  if (!list_.Append(item)) {
    items_.Erase(item);
    return 0;
  }
  place->first = list_.Last();
  seen_ = list_.Changes();
  return 1;
}

void ListMembership::Reserve(int count) {
  // With 3 items, room for 4 more stays below 8 and needs no set; room for 5 builds it.
  if (count <= 0 || list_.Count() + count < kWalkedBelow) return;
  Sync();
  items_.Reserve(items_.Size() + static_cast<size_t>(count));
}

int ListMembership::Remove(ListObject* item) {
  if (Walked()) {
    if (!item) return 0;
    seen_ = UINT64_MAX;
    return list_.Remove(item);
  }
  // Contains also syncs, so the Find below meets an up-to-date set and finds the item.
  if (!Contains(item)) return 0;
  Place* place = items_.Find(item);
  if (place->count == 1) {
    list_.RemoveNode(place->first);
    items_.Erase(item);
    seen_ = list_.Changes();
    return 1;
  }
  const int result = list_.Remove(item);
  // Its first node now lies further on, unknown: the next question rebuilds.
  seen_ = UINT64_MAX;
  return result;
}

int ListMembership::MoveToEnd(ListObject* item) {
  if (!item) return 0;
  if (Walked()) {
    seen_ = UINT64_MAX;
    return list_.MoveToEnd(item);
  }
  if (!Contains(item)) return 0;
  const Place* place = items_.Find(item);
  if (place->count == 1) {
    // The node stays the item's first, and only one.
    list_.MoveNodeToEnd(place->first);
    seen_ = list_.Changes();
    return 1;
  }
  const int result = list_.MoveToEnd(item);
  // The first node may have changed its place, so the stored one can no longer be relied on.
  seen_ = UINT64_MAX;
  return result;
}

}  // namespace zuv
