// Relation operations on a user's request: inheritance with its relation, new
// relationships, moving either end of a relation, deleting a relation.
#include "foundation/resource_text.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/qrv_window_view.h"
#include "model/relation_lists.h"
#include "model/slot.h"
#include "platform/services.h"

namespace zuv {

namespace {

// The first four ids go to ShowError when an operation is refused; the last two are the texts of
// the yes/no questions.
constexpr int32_t kInheritanceConflictId = 972;
constexpr int32_t kSelfInheritanceId = 1202;
constexpr int32_t kSelfContainmentId = 1203;
constexpr int32_t kInheritanceExistsId = 1227;
constexpr int32_t kDeleteReverseQuestionId = 1296;
constexpr int32_t kMoveQuestionId = 1297;

// Captions for the two questions, passed to YesNoQuestion next to the matching text id.
constexpr int32_t kDeleteReverseCaptionId = 1169;
constexpr int32_t kMoveCaptionId = 937;

// The text's resource id doubles as the help id, so one number selects both.
Question YesNoQuestion(int32_t id, int32_t captionId, PlatformWindow* parent) {
  Question question;
  question.text = LoadResourceString(id);
  question.caption = LoadResourceString(captionId);
  question.helpId = id;
  question.parent = parent;
  return question;
}

// The relation that stands for a selected one: a reverse half stands for its pair.
const Relation* FirstHalf(const Relation* relation) {
  // A second half whose partner link is null has no pair to stand for and is returned as it is, as
  // is null.
  if (relation && relation->IsSecondHalf() && relation->GetPartner()) return relation->GetPartner();
  return relation;
}

// A new slot in a class, shaped like a given relation slot.
Slot* NewSlotLike(ModelClass* owner, const Slot& model, ModelClass* valueClass,
                  const CharString& name, bool poet) {
  // Partner slot and relation are not copied. The caller sets both, since they must point at the
  // new slot's own pair and not at the model's.
  auto* slot = new Slot(owner);
  slot->SetKind(model.GetKindCode());
  slot->SetSlotType(model.GetSlotType());
  slot->SetValueClass(valueClass);
  slot->SetCardMaxText(model.GetCardMax().c_str());
  slot->SetCardMin(model.GetCardMin());
  slot->SetName(name.View());
  slot->SetComment(model.GetComment().View());
  // These three flags are carried over only in POET mode; otherwise the new slot keeps what its
  // constructor gave it.
  if (poet) {
    slot->SetDepend(model.IsDepend());
    slot->SetOndemand(model.IsOndemand());
    slot->SetTransient(model.IsTransient());
  }
  return slot;
}

}  // namespace

bool RelationLists::AddInheritance(ModelClass* base, ModelClass* derived, bool isVirtual,
                                   int32_t access, const char* templateText) {
  // The link comes first because it can be refused. On false no relation has been added, nothing
  // is redrawn and the modified flag is untouched.
  if (!LinkClasses(base, derived, isVirtual, access, templateText)) return false;
  AddInheritanceRelation(base, derived);
  Redraw(base, derived);
  MarkModified();
  return true;
}

bool RelationLists::LinkClasses(ModelClass* base, ModelClass* derived, bool isVirtual,
                                int32_t access, const char* templateText) {
  // A second link between the same two classes is refused here. The check looks at the derived
  // side only, so both ends have to be kept in step.
  if (!base || !derived || derived->HasSuperclass(base)) return false;
  // An inheritance link is stored twice, once in each class, with the same virtual flag, access
  // and template text.
  derived->AddSuperclassLink(base, isVirtual, access, templateText);
  base->AddSubclassLink(derived, isVirtual, access, templateText);
  // The derived class's head names the base now.
  derived->MarkModulesWritingClass();
  return true;
}

void RelationLists::AddDefaultInheritance(ModelClass* base, ModelClass* derived) {
  if (!base) return;
  // Only the class links are made; no relation is added. MoveInheritanceEnd relies on this,
  // because it re-aims the relation it already has.
  LinkClasses(base, derived, host_.GetDefaultInheritanceVirtual(),
              AccessCode(host_.GetDefaultInheritanceAccess()), "");
  MarkModified();
}

void RelationLists::RemoveInheritance(ModelClass* base, ModelClass* derived, bool withRelation) {
  // Each side is tested on its own, so a link recorded in only one of the two classes is still
  // removed.
  if (derived && derived->HasSuperclass(base)) {
    derived->RemoveSuperclassLink(base);
    derived->SlotChanged(nullptr, 0);
    derived->MarkModulesWritingClass();
  }
  if (base && base->HasSubclass(derived)) base->RemoveSubclassLink(derived);
  if (withRelation) {
    // RemoveInheritanceRelation calls back into this method with withRelation false, which ends
    // the recursion. By then the links are gone, so that inner pass only redraws.
    RemoveInheritanceRelation(base, derived);
    MarkModified();
  }
  Redraw(base, derived);
}

void RelationLists::AddInheritanceRelation(ModelClass* base, ModelClass* derived,
                                           bool markModified) {
  // One inheritance relation mirrors one link.
  if (!base || !derived || HasRelation(base, derived)) return;
  // The base is the from end and the derived class the to end. MoveInheritanceEnd passes its ends
  // on in the same order.
  AddRelation(new Relation(base, derived, RelationKind::kInheritance, nullptr));
  if (markModified) MarkModified();
}

void RelationLists::RemoveInheritanceRelation(ModelClass* base, ModelClass* derived,
                                              bool markModified) {
  // Without a relation between the two classes nothing happens, and their links stay too.
  // RemoveInheritance is the call that unlinks regardless.
  if (!base || !derived || !HasRelation(base, derived)) return;
  Relation* found = index_.FindInheritance(base, derived);
  if (!found) return;
  RemoveInheritance(base, derived, false);
  // The relation leaves the list before it is freed, as DeleteWithReverse expects one that is no
  // longer listed.
  index_.Remove(found);
  DeleteWithReverse(found);
  Redraw(base, derived);
  if (markModified) MarkModified();
}

void RelationLists::RunCreateRelationshipDialog(PlatformWindow* parent, ModelClass* from) {
  RelationDialogFactory* factory = GetRelationDialogFactory(&Model());
  if (!factory || !from) return;
  // A null result means no target class was chosen, and then nothing is created.
  if (ModelClass* target = factory->RunCreateRelationshipDialog(parent, *from)) {
    CreateRelationship(parent, from, target);
  }
}

Relation* RelationLists::CreateRelationship(PlatformWindow* parent, ModelClass* from,
                                            ModelClass* to) {
  if (!from || !to) return nullptr;
  auto* relation = new Relation(from, to, RelationKind::kReference, nullptr);
  // The list owns the relation from here on; the returned pointer is only for the caller's use.
  // AddRelation does not set the modified flag, hence the separate call.
  AddRelation(relation);
  MarkModified();
  relation->OpenWindow(parent, true);
  return relation;
}

int RelationLists::MoveInheritanceEnd(Relation* relation, ModelClass* newFrom, ModelClass* newTo,
                                      ModelClass* moved, PlatformWindow* window) {
  // All three refusals come before the first change, so a rejected move leaves the old inheritance
  // as it was.
  if (newFrom == newTo) {
    ShowError(kSelfInheritanceId, window);
    return 0;
  }
  if (host_.IsInheritanceConflict(newFrom, newTo)) {
    ShowError(kInheritanceConflictId, window);
    return 0;
  }
  if (HasRelation(newFrom, newTo)) {
    ShowError(kInheritanceExistsId, window);
    return 0;
  }
  ModelClass* from = relation->GetFromClass();
  ModelClass* to = relation->GetToClass();
  // The relation object survives the move: false keeps RemoveInheritance from deleting it, and its
  // ends are reset below. The new link takes the default virtual flag and access and an empty
  // template text, not the settings of the old link.
  RemoveInheritance(from, to, false);
  AddDefaultInheritance(newFrom, newTo);
  relation->SetFromClass(newFrom);
  relation->SetToClass(newTo);
  Redraw(from, to);
  Redraw(moved, nullptr);
  MarkModified();
  return 1;
}

bool RelationLists::MovesTarget(const Relation* relation, const ModelClass* target) {
  // Dropping the end on the class it already has is no move, so no question is due.
  return relation && target && target != relation->GetToClass();
}

bool RelationLists::MovesSource(const Relation* relation, const ModelClass* source) {
  return relation && source && source != relation->GetFromClass();
}

Question RelationLists::MoveEndQuestion(PlatformWindow* parent) {
  return YesNoQuestion(kMoveQuestionId, kMoveCaptionId, parent);
}

int RelationLists::MoveRelationTarget(Relation* relation, ModelClass* target, Answer answer,
                                      PlatformWindow* window) {
  // MovesTarget also rejects a null relation or target, so the dereferences below need no further
  // test.
  if (!MovesTarget(relation, target) || answer != Answer::Yes) return 0;
  ModelClass* from = relation->GetFromClass();
  ModelClass* to = relation->GetToClass();
  Slot* slot = relation->GetImplementingSlot();
  Relation* partner = relation->GetPartner();

  if (relation->GetKind() == RelationKind::kInheritance) {
    return MoveInheritanceEnd(relation, from, target, target, window);
  }
  // A reference or containment is moved through its slot; one without a slot, as
  // CreateRelationship makes it, stays where it is and no message is shown.
  if (!slot) return 0;
  if (relation->GetKind() == RelationKind::kContainment && target == from) {
    ShowError(kSelfContainmentId, window);
    return 0;
  }
  // The slot stays in its class: only what it refers to changes.
  slot->SetValueClass(target);
  relation->SetToClass(target);
  if (partner) {
    Slot* reverse = partner->GetImplementingSlot();
    if (reverse) {
      // The reverse slot lives in the old target and must change class. Say A has slot b to B, and
      // B has slot a back to A. Moving the target to C makes b refer to C, gives C a copy of a
      // (renamed if C already has that name), and deletes a from B.
      const CharString name = UniqueSlotName(target, reverse->GetName());
      Slot* moved =
          NewSlotLike(target, *reverse, reverse->GetValueClass(), name, Model().IsPoetMode());
      moved->SetPartnerSlot(slot);
      moved->SetRelation(partner);
      slot->SetPartnerSlot(moved);
      // The old slot lets go of its partner and its relation before DeleteSlot, which removes a
      // slot's relation along with it. Otherwise the pair that was just re-aimed could be taken
      // down too.
      reverse->SetPartnerSlot(nullptr);
      reverse->SetRelation(nullptr);
      partner->SetFromClass(target);
      partner->SetImplementingSlot(moved);
      DeleteSlot(to, nullptr, reverse);
    } else {
      // A reverse half without a slot needs only its starting class changed.
      partner->SetFromClass(target);
    }
  } else if (Slot* reverse = slot->GetPartnerSlot()) {
    // The slots are linked but the relation has no reverse half. The other slot is unlinked only
    // if it points back here; a link it has to some other slot is left alone.
    if (reverse->GetPartnerSlot() == slot) reverse->SetPartnerSlot(nullptr);
    slot->SetPartnerSlot(nullptr);
  }
  Redraw(from, to);
  Redraw(target, nullptr);
  MarkModified();
  return 1;
}

int RelationLists::MoveRelationSource(Relation* relation, ModelClass* source, Answer answer,
                                      PlatformWindow* window) {
  if (!MovesSource(relation, source) || answer != Answer::Yes) return 0;
  ModelClass* from = relation->GetFromClass();
  ModelClass* to = relation->GetToClass();
  Slot* slot = relation->GetImplementingSlot();
  Relation* partner = relation->GetPartner();

  if (relation->GetKind() == RelationKind::kInheritance) {
    return MoveInheritanceEnd(relation, source, to, source, window);
  }
  if (!slot) return 0;
  if (relation->GetKind() == RelationKind::kContainment && source == to) {
    ShowError(kSelfContainmentId, window);
    return 0;
  }
  // The slot moves: a new one in the new class, named uniquely there.
  const CharString name = UniqueSlotName(source, slot->GetName());
  // The copy keeps the old value class, since the target end does not move.
  Slot* moved = NewSlotLike(source, *slot, slot->GetValueClass(), name, Model().IsPoetMode());
  Slot* reverse = partner ? partner->GetImplementingSlot() : nullptr;
  if (partner) {
    if (reverse) {
      moved->SetPartnerSlot(reverse);
      reverse->SetPartnerSlot(moved);
      // The reverse slot stays in its class but has to refer to the new source. If A.b and B.a
      // form a pair and the source moves from A to C, a refers to C and its partner is the copy of
      // b in C.
      reverse->SetValueClass(source);
    }
    partner->SetToClass(source);
  } else if (Slot* linked = slot->GetPartnerSlot()) {
    if (linked->GetPartnerSlot() == slot) linked->SetPartnerSlot(nullptr);
  }
  moved->SetRelation(relation);
  // The relation is handed to the new slot before the old one is unlinked and deleted, so the
  // relation outlives its former slot.
  relation->SetImplementingSlot(moved);
  relation->SetFromClass(source);
  slot->SetPartnerSlot(nullptr);
  slot->SetRelation(nullptr);
  DeleteSlot(from, nullptr, slot);
  Redraw(from, to);
  Redraw(source, nullptr);
  MarkModified();
  return 1;
}

bool RelationLists::AsksAboutReverse(const Relation* selected) {
  const Relation* relation = FirstHalf(selected);
  // Inheritance is never asked about; its deletion takes the links and the relation together.
  return relation && relation->GetKind() != RelationKind::kInheritance && relation->GetPartner();
}

Question RelationLists::DeleteReverseQuestion(PlatformWindow* parent) {
  return YesNoQuestion(kDeleteReverseQuestionId, kDeleteReverseCaptionId, parent);
}

void RelationLists::DeleteSelectedRelation(QrvWindowView& window, Answer deleteReverse) {
  Relation* relation = window.GetSelectedLinkRelation();
  if (!relation) return;
  // Only first halves stand in the list; a selected reverse half stands for its pair.
  if (relation->IsSecondHalf() && relation->GetPartner()) relation = relation->GetPartner();
  // Everything the steps need is read before anything is freed.
  ModelClass* from = relation->GetFromClass();
  ModelClass* to = relation->GetToClass();
  Slot* slot = relation->GetImplementingSlot();

  if (relation->GetKind() == RelationKind::kInheritance) {
    RemoveInheritanceRelation(from, to);
    // Usually the call before has already unlinked the classes. This one clears any link still
    // left and redraws.
    RemoveInheritance(from, to, true);
    MarkModified();
    return;
  }
  if (Relation* partner = relation->GetPartner()) {
    if (deleteReverse == Answer::Yes) {
      if (Slot* reverse = partner->GetImplementingSlot()) {
        // Passing from as the partner side makes DeleteSlot clear the first slot's link to the
        // reverse slot before that slot is freed.
        DeleteSlot(to, from, reverse);
      } else {
        delete partner;  // clears the relation's link to it
      }
      // From here the first half counts as one-way, so the steps below do not reach for the
      // deleted half.
      relation->SetPartner(nullptr);
    }
  }
  if (slot) {
    // With keepQuiet false, a reverse half the user chose to keep stays as a relation of its own.
    RemoveSlotRelation(from, slot, false);
    DeleteSlot(from, to, slot);
  } else {
    DeleteRelation(relation, false);
  }
  MarkModified();
}

void RelationLists::DeleteRelation(Relation* relation, bool deleteReverse) {
  if (!relation) return;
  ModelClass* from = relation->GetFromClass();
  ModelClass* to = relation->GetToClass();
  if (!deleteReverse) DetachReverseHalf(relation);
  // Only a relation that Remove actually found in the list is freed. The ends were read earlier
  // because the redraw comes after the deletion.
  if (index_.Remove(relation)) DeleteWithReverse(relation);
  Redraw(from, to);
}

void RelationLists::DeleteSlot(ModelClass* cls, ModelClass* partnerSide, Slot* slot) {
  if (!cls) return;
  if (slot) {
    if (partnerSide) {
      // partnerSide serves only as a switch: its class is never used. The move operations pass
      // null because they have already cleared the links themselves.
      if (Slot* reverse = slot->GetPartnerSlot()) reverse->SetPartnerSlot(nullptr);
    }
    // Its relation goes first; the objectbase's slot hook then finds nothing left.
    RemoveSlotRelation(cls, slot, false);
    // The slot is deleted here, so callers must not use their pointer to it afterwards.
    cls->RemoveSlot(slot);
  }
  MarkModified();
}

}  // namespace zuv
