// ObjectStore relationship and index macros read back into members and relations.
#include <gtest/gtest.h>

#include <string>

#include "foundation/object_list.h"
#include "generator/object_store_writer.h"
#include "import_fixture.h"
#include "importer/object_store_macros.h"
#include "model/relation.h"

namespace zuv::import_test {
namespace {

// Most tests drive the parsers through Body and look at the resulting slots through Member.
// ExpectPair then checks that the two relations of a relationship agree with each other and with
// the relation list.
class ObjectStoreMacros : public ImportFixture {
 protected:
  ObjectStoreMacros() { ob_.Modes().SetObjectStoreMode(true); }

  // Runs a file-scope body parser over the text after the macro name.
  std::string Body(const std::string& macro, const std::string& rest) {
    // The parsers expect the stream to stand just behind the macro name, so the name is passed
    // separately as the token.
    SourceStream stream(rest);
    std::string token = macro;
    if (macro == kIndexableBodyMacro) {
      ParseIndexableBody(cx_, stream, token);
    } else {
      ParseRelationshipBody(cx_, stream, token);
    }
    // Both parsers have to hand the token back empty, whether the arguments were well formed or
    // not.
    EXPECT_EQ(token, "");
    std::string after;
    ScanSignificantToken(after, stream);
    return after;  // what the file-scope parser reads next
  }
  Slot* Member(const char* cls, const char* name) {
    ModelClass* c = ob_.FindClassByQualifiedName(cls);
    return c ? c->FindSlot(name) : nullptr;
  }
  bool Listed(Relation* r) { return r && ob_.GetRelationLists().ContainsRelation(r); }
  // Both relations are partners, exactly one of them in the list, the other its second half.
  void ExpectPair(Slot* m, Slot* n) {
    // An ASSERT inside a helper leaves only the helper. The calling test goes on, so it must not
    // rely on the slots being non-null after this.
    ASSERT_TRUE(m && n);
    Relation* rm = m->GetRelation();
    Relation* rn = n->GetRelation();
    ASSERT_TRUE(rm && rn);
    EXPECT_EQ(rm->GetPartner(), rn);
    EXPECT_EQ(rn->GetPartner(), rm);
    EXPECT_EQ(m->GetPartnerSlot(), n);
    EXPECT_EQ(n->GetPartnerSlot(), m);
    // For two flags, "not equal" means that exactly one relation is listed. The next two checks
    // tie the second-half mark to the one that is not.
    EXPECT_NE(Listed(rm), Listed(rn));
    EXPECT_EQ(rm->IsSecondHalf(), !Listed(rm));
    EXPECT_EQ(rn->IsSecondHalf(), !Listed(rn));
    EXPECT_EQ(rm->GetToClass(), n->GetClass());
    EXPECT_EQ(rn->GetToClass(), m->GetClass());
  }
};

// The member's maximum is the second letter of the macro name and the inverse's is the first:
// "os_rel_1_m_body" gives "m" for A::items and "1" for B::owner.
TEST_F(ObjectStoreMacros, RelationshipBodies) {
  struct Case {
    const char* macro;
    const char* options;  // after the four names
    const char* memberCard;
    const char* inverseCard;
    // In these rows the member kind is 4 without options or with os_rel_dont_propagate_delete, and
    // 8 with any other first option, even the unknown "x".
    int memberKind;
    bool memberIndexed;
    bool inverseIndexed;
  } cases[] = {
      {"os_rel_m_m_body", "", "m", "m", 4, false, false},
      {"os_rel_1_m_body", "", "m", "1", 4, false, false},
      {"os_rel_m_1_body", "", "1", "m", 4, false, false},
      {"os_rel_1_1_body_options", ",os_rel_propagate_delete,os_no_index,os_no_index", "1", "1", 8,
       false, false},
      {"os_rel_1_1_body_options", ",os_rel_dont_propagate_delete,os_index(A,os_bptr),os_no_index",
       "1", "1", 4, true, false},
      {"os_rel_m_m_body_options", ",x,os_no_index,os_index(B, f(1, 2))", "m", "m", 8, false, true},
  };
  // The objectbase is not reset between cases, so each pass links again the two members that the
  // first one made. The last row also needs the arguments split with regard to parentheses, since
  // "os_index(B, f(1, 2))" has commas of its own.
  for (const Case& c : cases) {
    const std::string after =
        Body(c.macro, std::string("( A , items, B, owner") + c.options + ");\nint next;");
    // The parser stops behind the closing parenthesis and leaves the ";" for the file-scope
    // parser.
    EXPECT_EQ(after, ";") << c.macro;
    Slot* m = Member("A", "items");
    Slot* n = Member("B", "owner");
    ExpectPair(m, n);
    EXPECT_EQ(m->GetCardMax(), std::string_view(c.memberCard)) << c.macro;
    EXPECT_EQ(n->GetCardMax(), std::string_view(c.inverseCard)) << c.macro;
    EXPECT_EQ(m->GetKind(), c.memberKind) << c.macro;
    EXPECT_EQ(m->GetObjectStoreBodyFlag() != 0, c.memberIndexed) << c.macro;
    EXPECT_EQ(n->GetObjectStoreBodyFlag() != 0, c.inverseIndexed) << c.macro;
    EXPECT_EQ(m->PeekValueClass(), n->GetClass());
    EXPECT_EQ(n->PeekValueClass(), m->GetClass());
    EXPECT_EQ(m->PeekDefinitionModule(), module_);
  }
  // Read six times: one pair of relations, one of them in the list.
  EXPECT_EQ(ob_.GetRelationLists().Relations().Count(), 1);
  EXPECT_EQ(ob_.GetClassList().Count(), 2);
  // Both classes were made, each in its own header module.
  EXPECT_EQ(Member("A", "items")->GetClass()->GetModule()->GetName(), "A header");
  EXPECT_EQ(Member("B", "owner")->GetClass()->GetModule()->GetName(), "B header");
}

TEST_F(ObjectStoreMacros, RelinkingToAnotherPartnerLeavesNoRelationBehind) {
  Body("os_rel_1_m_body", "(A, items, B, owner);");
  Slot* owner = Member("B", "owner");
  // Kept so that the test can tell later whether the old partner still has the same relation
  // object and not a new one.
  Relation* ownerRelation = owner->GetRelation();
  Body("os_rel_1_m_body", "(A, items, C, holder);");
  Slot* items = Member("A", "items");
  Slot* holder = Member("C", "holder");
  ExpectPair(items, holder);
  // The old partner stands alone, in the list, so it is saved and freed with the rest.
  EXPECT_EQ(owner->GetPartnerSlot(), nullptr);
  ASSERT_EQ(owner->GetRelation(), ownerRelation);
  EXPECT_EQ(ownerRelation->GetPartner(), nullptr);
  EXPECT_TRUE(Listed(ownerRelation));
  EXPECT_FALSE(ownerRelation->IsSecondHalf());
  // One for the new pair, whose second half is not listed, and one for the relation that B::owner
  // keeps alone.
  EXPECT_EQ(ob_.GetRelationLists().Relations().Count(), 2);
}

TEST_F(ObjectStoreMacros, AnInverseWithARelationMakesTheNewOneTheSecondHalf) {
  ModelClass* b = AddClass("B");
  AddClass("A");
  Slot* owner = AddSlot(b, "owner", SlotKind::kReference);
  owner->SetValueClass(ob_.FindClassByQualifiedName("A"));
  // Set up by hand and listed before the macro is read, so that the inverse end already has a
  // relation when the member gets its own.
  auto* existing =
      new Relation(b, ob_.FindClassByQualifiedName("A"), RelationKind::kReference, owner);
  ob_.GetRelationLists().AddRelation(existing);
  Body("os_rel_m_1_body", "(A, items, B, owner);");
  Slot* items = Member("A", "items");
  ExpectPair(items, owner);
  EXPECT_EQ(owner->GetRelation(), existing);
  EXPECT_TRUE(Listed(existing));
  EXPECT_TRUE(items->GetRelation()->IsSecondHalf());
  // The count stays at 1, since the new relation is reached through its partner and not through
  // the list.
  EXPECT_EQ(ob_.GetRelationLists().Relations().Count(), 1);
}

TEST_F(ObjectStoreMacros, IndexableBodiesAndMembers) {
  ModelClass* shape = AddClass("Shape");
  Slot* name = AddSlot(shape, "name", SlotKind::kPointerToChar);
  Module* source = AddModule("shapes.cpp", false);
  session_->SetModule(source);
  // The member exists, so the "int" of the macro does not replace its char pointer type; only the
  // index flag and the definition module are set.
  EXPECT_EQ(Body("os_indexable_body", "(Shape, name, int, more);"), ";");
  EXPECT_EQ(name->GetKind(), KindCode(SlotKind::kPointerToChar));  // keeps its type
  EXPECT_TRUE(name->GetObjectStoreBodyFlag());
  EXPECT_EQ(name->PeekDefinitionModule(), source);
  // No member of this name exists, so it is created with the type that the macro names.
  Body("os_indexable_body", "(Shape, size, long);");
  Slot* size = shape->FindSlot("size");
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->GetKind(), KindCode(SlotKind::kLongInteger));
  EXPECT_TRUE(size->GetObjectStoreBodyFlag());

  // In a class body the member's name and ";" after the macro are read too.
  ObjectList old(Ownership::Shares);
  // Stands for a member of the previous reading. Meeting it again must take it off this list.
  old.Append(size);
  SourceStream stream("(Shape, size, unsigned long) size;\nint next;");
  ParseIndexableMember(cx_, stream, shape, 2, true, false, &old);
  std::string next;
  ScanSignificantToken(next, stream);
  EXPECT_EQ(next, "int");
  // Here the type does change, from long to unsigned long: the class body declares the member,
  // while the file-scope macro only refers to it.
  EXPECT_EQ(size->GetKind(), KindCode(SlotKind::kUnsignedLong));
  EXPECT_EQ(size->GetAccess(), 2);
  EXPECT_TRUE(size->IsStatic());
  EXPECT_EQ(old.Count(), 0);

  SourceStream member("(Shape, items, Item, shape, Item*) items;\nint next;");
  // A member that the macro does not mention. It has to stay in the list, as the last check of the
  // test shows.
  old.Append(shape->FindSlot("name"));
  ParseRelationshipMember(cx_, member, "os_relationship_1_m", 1, &old);
  ScanSignificantToken(next, member);
  EXPECT_EQ(next, "int");
  Slot* items = shape->FindSlot("items");
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->GetKind(), KindCode(SlotKind::kReference));
  EXPECT_EQ(items->GetAccess(), 1);
  EXPECT_EQ(items->GetCardMax(), "m");
  // The class Item was not in the model; reading the member made it together with the inverse end.
  ExpectPair(items, Member("Item", "shape"));
  EXPECT_EQ(old.Count(), 1);  // only "name" is still to come
}

TEST_F(ObjectStoreMacros, MalformedMacrosChangeNothing) {
  // No "(": only that token is read.
  EXPECT_EQ(Body("os_rel_1_1_body", "; int x;"), "int");
  EXPECT_EQ(ob_.GetClassList().Count(), 0);
  // Missing arguments are empty names; an unclosed list reads to the end.
  Body("os_rel_1_1_body", "(A, items");
  Slot* items = Member("A", "items");
  ASSERT_NE(items, nullptr);
  EXPECT_NE(items->GetRelation(), nullptr);
  EXPECT_EQ(ob_.GetRelationLists().Relations().Count(), 1);
  // Neither end may be a class of another group.
  ModelClass* locked = AddClass("Locked");
  LockForCurrentUser(*locked);
  // The unclosed macro above has left a relation, so the count is compared with this value and not
  // with zero.
  const int relations = ob_.GetRelationLists().Relations().Count();
  Body("os_rel_1_1_body", "(Locked, a, A, b);");
  EXPECT_EQ(locked->Slots().Count(), 0);
  EXPECT_EQ(ob_.GetRelationLists().Relations().Count(), relations);
}

TEST_F(ObjectStoreMacros, WhatTheGeneratorWritesReadsBack) {
  // A relationship as the model holds it, written as a body and read into a fresh model.
  ModelClass* a = AddClass("Order");
  ModelClass* b = AddClass("Customer");
  // The variable names and the member names are crossed: "lines" is Order::customer, the single
  // end, and "orders" is Customer::orders, the "m" end.
  Slot* lines = AddSlot(a, "customer", SlotKind::kReference);
  Slot* orders = AddSlot(b, "orders", SlotKind::kMemberClass);
  lines->SetValueClass(b);
  orders->SetValueClass(a);
  orders->SetCardMaxText("m");
  // Both directions are set by hand, since the writer follows the partner slot and no macro has
  // been read yet.
  lines->SetPartnerSlot(orders);
  orders->SetPartnerSlot(lines);
  CharString written;
  ASSERT_TRUE(WriteRelationshipMembers(written, *orders, RelationshipForm::kDefinition, 0));
  const std::string text(written.View());
  // Body wants the macro name and the argument text separately, so the written text is cut at the
  // first parenthesis.
  const size_t open = text.find('(');
  ASSERT_NE(open, std::string::npos) << text;
  // The members are deleted so that reading has to make them again; "lines" and "orders" must not
  // be used after this. The classes themselves stay.
  a->Slots().DeleteAll();
  b->Slots().DeleteAll();
  Body(text.substr(0, open), text.substr(open));
  Slot* customer = Member("Order", "customer");
  Slot* back = Member("Customer", "orders");
  ExpectPair(back, customer);
  EXPECT_EQ(back->GetKind(), KindCode(SlotKind::kMemberClass));
  EXPECT_EQ(back->GetCardMax(), "m");
  EXPECT_EQ(customer->GetCardMax(), "1");
  CharString again;
  ASSERT_TRUE(WriteRelationshipMembers(again, *back, RelationshipForm::kDefinition, 0));
  // Equal text from a second writing covers whatever the checks on single properties do not look
  // at.
  EXPECT_EQ(again.View(), written.View());
}

}  // namespace
}  // namespace zuv::import_test
