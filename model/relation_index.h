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
  bool Empty() const { return many_ ? many_->Empty() : held_ == 0; }
  size_t Size() const { return many_ ? many_->Size() : held_; }
  void Insert(const Relation* relation);
  void Erase(const Relation* relation);
  // visit(relation) for each; the bucket must not change meanwhile.
  template <typename Visit>
  void ForEach(Visit visit) const {
    if (many_) {
      many_->ForEach([&visit](const void* key, uint8_t) {
        visit(static_cast<Relation*>(const_cast<void*>(key)));
      });
      return;
    }
    for (uint32_t i = 0; i < held_; ++i) visit(const_cast<Relation*>(inPlace_[i]));
  }

 private:
  static constexpr uint32_t kInPlace = 3;
  const Relation* inPlace_[kInPlace] = {};
  uint32_t held_ = 0;  // of inPlace_, while many_ is null
  std::unique_ptr<PointerMap<uint8_t>> many_;  // the values are unused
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

  // From a relation: its ends, kind, slot or partner changed; it is being deleted.
  void Refile(const Relation& relation);
  void Forget(const Relation& relation);

 private:
  using Ends = AddressPairKeyTraits::Pair;  // from, to
  // What a relation is filed under, as it was when filed.
  struct Keys {
    const ModelClass* from = nullptr;
    const ModelClass* to = nullptr;
    bool inheritance = false;
    const Slot* slot = nullptr;
    const Relation* partner = nullptr;
    const Slot* partnerSlot = nullptr;
    const ModelClass* partnerFrom = nullptr;
    const ModelClass* partnerTo = nullptr;
  };
  struct Entry {
    ObjectList::Node* node = nullptr;  // its first place in the list
    uint64_t order = 0;                // grows along the list
    int32_t listed = 1;                // how often the list holds it
    Keys keys;
  };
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

  ObjectListOf<Relation>& relations_;
  mutable PointerMap<Entry> entries_;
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
