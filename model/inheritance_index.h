#pragma once
// The relations of a relation list, with its inheritance relations by their two ends, so
// that neither membership nor an inheritance between two classes walks the list. The
// owner appends and removes through the index; any other change to the list, and any
// change of a relation's ends or kind, shows in change counts and the index is rebuilt
// on the next question.
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "foundation/object_list.h"
#include "model/relation.h"

namespace zuv {

class ModelClass;

class InheritanceIndex {
 public:
  explicit InheritanceIndex(ObjectListOf<Relation>& relations) : relations_(relations) {}
  InheritanceIndex(const InheritanceIndex&) = delete;
  InheritanceIndex& operator=(const InheritanceIndex&) = delete;

  bool Contains(const Relation* relation) const;
  // An inheritance relation from base to derived stands in the list.
  bool HasInheritance(const ModelClass* base, const ModelClass* derived) const;

  // The list's own operations, with the index kept in step.
  void Append(Relation* relation);
  int Remove(Relation* relation);

 private:
  using Ends = std::pair<const ModelClass*, const ModelClass*>;
  struct EndsHash {
    size_t operator()(const Ends& ends) const {
      const size_t a = std::hash<const void*>{}(ends.first);
      return a ^
             (std::hash<const void*>{}(ends.second) + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
    }
  };
  bool InStep() const;
  void Sync() const;
  void File(const Relation* relation) const;
  void Unfile(const Relation* relation) const;

  ObjectListOf<Relation>& relations_;
  // How often each relation is listed, and how many inheritance relations join two ends.
  mutable std::unordered_map<const Relation*, int32_t> listed_;
  mutable std::unordered_map<Ends, int32_t, EndsHash> inheritance_;
  // The change counts the index matches; the list never starts at this value.
  mutable uint64_t seenList_ = UINT64_MAX;
  mutable uint64_t seenEnds_ = 0;
};

}  // namespace zuv
