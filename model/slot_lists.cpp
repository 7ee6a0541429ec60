// Which slots of a class a list shows (the objectbase's display filter), in which order
// (its sort mode), the fills of the three kinds of list control, and the class box extent.
#include <unordered_set>
#include <vector>

#include "foundation/control_holder.h"
#include "foundation/progress_window.h"
#include "foundation/selection_list.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "platform/output_device.h"

namespace zuv {

namespace {

constexpr int32_t kShowMethods = 1;
constexpr int32_t kShowData = 2;
constexpr int32_t kShowPublic = 4;
constexpr int32_t kShowProtected = 8;
constexpr int32_t kShowPrivate = 16;
constexpr int32_t kShowInherited = 32;
constexpr int32_t kShowAll = 63;
// The display filter of a class without objectbase: a new objectbase's.
constexpr int32_t kDefaultFilter = 31;

int32_t DisplayFilterOf(const ModelClass& cls) {
  const ModelContext* objectbase = cls.GetObjectbase();
  return objectbase ? objectbase->GetDisplayFilter() : kDefaultFilter;
}

// Collects into a list that only refers to the slots; every slot and every class at
// most once, so repeated inheritance lists an ancestor's slots once and a damaged
// (cyclic) graph ends.
class SlotCollector {
 public:
  SlotCollector(ObjectList& list, int32_t filter) : list_(list), filter_(filter) {
    for (ObjectList::Node* n = list.First(); n; n = n->next) {
      if (n->item) listed_.insert(n->item);
    }
  }

  void Own(ModelClass& cls) {
    visited_.insert(&cls);
    for (Slot* slot : cls.Slots()) {
      if ((filter_ == kShowAll || slot->PassesFilter(filter_)) && listed_.insert(slot).second) {
        list_.Append(slot);
      }
    }
  }

  // Each superclass in link order, followed by its own ancestors while the objectbase's
  // filter asks for inherited slots.
  void Superclasses(ModelClass& cls) {
    for (InheritanceLink* link : cls.SuperclassLinks()) {
      ModelClass* super = link->GetClass();
      if (super && !visited_.count(super)) WithAncestors(*super);
    }
  }

  void WithAncestors(ModelClass& cls) {
    // Depth first as the recursion would go, kept on an explicit stack.
    std::vector<ModelClass*> stack{&cls};
    while (!stack.empty()) {
      ModelClass* k = stack.back();
      stack.pop_back();
      if (visited_.count(k)) continue;
      Own(*k);
      if (!(DisplayFilterOf(*k) & kShowInherited)) continue;
      std::vector<ModelClass*> supers;
      for (InheritanceLink* link : k->SuperclassLinks()) {
        if (link->GetClass() && !visited_.count(link->GetClass())) {
          supers.push_back(link->GetClass());
        }
      }
      for (auto it = supers.rbegin(); it != supers.rend(); ++it) stack.push_back(*it);
    }
  }

 private:
  ObjectList& list_;
  int32_t filter_;
  std::unordered_set<const ListObject*> listed_;
  std::unordered_set<const ModelClass*> visited_;
};

void SortBySortMode(ModelClass& cls, ObjectList& list) {
  const ModelContext* objectbase = cls.GetObjectbase();
  const int32_t mode = objectbase ? objectbase->GetSortMode() : 0;
  if (mode < 1 || mode > 4) return;  // every slot compares equal
  list.Sort([mode](ListObject* a, ListObject* b) {
    return Slot::CompareForSortMode(static_cast<Slot*>(a), static_cast<Slot*>(b), mode);
  });
}

// The slots a list of the class shows, in order.
void CollectShown(ModelClass& cls, ObjectList& list, bool ownOnly) {
  const int32_t filter = DisplayFilterOf(cls);
  if (ownOnly) {
    cls.SortSlotList(list, filter, true);
  } else {
    cls.SortSlots(list, filter, true);
  }
}

}  // namespace

bool Slot::PassesFilter(int32_t filter) const {
  switch (access_) {
    case 0:
      if (!(filter & kShowPrivate)) return false;
      break;
    case 1:
      if (!(filter & kShowPublic)) return false;
      break;
    case 2:
      if (!(filter & kShowProtected)) return false;
      break;
    default:
      break;  // an access outside the table passes on its kind alone
  }
  return (filter & (kind_ == KindCode(SlotKind::kMethod) ? kShowMethods : kShowData)) != 0;
}

void ModelClass::SortSlots(ObjectList& list, int32_t filter, bool sort) {
  SlotCollector collector(list, filter);
  collector.Own(*this);
  if (DisplayFilterOf(*this) & kShowInherited) collector.Superclasses(*this);
  if (sort) SortBySortMode(*this, list);
}

void ModelClass::SortSlotList(ObjectList& list, int32_t filter, bool sort) {
  SlotCollector collector(list, filter);
  collector.Own(*this);
  if (sort) SortBySortMode(*this, list);
}

int32_t ModelClass::CountSlots(int32_t filter, bool ownOnly) {
  ObjectList scratch(Ownership::Shares);
  SlotCollector collector(scratch, filter);
  collector.Own(*this);
  // The filter given decides the first level, the objectbase's the deeper ones.
  if ((filter & kShowInherited) && !ownOnly) collector.Superclasses(*this);
  const int32_t count = scratch.Count();
  scratch.Clear();
  return count;
}

void ModelClass::FillSlotListBox(ObjectListBox& box, bool ownOnly) {
  ObjectList scratch(Ownership::Shares);
  CollectShown(*this, scratch, ownOnly);
  for (ObjectList::Node* n = scratch.First(); n; n = n->next) {
    auto* slot = static_cast<Slot*>(n->item);
    box.InsertEntryWithObject(slot->GetLineText(true).View(), slot);
  }
  scratch.Clear();
}

void ModelClass::RefillSlotList(SelectionList& list, bool ownOnly) {
  ShowWaitPointer();
  ObjectList scratch(Ownership::Shares);
  CollectShown(*this, scratch, ownOnly);
  for (ObjectList::Node* n = scratch.First(); n; n = n->next) {
    auto* slot = static_cast<Slot*>(n->item);
    list.InsertTextRow(slot, slot->GetLineText(true).View());
    ShowWaitPointerForYield();
  }
  scratch.Clear();
  ShowNormalPointer();
}

void ModelClass::RefillSlotListTwin(ControlHolder& holder, bool ownOnly) {
  ShowWaitPointer();
  ObjectList scratch(Ownership::Shares);
  CollectShown(*this, scratch, ownOnly);
  for (ObjectList::Node* n = scratch.First(); n; n = n->next) {
    auto* slot = static_cast<Slot*>(n->item);
    holder.InsertEntryWithObject(slot->GetLineText(true).View(), slot);
    ShowWaitPointerForYield();
  }
  scratch.Clear();
  ShowNormalPointer();
}

void ModelClass::MeasureBox(Size& size, OutputDevice& device, bool withSlots) {
  const Size name = device.GetTextSize(GetQualifiedName().Str());
  if (!withSlots && !AreSlotsShown()) {
    size = name;
    return;
  }
  ObjectList shown(Ownership::Shares);
  SortSlotList(shown, DisplayFilterOf(*this), false);
  int32_t width = name.width;
  for (ObjectList::Node* n = shown.First(); n; n = n->next) {
    std::string line = static_cast<Slot*>(n->item)->GetLineText(false).Str();
    line += "   ";
    const Size extent = device.GetTextSize(line);
    if (extent.width > width) width = extent.width;
  }
  size = Size{width, (shown.Count() + 1) * name.height};
  shown.Clear();
}

long AddDatatypeToListBox(Datatype* datatype, ObjectListBox& box) {
  if (datatype) box.InsertEntryWithObject(datatype->GetName().View(), datatype);
  return 0;
}

}  // namespace zuv
