#include "model/record_context.h"

#include <unordered_set>
#include <vector>

#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "platform/file_handle.h"

namespace zuv {

namespace {

// Far beyond any real nesting; only a damaged structure gets here.
constexpr int kMaxScopeDepth = 4096;

// Which of the asked slots still belong to one of the objectbase's classes, by their
// places in the list asked. Slots met in the order they were asked (those of a load)
// need no lookup; the others are looked up, so that the cost stays with them.
template <typename Pairs>
std::vector<bool> LiveSlots(ModelContext* objectbase, const Pairs& asked) {
  std::vector<bool> live(asked.size(), false);
  if (!objectbase) return live;
  size_t next = 0;
  for (ModelClass* cls : objectbase->GetClassList()) {
    for (Slot* slot : cls->Slots()) {
      if (next < asked.size() && asked[next].first == slot) live[next++] = true;
    }
  }
  if (next == asked.size()) return live;
  std::unordered_set<const Slot*> wanted;
  wanted.reserve(asked.size() - next);
  for (size_t i = next; i < asked.size(); ++i) wanted.insert(asked[i].first);
  std::unordered_set<const Slot*> found;
  found.reserve(wanted.size());
  for (ModelClass* cls : objectbase->GetClassList()) {
    for (Slot* slot : cls->Slots()) {
      if (wanted.count(slot)) found.insert(slot);
    }
  }
  for (size_t i = next; i < asked.size(); ++i) live[i] = found.count(asked[i].first) != 0;
  return live;
}

// Whether a class nested in scope or in a class around it has the name.
bool NestedNameInScope(std::string_view name, const ModelClass* scope) {
  int depth = 0;
  for (const ModelClass* s = scope; s && depth < kMaxScopeDepth;
       s = s->GetEnclosingModelClass(), ++depth) {
    for (const Slot* slot : s->Slots()) {
      const ModelClass* nested =
          slot->GetKindCode() == kKindClass ? slot->GetNestedClass() : nullptr;
      if (nested && nested->GetName().View() == name) return true;
    }
  }
  return false;
}

}  // namespace

CharString StoredClassName(const ModelClass& cls, const ModelClass* scope) {
  if (cls.GetEnclosingModelClass()) return cls.GetQualifiedName();
  const CharString& name = cls.GetName();
  if (!NestedNameInScope(name.View(), scope)) return name;
  CharString text(kTopLevelPrefix);
  text += name.View();
  return text;
}

// --- StoredClassNameResolver

void StoredClassNameResolver::Build() {
  built_ = true;
  if (!objectbase_) return;
  plain_ = true;
  for (ModelClass* cls : objectbase_->GetClassList()) {
    if (cls && cls->GetDeclaringSlot()) {
      plain_ = false;
      break;
    }
  }
  if (!plain_) BuildTable();
}

void StoredClassNameResolver::BuildTable() {
  byName_.Reserve(static_cast<size_t>(objectbase_->GetClassList().Count()));
  for (ModelClass* cls : objectbase_->GetClassList()) {
    if (cls) Insert(cls);
  }
}

void StoredClassNameResolver::Insert(ModelClass* cls) {
  Candidates& candidates = *byName_.Insert(cls->GetName().View(), Candidates()).first;
  if (candidates.first) {
    candidates.more.push_back(cls);
  } else {
    candidates.first = cls;
  }
}

void StoredClassNameResolver::Add(ModelClass* cls) {
  if (!built_) return;  // Build will find it
  if (!cls || !objectbase_) return;
  if (plain_) {
    const bool listed = objectbase_->ContainsClass(cls);
    if (listed && !cls->GetDeclaringSlot()) return;  // the objectbase's lookup finds it
    plain_ = false;
    BuildTable();
    if (listed) return;
  }
  Insert(cls);
}

ModelClass* StoredClassNameResolver::Resolve(std::string_view name, const ModelClass* scope) {
  if (name.empty() || !objectbase_) return nullptr;
  if (name.starts_with(kTopLevelPrefix)) {
    // Named from the top: past any nested class of the name nearer the slot.
    return objectbase_->FindClassByQualifiedName(name.substr(kTopLevelPrefix.size()));
  }
  if (!built_) Build();
  // Every class is top-level under its own name: the first of the name in list order.
  if (plain_) return objectbase_->FindClassByQualifiedName(name);
  if (name.find("::") != std::string_view::npos) {
    if (ModelClass* cls = objectbase_->FindClassByQualifiedName(name)) return cls;
  }
  const Candidates* found = byName_.Find(name);
  if (!found) return nullptr;
  if (found->more.empty()) return found->first;
  // Every candidate in list order, the first one first.
  std::vector<ModelClass*> candidates;
  candidates.reserve(found->more.size() + 1);
  candidates.push_back(found->first);
  candidates.insert(candidates.end(), found->more.begin(), found->more.end());
  int depth = 0;
  for (const ModelClass* s = scope; s && depth < kMaxScopeDepth;
       s = s->GetEnclosingModelClass(), ++depth) {
    for (ModelClass* cls : candidates) {
      if (cls->GetDeclaringSlot() && cls->GetEnclosingModelClass() == s) return cls;
    }
  }
  for (ModelClass* cls : candidates) {
    if (!cls->GetEnclosingModelClass()) return cls;
  }
  return candidates.front();
}

// --- RecordContext

RecordContext::RecordContext(ModelContext* objectbase, int32_t version, int32_t kindWord)
    : objectbase_(objectbase), version_(version), kindWord_(kindWord) {}

RecordContext RecordContext::ForWriting(ModelContext* objectbase) {
  const bool poet = objectbase && objectbase->IsPoetMode();
  const bool objectStore = objectbase && objectbase->IsObjectStoreMode();
  return RecordContext(objectbase, record_version::kCurrent, KindWordForMode(poet, objectStore));
}

bool RecordContext::KeepsPoetFields() const {
  return objectbase_ && objectbase_->IsPoetMode();
}

bool RecordContext::KeepsObjectStoreBody() const {
  return objectbase_ && objectbase_->IsObjectStoreMode();
}

void RecordContext::StartClassTable(int32_t count) {
  table_.assign(static_cast<size_t>(count > 0 ? count : 0) + 1, nullptr);
  tableHasPending_ = false;
}

void RecordContext::SetClassAt(int32_t position, ModelClass* cls) {
  if (position >= 1 && position < static_cast<int32_t>(table_.size())) {
    table_[position] = cls;
    if (cls && cls->IsDeclaringSlotPending()) tableHasPending_ = true;
  }
}

void RecordContext::BuildIndexTable(const ObjectListOf<ModelClass>& classes) {
  index_.Clear();
  index_.Reserve(static_cast<size_t>(classes.Count()));
  int32_t position = 0;
  for (ModelClass* cls : classes) index_.Insert(cls, ++position);
  indexBuilt_ = true;
}

int32_t RecordContext::IndexOf(const ModelClass* cls) const {
  if (index_.Empty()) return 1;
  const int32_t* position = index_.Find(cls);
  return position ? *position : static_cast<int32_t>(index_.Size()) + 1;
}

bool RecordContext::HoldsClass(const ModelClass* cls) const {
  if (!cls) return false;
  if (indexBuilt_) return index_.Contains(cls);
  return objectbase_ && objectbase_->ContainsClass(cls);
}

const CharString& RecordContext::StoredClassNameOf(const ModelClass& cls, const ModelClass* scope) {
  if (cls.GetEnclosingModelClass()) {
    storedName_ = cls.GetQualifiedName();
    return storedName_;
  }
  const CharString& name = cls.GetName();
  // The reader's own rule tells whether a nested class would be taken for the name.
  if (!writeResolver_) writeResolver_ = std::make_unique<StoredClassNameResolver>(objectbase_);
  const ModelClass* taken = writeResolver_->Resolve(name.View(), scope);
  if (!taken || taken == &cls || !taken->GetDeclaringSlot()) return name;
  storedName_ = CharString(kTopLevelPrefix);
  storedName_ += name.View();
  return storedName_;
}

void RecordContext::BeginSlots() {
  // Slots deferred before this point may be gone already: only a fresh start is known.
  slotPlacesKnown_ = deferred_.empty();
  slotPlaces_ = Slot::PlaceChanges();
}

void RecordContext::DeferValueClass(Slot* slot, CharString name) {
  if (slot && !name.IsEmpty()) deferred_.emplace_back(slot, std::move(name));
}

void RecordContext::FinishSlots() {
  if (tableHasPending_) {
    for (ModelClass* cls : table_) {
      if (cls && cls->IsDeclaringSlotPending()) cls->SetDeclaringSlotPending(false);
    }
    tableHasPending_ = false;
  }
  if (deferred_.empty()) return;
  std::vector<bool> live;
  if (slotPlacesKnown_ && Slot::PlaceChanges() == slotPlaces_ && objectbase_) {
    // No slot went or moved since the reading began: each is in its class still, and
    // live while that class is the objectbase's (asked once for a run of its slots).
    live.reserve(deferred_.size());
    const ModelClass* asked = nullptr;
    bool held = false;
    for (const auto& entry : deferred_) {
      ModelClass* owner = entry.first->GetClass();
      if (!owner) {
        live.push_back(false);
        continue;
      }
      if (owner != asked) {
        asked = owner;
        held = objectbase_->ContainsClass(owner);
      }
      live.push_back(held);
    }
  } else {
    live = LiveSlots(objectbase_, deferred_);
  }
  slotPlacesKnown_ = false;
  StoredClassNameResolver resolver(objectbase_);
  for (size_t i = 0; i < deferred_.size(); ++i) {
    if (!live[i]) continue;
    Slot* slot = deferred_[i].first;
    slot->SetValueClass(resolver.Resolve(deferred_[i].second.View(), slot->GetClass()));
  }
  deferred_.clear();
}

bool RecordContext::Refuse(FileHandle& file, std::string message) {
  if (message_.empty()) message_ = message;
  file.MarkWriteError(message);
  return false;
}

// --- TransferContext

void TransferContext::AddSlot(Slot* slot, std::string_view valueClassName) {
  if (slot) slots_.emplace_back(slot, CharString(valueClassName));
}

void TransferContext::Finish() {
  if (slots_.empty()) return;
  const std::vector<bool> live = LiveSlots(objectbase_, slots_);
  StoredClassNameResolver resolver(objectbase_);
  std::vector<std::pair<Slot*, CharString>> slots = std::move(slots_);
  slots_.clear();
  for (size_t i = 0; i < slots.size(); ++i) {
    if (!live[i]) continue;
    auto& [slot, name] = slots[i];
    ModelClass* owner = slot->GetClass();
    if (!name.IsEmpty()) {
      ModelClass* cls = resolver.Resolve(name.View(), owner);
      if (!cls && objectbase_) {
        // A class that is nowhere: the top-level class of its own name, or an empty
        // library class of that name. A qualified name is not a class name.
        std::string_view simple = name.View();
        if (const size_t colons = simple.rfind("::"); colons != std::string_view::npos) {
          simple.remove_prefix(colons + 2);
          cls = objectbase_->FindClassByQualifiedName(simple);
        }
        if (!cls && !simple.empty()) {
          cls = new ModelClass(objectbase_);
          cls->SetName(simple);
          cls->SetLibraryClass(true);
          objectbase_->AddClass(cls);
          resolver.Add(cls);
        }
      }
      slot->SetValueClass(cls);
    }
    if (owner) {
      if (objectbase_ && IsClassReferenceKind(slot->GetKindCode())) {
        objectbase_->ApplySlotRelationRules(*owner, *slot);
      }
      owner->SlotChanged(slot, 0);
    }
  }
}

}  // namespace zuv
