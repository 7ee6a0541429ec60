#pragma once
// The relations of a relation list by their ends and their slots, so that membership, an
// inheritance between two classes, the relation a slot implements and the relations at a
// class do not walk the list. The owner appends and removes through the index; a filed
// relation, and the partner of one, reports changes of its ends, kind, slot and partner
// and its deletion; any other change to the list shows in its change count and the index
// is rebuilt on the next question. A relation is filed by one index at a time.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/flat_map.h"
#include "foundation/object_list.h"
#include "foundation/pointer_map.h"
#include "model/relation.h"

namespace zuv {

class ModelClass;
class Slot;

// The relations a relation index files under one key. Most keys (a slot, most classes)
// have at most three (a base, a subclass, a reference), kept in place, so that filing
// them makes no table of their own.
class RelationBucket {
 public:
  bool Empty() const { return many_ ? many_->Empty() : inPlace_[0] == nullptr; }
  size_t Size() const { return many_ ? many_->Size() : Held(); }
  void Insert(const Relation* relation);
  void Erase(const Relation* relation);
  // visit(relation) for each; the bucket must not change meanwhile.
  template <typename Visit>
  void ForEach(Visit visit) const {
    if (many_) {
      many_->ForEach([&visit](const void* key, NoValue) {
        visit(static_cast<Relation*>(const_cast<void*>(key)));
      });
      return;
    }
    for (const Relation* relation : inPlace_) {
      if (!relation) break;
      visit(const_cast<Relation*>(relation));
    }
  }

 private:
  static constexpr uint32_t kInPlace = 3;
  // How many places are taken, while many_ is null.
  uint32_t Held() const;
  // Taken from the front, with no gap, while many_ is null; no count beside them, so that a
  // bucket takes four words.
  const Relation* inPlace_[kInPlace] = {};
  std::unique_ptr<PointerSet> many_;
};

class RelationIndex {
 public:
  explicit RelationIndex(ObjectListOf<Relation>& relations) : relations_(relations) {}
  // The relations it watches stop reporting to it.
  ~RelationIndex();
  RelationIndex(const RelationIndex&) = delete;
  RelationIndex& operator=(const RelationIndex&) = delete;

  bool Contains(const Relation* relation) const;
  // An inheritance relation from base to derived stands in the list.
  bool HasInheritance(const ModelClass* base, const ModelClass* derived) const;
  // The first inheritance relation of the list from base to derived, or null.
  Relation* FindInheritance(const ModelClass* base, const ModelClass* derived) const;
  // The first relation of the list that the slot implements, or null.
  Relation* FirstHalfOfSlot(const Slot* slot) const;
  // The first relation of the list whose partner the slot implements, or null.
  Relation* OwnerOfReverseSlot(const Slot* slot) const;
  // The relations of the list that start or end at the class, or whose partner does, each
  // once and in list order.
  std::vector<Relation*> AtClass(const ModelClass* cls) const;

  // The list's own operations, with the index kept in step.
  void Append(Relation* relation);
  int Remove(Relation* relation);
  // Room for that many more relations (and about as many classes at their ends), so that a
  // known run of appends (a read) does not regrow the tables.
  void Reserve(int32_t count);

  // From a relation: its ends, kind, slot or partner changed; it is being deleted.
  void Refile(const Relation& relation);
  void Forget(const Relation& relation);

 private:
  using Ends = AddressPairKeyTraits::Pair;  // from, to
  using Keys = RelationIndexKeys;
  using Entry = RelationIndexEntry;
  using Bucket = RelationBucket;
  using Buckets = PointerMap<Bucket>;

  bool InStep() const { return seen_ == relations_.Changes(); }
  void Sync() const;
  void Watch(const Relation* relation) const;
  void Unwatch(const Relation* relation) const;
  // Every relation and partner filed here stops reporting to this index.
  void UnwatchAll() const;
  Keys KeysOf(const Relation& relation) const;
  void FileKeys(Relation* relation, const Keys& keys) const;
  void UnfileKeys(Relation* relation, const Keys& keys) const;
  void Rekey(Relation* relation, Entry& entry) const;
  // The relation of the bucket that comes first in the list and passes the test.
  void File(Relation* relation, ObjectList::Node* node) const;
  template <typename Test>
  Relation* FirstOf(const Buckets& map, const void* key, Test test) const;
  // The record of a relation this index files.
  static Entry& EntryOf(const Relation* relation) {
    return const_cast<Relation*>(relation)->indexEntry_;
  }

  ObjectListOf<Relation>& relations_;
  // The relations filed here; their records are kept in them. A set of addresses, since a
  // relation asked about may be gone.
  mutable PointerSet filed_;
  // How many inheritance relations join two classes.
  mutable FlatMap<AddressPairKeyTraits::Key, int32_t, AddressPairKeyTraits> inheritance_;
  mutable Buckets bySlot_;
  mutable Buckets byPartnerSlot_;
  mutable Buckets byClass_;
  // A partner and the filed relations whose partner it is.
  mutable Buckets dependents_;
  // The relation being deleted: no key is taken from it any more.
  mutable const Relation* leaving_ = nullptr;
  mutable uint64_t nextOrder_ = 0;
  // The list's change count the index matches; the list never starts at this value.
  mutable uint64_t seen_ = UINT64_MAX;
};

}  // namespace zuv
