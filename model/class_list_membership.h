#pragma once
// Membership of classes in one list of classes (a view's), recorded on each class beside
// the node where it first stands, so that a question and an append touch the class itself
// and no table that grows with the list. It answers as a ListMembership does: changes made
// through it keep it in step; any other change to the list shows in the list's change count
// and the records are written again on the next question, under a new stamp, so that a
// record left on a class that went past it no longer counts.
#include <cstdint>

#include "foundation/object_list.h"

namespace zuv {

class ModelClass;

class ClassListMembership {
 public:
  explicit ClassListMembership(ObjectListOf<ModelClass>& list);
  // Takes its records off the classes the list still holds.
  ~ClassListMembership();
  ClassListMembership(const ClassListMembership&) = delete;
  ClassListMembership& operator=(const ClassListMembership&) = delete;

  bool Contains(const ModelClass* cls) const;
  // The list's own operations, with the records kept in step.
  int Append(ModelClass* cls);
  // Appends a class the list does not hold yet: 1 when appended, 0 for one it holds.
  int AppendNew(ModelClass* cls);
  // A list without the class is not walked, nor one that holds it once.
  int Remove(ModelClass* cls);
  // Empties the list, taking the records off its classes.
  void Clear();
  // Asks for the class's records to be brought into the caches, for a question or an
  // append soon; only a hint.
  void FetchAhead(const ModelClass* cls) const;

 private:
  void Sync() const;
  void DropRecords() const;

  ObjectListOf<ModelClass>& list_;
  // Unique over the process, so that a record from before a rewrite, or of a membership
  // gone whose place another took, never matches.
  mutable uint64_t stamp_ = 0;
  // The list's change count the records match; the list never starts at this value.
  mutable uint64_t seen_ = UINT64_MAX;
};

// What a class records of its place in one list of classes: three words, so that the
// records of a class in ten views fill few places of memory.
struct ClassListRecord {
  const ClassListMembership* owner = nullptr;
  // The membership's stamp when written; the top bit says more than one node holds the
  // class (stamps never reach it).
  uint64_t stampAndMore = 0;
  ObjectList::Node* first = nullptr;  // the first node that holds the class

  static constexpr uint64_t kMore = uint64_t{1} << 63;
  uint64_t Stamp() const { return stampAndMore & ~kMore; }
  bool HeldMoreThanOnce() const { return (stampAndMore & kMore) != 0; }
};

}  // namespace zuv
