#include "foundation/list_membership.h"

namespace zuv {

void ListMembership::Sync() const {
  if (seen_ == list_.Changes()) return;
  items_.clear();
  items_.reserve(static_cast<size_t>(list_.Count()));
  for (const ObjectList::Node* node = list_.First(); node; node = node->next) {
    if (node->item) items_.insert(node->item);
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
  if (result && item) items_.insert(item);
  seen_ = list_.Changes();
  return result;
}

int ListMembership::Remove(ListObject* item) {
  if (!Contains(item)) return 0;
  const int result = list_.Remove(item);
  if (result) items_.erase(items_.find(item));
  seen_ = list_.Changes();
  return result;
}

}  // namespace zuv
