/*
 * Answers membership and inheritance questions from two counting maps instead of walking the
 * relation list. Each question first calls Sync, which refills both maps when the list's or the
 * relations' change count has moved on. Append and Remove sync, change list and maps together,
 * then take over the list's new count.
 */
#include "model/inheritance_index.h"

namespace zuv {

bool InheritanceIndex::InStep() const {
  return seenList_ == relations_.Changes() && seenEnds_ == Relation::EndChanges();
}

void InheritanceIndex::File(const Relation* relation) const {
  ++listed_[relation];
  if (relation->GetKind() == RelationKind::kInheritance) {
    ++inheritance_[{relation->GetFromClass(), relation->GetToClass()}];
  }
}

// Finds the inheritance entry by the relation's present ends, so the index must be in step, as
// Contains leaves it. A relation listed twice goes from 2 to 1 and stays known.
void InheritanceIndex::Unfile(const Relation* relation) const {
  auto it = listed_.find(relation);
  if (it == listed_.end()) return;
  if (--it->second == 0) listed_.erase(it);
  if (relation->GetKind() == RelationKind::kInheritance) {
    auto ends = inheritance_.find({relation->GetFromClass(), relation->GetToClass()});
    if (ends != inheritance_.end() && --ends->second == 0) inheritance_.erase(ends);
  }
}

void InheritanceIndex::Sync() const {
  if (InStep()) return;
  listed_.clear();
  inheritance_.clear();
  for (const Relation* relation : relations_) File(relation);
  seenList_ = relations_.Changes();
  seenEnds_ = Relation::EndChanges();
}

bool InheritanceIndex::Contains(const Relation* relation) const {
  if (!relation) return false;
  Sync();
  return listed_.count(relation) != 0;
}

bool InheritanceIndex::HasInheritance(const ModelClass* base, const ModelClass* derived) const {
  Sync();
  return inheritance_.count({base, derived}) != 0;
}

void InheritanceIndex::Append(Relation* relation) {
  Sync();
  if (relations_.Append(relation) && relation) File(relation);
  seenList_ = relations_.Changes();
}

int InheritanceIndex::Remove(Relation* relation) {
  if (!Contains(relation)) return 0;
  const int result = relations_.Remove(relation);
  if (result) Unfile(relation);
  seenList_ = relations_.Changes();
  return result;
}

}  // namespace zuv
