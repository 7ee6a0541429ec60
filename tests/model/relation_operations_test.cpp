// Relation operations: moving either end of a relation and deleting relations from
// the diagram.
#include "foundation/resource_text.h"
#include "model/qrv_window_view.h"
#include "relations_fixture.h"

namespace zuv::relations_test {
namespace {

class FakeQrvWindow : public QrvWindowView {
 public:
  PlatformWindow* GetPlatformWindow() override { return nullptr; }
  Relation* GetSelectedLinkRelation() override { return selected; }
  Relation* selected = nullptr;
};

class Operations : public RelationsFixture {
 protected:
  Operations() {
    f = ob().AddClass("F");
    t = ob().AddClass("T");
    n = ob().AddClass("N");
  }
  // F.s -> T, two-way with T.ps -> F when asked.
  Relation* Reference(bool twoWay, SlotKind kind = SlotKind::kReference) {
    // Adding the slot also creates its relation, and adding the reverse creates the second half
    // and links the two as partners. A move can rename a slot, so the tests look the moved one up
    // by name in its new class.
    s = ob().AddRelationSlot(f, "s", kind, t);
    Relation* relation = s->GetRelation();
    if (twoWay) ps = ob().AddReverse(relation, "ps");
    return relation;
  }

  ModelClass* f = nullptr;
  ModelClass* t = nullptr;
  ModelClass* n = nullptr;
  Slot* s = nullptr;
  Slot* ps = nullptr;
};

TEST_F(Operations, MovingTheTargetOfAOneWayReferenceReaimsTheSlotInPlace) {
  Relation* relation = Reference(false);
  // N has an s of its own, but a one-way relation keeps its slot in F and changes just the value
  // class, so the names do not clash.
  AddSlot(n, "s", SlotKind::kInteger);
  EXPECT_EQ(lists().MoveRelationTarget(relation, n, Answer::Yes, nullptr), 1);
  // The question the command asks first, under its caption.
  EXPECT_EQ(RelationLists::MoveEndQuestion(nullptr).caption, LoadResourceString(937));
  EXPECT_EQ(RelationLists::MoveEndQuestion(nullptr).helpId, 1297);
  EXPECT_EQ(relation->GetToClass(), n);
  EXPECT_EQ(s->GetValueClass(), n);
  EXPECT_EQ(s->GetClass(), f);
  EXPECT_EQ(s->GetName(), "s");  // the slot stays in F, where its name is unique
  EXPECT_EQ(ob().RelationCount(), 1);
}

TEST_F(Operations, MovingTheTargetOfATwoWayReferenceMovesTheReverseSlot) {
  Relation* relation = Reference(true);
  Relation* half = relation->GetPartner();
  // The reverse slot lives in the target class, so it has to leave T for N. N already has a ps,
  // which turns the arriving slot into ps_1. Both slots, both halves and their classes must then
  // agree again.
  AddSlot(n, "ps", SlotKind::kInteger);
  ASSERT_EQ(lists().MoveRelationTarget(relation, n, Answer::Yes, nullptr), 1);
  EXPECT_EQ(t->FindSlot("ps"), nullptr);
  Slot* moved = n->FindSlot("ps_1");  // unique in the class that receives it
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->GetValueClass(), f);
  EXPECT_EQ(moved->GetPartnerSlot(), s);
  EXPECT_EQ(s->GetPartnerSlot(), moved);
  EXPECT_EQ(moved->GetRelation(), half);
  EXPECT_EQ(relation->GetPartner(), half);
  EXPECT_EQ(half->GetFromClass(), n);
  EXPECT_EQ(half->GetToClass(), f);
  EXPECT_EQ(half->GetImplementingSlot(), moved);
}

TEST_F(Operations, MovingTheSourceOfATwoWayReferenceMovesTheSlot) {
  Relation* relation = Reference(true);
  Relation* half = relation->GetPartner();
  // These settings are there to be carried over: the slot that arrives in N must show the same
  // comment and cardinalities under the free name s_1.
  s->SetComment("note");
  s->SetCardMaxText("n");
  s->SetCardMin(0);
  AddSlot(n, "s", SlotKind::kInteger);
  ASSERT_EQ(lists().MoveRelationSource(relation, n, Answer::Yes, nullptr), 1);
  EXPECT_EQ(f->FindSlot("s"), nullptr);
  Slot* moved = n->FindSlot("s_1");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->GetComment(), "note");
  EXPECT_EQ(moved->GetCardMax(), "n");
  EXPECT_EQ(moved->GetCardMin(), 0);
  EXPECT_EQ(moved->GetValueClass(), t);
  EXPECT_EQ(moved->GetRelation(), relation);
  EXPECT_EQ(relation->GetFromClass(), n);
  EXPECT_EQ(relation->GetImplementingSlot(), moved);
  // The reverse slot stays in T, but it points at the class that holds the forward slot, so its
  // value class has to follow to N.
  EXPECT_EQ(ps->GetValueClass(), n);
  EXPECT_EQ(ps->GetPartnerSlot(), moved);
  EXPECT_EQ(half->GetFromClass(), t);
  EXPECT_EQ(half->GetToClass(), n);
  EXPECT_EQ(ob().RelationCount(), 1);
}

TEST_F(Operations, RefusedMovesChangeNothing) {
  Relation* containment = Reference(false, SlotKind::kMemberClass);
  // Moving the target onto F would make F contain itself. The move returns 0 with message 1203 and
  // leaves both the relation and its slot as they were.
  EXPECT_EQ(lists().MoveRelationTarget(containment, f, Answer::Yes, nullptr), 0);
  EXPECT_EQ(services_.LastMessage()->helpId, 1203);
  EXPECT_EQ(containment->GetToClass(), t);
  EXPECT_EQ(s->GetValueClass(), t);

  for (Answer answer : {Answer::No, Answer::Cancel}) {
    EXPECT_EQ(lists().MoveRelationTarget(containment, n, answer, nullptr), 0);
    EXPECT_EQ(containment->GetToClass(), t);
  }

  // Inheritance: onto the base itself, into a cycle, onto an existing inheritance.
  ASSERT_TRUE(lists().AddInheritance(f, t, 0, 1, ""));
  ASSERT_TRUE(lists().AddInheritance(f, n, 0, 1, ""));
  // The containment is relation 1, so F to T is relation 2. In an inheritance the from end is the
  // base and the to end is the derived class.
  Relation* inheritance = ob().RelationAt(2);
  ModelClass* top = ob().AddClass("Top");
  ASSERT_TRUE(lists().AddInheritance(t, top, 0, 1, ""));
  struct Case {
    ModelClass* target;
    int32_t error;
  } cases[] = {{f, 1202}, {n, 1227}};
  // With F as target the class would derive from itself, and N derives from F already. The
  // differing message numbers show which check refused the move.
  for (const Case& c : cases) {
    EXPECT_EQ(lists().MoveRelationTarget(inheritance, c.target, Answer::Yes, nullptr), 0);
    EXPECT_EQ(services_.LastMessage()->helpId, c.error);
    EXPECT_EQ(inheritance->GetToClass(), t);
  }
  // Making Top the base of T: T already derives... Top derives from T, so T cannot.
  EXPECT_EQ(lists().MoveRelationSource(inheritance, top, Answer::Yes, nullptr), 0);
  EXPECT_EQ(services_.LastMessage()->helpId, 972);
  EXPECT_TRUE(t->HasSuperclass(f));
}

TEST_F(Operations, MovingTheDerivedEndOfAnInheritanceRelinksTheClasses) {
  ob().defaultVirtual = true;
  ob().defaultAccess = AccessKind::kProtected;
  ASSERT_TRUE(lists().AddInheritance(f, t, 0, 1, ""));
  Relation* inheritance = ob().RelationAt(1);
  // The link between F and T is dropped and N gets one of its own. It takes virtual and access
  // from the object base defaults set above, while the relation object itself is kept and now
  // points to N.
  ASSERT_EQ(lists().MoveRelationTarget(inheritance, n, Answer::Yes, nullptr), 1);
  EXPECT_FALSE(t->HasSuperclass(f));
  EXPECT_FALSE(f->HasSubclass(t));
  ASSERT_TRUE(n->HasSuperclass(f));
  InheritanceLink* link = n->SuperclassLinks().GoFirst();
  EXPECT_EQ(link->IsVirtual(), 1);
  EXPECT_EQ(link->GetAccess(), 2);
  EXPECT_EQ(inheritance->GetToClass(), n);
  EXPECT_EQ(ob().RelationCount(), 1);
}

TEST_F(Operations, DeletingATwoWayRelationAnsweringNoKeepsTheReverseHalf) {
  Relation* relation = Reference(true);
  Relation* half = relation->GetPartner();
  half->SetName("is used by");
  half->SetComment("reverse");
  FakeQrvWindow window;
  window.selected = relation;
  // With No, F loses its slot and the reverse half becomes an ordinary relation: its second-half
  // mark and partner links are cleared, while its name, comment and slot stay. The count is 1
  // before and after, because a pair counts as one.
  lists().DeleteSelectedRelation(window, Answer::No);
  EXPECT_EQ(f->FindSlot("s"), nullptr);
  ASSERT_EQ(ob().RelationCount(), 1);
  EXPECT_EQ(ob().RelationAt(1), half);
  EXPECT_FALSE(half->IsSecondHalf());
  EXPECT_EQ(half->GetPartner(), nullptr);
  EXPECT_EQ(half->GetName(), "is used by");
  EXPECT_EQ(half->GetComment(), "reverse");
  EXPECT_EQ(half->GetImplementingSlot(), ps);
  EXPECT_EQ(ps->GetPartnerSlot(), nullptr);
}

TEST_F(Operations, DeletingATwoWayRelationAnsweringYesTakesBothSlots) {
  Relation* relation = Reference(true);
  FakeQrvWindow window;
  window.selected = relation->GetPartner();  // the reverse half stands for its pair
  EXPECT_TRUE(RelationLists::AsksAboutReverse(relation));
  // Either half may be the selected one, so the question must come up for both.
  EXPECT_TRUE(RelationLists::AsksAboutReverse(window.selected));
  EXPECT_EQ(RelationLists::DeleteReverseQuestion(nullptr).helpId, 1296);
  EXPECT_EQ(RelationLists::DeleteReverseQuestion(nullptr).caption, LoadResourceString(1169));
  lists().DeleteSelectedRelation(window, Answer::Yes);
  EXPECT_EQ(ob().RelationCount(), 0);
  EXPECT_EQ(f->FindSlot("s"), nullptr);
  EXPECT_EQ(t->FindSlot("ps"), nullptr);
}

TEST_F(Operations, DeletingADrawnRelationKeepsOrDropsItsSlotlessReverse) {
  for (Answer answer : {Answer::No, Answer::Yes}) {
    Relation* drawn = lists().CreateRelationship(nullptr, f, t);
    EXPECT_EQ(drawn->GetDisplayName(), "references");
    EXPECT_EQ(drawn->GetName(), "references");
    // The half is not added to the relation list; it hangs on its partner. With No it has to enter
    // the list in the place of the drawn relation, with Yes it goes too.
    auto* half = new Relation(t, f, RelationKind::kReference, nullptr);
    half->SetSecondHalf(1);
    half->SetPartner(drawn);
    drawn->SetPartner(half);
    FakeQrvWindow window;
    window.selected = drawn;
    lists().DeleteSelectedRelation(window, answer);
    if (answer == Answer::No) {
      ASSERT_EQ(ob().RelationCount(), 1);
      EXPECT_EQ(ob().RelationAt(1), half);
      EXPECT_FALSE(half->IsSecondHalf());
      // The kept half is removed so that the Yes round starts without relations.
      lists().RemoveRelation(half);
    }
    EXPECT_EQ(ob().RelationCount(), 0);
  }
}

TEST_F(Operations, DeletingAnInheritanceRelationRemovesTheLinks) {
  ASSERT_TRUE(lists().AddInheritance(f, t, 0, 1, ""));
  FakeQrvWindow window;
  window.selected = ob().RelationAt(1);
  // Nothing is asked about an inheritance; whatever the answer, its links go.
  EXPECT_FALSE(RelationLists::AsksAboutReverse(window.selected));
  // The inheritance is recorded in both classes, so T's superclasses and F's subclasses must each
  // lose their entry along with the relation.
  lists().DeleteSelectedRelation(window, Answer::Yes);
  EXPECT_EQ(ob().RelationCount(), 0);
  EXPECT_FALSE(t->HasSuperclass(f));
  EXPECT_FALSE(f->HasSubclass(t));
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

}  // namespace
}  // namespace zuv::relations_test
