/*
 * Turns what a user chose for one relationship into changes of the model, and supplies the values
 * and checks needed before that. A caller takes a snapshot when it fills its controls, classifies
 * a picked name, runs Check, and then hands the choice and that snapshot to Apply. Apply takes one
 * of two paths: an inheritance sheds its slots and its partner, while a containment or reference
 * settles its own slot first and its reverse half after it, because the two slots are linked to
 * each other at that point. Rights decide how far a write goes: without rights on the from class
 * nothing is written, and without rights on the to class the reverse half stays as it is.
 */
#include "model/relation_editing.h"

#include <charconv>

#include "foundation/resource_text.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/relation_lists.h"
#include "model/slot.h"
#include "model/slot_kind.h"

namespace zuv {

namespace {

// Maximum cardinalities are compared as text, so "01" does not count as one.
constexpr char kOne[] = "1";
constexpr int32_t kTextReferenceName = 1307;
constexpr int32_t kTextContainmentName = 1308;
constexpr char kCardMinField[] = "Minimum cardinality";
constexpr char kCardMaxField[] = "Maximum cardinality";
constexpr char kReverseCardMinField[] = "Minimum cardinality of the reverse relationship";
constexpr char kReverseCardMaxField[] = "Maximum cardinality of the reverse relationship";

// For texts that take no arguments; messages that name a field, a limit or a class are built with
// FormatResourceText instead.
RelationProblem Problem(int32_t id, RelationField field) {
  return RelationProblem{id, LoadResourceString(id), field};
}

// Accepts a plain decimal number from 0 to kCardMinLimit that fills the whole text. "12a" fails
// because parsing stops before the end, "-1" parses but is below 0, and "40000" fits the 64-bit
// value but exceeds 32767. Spaces and a leading plus sign are refused too, since from_chars skips
// neither.
std::optional<int32_t> ParseCardMin(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value > kCardMinLimit) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

// Reports one problem at a time, the minimum first. The maximum is free text and is refused only
// when empty.
std::optional<RelationProblem> CheckSide(std::string_view cardMin, std::string_view cardMax,
                                         RelationField minField, const char* minName,
                                         RelationField maxField, const char* maxName) {
  if (!ParseCardMin(cardMin)) {
    return RelationProblem{kTextCardMinRange,
                           FormatResourceText(kTextCardMinRange, minName, 0, kCardMinLimit),
                           minField};
  }
  if (cardMax.empty()) {
    return RelationProblem{kTextCardMaxEmpty, FormatResourceText(kTextCardMaxEmpty, maxName),
                           maxField};
  }
  return std::nullopt;
}

int SlotKindFor(RelationKind kind) {
  return KindCode(kind == RelationKind::kContainment ? SlotKind::kMemberClass
                                                     : SlotKind::kReference);
}

// The name the relation shows; unlike Relation::GetDisplayName it stores nothing, so a
// fill leaves the model as it was.
CharString DisplayNameOf(const Relation& relation) {
  // Tested before the stored name, because an inheritance shows the fixed text even though
  // ApplyInheritance stores the chosen name in it.
  if (relation.GetKind() == RelationKind::kInheritance) {
    return LoadResourceText(kTextInheritanceName);
  }
  if (!relation.GetName().IsEmpty()) return relation.GetName();
  if (Slot* slot = relation.GetImplementingSlot()) return slot->GetName();
  return LoadResourceText(relation.GetKind() == RelationKind::kReference ? kTextReferenceName
                                                                         : kTextContainmentName);
}

// Marks the module that holds the slot's definition, if it needs one. The module of the owning
// class is a separate matter, which CreateSlot handles itself.
void StampModules(Slot& slot) {
  if (slot.NeedsDefinition()) {
    if (Module* module = slot.GetDefinitionModule(true)) MarkModelObjectChanged(module, false);
  }
}

}  // namespace

RelationEditing::RelationEditing(RelationLists& lists, Relation& relation)
    : lists_(lists), relation_(relation) {}

// A relation without a from class counts as not changeable, so Check reports no problem for it and
// Apply returns false.
bool RelationEditing::MayChange() const {
  ModelClass* from = GetFromClass();
  return from && from->MayCurrentUserChange();
}

// Includes MayChange, so rights on the to class alone are not enough. True also guarantees that
// both classes exist, which ApplyReverse relies on when it dereferences them.
bool RelationEditing::MayChangeReverse() const {
  ModelClass* to = GetToClass();
  return MayChange() && to && to->MayCurrentUserChange();
}

RelationSnapshot RelationEditing::TakeSnapshot() const {
  RelationSnapshot snapshot;
  if (ModelClass* from = GetFromClass()) snapshot.fromName = from->GetName();
  if (ModelClass* to = GetToClass()) snapshot.toName = to->GetName();
  // An inheritance has no slots to describe: the slot names stay empty and the cardinalities keep
  // their defaults of 1.
  if (relation_.GetKind() == RelationKind::kInheritance) {
    snapshot.displayName = DisplayNameOf(relation_);
    return snapshot;
  }
  snapshot.partnerSlotName = relation_.GetPartnerSlotName();
  if (Relation* partner = relation_.GetPartner()) {
    snapshot.partnerDisplayName = DisplayNameOf(*partner);
  }
  snapshot.slotName = relation_.GetSlotName();
  snapshot.displayName = DisplayNameOf(relation_);
  snapshot.cardMax = relation_.GetCardMaxText();
  snapshot.partnerCardMax = relation_.GetPartnerCardMaxText();
  snapshot.cardMin = relation_.GetCardMin();
  snapshot.partnerCardMin = relation_.GetPartnerCardMin();
  return snapshot;
}

CharString RelationEditing::GetComment() const {
  // Mirrors where the apply puts the comment: ApplyInheritance writes it to the relation, the
  // other path to the slot.
  if (relation_.GetKind() == RelationKind::kInheritance) return relation_.GetComment();
  return relation_.GetSlotComment();
}

bool RelationEditing::WouldBreakInheritance(ModelClass* a, ModelClass* b) const {
  // a inheriting from b makes b its base.
  return lists_.GetHost().IsInheritanceConflict(b, a);
}

std::optional<RelationProblem> RelationEditing::CheckInheritance() const {
  ModelClass* from = GetFromClass();
  ModelClass* to = GetToClass();
  // Both directions are tested, so the order of the two classes does not matter here.
  if (WouldBreakInheritance(from, to) || WouldBreakInheritance(to, from)) {
    return Problem(kTextInheritanceExists, RelationField::kName);
  }
  return std::nullopt;
}

std::optional<RelationProblem> RelationEditing::CheckCardinalities(
    const RelationChoice& choice) const {
  if (choice.createSlot) {
    if (auto problem = CheckSide(choice.cardMin, choice.cardMax, RelationField::kCardMin,
                                 kCardMinField, RelationField::kCardMax, kCardMaxField)) {
      return problem;
    }
  }
  // Same conditions as the write: ApplyReverse is skipped without rights on the to class, and an
  // empty reverse name makes it detach the half instead of setting cardinalities.
  if (choice.createReverseSlot && !choice.reverseName.empty() && MayChangeReverse()) {
    if (auto problem =
            CheckSide(choice.reverseCardMin, choice.reverseCardMax, RelationField::kReverseCardMin,
                      kReverseCardMinField, RelationField::kReverseCardMax, kReverseCardMaxField)) {
      return problem;
    }
  }
  return std::nullopt;
}

std::optional<RelationProblem> RelationEditing::Check(const RelationChoice& choice) const {
  // Such a user's apply writes nothing.
  if (!MayChange()) return std::nullopt;
  const bool anySlot = choice.createSlot || choice.createReverseSlot;
  // An empty kind compares unequal to every kind, so a choice with no type passes this test and
  // the containment one is not reached before the missing kind is reported.
  if (choice.kind == RelationKind::kInheritance) {
    // Only an inheritance that the apply adds is tested: the relation's own link would
    // count against itself.
    if (relation_.GetKind() != RelationKind::kInheritance) {
      // MayChange already holds here, so the to class is what stands in the way: either it is
      // missing, which leaves the name in the message empty, or this user may not change it.
      if (!MayChangeReverse()) {
        ModelClass* to = GetToClass();
        return RelationProblem{
            kTextClassNotChangeable,
            FormatResourceText(kTextClassNotChangeable, to ? to->GetName().c_str() : ""),
            RelationField::kName};
      }
      if (auto problem = CheckInheritance()) return problem;
    }
    if (anySlot && (choice.cardMax != kOne || choice.reverseCardMax != kOne)) {
      return Problem(kTextInheritanceCardinality, RelationField::kCardMax);
    }
    return std::nullopt;
  }
  // With no slot requested, the name, kind and cardinality rules below do not apply. Apply still
  // returns false by itself when the kind is missing.
  if (!anySlot) return std::nullopt;
  if (choice.name.empty()) return Problem(kTextNoRelationName, RelationField::kName);
  if (!choice.kind) return Problem(kTextNoRelationKind, RelationField::kReferences);
  if (choice.kind == RelationKind::kContainment) {
    // Required whether or not a reverse slot is requested.
    if (choice.reverseCardMax != kOne) {
      return Problem(kTextContainsReverseCardinality, RelationField::kReverseCardMax);
    }
    if (IsSelfRelation()) return Problem(kTextSelfContainment, RelationField::kName);
    if (WouldBreakInheritance(GetFromClass(), GetToClass())) {
      return Problem(kTextContainsConflict, RelationField::kName);
    }
  }
  return CheckCardinalities(choice);
}

// Changes nothing in the model. At most one of kind and problem is set; both stay empty for an
// unknown name, which leaves the type to the user.
RelationNameChoice RelationEditing::ClassifyName(std::string_view name) const {
  RelationNameChoice result;
  RelationPart* part = lists_.FindRelationEntryA(name);
  if (!part) return result;
  switch (part->GetKind()) {
    case RelationKind::kContainment:
      if (IsSelfRelation()) {
        result.problem = Problem(kTextSelfContainment, RelationField::kName);
      } else {
        result.kind = RelationKind::kContainment;
      }
      return result;
    case RelationKind::kInheritance:
      break;
    default:
      result.kind = RelationKind::kReference;
      return result;
  }
  ModelClass* from = GetFromClass();
  ModelClass* to = GetToClass();
  // Tested first so that a class related to itself gets its own message rather than the general
  // refusal further down.
  if (IsSelfRelation()) {
    result.problem = Problem(kTextSelfInheritance, RelationField::kName);
  } else if (relation_.GetKind() == RelationKind::kInheritance) {
    // Already this inheritance: nothing is added.
    result.kind = RelationKind::kInheritance;
  } else if (WouldBreakInheritance(to, from)) {
    result.problem = Problem(kTextInheritanceRefused, RelationField::kName);
  } else if (!lists_.HasRelation(from, to)) {
    result.kind = RelationKind::kInheritance;
  } else {
    result.problem = Problem(kTextInheritanceExists, RelationField::kName);
  }
  return result;
}

// With no previous name, prefix "p" and class "Order" give "pOrder". A previous name "buyer" is
// kept as it is, without the prefix, but a previous name "Order" equals the class name and is
// replaced by "pOrder".
CharString RelationEditing::MakeSlotName(const ModelClass& owner, std::string_view previousName,
                                         std::string_view prefix, std::string_view className) {
  const std::string base = !previousName.empty() && previousName != className
                               ? std::string(previousName)
                               : std::string(prefix) + std::string(className);
  // Two members of one name would not compile; a class has finitely many slots, so a
  // free number comes.
  std::string name = base;
  // The number is added to the base each time, not to the last attempt: "pOrder", "pOrder1",
  // "pOrder2".
  for (uint64_t n = 1; owner.FindSlot(name); ++n) name = base + std::to_string(n);
  return CharString(name);
}

Slot* RelationEditing::CreateSlot(ModelClass* owner, ModelClass* valueClass, int kind,
                                  std::string_view name, Relation* implemented) {
  auto* slot = new Slot(owner);
  slot->SetKind(kind);
  slot->SetName(name);
  slot->SetValueClass(valueClass);
  // Both links are set by hand, because SetImplementingSlot sets no back link.
  slot->SetRelation(implemented);
  implemented->SetImplementingSlot(slot);
  // Stamped after the kind, value class and relation are in place, since the slot itself is asked
  // whether it needs a definition.
  StampModules(*slot);
  if (Module* module = owner->GetModule()) MarkModelObjectChanged(module, false);
  return slot;
}

void RelationEditing::DeleteImplementingSlot(Relation* relation) {
  // A null relation or one without a slot is accepted and does nothing.
  Slot* slot = relation ? relation->GetImplementingSlot() : nullptr;
  if (!slot) return;
  // The relation lets go first, so the model's slot deletion does not take it along.
  relation->SetImplementingSlot(nullptr);
  if (slot->GetRelation() == relation) slot->SetRelation(nullptr);
  // The owner and the partner slot are read while the slot still exists. The partner's class is
  // passed along, or null when the slot has no partner.
  ModelClass* owner = slot->GetClass();
  Slot* other = slot->GetPartnerSlot();
  if (owner) {
    lists_.DeleteSlot(owner, other ? other->GetClass() : nullptr, slot);
  } else {
    delete slot;
  }
}

void RelationEditing::ApplyInheritance(const RelationChoice& choice) {
  ModelClass* from = GetFromClass();
  ModelClass* to = GetToClass();
  // Must be read before SetKind; afterwards the old kind is lost and the link between the classes
  // would not be added for a new inheritance.
  const bool wasInheritance = relation_.GetKind() == RelationKind::kInheritance;
  relation_.SetKind(RelationKind::kInheritance);
  // An inheritance has no slot: its comment stays with the relation.
  relation_.SetComment(choice.comment);
  relation_.SetName(CharString(choice.name));
  if (!wasInheritance) lists_.AddDefaultInheritance(from, to);
  DeleteImplementingSlot(&relation_);
  // An inheritance has no reverse half (its record keeps none).
  if (Relation* partner = relation_.GetPartner()) {
    // The partner's slot goes while the partner can still be reached through this relation; then
    // the link is cut from both sides.
    DeleteImplementingSlot(partner);
    relation_.SetPartner(nullptr);
    if (partner->GetPartner() == &relation_) partner->SetPartner(nullptr);
    // A reverse half is held only through its partner, so once unlinked nothing else would free
    // it. A partner found in the relation list stays there.
    if (!lists_.ContainsRelation(partner)) delete partner;
  }
}

// Runs after the relation's own slot has been created, changed or deleted, because that slot is
// read here to be paired with the reverse one.
void RelationEditing::ApplyReverse(const RelationChoice& choice, const RelationSnapshot& snapshot) {
  ModelClass* from = GetFromClass();
  ModelClass* to = GetToClass();
  Relation* partner = relation_.GetPartner();
  if (choice.reverseName.empty()) {
    // Both halves let go of each other; the former reverse half stays a relation of
    // its own, with its slot.
    if (partner) lists_.DetachReverseHalf(&relation_);
    return;
  }
  // The ends are swapped: the reverse half runs from the to class back to the from class. It
  // starts without a slot, so the step below creates one if requested.
  if (!partner) partner = new Relation(to, from, RelationKind::kReference, nullptr);
  Slot* own = relation_.GetImplementingSlot();
  Slot* reverse = partner->GetImplementingSlot();
  // Four cases: missing and wanted is created, present and wanted gets its kind reset, present and
  // unwanted is deleted, missing and unwanted stays missing.
  if (!reverse && choice.createReverseSlot) {
    const CharString name =
        MakeSlotName(*to, snapshot.partnerSlotName.View(), "p", from->GetName().View());
    reverse = CreateSlot(to, from, KindCode(SlotKind::kReference), name.View(), partner);
  } else if (reverse && choice.createReverseSlot) {
    reverse->SetKind(SlotKind::kReference);
  } else if (reverse) {
    DeleteImplementingSlot(partner);
    reverse = nullptr;
  }
  // Each slot must know the other: DeleteImplementingSlot finds the class at the far end through
  // this link.
  if (reverse && own) {
    reverse->SetPartnerSlot(own);
    own->SetPartnerSlot(reverse);
  }
  if (reverse && choice.createReverseSlot) {
    // A text that ParseCardMin refuses falls back to 1; after a successful Check this does not
    // happen.
    reverse->SetCardMin(ParseCardMin(choice.reverseCardMin).value_or(1));
    reverse->SetCardMaxText(choice.reverseCardMax.c_str());
  }
  partner->SetName(CharString(choice.reverseName));
  partner->SetPartner(&relation_);
  // The reverse half is a reference even when the first half is a containment.
  partner->SetKind(RelationKind::kReference);
  partner->SetSecondHalf(1);
  relation_.SetPartner(partner);
  // Announced last, when the cardinalities, the name and the links between the halves are all in
  // place.
  if (reverse && choice.createReverseSlot) reverse->Changed(true);
}

// Adds names that the catalogues lack. The kind is taken from the relation, so this must run after
// Apply has set it; ClassifyName later reads the kind of an entry it finds.
void RelationEditing::RememberNames(const RelationChoice& choice) {
  if (!choice.name.empty() && !lists_.FindRelationEntryA(choice.name)) {
    lists_.UserRelationNames().Append(new RelationPart(choice.name, relation_.GetKind()));
  }
  if (!choice.reverseName.empty() && MayChangeReverse() &&
      !lists_.FindRelationEntryB(choice.reverseName)) {
    lists_.UserReverseNames().Append(
        new RelationPart(choice.reverseName, RelationKind::kReference));
  }
}

bool RelationEditing::Apply(const RelationChoice& choice, const RelationSnapshot& snapshot) {
  ModelClass* from = GetFromClass();
  ModelClass* to = GetToClass();
  // These tests come before the first write, so a false result leaves the model untouched.
  if (!MayChange() || !to || !choice.kind) return false;
  ModelContext& model = lists_.GetHost().GetRelationModel();
  if (*choice.kind == RelationKind::kInheritance) {
    // Turning another kind into an inheritance affects the to class as well. A relation that is
    // already one just gets a new name and comment, so rights on the from class are enough.
    if (relation_.GetKind() != RelationKind::kInheritance && !MayChangeReverse()) return false;
    ApplyInheritance(choice);
  } else {
    const RelationKind kind = *choice.kind;
    // Leaving an inheritance also removes the link between the classes. The old kind has to be
    // tested before SetKind overwrites it.
    if (relation_.GetKind() == RelationKind::kInheritance) {
      lists_.RemoveInheritance(from, to, false);
    }
    relation_.SetKind(kind);
    Slot* slot = relation_.GetImplementingSlot();
    // The slot is named from the snapshot, so one deleted in an earlier apply can get its old name
    // back if the snapshot still holds it.
    if (!slot && choice.createSlot) {
      const CharString name =
          MakeSlotName(*from, snapshot.slotName.View(),
                       kind == RelationKind::kContainment ? "a" : "p", to->GetName().View());
      slot = CreateSlot(from, to, SlotKindFor(kind), name.View(), &relation_);
    } else if (slot && choice.createSlot) {
      slot->SetKind(SlotKindFor(kind));
    } else if (slot) {
      DeleteImplementingSlot(&relation_);
      slot = nullptr;
    }
    // Follows the slot decision so that a slot created just above receives the comment.
    relation_.SetSlotComment(choice.comment);
    relation_.SetName(CharString(choice.name));
    if (slot) {
      slot->SetCardMin(ParseCardMin(choice.cardMin).value_or(1));
      slot->SetCardMaxText(choice.cardMax.c_str());
      slot->Changed(true);
    }
    if (MayChangeReverse()) ApplyReverse(choice, snapshot);
    // Covers slots that already existed and had their kind or cardinality changed; CreateSlot
    // stamps only new ones. The partner is fetched again because ApplyReverse may have created or
    // detached it.
    for (Slot* implementing :
         {relation_.GetImplementingSlot(),
          relation_.GetPartner() ? relation_.GetPartner()->GetImplementingSlot() : nullptr}) {
      if (implementing) StampModules(*implementing);
    }
    RememberNames(choice);
  }
  // Both paths end here. The windows are rebuilt last, so they read the finished model.
  relation_.Touch();
  model.SetModified();
  lists_.GetHost().UpdateWindows(RedrawKind::kRebuild, from, to);
  return true;
}

}  // namespace zuv
