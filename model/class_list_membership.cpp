#include "model/class_list_membership.h"

#include "model/model_class.h"

namespace zuv {

namespace {

uint64_t NextStamp() {
  static uint64_t last = 0;
  return ++last;
}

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
  // Room for four views at first, then four times as many: a class that enters every view
  // of a project with ten moves its records once.
  if (listRecords_.size() == listRecords_.capacity()) {
    listRecords_.reserve(listRecords_.empty() ? 4 : listRecords_.size() * 4);
  }
  listRecords_.push_back(ClassListRecord{owner, 0, nullptr, 0});
  return listRecords_.back();
}

void ModelClass::DropListRecord(const ClassListMembership* owner) {
  for (auto it = listRecords_.begin(); it != listRecords_.end(); ++it) {
    if (it->owner == owner) {
      *it = listRecords_.back();
      listRecords_.pop_back();
      return;
    }
  }
}

ClassListMembership::~ClassListMembership() {
  DropRecords();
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
    if (record.stamp == stamp_) {
      ++record.count;
    } else {
      record = ClassListRecord{this, stamp_, node, 1};
    }
  }
  seen_ = list_.Changes();
}

bool ClassListMembership::Contains(const ModelClass* cls) const {
  if (!cls) return false;
  Sync();
  const ClassListRecord* record = cls->FindListRecord(this);
  return record && record->stamp == stamp_;
}

int ClassListMembership::Append(ModelClass* cls) {
  Sync();
  const int result = list_.Append(cls);
  if (result && cls) {
    ClassListRecord& record = cls->ListRecordFor(this);
    if (record.stamp == stamp_) {
      ++record.count;
    } else {
      record = ClassListRecord{this, stamp_, list_.Last(), 1};
    }
  }
  seen_ = list_.Changes();
  return result;
}

int ClassListMembership::AppendNew(ModelClass* cls) {
  if (!cls) return 0;
  Sync();
  ClassListRecord& record = cls->ListRecordFor(this);
  if (record.stamp == stamp_) return 0;
  if (!list_.Append(cls)) return 0;
  record = ClassListRecord{this, stamp_, list_.Last(), 1};
  seen_ = list_.Changes();
  return 1;
}

int ClassListMembership::Remove(ModelClass* cls) {
  if (!Contains(cls)) return 0;
  ClassListRecord* record = cls->FindListRecord(this);
  if (record->count == 1) {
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

void ClassListMembership::Clear() {
  DropRecords();
  list_.Clear();
}

}  // namespace zuv
