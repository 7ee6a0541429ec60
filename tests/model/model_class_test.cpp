// Class basics: instance order, subclass order, hiding subclasses, slot moves and
// removal, the abstract flag, stored codes from a file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <string>
#include <vector>

#include "model/slot_kind.h"
#include "model_fixture.h"
#include "platform/file_handle.h"
#include "support/temp_dir.h"

namespace zuv::model_test {
namespace {

class ClassTest : public ModelFixture {};

// Names in list order, unsorted, so a comparison checks the order the class itself keeps.
std::vector<std::string> InstanceNames(const ModelClass& cls) {
  std::vector<std::string> names;
  for (Instance* i : cls.Instances()) names.push_back(i->GetName().Str());
  return names;
}

std::vector<ModelClass*> Subclasses(const ModelClass& cls) {
  std::vector<ModelClass*> subs;
  for (InheritanceLink* link : cls.SubclassLinks()) subs.push_back(link->GetClass());
  return subs;
}

TEST_F(ClassTest, InstancesAreOrderedOnTheirFirst63Bytes) {
  FakeObjectbase ob;
  ModelClass* cls = ob.AddClass("Shape");
  // The second "c" checks that an equal name is kept as a separate instance instead of being
  // dropped.
  for (const char* name : {"m", "c", "x", "a", "c"}) cls->AddInstance(new Instance(name));
  EXPECT_EQ(InstanceNames(*cls), (std::vector<std::string>{"a", "c", "c", "m", "x"}));
  // The stem fills all 63 compared bytes, so the final "b" or "a" is byte 64 and has no influence
  // on the order.
  std::string stem(63, 's');
  ModelClass* other = ob.AddClass("Other");
  other->AddInstance(new Instance(stem + "b"));
  other->AddInstance(new Instance(stem + "a"));  // equal on 63 bytes: goes after
  EXPECT_EQ(InstanceNames(*other), (std::vector<std::string>{stem + "b", stem + "a"}));
  EXPECT_EQ(other->Instances().ItemAt(1)->GetClass(), other);
}

// A file's instances come in list order: each goes to the end after one comparison, and
// one out of place (renamed after it was added) still takes AddInstance's place.
TEST_F(ClassTest, InstancesAddedInOrderTakeTheirPlacesAsAddInstanceGives) {
  const std::string stem(63, 's');
  FakeObjectbase ob;
  ModelClass* added = ob.AddClass("Added");
  ModelClass* inOrder = ob.AddClass("InOrder");
  // The first six names arrive in order, the two long ones counting as equal. "b" then has to go
  // back between "a" and the first "c", and "x" belongs at the end again.
  for (const std::string& name :
       {std::string("a"), std::string("c"), std::string("c"), std::string("m"), stem + "b",
        stem + "a", std::string("b"), std::string("x")}) {
    added->AddInstance(new Instance(name));
    inOrder->AddInstanceInOrder(new Instance(name));
  }
  EXPECT_EQ(InstanceNames(*inOrder), InstanceNames(*added));
  // Two empty lists would also compare equal, so one real value is pinned as well.
  EXPECT_EQ(InstanceNames(*inOrder).front(), "a");
  EXPECT_EQ(inOrder->Instances().ItemAt(3)->GetClass(), inOrder);
}

TEST_F(ClassTest, SubclassOrder) {
  FakeObjectbase ob;
  ModelClass* base = ob.AddClass("Base");
  ModelClass* a = ob.AddClass("A");
  ModelClass* b = ob.AddClass("B");
  ModelClass* c = ob.AddClass("C");
  ModelClass* stranger = ob.AddClass("Stranger");
  // Links are made in the order A, B, C, which is the starting order for the moves below.
  for (ModelClass* sub : {a, b, c}) Inherit(sub, base);
  base->MoveSubclassBefore(c, a);
  EXPECT_EQ(Subclasses(*base), (std::vector<ModelClass*>{c, a, b}));
  // From C, A, B the moved class is taken out first, leaving A, B, and then put behind B.
  base->MoveSubclassAfter(c, b);
  EXPECT_EQ(Subclasses(*base), (std::vector<ModelClass*>{a, b, c}));
  base->MoveSubclassAfter(a, b);
  EXPECT_EQ(Subclasses(*base), (std::vector<ModelClass*>{b, a, c}));
  base->MoveSubclassBefore(b, stranger);  // b not there: to the end
  EXPECT_EQ(Subclasses(*base), (std::vector<ModelClass*>{a, c, b}));
  base->MoveSubclassBefore(stranger, a);  // a stranger changes nothing
  base->MoveSubclassAfter(a, a);
  EXPECT_EQ(Subclasses(*base), (std::vector<ModelClass*>{a, c, b}));
  EXPECT_TRUE(base->HasSubclass(c));
  // Reads where the list's cursor stands after the HasSubclass call above; another search or move
  // in between could shift it.
  EXPECT_EQ(base->SubclassLinks().CursorItem()->GetClass(), c);
  EXPECT_TRUE(a->HasSuperclass(base));
  EXPECT_FALSE(a->HasSuperclass(b));

  // The first argument is whether to show, the second whether to go on into the subclasses.
  // Without the second only Base changes.
  base->ShowSubclasses(false, false);
  EXPECT_TRUE(base->AreSubclassesHidden());
  EXPECT_FALSE(a->AreSubclassesHidden());
  ModelClass* grand = ob.AddClass("Grand");
  Inherit(grand, a);
  // Closes the ring Base, A, Grand, Base. A walk that didn't notice classes it had already visited
  // would go round forever.
  Inherit(base, grand);  // a cycle must not hang the walk
  base->ShowSubclasses(false, true);
  for (ModelClass* cls : {base, a, b, c, grand}) EXPECT_TRUE(cls->AreSubclassesHidden());
  // Stranger has no link to the ring, so the walk must not reach it.
  EXPECT_FALSE(stranger->AreSubclassesHidden());
  base->ShowSubclasses(true, true);
  for (ModelClass* cls : {base, a, b, c, grand}) EXPECT_FALSE(cls->AreSubclassesHidden());
  a->SlotChanged(nullptr, 0);  // and neither must the change notice
}

TEST_F(ClassTest, SlotsMoveAndGo) {
  FakeObjectbase ob;
  ModelClass* a = ob.AddClass("A");
  ModelClass* b = ob.AddClass("B");
  Slot* s = AddSlot(a, "x", SlotKind::kInteger);
  EXPECT_TRUE(s->SetClass(b));
  EXPECT_EQ(a->Slots().Count(), 0);
  EXPECT_EQ(b->Slots().Count(), 1);
  // Places count from 1, which leaves 0 free to mean "not in the list".
  EXPECT_EQ(s->GetElementSlotPosition(), 1);
  // Setting the class it already has succeeds and must not add the slot a second time.
  EXPECT_TRUE(s->SetClass(b));
  EXPECT_EQ(b->Slots().Count(), 1);
  // Lives on the stack, so RemoveSlot must not delete a slot that it doesn't find in its own list.
  Slot loose(nullptr);
  a->RemoveSlot(&loose);  // not a slot of a: nothing happens
  b->RemoveSlot(s);
  EXPECT_TRUE(b->Slots().IsEmpty());
}

// Each slot's place as a walk of the list from its start finds it.
void ExpectSlotPlacesAsWalked(ModelClass* cls, const char* step) {
  // Raised before each comparison, so the first slot is expected at 1. `step` only labels a
  // failure with the change that led to it.
  int32_t place = 0;
  for (ObjectList::Node* n = cls->Slots().First(); n; n = n->next) {
    ++place;
    auto* slot = static_cast<Slot*>(n->item);
    EXPECT_EQ(slot->GetElementSlotPosition(), place) << step << ": " << slot->GetName().Str();
  }
}

TEST_F(ClassTest, SlotPlacesFollowTheSlotListThroughEveryChange) {
  FakeObjectbase ob;
  ModelClass* a = ob.AddClass("A");
  ModelClass* b = ob.AddClass("B");
  Slot* x = AddSlot(a, "x", SlotKind::kInteger);
  Slot* y = AddSlot(a, "y", SlotKind::kInteger);
  Slot* z = AddSlot(a, "z", SlotKind::kInteger);
  // A slot in a second class shows that each class counts its places separately.
  AddSlot(b, "u", SlotKind::kInteger);
  ExpectSlotPlacesAsWalked(a, "made");
  ExpectSlotPlacesAsWalked(b, "other class");
  Slot* w = AddSlot(a, "w", SlotKind::kInteger);
  ExpectSlotPlacesAsWalked(a, "appended");
  // The negated comparison sorts names downwards: x, y, z, w becomes z, y, x, w, so z gets place
  // 1.
  a->Slots().Sort([](ListObject* l, ListObject* r) {
    return -static_cast<Slot*>(l)->GetName().View().compare(
        static_cast<Slot*>(r)->GetName().View());
  });
  ExpectSlotPlacesAsWalked(a, "sorted");
  EXPECT_EQ(z->GetElementSlotPosition(), 1);
  // Out of its class's list, a slot has no place; back in, it has its new one.
  a->Slots().Remove(y);
  EXPECT_EQ(y->GetElementSlotPosition(), 0);
  ExpectSlotPlacesAsWalked(a, "one taken out");
  // Remove left y alive, so the same object can go back in; the list is now y, z, x, w.
  a->Slots().Prepend(y);
  ExpectSlotPlacesAsWalked(a, "put first");
  EXPECT_EQ(y->GetElementSlotPosition(), 1);
  // A slot moved to another class takes its place there; the places of both are recounted.
  EXPECT_TRUE(x->SetClass(b));
  // B already holds u, so x comes second there, while A closes up to y, z, w.
  EXPECT_EQ(x->GetElementSlotPosition(), 2);
  ExpectSlotPlacesAsWalked(a, "moved out");
  ExpectSlotPlacesAsWalked(b, "moved in");
  a->RemoveSlot(w);
  ExpectSlotPlacesAsWalked(a, "deleted");
  // Asked about a slot that now belongs to B, A answers 0 and not the place x has in B.
  EXPECT_EQ(a->SlotPositionOf(*x), 0);
}

TEST_F(ClassTest, AbstractFlagFollowsPureMethods) {
  FakeObjectbase ob;
  ModelClass* base = ob.AddClass("Base");
  ModelClass* sub = ob.AddClass("Sub");
  Inherit(sub, base);
  Slot* pure = AddSlot(base, "area", SlotKind::kMethod);
  pure->SetVirtual(true);
  pure->SetBody("=0");
  pure->SetReturnType("int");
  // The setters above are followed by an explicit change notice, which recomputes the flag for
  // Base and carries it on to Sub.
  base->SlotChanged(pure, 0);
  EXPECT_TRUE(base->IsAbstract());
  EXPECT_TRUE(sub->IsAbstract());
  // A data member does not recompute the flag.
  Slot* data = AddSlot(sub, "area", SlotKind::kInteger);
  // Forced to the wrong value on purpose: Base's pure method is still open, so a recomputation
  // would set it back to true. Staying false proves that none took place, here and after the
  // delete below.
  sub->SetAbstractFlag(false);
  sub->SlotChanged(data, 0);
  EXPECT_FALSE(sub->IsAbstract());
  delete data;
  EXPECT_FALSE(sub->IsAbstract());
  // Overridden with another parameter list: still open.
  Slot* other = AddSlot(sub, "area", SlotKind::kMethod);
  other->SetReturnType("int");
  other->SetParameterList("int scale");
  // The flag was still forced to false, so turning true also shows that a method, unlike data,
  // triggers the recomputation.
  sub->SlotChanged(other, 0);
  EXPECT_TRUE(sub->IsAbstract());
  other->SetParameterList("");
  sub->SlotChanged(other, 0);
  EXPECT_FALSE(sub->IsAbstract());
  delete other;  // the deletion recomputes the flag
  EXPECT_TRUE(sub->IsAbstract());
}

TEST_F(ClassTest, StoredCodesOutsideTheirTablesMarkTheFileDamaged) {
  TempDir dir;
  std::string path = dir.File("model_codes");
  {
    // An empty file is enough: it only has to exist so that it can be opened for reading below.
    FileHandle file = CreateFileForWriting(path);
    file.Close();
  }
  FileHandle file = OpenFileForReading(path, FileAccess::Read, FileShare::DenyNone);
  // 25 and 2 are the highest codes accepted for kind and access; 26 and 3 below are the first ones
  // refused.
  EXPECT_TRUE(AcceptStoredSlotKind(25, file));
  EXPECT_TRUE(AcceptStoredAccess(2, file));
  EXPECT_FALSE(file.IsDamaged());
  EXPECT_FALSE(AcceptStoredAccess(3, file));
  EXPECT_TRUE(file.IsDamaged());
  // The first handle is already marked damaged, so a separate one is needed to show that the bad
  // slot kind sets the mark too. DenyNone lets both be open on the same path.
  FileHandle second = OpenFileForReading(path, FileAccess::Read, FileShare::DenyNone);
  EXPECT_FALSE(AcceptStoredSlotKind(26, second));
  EXPECT_TRUE(second.IsDamaged());
  file.Close();
  second.Close();
}

TEST_F(ClassTest, DefaultsOfANewClassAndSlot) {
  // The defaults are static and must be set before the class and slot are made, because the new
  // objects take them up at creation.
  ModelClass::SetDefaultComment("class comment");
  Slot::SetDefaultComment("slot comment");
  FakeObjectbase ob;
  ModelClass* cls = ob.AddClass("Shape");
  EXPECT_EQ(cls->GetComment().Str(), "class comment");
  // An assertion that ends the test, since the next line dereferences the pointer.
  ASSERT_NE(cls->GetClassType(), nullptr);
  EXPECT_EQ(cls->GetClassType()->GetName().Str(), "class");
  EXPECT_EQ(cls->GetQrvPositionX(), 1);
  EXPECT_EQ(cls->GetQrvPositionY(), 1);
  Slot* slot = AddSlot(cls, "x", SlotKind::kInteger);
  EXPECT_EQ(slot->GetAccess(), AccessCode(AccessKind::kProtected));
  // The upper bound is text, while the lower one is a number.
  EXPECT_EQ(slot->GetCardMax().Str(), "1");
  EXPECT_EQ(slot->GetCardMin(), 1);
  EXPECT_EQ(slot->GetComment().Str(), "slot comment");
  EXPECT_EQ(cls->Slots().GoLast(), slot);
  // Static values outlast this test, so they are cleared for the tests that run after it in the
  // same process.
  ModelClass::SetDefaultComment("");
  Slot::SetDefaultComment("");
  slot->SetInitialValue("5");
  EXPECT_TRUE(cls->HasDataWithInitialValue());
  // The initial value "5" is still there, but a static member doesn't count as data with an
  // initial value.
  slot->SetStatic(true);
  EXPECT_FALSE(cls->HasDataWithInitialValue());
}

}  // namespace
}  // namespace zuv::model_test
