/*
 * Keeps hash tables beside the relation list and answers each lookup from them. A question first
 * calls Sync, which rebuilds the tables when the list's change count is not the one in seen_.
 * KeysOf reads what a relation is filed under, FileKeys puts it there, and UnfileKeys takes it out
 * again by the recorded keys, since the old ends can no longer be asked for once a change is
 * reported. Watch sets the back pointer through which relations and their partners report, so it
 * must be dropped when the last reason for it goes.
 */
#include "model/relation_index.h"

#include <algorithm>

namespace zuv {

// A key's bucket is a word a place and the set's pointer, so that the tables of buckets stay small.
static_assert(sizeof(RelationBucket) == 4 * sizeof(void*));

uint32_t RelationBucket::Held() const {
  uint32_t held = 0;
  while (held < kInPlace && inPlace_[held]) ++held;
  return held;
}

// The first three distinct relations take the places in order; a fourth moves all of them to a
// set. With a, b, c in place, inserting d gives the set {a, b, c, d} and three null places. A
// bucket never goes back from the set, even when it shrinks. Null and a relation already held
// change nothing.
void RelationBucket::Insert(const Relation* relation) {
  if (!relation) return;
  if (many_) {
    many_->Insert(relation, NoValue());
    return;
  }
  for (const Relation*& place : inPlace_) {
    // Taken places have no gap, so a duplicate is met before the first free place.
    if (place == relation) return;
    if (!place) {
      place = relation;
      return;
    }
  }
  many_ = std::make_unique<PointerSet>();
  for (const Relation*& place : inPlace_) {
    many_->Insert(place, NoValue());
    place = nullptr;
  }
  many_->Insert(relation, NoValue());
}

void RelationBucket::Erase(const Relation* relation) {
  if (many_) {
    many_->Erase(relation);
    return;
  }
  const uint32_t held = Held();
  for (uint32_t i = 0; i < held; ++i) {
    if (inPlace_[i] == relation) {
      // The last taken place fills the hole: erasing a from a, b, c leaves c, b, null. Held and
      // ForEach stop at the first null, so a gap would hide what follows. The order inside a
      // bucket means nothing; list order comes from the entries.
      inPlace_[i] = inPlace_[held - 1];
      inPlace_[held - 1] = nullptr;
      return;
    }
  }
}

namespace {

using Bucket = RelationBucket;

void Put(PointerMap<Bucket>& map, const void* key, Relation* relation) {
  if (!key) return;
  map.Insert(key, Bucket()).first->Insert(relation);
}

void Take(PointerMap<Bucket>& map, const void* key, Relation* relation) {
  if (!key) return;
  Bucket* bucket = map.Find(key);
  if (!bucket) return;
  bucket->Erase(relation);
  // A key stays only while it has relations: Unwatch takes a key in dependents_ as proof that some
  // filed relation still has that partner.
  if (bucket->Empty()) map.Erase(key);
}

// The relations of a bucket, copied out: filing them again changes the bucket.
std::vector<Relation*> Members(const Bucket* bucket) {
  std::vector<Relation*> out;
  if (!bucket) return out;
  out.reserve(bucket->Size());
  bucket->ForEach([&out](Relation* relation) { out.push_back(relation); });
  return out;
}

}  // namespace

RelationIndex::~RelationIndex() {
  UnwatchAll();
}

void RelationIndex::UnwatchAll() const {
  filed_.ForEach([this](const void* key, NoValue) {
    auto* relation = static_cast<Relation*>(const_cast<void*>(key));
    // Another index may have started watching the relation since; its pointer is left alone.
    if (relation->index_ == this) relation->index_ = nullptr;
  });
  dependents_.ForEach([this](const void* key, const Bucket&) {
    auto* partner = static_cast<Relation*>(const_cast<void*>(key));
    if (partner->index_ == this) partner->index_ = nullptr;
  });
}

void RelationIndex::Watch(const Relation* relation) const {
  const_cast<Relation*>(relation)->index_ = const_cast<RelationIndex*>(this);
}

// A relation is watched for two reasons, being filed and being the partner of a filed one, and is
// let go when neither holds. Callers therefore take it out of the tables first.
void RelationIndex::Unwatch(const Relation* relation) const {
  if (relation->index_ == this && !filed_.Contains(relation) && !dependents_.Contains(relation)) {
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

void RelationIndex::FileKeys(Relation* relation, const Keys& keys) const {
  if (keys.inheritance) ++*inheritance_.Insert(Ends(keys.from, keys.to), 0).first;
  Put(bySlot_, keys.slot, relation);
  Put(byPartnerSlot_, keys.partnerSlot, relation);
  // The same class may come up several times: a relation from A to B whose partner runs from B to
  // A is put four times, yet each bucket keeps it once. When unfiling, the first Take removes it
  // and the repeats find nothing.
  for (const ModelClass* cls : {keys.from, keys.to, keys.partnerFrom, keys.partnerTo}) {
    Put(byClass_, cls, relation);
  }
  if (keys.partner) {
    Put(dependents_, keys.partner, relation);
    Watch(keys.partner);
  }
}

void RelationIndex::UnfileKeys(Relation* relation, const Keys& keys) const {
  if (keys.inheritance) {
    const Ends ends(keys.from, keys.to);
    int32_t* count = inheritance_.Find(ends);
    // HasInheritance asks only whether the pair is present, so a pair must go when its count
    // reaches zero. With two equal inheritances, removing one leaves the count at 1 and the answer
    // true.
    if (count && --*count == 0) inheritance_.Erase(ends);
  }
  Take(bySlot_, keys.slot, relation);
  Take(byPartnerSlot_, keys.partnerSlot, relation);
  for (const ModelClass* cls : {keys.from, keys.to, keys.partnerFrom, keys.partnerTo}) {
    Take(byClass_, cls, relation);
  }
  if (keys.partner) {
    Take(dependents_, keys.partner, relation);
    if (keys.partner != leaving_) Unwatch(keys.partner);
  }
}

// The recorded keys must stay untouched until UnfileKeys is done; overwriting them first would
// strand the relation in its old buckets.
void RelationIndex::Rekey(Relation* relation, Entry& entry) const {
  UnfileKeys(relation, entry.keys);
  entry.keys = KeysOf(*relation);
  FileKeys(relation, entry.keys);
}

void RelationIndex::File(Relation* relation, ObjectList::Node* node) const {
  // Listed once more: its first place stays.
  if (!filed_.Insert(relation, NoValue()).second) {
    ++EntryOf(relation).listed;
    return;
  }
  Entry& entry = EntryOf(relation);
  // The node lets Remove unlink without a search. Order numbers are not reused between rebuilds;
  // removals leave gaps, which do no harm as the numbers are only compared.
  entry = Entry{node, nextOrder_++, 1, KeysOf(*relation)};
  FileKeys(relation, entry.keys);
  Watch(relation);
}

void RelationIndex::Sync() const {
  if (InStep()) return;
  // Has to come before the tables are cleared, since filed_ and dependents_ tell which relations
  // to let go.
  UnwatchAll();
  filed_.Clear();
  inheritance_.Clear();
  bySlot_.Clear();
  byPartnerSlot_.Clear();
  byClass_.Clear();
  dependents_.Clear();
  nextOrder_ = 0;
  filed_.Reserve(static_cast<size_t>(relations_.Count()));
  for (ObjectList::Node* node = relations_.First(); node; node = node->next) {
    if (auto* relation = static_cast<Relation*>(node->item)) File(relation, node);
  }
  seen_ = relations_.Changes();
}

bool RelationIndex::Contains(const Relation* relation) const {
  if (!relation) return false;
  Sync();
  return filed_.Contains(relation);
}

bool RelationIndex::HasInheritance(const ModelClass* base, const ModelClass* derived) const {
  Sync();
  return inheritance_.Contains(Ends(base, derived));
}

template <typename Test>
Relation* RelationIndex::FirstOf(const Buckets& map, const void* key, Test test) const {
  Relation* found = nullptr;
  uint64_t foundOrder = UINT64_MAX;
  // Nothing is filed meanwhile, so the bucket is read in place.
  const Bucket* bucket = map.Find(key);
  if (!bucket) return nullptr;
  bucket->ForEach([&](Relation* relation) {
    const uint64_t order = EntryOf(relation).order;
    // The lowest order wins whatever the bucket's order: for 7, 2, 5 it takes 7, then 2, and
    // passes over 5 without running the test.
    if (order < foundOrder && test(*relation)) {
      found = relation;
      foundOrder = order;
    }
  });
  return found;
}

Relation* RelationIndex::FindInheritance(const ModelClass* base, const ModelClass* derived) const {
  if (!HasInheritance(base, derived)) return nullptr;
  // Filed at both ends: the smaller bucket is read, since a common root has one
  // relation for each of its subclasses.
  const Bucket* atBase = byClass_.Find(base);
  const Bucket* atDerived = byClass_.Find(derived);
  const ModelClass* end =
      atBase && atDerived && atDerived->Size() < atBase->Size() ? derived : base;
  return FirstOf(byClass_, end, [base, derived](const Relation& relation) {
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
  if (!cls) return {};
  Sync();
  std::vector<std::pair<uint64_t, Relation*>> ordered;
  for (Relation* relation : Members(byClass_.Find(cls))) {
    ordered.emplace_back(EntryOf(relation).order, relation);
  }
  // Orders are distinct among filed relations, so the addresses in the pairs never decide.
  std::sort(ordered.begin(), ordered.end());
  std::vector<Relation*> found;
  found.reserve(ordered.size());
  for (const auto& [order, relation] : ordered) found.push_back(relation);
  return found;
}

void RelationIndex::Append(Relation* relation) {
  // Earlier outside changes must be taken in before appending; the new value of seen_ would
  // otherwise cover them up.
  Sync();
  if (relations_.Append(relation) && relation) File(relation, relations_.Last());
  seen_ = relations_.Changes();
}

void RelationIndex::Reserve(int32_t count) {
  if (count <= 0) return;
  Sync();
  filed_.Reserve(filed_.Size() + static_cast<size_t>(count));
  byClass_.Reserve(byClass_.Size() + static_cast<size_t>(count));
  // Most relations of a large model are inheritances.
  inheritance_.Reserve(inheritance_.Size() + static_cast<size_t>(count));
}

int RelationIndex::Remove(Relation* relation) {
  // Contains also syncs, so the entry's node belongs to the list as it is now.
  if (!Contains(relation)) return 0;
  Entry& entry = EntryOf(relation);
  if (entry.listed > 1) {
    // Listed again further on: its first place is now unknown, so the next question rebuilds.
    const int result = relations_.Remove(relation);
    --entry.listed;
    seen_ = UINT64_MAX;
    return result;
  }
  relations_.RemoveNode(entry.node);
  const Keys keys = entry.keys;
  // Leaves filed_ before Unwatch asks about it. A relation that is still the partner of a filed
  // one stays watched.
  filed_.Erase(relation);
  UnfileKeys(relation, keys);
  Unwatch(relation);
  seen_ = relations_.Changes();
  return 1;
}

void RelationIndex::Refile(const Relation& relation) {
  // Out of step: the next question rebuilds from what the relations hold then.
  if (!InStep()) return;
  auto* self = const_cast<Relation*>(&relation);
  if (filed_.Contains(self)) Rekey(self, EntryOf(self));
  // Dependents are filed under this relation's slot and ends as their partner keys, so they move
  // along with it.
  for (Relation* dependent : Members(dependents_.Find(self))) {
    if (filed_.Contains(dependent)) Rekey(dependent, EntryOf(dependent));
  }
}

void RelationIndex::Forget(const Relation& relation) {
  // Even out of step: no key may keep pointing at a deleted relation.
  leaving_ = &relation;
  auto* self = const_cast<Relation*>(&relation);
  // Works from the recorded keys and asks the relation nothing about its ends or partner.
  if (filed_.Erase(self)) UnfileKeys(self, EntryOf(self).keys);
  for (Relation* dependent : Members(dependents_.Find(self))) {
    if (filed_.Contains(dependent)) Rekey(dependent, EntryOf(dependent));
  }
  dependents_.Erase(self);
  leaving_ = nullptr;
  if (self->index_ == this) self->index_ = nullptr;
}

}  // namespace zuv
