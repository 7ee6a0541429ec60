#include "model/relation_index.h"

#include <algorithm>

namespace zuv {

RelationIndex::~RelationIndex() {
  for (const auto& [relation, entry] : entries_) {
    if (relation->index_ == this) const_cast<Relation*>(relation)->index_ = nullptr;
  }
  for (const auto& [partner, bucket] : dependents_) {
    if (partner->index_ == this) const_cast<Relation*>(partner)->index_ = nullptr;
  }
}

void RelationIndex::Watch(const Relation* relation) const {
  const_cast<Relation*>(relation)->index_ = const_cast<RelationIndex*>(this);
}

void RelationIndex::Unwatch(const Relation* relation) const {
  if (relation->index_ == this && !entries_.count(relation) && !dependents_.count(relation)) {
    const_cast<Relation*>(relation)->index_ = nullptr;
  }
}

RelationIndex::Keys RelationIndex::KeysOf(const Relation& relation) const {
  Keys keys;
  keys.from = relation.GetFromClass();
  keys.to = relation.GetToClass();
  keys.inheritance = relation.GetKind() == RelationKind::kInheritance;
  keys.slot = relation.GetImplementingSlot();
  const Relation* partner = relation.GetPartner();
  if (partner && partner != leaving_) {
    keys.partner = partner;
    keys.partnerSlot = partner->GetImplementingSlot();
    keys.partnerFrom = partner->GetFromClass();
    keys.partnerTo = partner->GetToClass();
  }
  return keys;
}

namespace {

void Put(std::unordered_map<const void*, std::unordered_set<Relation*>>& map, const void* key,
         Relation* relation) {
  if (key) map[key].insert(relation);
}

void Take(std::unordered_map<const void*, std::unordered_set<Relation*>>& map, const void* key,
          Relation* relation) {
  if (!key) return;
  auto it = map.find(key);
  if (it == map.end()) return;
  it->second.erase(relation);
  if (it->second.empty()) map.erase(it);
}

}  // namespace

void RelationIndex::FileKeys(Relation* relation, const Keys& keys) const {
  if (keys.inheritance) ++inheritance_[{keys.from, keys.to}];
  Put(bySlot_, keys.slot, relation);
  Put(byPartnerSlot_, keys.partnerSlot, relation);
  for (const ModelClass* cls : {keys.from, keys.to, keys.partnerFrom, keys.partnerTo}) {
    Put(byClass_, cls, relation);
  }
  if (keys.partner) {
    dependents_[keys.partner].insert(relation);
    Watch(keys.partner);
  }
}

void RelationIndex::UnfileKeys(Relation* relation, const Keys& keys) const {
  if (keys.inheritance) {
    auto it = inheritance_.find({keys.from, keys.to});
    if (it != inheritance_.end() && --it->second == 0) inheritance_.erase(it);
  }
  Take(bySlot_, keys.slot, relation);
  Take(byPartnerSlot_, keys.partnerSlot, relation);
  for (const ModelClass* cls : {keys.from, keys.to, keys.partnerFrom, keys.partnerTo}) {
    Take(byClass_, cls, relation);
  }
  if (keys.partner) {
    auto it = dependents_.find(keys.partner);
    if (it != dependents_.end()) {
      it->second.erase(relation);
      if (it->second.empty()) dependents_.erase(it);
    }
    if (keys.partner != leaving_) Unwatch(keys.partner);
  }
}

void RelationIndex::Rekey(Relation* relation, Entry& entry) const {
  UnfileKeys(relation, entry.keys);
  entry.keys = KeysOf(*relation);
  FileKeys(relation, entry.keys);
}

void RelationIndex::Sync() const {
  if (InStep()) return;
  for (const auto& [relation, entry] : entries_) {
    if (relation->index_ == this) const_cast<Relation*>(relation)->index_ = nullptr;
  }
  for (const auto& [partner, bucket] : dependents_) {
    if (partner->index_ == this) const_cast<Relation*>(partner)->index_ = nullptr;
  }
  entries_.clear();
  inheritance_.clear();
  bySlot_.clear();
  byPartnerSlot_.clear();
  byClass_.clear();
  dependents_.clear();
  nextOrder_ = 0;
  entries_.reserve(static_cast<size_t>(relations_.Count()));
  for (ObjectList::Node* node = relations_.First(); node; node = node->next) {
    auto* relation = static_cast<Relation*>(node->item);
    if (!relation) continue;
    auto it = entries_.find(relation);
    if (it != entries_.end()) {
      ++it->second.listed;
      continue;
    }
    Entry& entry =
        entries_.emplace(relation, Entry{node, nextOrder_++, 1, KeysOf(*relation)}).first->second;
    FileKeys(relation, entry.keys);
    Watch(relation);
  }
  seen_ = relations_.Changes();
}

bool RelationIndex::Contains(const Relation* relation) const {
  if (!relation) return false;
  Sync();
  return entries_.count(relation) != 0;
}

bool RelationIndex::HasInheritance(const ModelClass* base, const ModelClass* derived) const {
  Sync();
  return inheritance_.count({base, derived}) != 0;
}

template <typename Test>
Relation* RelationIndex::FirstOf(const std::unordered_map<const void*, Bucket>& map,
                                 const void* key, Test test) const {
  auto bucket = map.find(key);
  if (bucket == map.end()) return nullptr;
  Relation* found = nullptr;
  uint64_t foundOrder = UINT64_MAX;
  for (Relation* relation : bucket->second) {
    const uint64_t order = entries_.at(relation).order;
    if (order < foundOrder && test(*relation)) {
      found = relation;
      foundOrder = order;
    }
  }
  return found;
}

Relation* RelationIndex::FindInheritance(const ModelClass* base, const ModelClass* derived) const {
  if (!HasInheritance(base, derived)) return nullptr;
  return FirstOf(byClass_, base, [base, derived](const Relation& relation) {
    return relation.GetKind() == RelationKind::kInheritance && relation.GetFromClass() == base &&
           relation.GetToClass() == derived;
  });
}

Relation* RelationIndex::FirstHalfOfSlot(const Slot* slot) const {
  if (!slot) return nullptr;
  Sync();
  return FirstOf(bySlot_, slot, [slot](const Relation& relation) {
    return relation.GetImplementingSlot() == slot;
  });
}

Relation* RelationIndex::OwnerOfReverseSlot(const Slot* slot) const {
  if (!slot) return nullptr;
  Sync();
  return FirstOf(byPartnerSlot_, slot, [slot](const Relation& relation) {
    const Relation* partner = relation.GetPartner();
    return partner && partner->GetImplementingSlot() == slot;
  });
}

std::vector<Relation*> RelationIndex::AtClass(const ModelClass* cls) const {
  std::vector<Relation*> found;
  if (!cls) return found;
  Sync();
  auto bucket = byClass_.find(cls);
  if (bucket == byClass_.end()) return found;
  found.assign(bucket->second.begin(), bucket->second.end());
  std::sort(found.begin(), found.end(), [this](const Relation* a, const Relation* b) {
    return entries_.at(a).order < entries_.at(b).order;
  });
  return found;
}

void RelationIndex::Append(Relation* relation) {
  Sync();
  if (relations_.Append(relation) && relation) {
    auto it = entries_.find(relation);
    if (it != entries_.end()) {
      ++it->second.listed;
    } else {
      Entry& entry =
          entries_.emplace(relation, Entry{relations_.Last(), nextOrder_++, 1, KeysOf(*relation)})
              .first->second;
      FileKeys(relation, entry.keys);
      Watch(relation);
    }
  }
  seen_ = relations_.Changes();
}

int RelationIndex::Remove(Relation* relation) {
  if (!Contains(relation)) return 0;
  auto it = entries_.find(relation);
  if (it->second.listed > 1) {
    // Listed again further on: its first place is now unknown, so the next question rebuilds.
    const int result = relations_.Remove(relation);
    --it->second.listed;
    seen_ = UINT64_MAX;
    return result;
  }
  relations_.RemoveNode(it->second.node);
  UnfileKeys(relation, it->second.keys);
  entries_.erase(it);
  Unwatch(relation);
  seen_ = relations_.Changes();
  return 1;
}

void RelationIndex::Refile(const Relation& relation) {
  // Out of step: the next question rebuilds from what the relations hold then.
  if (!InStep()) return;
  auto it = entries_.find(&relation);
  if (it != entries_.end()) Rekey(const_cast<Relation*>(&relation), it->second);
  auto deps = dependents_.find(&relation);
  if (deps == dependents_.end()) return;
  const std::vector<Relation*> dependents(deps->second.begin(), deps->second.end());
  for (Relation* dependent : dependents) {
    auto entry = entries_.find(dependent);
    if (entry != entries_.end()) Rekey(dependent, entry->second);
  }
}

void RelationIndex::Forget(const Relation& relation) {
  // Even out of step: no key may keep pointing at a deleted relation.
  leaving_ = &relation;
  auto* self = const_cast<Relation*>(&relation);
  auto it = entries_.find(&relation);
  if (it != entries_.end()) {
    UnfileKeys(self, it->second.keys);
    entries_.erase(it);
  }
  auto deps = dependents_.find(&relation);
  if (deps != dependents_.end()) {
    const std::vector<Relation*> dependents(deps->second.begin(), deps->second.end());
    for (Relation* dependent : dependents) {
      auto entry = entries_.find(dependent);
      if (entry != entries_.end()) Rekey(dependent, entry->second);
    }
    dependents_.erase(&relation);
  }
  leaving_ = nullptr;
  if (self->index_ == this) self->index_ = nullptr;
}

}  // namespace zuv
