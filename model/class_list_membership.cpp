/*
 * Records on each class which list holds it and at which node, so that membership is read off the
 * class instead of searched for. A question first goes through Sync, which walks the list only
 * when its change count differs from the one last seen, and then writes the records under a fresh
 * stamp. A record counts only while its stamp equals the membership's. Append, AppendNew and
 * Remove sync first, change the list, and then settle what change count to remember.
 */
#include "model/class_list_membership.h"

#include <algorithm>

#include "foundation/prefetching_walk.h"
#include "model/model_class.h"

namespace zuv {

namespace {

uint64_t NextStamp() {
  // Counting starts at 1, so the stamp 0 of a record just made matches no synced membership.
  static uint64_t last = 0;
  return ++last;
}

// The memberships that live: a class's first record makes room for as many, between two
// bounds, since a class that enters one view of a project mostly enters them all; then
// four times as many, so that a class entering the ten views of a file being read moves
// its records once.
size_t& LiveMemberships() {
  static size_t live = 0;
  return live;
}
constexpr size_t kMinFirstRecords = 4;
constexpr size_t kMaxFirstRecords = 16;
constexpr size_t kRecordsGrowth = 4;

}  // namespace

const ClassListRecord* ModelClass::FindListRecord(const ClassListMembership* owner) const {
  for (const ClassListRecord& record : listRecords_) {
    if (record.owner == owner) return &record;
  }
  return nullptr;
}

ClassListRecord* ModelClass::FindListRecord(const ClassListMembership* owner) {
  for (ClassListRecord& record : listRecords_) {
    if (record.owner == owner) return &record;
  }
  return nullptr;
}

ClassListRecord& ModelClass::ListRecordFor(const ClassListMembership* owner) {
  if (ClassListRecord* record = FindListRecord(owner)) return *record;
  // With 2 live memberships the first reservation is for 4 records, with 10 for 10, with 40 for
  // 16; a full array of 10 then grows to 40.
  if (listRecords_.size() == listRecords_.capacity()) {
    listRecords_.reserve(
        listRecords_.empty()
            ? std::clamp<size_t>(LiveMemberships(), kMinFirstRecords, kMaxFirstRecords)
            : listRecords_.size() * kRecordsGrowth);
  }
  listRecords_.push_back(ClassListRecord{owner, 0, nullptr});
  return listRecords_.back();
}

void ModelClass::DropListRecord(const ClassListMembership* owner) {
  for (auto it = listRecords_.begin(); it != listRecords_.end(); ++it) {
    if (it->owner == owner) {
      *it = listRecords_.back();
      // The last record fills the gap, so the order of the records is not kept.
      listRecords_.pop_back();
      return;
    }
  }
}

ClassListMembership::ClassListMembership(ObjectListOf<ModelClass>& list) : list_(list) {
  ++LiveMemberships();
}

ClassListMembership::~ClassListMembership() {
  DropRecords();
  --LiveMemberships();
}

void ClassListMembership::DropRecords() const {
  for (ObjectList::Node* node = list_.First(); node; node = node->next) {
    if (node->item) static_cast<ModelClass*>(node->item)->DropListRecord(this);
  }
}

void ClassListMembership::Sync() const {
  if (seen_ == list_.Changes()) return;
  stamp_ = NextStamp();
  for (ObjectList::Node* node = list_.First(); node; node = node->next) {
    auto* cls = static_cast<ModelClass*>(node->item);
    if (!cls) continue;
    ClassListRecord& record = cls->ListRecordFor(this);
    // The class was met earlier in this same walk. In a list A, B, A the third node only sets the
    // top bit, and first stays at the first node.
    if (record.Stamp() == stamp_) {
      record.stampAndMore |= ClassListRecord::kMore;
    } else {
      record = ClassListRecord{this, stamp_, node};
    }
  }
  seen_ = list_.Changes();
}

bool ClassListMembership::Contains(const ModelClass* cls) const {
  if (!cls) return false;
  Sync();
  const ClassListRecord* record = cls->FindListRecord(this);
  return record && record->Stamp() == stamp_;
}

int ClassListMembership::Append(ModelClass* cls) {
  // This must run before the list changes: taking over the change count below would otherwise hide
  // an earlier change made past the membership.
  Sync();
  const int result = list_.Append(cls);
  if (result && cls) {
    ClassListRecord& record = cls->ListRecordFor(this);
    if (record.Stamp() == stamp_) {
      record.stampAndMore |= ClassListRecord::kMore;
    } else {
      record = ClassListRecord{this, stamp_, list_.Last()};
    }
  }
  seen_ = list_.Changes();
  return result;
}

int ClassListMembership::AppendNew(ModelClass* cls) {
  if (!cls) return 0;
  Sync();
  ClassListRecord& record = cls->ListRecordFor(this);
  if (record.Stamp() == stamp_) return 0;
  if (!list_.Append(cls)) return 0;
  record = ClassListRecord{this, stamp_, list_.Last()};
  seen_ = list_.Changes();
  return 1;
}

int ClassListMembership::Remove(ModelClass* cls) {
  // Contains also syncs and refuses null, so the record fetched next exists and its node is
  // current.
  if (!Contains(cls)) return 0;
  ClassListRecord* record = cls->FindListRecord(this);
  if (!record->HeldMoreThanOnce()) {
    list_.RemoveNode(record->first);
    cls->DropListRecord(this);
    seen_ = list_.Changes();
    return 1;
  }
  const int result = list_.Remove(cls);
  // Its first node now lies further on, unknown: the next question writes the records again.
  seen_ = UINT64_MAX;
  return result;
}

void ClassListMembership::FetchAhead(const ModelClass* cls) const {
  if (!cls || cls->listRecords_.capacity() == 0) return;
  // Up to the place an append writes.
  const size_t records = std::min(cls->listRecords_.size() + 1, cls->listRecords_.capacity());
  zuv::FetchAhead(cls->listRecords_.data(), records * sizeof(ClassListRecord));
}

void ClassListMembership::Clear() {
  // The classes are reached through the list's nodes, so their records must go before the list is
  // emptied.
  DropRecords();
  list_.Clear();
}

}  // namespace zuv
