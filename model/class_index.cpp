#include "model/class_index.h"

#include <algorithm>

#include "foundation/prefetching_walk.h"
#include "model/model_class.h"

namespace zuv {

namespace {

// Places of ordered_ left empty by removals, beyond half of it, before the next question
// rebuilds the index.
constexpr size_t kHolesBeforeRebuild = 64;

}  // namespace

void ClassIndex::Named::Add(const Filed& filed) {
  if (!first.cls) {
    first = filed;
    return;
  }
  if (!more) more = std::make_unique<std::vector<Filed>>();
  more->push_back(filed);
}

void ClassIndex::Named::Drop(const ModelClass* cls) {
  if (first.cls == cls) {
    if (Shared()) {
      first = more->back();
      more->pop_back();
    } else {
      first = {nullptr, 0};
    }
    return;
  }
  if (!more) return;
  auto at = std::find_if(more->begin(), more->end(),
                         [cls](const Filed& filed) { return filed.cls == cls; });
  if (at != more->end()) more->erase(at);
}

bool ClassIndex::Named::Holds(const ModelClass* cls) const {
  if (first.cls == cls) return true;
  return more && std::any_of(more->begin(), more->end(),
                             [cls](const Filed& filed) { return filed.cls == cls; });
}

ClassIndex::Named* ClassIndex::NamedHolding(uint64_t keyHash, const ModelClass* cls) {
  return byName_.FindHashed(keyHash,
                            [cls](uint64_t, const Named& named) { return named.Holds(cls); });
}

bool ClassIndex::File(ModelClass* cls, uint64_t keyHash) {
  const auto [entry, added] = entries_.Insert(cls, Entry());
  if (!added) {
    ++entry->listed;
    return false;
  }
  const uint64_t order = ordered_.size();
  ordered_.push_back(cls);
  FileUnderName(cls, keyHash, order, *entry);
  return true;
}

void ClassIndex::FileUnderName(ModelClass* cls, uint64_t keyHash, uint64_t order, Entry& entry) {
  entry = Entry{keyHash, order};
  const auto [named, added] = byName_.InsertHashed(keyHash, keyHash, Named{{cls, order}, nullptr});
  if (added) return;
  if (!named->Empty()) ++sharing_;
  named->Add({cls, order});
}

void ClassIndex::FileAppended() {
  const size_t count = appended_.size();
  // Each class's name is asked for some classes ahead of its turn, and the places of the
  // two tables that will take it some fewer ahead, once its name can be hashed.
  constexpr size_t kNameAhead = 16;
  constexpr size_t kPlacesAhead = 8;
  uint64_t hashes[kPlacesAhead] = {};
  auto fetchPlaces = [&](size_t i) {
    const ModelClass* cls = appended_[i];
    const uint64_t keyHash = NameHash(cls->GetOwnName().View());
    hashes[i % kPlacesAhead] = keyHash;
    entries_.FetchHome(AddressKeyTraits::Hash(cls));
    byName_.FetchHome(keyHash);
  };
  for (size_t i = 0; i < std::min(count, kNameAhead); ++i) appended_[i]->FetchQualifiedNameAhead();
  for (size_t i = 0; i < std::min(count, kPlacesAhead); ++i) fetchPlaces(i);
  for (size_t i = 0; i < count; ++i) {
    const uint64_t keyHash = hashes[i % kPlacesAhead];
    if (i + kNameAhead < count) appended_[i + kNameAhead]->FetchQualifiedNameAhead();
    if (i + kPlacesAhead < count) fetchPlaces(i + kPlacesAhead);
    File(appended_[i], keyHash);
  }
  appended_.clear();
}

void ClassIndex::Unfile(const ModelClass* cls) {
  Entry* entry = entries_.Find(cls);
  if (!entry) return;
  const uint64_t keyHash = entry->keyHash;
  if (Named* named = NamedHolding(keyHash, cls)) {
    if (named->Shared()) --sharing_;
    named->Drop(cls);
    if (named->Empty()) {
      byName_.EraseHashed(keyHash,
                          [named](uint64_t, const Named& filed) { return &filed == named; });
    }
  }
  entries_.Erase(cls);
}

void ClassIndex::Sync() {
  if (seen_ == classes_.Changes()) {
    if (!appended_.empty()) FileAppended();
    return;
  }
  appended_.clear();  // the list holds them, and the rebuild files them with the rest
  entries_.Clear();
  byName_.Clear();
  ordered_.clear();
  holes_ = 0;
  sharing_ = 0;
  lastFound_[0] = lastFound_[1] = UINT64_MAX;
  entries_.Reserve(static_cast<size_t>(classes_.Count()));
  byName_.Reserve(static_cast<size_t>(classes_.Count()));  // most names have one class
  ordered_.reserve(static_cast<size_t>(classes_.Count()));
  for (ObjectList::Node* node = classes_.First(); node; node = node->next) {
    // A class listed twice keeps its first place.
    if (auto* cls = static_cast<ModelClass*>(node->item)) {
      File(cls, NameHash(cls->GetOwnName().View()));
    }
  }
  seen_ = classes_.Changes();
}

bool ClassIndex::Contains(const ModelClass* cls) {
  if (!cls) return false;
  Sync();
  return entries_.Contains(cls);
}

ModelClass* ClassIndex::FindByQualifiedName(std::string_view name) {
  if (seen_ != classes_.Changes() || !appended_.empty()) Sync();
  // Classes this far ahead of the one found are fetched while the reader works on its
  // names, so that a walk in list order seldom waits for memory.
  constexpr uint64_t kFetchAhead = 16;
  if (sharing_ == 0 && !ordered_.empty()) {
    // Two walks are followed, since the ends of relations to one common class (a root,
    // say) alternate between a class that moves on and one that stays. Each tries the
    // class after the one it found last, then that one again (the two ends of a relation
    // read in list order); the walk that found last goes first.
    for (int turn = 0; turn < 2; ++turn) {
      const int walk = turn == 0 ? recentWalk_ : 1 - recentWalk_;
      const uint64_t last = lastFound_[walk];
      // After the last class, a walk starts again at the first (the next view's classes).
      const uint64_t next = last + 1 < ordered_.size() ? last + 1 : 0;
      ModelClass* cls = ordered_[next];
      if (cls && cls->HasQualifiedName(name)) {
        lastFound_[walk] = next;
        recentWalk_ = walk;
        if (next + kFetchAhead < ordered_.size()) {
          if (const ModelClass* ahead = ordered_[next + kFetchAhead]) {
            ahead->FetchQualifiedNameAhead();
          }
        }
        return cls;
      }
      if (last < ordered_.size()) {
        ModelClass* again = ordered_[last];
        if (again && again->HasQualifiedName(name)) {
          recentWalk_ = walk;
          return again;
        }
      }
    }
  }
  // A class's own name ends the text, and the text before it is empty or ends in "::";
  // so each such tail of the text is a key to try.
  ModelClass* found = nullptr;
  uint64_t foundOrder = UINT64_MAX;
  size_t start = 0;
  for (;;) {
    if (const Named* filedUnder = byName_.Find(NameHash(name.substr(start)))) {
      const Named& named = *filedUnder;
      auto consider = [&](const Filed& filed) {
        if (filed.order < foundOrder && filed.cls->HasQualifiedName(name)) {
          found = filed.cls;
          foundOrder = filed.order;
        }
      };
      if (named.first.cls) consider(named.first);
      if (named.more) {
        for (const Filed& filed : *named.more) consider(filed);
      }
    }
    const size_t next = name.find("::", start);
    if (next == std::string_view::npos) break;
    start = next + 2;
  }
  // A class found through the table starts the walk that did not find last.
  if (found) {
    recentWalk_ = 1 - recentWalk_;
    lastFound_[recentWalk_] = foundOrder;
  }
  return found;
}

void ClassIndex::Append(ModelClass* cls) {
  if (seen_ != classes_.Changes()) Sync();
  if (classes_.Append(cls) && cls) appended_.push_back(cls);
  seen_ = classes_.Changes();
}

int ClassIndex::Remove(ModelClass* cls) {
  // Out of date already (a list emptied past the index): the next question rebuilds.
  if (seen_ != classes_.Changes()) return classes_.Remove(cls);
  if (!appended_.empty()) FileAppended();
  Entry* entry = entries_.Find(cls);
  if (!entry) return 0;
  const int result = classes_.Remove(cls);
  const int32_t left = --entry->listed;
  if (left == 0) {
    ordered_[entry->order] = nullptr;
    ++holes_;
    Unfile(cls);
  }
  // Listed again further on: its first place is now unknown, so the next question
  // rebuilds; as it does once most of ordered_ is holes.
  const bool rebuild = left != 0 || holes_ > ordered_.size() / 2 + kHolesBeforeRebuild;
  seen_ = rebuild ? UINT64_MAX : classes_.Changes();
  return result;
}

void ClassIndex::Reserve(int32_t count) {
  if (count <= 0) return;
  Sync();
  entries_.Reserve(entries_.Size() + static_cast<size_t>(count));
  byName_.Reserve(byName_.Size() + static_cast<size_t>(count));
  ordered_.reserve(ordered_.size() + static_cast<size_t>(count));
}

void ClassIndex::Renamed(ModelClass& cls) {
  if (seen_ != classes_.Changes()) return;  // the rebuild reads the new name
  if (!appended_.empty()) FileAppended();
  const Entry* entry = entries_.Find(&cls);
  if (!entry) return;
  // Filed under the name it has: nothing moves.
  const std::string_view name = cls.GetOwnName().View();
  if (entry->keyHash == NameHash(name) &&
      byName_.FindHashed(entry->keyHash,
                         [&cls](uint64_t, const Named& named) { return named.Holds(&cls); })) {
    return;
  }
  const Entry kept = *entry;
  Unfile(&cls);
  Entry& refiled = *entries_.Insert(&cls, Entry()).first;
  FileUnderName(&cls, NameHash(name), kept.order, refiled);
  refiled.listed = kept.listed;
}

}  // namespace zuv
