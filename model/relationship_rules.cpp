// Relationship rules (ERKNOWB1): reference and member-class slots and the relations they
// implement stay in step at every change of a slot or a class.
#include <vector>

#include "model/model_class.h"
#include "model/model_context.h"
#include "model/relation_lists.h"
#include "model/slot.h"
#include "model/slot_kind.h"

namespace zuv {

RelationKind RelationLists::KindForSlot(const Slot& slot) {
  return slot.GetKind() == KindCode(SlotKind::kMemberClass) ? RelationKind::kContainment
                                                            : RelationKind::kReference;
}

bool RelationLists::IsRelationSlot(Slot& slot) {
  // Without a value class there is nothing to relate to; the relation comes when the
  // slot gets one.
  return IsClassReferenceKind(slot.GetKind()) && slot.GetValueClass() != nullptr;
}

void RelationLists::ApplySlotRelationRules(ModelClass& cls, Slot& slot) {
  Relation* relation = slot.GetRelation();
  const bool relationSlot = IsRelationSlot(slot);
  if (!relation) {
    if (!relationSlot) return;
    if (!RepairReverseRelation(&cls, &slot)) CreateSlotRelation(&cls, &slot);
    MarkModified();
    return;
  }
  if (!relationSlot) {
    RemoveSlotRelation(&cls, &slot, false);
    MarkModified();
    return;
  }
  if (relation->GetToClass() == slot.GetValueClass() && relation->GetFromClass() == &cls &&
      relation->GetKind() == KindForSlot(slot)) {
    return;
  }
  UpdateSlotRelation(&cls, &slot);
  MarkModified();
}

void RelationLists::SlotDeleted(ModelClass& cls, Slot& slot) {
  RemoveSlotRelation(&cls, &slot, false);
  MarkModified();
}

void RelationLists::RemoveRelationsOfClass(ModelClass& cls) {
  // The class goes: what names it is written again, found while its links still stand.
  cls.MarkModulesNamingClass();
  RemoveClassRelations(&cls);
  MarkModified();
}

void RelationLists::ClassChanged(ModelClass& cls) {
  Redraw(&cls, nullptr);
  MarkModified();
}

void RelationLists::PlaceNewClassInViews(ModelClass* cls) {
  PlaceClassInViews(cls);
  MarkModified();
}

void RelationLists::CreateSlotRelation(ModelClass* cls, Slot* slot) {
  // A slot carries at most one relation.
  if (!slot || slot->GetRelation()) return;
  auto* relation = new Relation(cls, slot->GetValueClass(), KindForSlot(*slot), slot);
  AddRelation(relation);
}

void RelationLists::UpdateSlotRelation(ModelClass* cls, Slot* slot) {
  if (!slot) return;
  Relation* relation = FindFirstHalfOfSlot(slot);
  if (!relation) {
    // The slot implements a reverse half: when it no longer mirrors its first half, the
    // pair splits and the slot's half becomes a relation of its own.
    if (Relation* owner = FindOwnerOfReverseSlot(slot)) {
      Relation* half = owner->GetPartner();
      const bool mirrors = slot->GetValueClass() == owner->GetFromClass() &&
                           cls == owner->GetToClass() && KindForSlot(*slot) == owner->GetKind();
      if (mirrors) return;
      DetachReverseHalf(owner);
      relation = half;
    } else if (Relation* stray = slot->GetRelation()) {
      // A relation outside the list: the slot forgets it and gets a proper one.
      if (stray->GetImplementingSlot() == slot) stray->SetImplementingSlot(nullptr);
      slot->SetRelation(nullptr);
      CreateSlotRelation(cls, slot);
      return;
    } else {
      CreateSlotRelation(cls, slot);
      return;
    }
  }
  ModelClass* oldFrom = relation->GetFromClass();
  ModelClass* oldTo = relation->GetToClass();
  relation->SetFromClass(cls);
  relation->SetToClass(slot->GetValueClass());
  relation->SetKind(KindForSlot(*slot));
  relation->SetImplementingSlot(slot);
  slot->SetRelation(relation);
  // A two-way relationship whose first half is re-aimed loses its reverse half's
  // pairing when that half no longer mirrors it.
  if (Relation* partner = relation->GetPartner()) {
    if (partner->GetFromClass() != relation->GetToClass() ||
        partner->GetToClass() != relation->GetFromClass()) {
      DetachReverseHalf(relation);
    } else {
      partner->SetKind(relation->GetKind());
    }
  }
  if (oldFrom != cls || oldTo != relation->GetToClass()) Redraw(oldFrom, oldTo);
  Redraw(relation->GetFromClass(), relation->GetToClass());
}

void RelationLists::RemoveSlotRelation(ModelClass* cls, Slot* slot, bool keepQuiet) {
  (void)cls;
  if (!slot) return;
  if (Relation* relation = FindFirstHalfOfSlot(slot)) {
    ModelClass* from = relation->GetFromClass();
    ModelClass* to = relation->GetToClass();
    if (relation->GetPartner()) {
      if (!keepQuiet) {
        // The other direction survives as a relation of its own, name and comment kept.
        DetachReverseHalf(relation);
      }
    } else if (Slot* reverse = slot->GetPartnerSlot()) {
      if (reverse->GetPartnerSlot() == slot) reverse->SetPartnerSlot(nullptr);
      slot->SetPartnerSlot(nullptr);
      if (!keepQuiet && reverse->GetClass()) CreateSlotRelation(reverse->GetClass(), reverse);
    }
    index_.Remove(relation);
    DeleteWithReverse(relation);
    Redraw(from, to);
    return;
  }
  if (Relation* owner = FindOwnerOfReverseSlot(slot)) {
    Relation* half = owner->GetPartner();
    ModelClass* from = half->GetFromClass();
    ModelClass* to = half->GetToClass();
    owner->SetPartner(nullptr);
    if (Slot* ownerSlot = owner->GetImplementingSlot()) {
      if (ownerSlot->GetPartnerSlot() == slot) ownerSlot->SetPartnerSlot(nullptr);
    }
    if (slot->GetPartnerSlot() && slot->GetPartnerSlot()->GetPartnerSlot() == slot) {
      slot->GetPartnerSlot()->SetPartnerSlot(nullptr);
    }
    slot->SetPartnerSlot(nullptr);
    delete half;
    Redraw(from, to);
  }
}

bool RelationLists::RepairReverseRelation(ModelClass* cls, Slot* slot) {
  Slot* reverse = slot ? slot->GetPartnerSlot() : nullptr;
  if (!reverse) return false;
  Relation* other = reverse->GetRelation();
  if (!other) return false;
  if (other->GetToClass() == cls && other->GetFromClass() == slot->GetValueClass() &&
      !other->IsSecondHalf()) {
    // The pair is represented by the other slot's relation; this slot becomes its
    // reverse half.
    Relation* half = other->GetPartner();
    if (!half) {
      half = new Relation(cls, other->GetFromClass(), other->GetKind(), slot);
      half->SetSecondHalf(1);
      half->SetPartner(other);
      other->SetPartner(half);
    } else if (!half->GetImplementingSlot()) {
      half->SetImplementingSlot(slot);
      slot->SetRelation(half);
    }
    return true;
  }
  if (other->GetToClass() == cls) return true;
  // The partner slot's relation points elsewhere: this slot goes its own way.
  slot->SetPartnerSlot(nullptr);
  if (reverse->GetPartnerSlot() == slot) reverse->SetPartnerSlot(nullptr);
  if (!other->IsSecondHalf()) {
    if (Relation* half = other->GetPartner()) {
      other->SetPartner(nullptr);
      delete half;
    }
  }
  CreateSlotRelation(cls, slot);
  MarkModified();
  return true;
}

void RelationLists::RemoveClassRelations(ModelClass* cls) {
  if (!cls) return;
  // 1. Reverse slots in other classes that refer to this one go.
  // Each step asks the index afresh: the steps before it changed the relations.
  std::vector<Slot*> doomed;
  for (Relation* relation : index_.AtClass(cls)) {
    Relation* partner = relation->GetPartner();
    if (partner && partner->GetToClass() == cls) {
      Slot* slot = partner->GetImplementingSlot();
      if (slot && slot->GetClass() && slot->GetClass() != cls) doomed.push_back(slot);
    }
  }
  for (Slot* slot : doomed) {
    ModelClass* owner = slot->GetClass();
    if (!owner) continue;
    RemoveSlotRelation(owner, slot, true);
    owner->RemoveSlot(slot);
  }
  // 2. The class's own relation slots lose their relations.
  std::vector<Slot*> own;
  for (Slot* slot : cls->Slots()) {
    if (slot->GetRelation() || IsClassReferenceKind(slot->GetKind())) own.push_back(slot);
  }
  for (Slot* slot : own) RemoveSlotRelation(cls, slot, true);
  // 3. Inheritance relations and links with other classes.
  std::vector<Relation*> inheritance;
  for (Relation* relation : index_.AtClass(cls)) {
    if (relation->GetKind() == RelationKind::kInheritance &&
        (relation->GetFromClass() == cls || relation->GetToClass() == cls)) {
      inheritance.push_back(relation);
    }
  }
  for (Relation* relation : inheritance) {
    if (ContainsRelation(relation)) {
      RemoveInheritanceRelation(relation->GetFromClass(), relation->GetToClass());
    }
  }
  // 4. Slots of other classes whose relations point here go; a reverse half from this
  // class goes with them rather than surviving on its own.
  doomed.clear();
  for (Relation* relation : index_.AtClass(cls)) {
    if (relation->GetKind() == RelationKind::kInheritance || relation->GetToClass() != cls) {
      continue;
    }
    Slot* slot = relation->GetImplementingSlot();
    if (slot && slot->GetClass() && slot->GetClass() != cls) doomed.push_back(slot);
  }
  for (Slot* slot : doomed) {
    ModelClass* owner = slot->GetClass();
    if (!owner) continue;
    RemoveSlotRelation(owner, slot, true);
    owner->RemoveSlot(slot);
  }
  // 5. Whatever still starts or ends here (relations drawn without slots, leftovers)
  // goes with its reverse half.
  std::vector<Relation*> rest;
  for (Relation* relation : index_.AtClass(cls)) {
    if (relation->GetFromClass() == cls || relation->GetToClass() == cls) {
      rest.push_back(relation);
    } else if (Relation* half = relation->GetPartner()) {
      if (half->GetFromClass() == cls || half->GetToClass() == cls) rest.push_back(relation);
    }
  }
  for (Relation* relation : rest) {
    ModelClass* from = relation->GetFromClass();
    ModelClass* to = relation->GetToClass();
    index_.Remove(relation);
    DeleteWithReverse(relation);
    Redraw(from == cls ? nullptr : from, to == cls ? nullptr : to);
  }
  Redraw(cls, nullptr);
}

void RelationLists::PlaceClassInViews(ModelClass* cls) {
  if (!cls) return;
  cls->SetQrvPositionX(1);
  cls->SetQrvPositionY(1);
  for (View* view : host_.GetViewList()) {
    view->AddClass(cls, true);
    if (ViewPosition* position = cls->FindViewPlacement(view)) {
      position->SetColumn(1);
      position->SetRow(1);
    } else {
      cls->ViewPositions().Append(new ViewPosition(view, 1, 1));
    }
  }
  Redraw(cls, nullptr);
}

}  // namespace zuv
