#include "model/class_index.h"

#include <algorithm>

#include "model/model_class.h"

namespace zuv {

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
      first = {nullptr, 0, nullptr};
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
  return byName_.FindHashed(
      keyHash, [cls](std::string_view, const Named& named) { return named.Holds(cls); });
}

bool ClassIndex::File(ModelClass* cls, uint64_t order, ObjectList::Node* node) {
  const auto [entry, added] = entries_.Insert(cls, Entry());
  if (!added) {
    ++entry->listed;
    return false;
  }
  const std::string_view name = cls->GetOwnName().View();
  *entry = Entry{TextKeyTraits::Hash(name), order, node};
  Named& named = *byName_.Insert(name, Named()).first;
  if (!named.Empty()) ++sharing_;
  named.Add({cls, order, node});
  return true;
}

void ClassIndex::Unfile(const ModelClass* cls) {
  Entry* entry = entries_.Find(cls);
  if (!entry) return;
  const uint64_t keyHash = entry->keyHash;
  if (Named* named = NamedHolding(keyHash, cls)) {
    if (named->Shared()) --sharing_;
    named->Drop(cls);
    if (named->Empty()) {
      byName_.EraseHashed(
          keyHash, [named](std::string_view, const Named& filed) { return &filed == named; });
    }
  }
  entries_.Erase(cls);
}

void ClassIndex::Sync() {
  if (seen_ == classes_.Changes()) return;
  entries_.Clear();
  byName_.Clear();
  sharing_ = 0;
  nextOrder_ = 0;
  entries_.Reserve(static_cast<size_t>(classes_.Count()));
  byName_.Reserve(static_cast<size_t>(classes_.Count()));  // most names have one class
  for (ObjectList::Node* node = classes_.First(); node; node = node->next) {
    auto* cls = static_cast<ModelClass*>(node->item);
    // A class listed twice keeps its first place.
    if (cls && File(cls, nextOrder_, node)) ++nextOrder_;
  }
  seen_ = classes_.Changes();
}

bool ClassIndex::Contains(const ModelClass* cls) {
  if (!cls) return false;
  Sync();
  return entries_.Contains(cls);
}

ModelClass* ClassIndex::FindByQualifiedName(std::string_view name) {
  Sync();
  if (sharing_ == 0 && lastFound_ && lastFoundSeen_ == classes_.Changes()) {
    ObjectList::Node* next = lastFound_->next;
    auto* cls = next ? static_cast<ModelClass*>(next->item) : nullptr;
    if (cls && cls->HasQualifiedName(name)) {
      lastFound_ = next;
      return cls;
    }
  }
  // A class's own name ends the text, and the text before it is empty or ends in "::";
  // so each such tail of the text is a key to try.
  ModelClass* found = nullptr;
  ObjectList::Node* foundNode = nullptr;
  uint64_t foundOrder = UINT64_MAX;
  size_t start = 0;
  for (;;) {
    if (const Named* filedUnder = byName_.Find(name.substr(start))) {
      const Named& named = *filedUnder;
      auto consider = [&](const Filed& filed) {
        if (filed.order < foundOrder && filed.cls->HasQualifiedName(name)) {
          found = filed.cls;
          foundNode = filed.node;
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
  if (found) {
    lastFound_ = foundNode;
    lastFoundSeen_ = classes_.Changes();
  }
  return found;
}

void ClassIndex::Append(ModelClass* cls) {
  Sync();
  if (classes_.Append(cls) && cls && File(cls, nextOrder_, classes_.Last())) ++nextOrder_;
  seen_ = classes_.Changes();
}

int ClassIndex::Remove(ModelClass* cls) {
  // Out of date already (a list emptied past the index): the next question rebuilds.
  if (seen_ != classes_.Changes()) return classes_.Remove(cls);
  Entry* entry = entries_.Find(cls);
  if (!entry) return 0;
  const int result = classes_.Remove(cls);
  const int32_t left = --entry->listed;
  if (left == 0) Unfile(cls);
  // Listed again further on: its first place is now unknown, so the next question rebuilds.
  seen_ = left == 0 ? classes_.Changes() : UINT64_MAX;
  return result;
}

void ClassIndex::Reserve(int32_t count) {
  if (count <= 0) return;
  Sync();
  entries_.Reserve(entries_.Size() + static_cast<size_t>(count));
  byName_.Reserve(byName_.Size() + static_cast<size_t>(count));
}

void ClassIndex::Renamed(ModelClass& cls) {
  if (seen_ != classes_.Changes()) return;  // the rebuild reads the new name
  const Entry* entry = entries_.Find(&cls);
  if (!entry) return;
  // Filed under the name it has: nothing moves.
  const std::string_view name = cls.GetOwnName().View();
  if (entry->keyHash == TextKeyTraits::Hash(name) &&
      byName_.FindHashed(entry->keyHash, [&cls, name](std::string_view key, const Named& named) {
        return key == name && named.Holds(&cls);
      })) {
    return;
  }
  const Entry kept = *entry;
  Unfile(&cls);
  File(&cls, kept.order, kept.node);
  entries_.Find(&cls)->listed = kept.listed;
}

}  // namespace zuv
