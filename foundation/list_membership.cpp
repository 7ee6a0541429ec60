#include "foundation/list_membership.h"

namespace zuv {

void ListMembership::Sync() const {
  if (seen_ == list_.Changes()) return;
  items_.clear();
  items_.reserve(static_cast<size_t>(list_.Count()));
  for (ObjectList::Node* node = list_.First(); node; node = node->next) {
    if (!node->item) continue;
    auto [it, added] = items_.try_emplace(node->item, Place{node, 1});
    if (!added) ++it->second.count;
  }
  seen_ = list_.Changes();
}

bool ListMembership::Contains(const ListObject* item) const {
  if (!item) return false;
  Sync();
  return items_.count(item) != 0;
}

int ListMembership::Append(ListObject* item) {
  Sync();
  const int result = list_.Append(item);
  if (result && item) {
    auto [it, added] = items_.try_emplace(item, Place{list_.Last(), 1});
    if (!added) ++it->second.count;
  }
  seen_ = list_.Changes();
  return result;
}

int ListMembership::AppendNew(ListObject* item) {
  if (!item) return 0;
  Sync();
  // One probe of the set answers and files.
  auto [it, added] = items_.try_emplace(item, Place{nullptr, 1});
  if (!added) return 0;
  if (!list_.Append(item)) {
    items_.erase(it);
    return 0;
  }
  it->second.first = list_.Last();
  seen_ = list_.Changes();
  return 1;
}

int ListMembership::Remove(ListObject* item) {
  if (!Contains(item)) return 0;
  auto it = items_.find(item);
  if (it->second.count == 1) {
    list_.RemoveNode(it->second.first);
    items_.erase(it);
    seen_ = list_.Changes();
    return 1;
  }
  const int result = list_.Remove(item);
  // Its first node now lies further on, unknown: the next question rebuilds.
  seen_ = UINT64_MAX;
  return result;
}

}  // namespace zuv
