#pragma once
// The classes of an objectbase by their own names, so that membership and a lookup by
// qualified name do not walk the class list. The owner appends, removes and renames
// through the index; any other change to the list shows in its change count and the
// index is rebuilt on the next question.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/flat_map.h"
#include "foundation/object_list.h"
#include "foundation/pointer_map.h"

namespace zuv {

class ModelClass;

class ClassIndex {
 public:
  explicit ClassIndex(ObjectListOf<ModelClass>& classes) : classes_(classes) {}
  ClassIndex(const ClassIndex&) = delete;
  ClassIndex& operator=(const ClassIndex&) = delete;

  bool Contains(const ModelClass* cls);
  // The first class in list order whose qualified name is the text exactly.
  ModelClass* FindByQualifiedName(std::string_view name);

  // The list's own operations, with the index kept in step.
  void Append(ModelClass* cls);
  int Remove(ModelClass* cls);
  // The class's own name changed.
  void Renamed(ModelClass& cls);
  // Room for that many more classes, so that a known run of appends (a load) does not
  // regrow the tables.
  void Reserve(int32_t count);

 private:
  // Without the name itself, so that the table stays small: its hash finds the name's
  // classes.
  struct Entry {
    uint64_t keyHash = 0;  // of the own name the class is filed under
    uint64_t order = 0;    // its place in ordered_ (grows along the list)
    int32_t listed = 1;    // how often the list holds it
  };
  // Rebuilds the index when the list changed past it, else files the classes appended
  // since the last question.
  void Sync();
  void FileAppended();
  // Files a class under its own name (of that hash) and at the end of ordered_; false when
  // filed already (it is listed once more).
  bool File(ModelClass* cls, uint64_t keyHash);
  // Files the class under its own name, of that hash, at that order.
  void FileUnderName(ModelClass* cls, uint64_t keyHash, uint64_t order, Entry& entry);
  void Unfile(const ModelClass* cls);

  ObjectListOf<ModelClass>& classes_;
  // Classes appended since the last question, in list order, filed all at once by the
  // next one: a load appends thousands, and filing them together fetches each ahead of
  // its turn instead of waiting for its places in two large tables.
  std::vector<ModelClass*> appended_;
  PointerMap<Entry> entries_;
  // Each class beside its order, so that a lookup needs no second table.
  struct Filed {
    ModelClass* cls;
    uint64_t order;
  };
  // The classes of one name; the first stands in the table itself, since most names have
  // one class, and the others, when there are, beside it.
  struct Named {
    Filed first{nullptr, 0};
    std::unique_ptr<std::vector<Filed>> more;
    void Add(const Filed& filed);
    void Drop(const ModelClass* cls);
    bool Holds(const ModelClass* cls) const;
    bool Shared() const { return more && !more->empty(); }
    bool Empty() const { return first.cls == nullptr; }
  };
  // The entry of the own names' table that files the class under the hash, or null.
  Named* NamedHolding(uint64_t keyHash, const ModelClass* cls);
  // The own names' table holds their hashes alone (never 0), no copy of the texts: a
  // class found under a hash is confirmed by its own name, so that names whose hashes are
  // alike only share a place and cost a test more.
  struct NameHashTraits {
    using Key = uint64_t;
    static Key EmptyKey() { return 0; }
    static bool IsEmpty(Key key) { return key == 0; }
    static bool Storable(uint64_t) { return true; }
    static uint64_t Hash(uint64_t key) { return key; }
    static bool Matches(Key stored, uint64_t hash, uint64_t) { return stored == hash; }
    static Key MakeKey(uint64_t, uint64_t hash) { return hash; }
    static uint64_t Visible(Key key) { return key; }
  };
  static uint64_t NameHash(std::string_view name) { return TextKeyTraits::Hash(name); }
  // Flat, so that a lookup of a new name costs one place of memory, and growing the table
  // copies one array.
  FlatMap<uint64_t, Named, NameHashTraits> byName_;
  // How many classes share their own name with a class filed before them. While none do,
  // a qualified name names at most one class.
  size_t sharing_ = 0;
  // The filed classes by order, each at its first place in the list; null where one was
  // taken out (until the next rebuild). Names are mostly asked in list order (a view's
  // classes, a load), so the class after the last one found is tried before the table,
  // from an array that is read in order and lets the next classes be fetched ahead.
  std::vector<ModelClass*> ordered_;
  size_t holes_ = 0;
  // The orders of the classes last found by two walks, and the walk that found last.
  uint64_t lastFound_[2] = {UINT64_MAX, UINT64_MAX};
  int recentWalk_ = 0;
  // The list's change count the index matches; the list never starts at this value.
  uint64_t seen_ = UINT64_MAX;
};

}  // namespace zuv
