// The relationship rules: relations follow reference and member-class slots through
// every slot change and every class deletion.
#include "relations_fixture.h"

namespace zuv::relations_test {
namespace {

using Rules = RelationsFixture;

TEST_F(Rules, SlotRelationFollowsCreateKindValueClassAndDelete) {
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  ModelClass* c = ob().AddClass("C");
  Slot* slot = ob().AddRelationSlot(a, "b", SlotKind::kReference, b);

  ASSERT_EQ(ob().RelationCount(), 1);
  Relation* relation = ob().RelationAt(1);
  EXPECT_EQ(relation->GetKind(), RelationKind::kReference);
  EXPECT_EQ(relation->GetFromClass(), a);
  EXPECT_EQ(relation->GetToClass(), b);
  EXPECT_EQ(relation->GetImplementingSlot(), slot);
  EXPECT_EQ(slot->GetRelation(), relation);

  // Kind: reference -> member class keeps the relation object.
  slot->SetKind(SlotKind::kMemberClass);
  slot->Changed(true);
  ASSERT_EQ(ob().RelationCount(), 1);
  EXPECT_EQ(ob().RelationAt(1), relation);
  EXPECT_EQ(relation->GetKind(), RelationKind::kContainment);

  // Value class: the same relation is re-aimed, no second one.
  slot->SetValueClass(c);
  slot->Changed(true);
  ASSERT_EQ(ob().RelationCount(), 1);
  EXPECT_EQ(ob().RelationAt(1), relation);
  EXPECT_EQ(relation->GetToClass(), c);

  // Running the rules again changes nothing.
  slot->Changed(true);
  EXPECT_EQ(ob().RelationCount(), 1);

  // Kind away from the relation kinds: the relation goes.
  slot->SetKind(SlotKind::kInteger);
  slot->Changed(true);
  EXPECT_EQ(ob().RelationCount(), 0);
  EXPECT_EQ(slot->GetRelation(), nullptr);

  // Back to a reference: a new relation.
  slot->SetKind(SlotKind::kReference);
  slot->Changed(true);
  ASSERT_EQ(ob().RelationCount(), 1);
  EXPECT_EQ(ob().RelationAt(1)->GetToClass(), c);

  // Delete: the relation goes with the slot.
  a->RemoveSlot(slot);
  EXPECT_EQ(ob().RelationCount(), 0);
}

TEST_F(Rules, ReferenceWithoutValueClassGetsItsRelationWhenItNamesAClass) {
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  Slot* slot = ob().AddRelationSlot(a, "b", SlotKind::kReference, nullptr);
  EXPECT_EQ(ob().RelationCount(), 0);
  slot->SetValueClass(b);
  slot->Changed(true);
  ASSERT_EQ(ob().RelationCount(), 1);
  slot->SetValueClass(nullptr);
  slot->Changed(true);
  EXPECT_EQ(ob().RelationCount(), 0);
}

TEST_F(Rules, DeletingOneSlotOfATwoWayRelationKeepsTheOtherDirection) {
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  Slot* slot = ob().AddRelationSlot(a, "b", SlotKind::kReference, b);
  Relation* first = ob().RelationAt(1);
  Slot* reverse = ob().AddReverse(first, "owner");
  Relation* half = first->GetPartner();
  half->SetName("is owned by");
  half->SetComment("kept");

  a->RemoveSlot(slot);
  ASSERT_EQ(ob().RelationCount(), 1);
  Relation* survivor = ob().RelationAt(1);
  EXPECT_EQ(survivor, half);  // the same object: name and comment stay
  EXPECT_FALSE(survivor->IsSecondHalf());
  EXPECT_EQ(survivor->GetPartner(), nullptr);
  EXPECT_EQ(survivor->GetFromClass(), b);
  EXPECT_EQ(survivor->GetToClass(), a);
  EXPECT_EQ(survivor->GetImplementingSlot(), reverse);
  EXPECT_EQ(survivor->GetName(), "is owned by");
  EXPECT_EQ(survivor->GetComment(), "kept");
  EXPECT_EQ(reverse->GetPartnerSlot(), nullptr);
  EXPECT_EQ(reverse->GetRelation(), survivor);
}

TEST_F(Rules, DeletingOrChangingTheReverseSlotDropsOnlyTheReverseHalf) {
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  ModelClass* c = ob().AddClass("C");
  Slot* slot = ob().AddRelationSlot(a, "b", SlotKind::kReference, b);
  Relation* first = ob().RelationAt(1);
  Slot* reverse = ob().AddReverse(first, "owner");

  // Re-aiming the reverse slot elsewhere splits the pair into two relations.
  reverse->SetValueClass(c);
  reverse->Changed(true);
  ASSERT_EQ(ob().RelationCount(), 2);
  EXPECT_EQ(first->GetPartner(), nullptr);
  EXPECT_EQ(slot->GetPartnerSlot(), nullptr);
  Relation* split = ob().RelationAt(2);
  EXPECT_EQ(split->GetFromClass(), b);
  EXPECT_EQ(split->GetToClass(), c);
  EXPECT_EQ(split->GetImplementingSlot(), reverse);
  EXPECT_FALSE(split->IsSecondHalf());

  // A fresh pair; deleting the reverse slot leaves a one-way relation.
  Slot* other = ob().AddReverse(split, "back");
  (void)other;
  ASSERT_NE(split->GetPartner(), nullptr);
  c->RemoveSlot(other);
  EXPECT_EQ(split->GetPartner(), nullptr);
  EXPECT_EQ(reverse->GetPartnerSlot(), nullptr);
  EXPECT_EQ(ob().RelationCount(), 2);
}

TEST_F(Rules, ASlotNeverGetsASecondRelation) {
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  Slot* slot = ob().AddRelationSlot(a, "b", SlotKind::kReference, b);
  lists().CreateSlotRelation(a, slot);
  ob().ApplySlotRelationRules(*a, *slot);
  EXPECT_EQ(ob().RelationCount(), 1);
}

TEST_F(Rules, ClassDeleteTakesEveryRelationStartingOrEndingAtIt) {
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  ModelClass* c = ob().AddClass("C");
  ModelClass* d = ob().AddClass("D");
  // A <-> B through slots.
  ob().AddRelationSlot(a, "toB", SlotKind::kReference, b);
  ob().AddReverse(ob().RelationAt(1), "toA");
  // C -> B, B -> D through slots.
  ob().AddRelationSlot(c, "refB", SlotKind::kMemberClass, b);
  ob().AddRelationSlot(b, "refD", SlotKind::kReference, d);
  // B is a base class of C.
  lists().AddInheritance(b, c, 0, 1, "");
  // D -> B drawn without slots, with a reverse half without slot.
  Relation* drawn = lists().CreateRelationship(nullptr, d, b);
  auto* drawnHalf = new Relation(b, d, RelationKind::kReference, nullptr);
  drawnHalf->SetSecondHalf(1);
  drawnHalf->SetPartner(drawn);
  drawn->SetPartner(drawnHalf);
  // B -> C drawn without slot, one-way.
  lists().CreateRelationship(nullptr, b, c);
  // C -> D stays.
  Slot* keep = ob().AddRelationSlot(c, "refD", SlotKind::kReference, d);
  Slot* plain = AddSlot(a, "count", SlotKind::kInteger);
  ASSERT_EQ(ob().RelationCount(), 7);

  ob().classes.RemoveAndDelete(b);

  ASSERT_EQ(ob().RelationCount(), 1);
  EXPECT_EQ(ob().RelationAt(1)->GetImplementingSlot(), keep);
  EXPECT_EQ(a->FindSlot("toB"), nullptr);
  EXPECT_EQ(a->FindSlot("count"), plain);
  EXPECT_EQ(c->FindSlot("refB"), nullptr);
  EXPECT_EQ(c->FindSlot("refD"), keep);
  EXPECT_EQ(c->SuperclassLinks().Count(), 0);
  EXPECT_EQ(d->Slots().Count(), 0);
}

TEST_F(Rules, DeletingTheBaseClassRemovesInheritanceRelationAndLinks) {
  ModelClass* base = ob().AddClass("Base");
  ModelClass* derived = ob().AddClass("Derived");
  ASSERT_TRUE(lists().AddInheritance(base, derived, 0, 1, ""));
  EXPECT_FALSE(lists().AddInheritance(base, derived, 0, 1, ""));
  ASSERT_EQ(ob().RelationCount(), 1);
  EXPECT_EQ(ob().RelationAt(1)->GetKind(), RelationKind::kInheritance);
  ob().classes.RemoveAndDelete(base);
  EXPECT_EQ(ob().RelationCount(), 0);
  EXPECT_EQ(derived->SuperclassLinks().Count(), 0);
}

TEST_F(Rules, NewClassStandsInEveryViewAtCellOneOne) {
  auto* open = new View();
  auto* closed = new View();
  closed->SetAutoAdd(false);
  ob().views.Append(open);
  ob().views.Append(closed);
  ModelClass* cls = ob().AddClass("New");
  cls->SetQrvPositionX(9);
  lists().PlaceNewClassInViews(cls);
  EXPECT_EQ(cls->GetQrvPositionX(), 1);
  EXPECT_EQ(cls->GetQrvPositionY(), 1);
  for (View* view : ob().views) {
    EXPECT_TRUE(view->ContainsClass(cls));
    ViewPosition* position = cls->FindViewPlacement(view);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->GetColumn(), 1);
    EXPECT_EQ(position->GetRow(), 1);
  }
  // A second placement keeps one position per view.
  lists().PlaceClassInViews(cls);
  EXPECT_EQ(cls->ViewPositions().Count(), 2);
  // The class goes: the views forget it.
  ob().classes.RemoveAndDelete(cls);
  EXPECT_EQ(open->GetClassList().Count(), 0);
  EXPECT_EQ(closed->GetClassList().Count(), 0);
}

}  // namespace
}  // namespace zuv::relations_test
