// The database modes: container classes, cardinalities and the POET class type, switched
// there and back.
#include <string>
#include <vector>

#include "foundation/class_type.h"
#include "model/container_class.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "support/objectbase_fixture.h"

namespace zuv::obase_test {
namespace {

// "Name/class name" of every container class, in list order.
std::vector<std::string> Containers(Objectbase& ob) {
  std::vector<std::string> out;
  for (ContainerClass* c : ob.GetModelStore().ContainerClasses()) {
    out.push_back(c->GetName().Str() + "/" + c->GetClassName().Str());
  }
  return out;
}

int CountClassTypes(Objectbase& ob, const char* name) {
  int n = 0;
  for (ClassType* type : ob.GetClassTypes()) n += type->GetName() == name ? 1 : 0;
  return n;
}

class DatabaseModes : public ObjectbaseFixture {
 protected:
  // A class with one reference slot of the given maximum cardinality.
  Slot* AddSlotWithCard(Objectbase& ob, const char* card) {
    auto* cls = new ModelClass(&ob);
    ob.GetClassList().Append(cls);
    auto* slot = new Slot(cls);
    slot->SetKind(SlotKind::kReference);
    slot->SetName("items");
    slot->SetCardMaxText(card);
    return slot;
  }
  // The container classes as the user would add one of their own.
  static void AddUserContainer(Objectbase& ob) {
    ob.GetModelStore().ContainerClasses().Append(
        new ContainerClass("q", "MyQueue", 1, 1, "myqueue.h"));
  }
};

const std::vector<std::string> kObjectStore = {"m/os_collection", "b/os_bag", "l/os_list",
                                               "s/os_set"};
const std::vector<std::string> kPoet = {"c/cset", "l/lset", "h/hset"};

TEST_F(DatabaseModes, ObjectStoreThereAndBack) {
  Objectbase ob;
  AddUserContainer(ob);
  ob.Modes().SetObjectStoreMode(true);
  EXPECT_TRUE(ob.IsObjectStoreMode());
  std::vector<std::string> expected = {"q/MyQueue"};
  expected.insert(expected.end(), kObjectStore.begin(), kObjectStore.end());
  EXPECT_EQ(Containers(ob), expected);
  // Again: nothing is added twice.
  ob.Modes().SetObjectStoreMode(true);
  EXPECT_EQ(Containers(ob), expected);

  ob.Modes().SetObjectStoreMode(false);
  EXPECT_FALSE(ob.IsObjectStoreMode());
  EXPECT_EQ(Containers(ob), (std::vector<std::string>{"q/MyQueue", "m/VEKTA"}));
  // The VEKTA a switch adds is the plain one.
  ContainerClass* vekta = ob.GetModelStore().FindContainerClassByNames("m", "VEKTA");
  ASSERT_NE(vekta, nullptr);
  EXPECT_FALSE(vekta->GeneratesInclude());
  EXPECT_EQ(vekta->GetIncludeName(), "");
  EXPECT_FALSE(vekta->IsTemplate());
}

TEST_F(DatabaseModes, PoetThereAndBack) {
  Objectbase ob;
  AddUserContainer(ob);
  ob.Modes().SetPoetMode(true);
  EXPECT_TRUE(ob.IsPoetMode());
  std::vector<std::string> expected = {"q/MyQueue"};
  expected.insert(expected.end(), kPoet.begin(), kPoet.end());
  EXPECT_EQ(Containers(ob), expected);
  for (ContainerClass* c : ob.GetModelStore().ContainerClasses()) {
    if (c->GetName() != "q") {
      EXPECT_TRUE(c->IsTemplate()) << c->GetClassName().Str();
    }
  }
  EXPECT_EQ(CountClassTypes(ob, "indexdef"), 1);
  ClassType* indexdef = ob.FindClassType("indexdef");
  ASSERT_NE(indexdef, nullptr);
  EXPECT_EQ(indexdef->GetKind(), ClassType::PoetIndex);
  EXPECT_EQ(indexdef->IsPredefined(), 1);

  // Twice: one of each.
  ob.Modes().SetPoetMode(true);
  EXPECT_EQ(Containers(ob), expected);
  EXPECT_EQ(CountClassTypes(ob, "indexdef"), 1);

  ob.Modes().SetPoetMode(false);
  EXPECT_EQ(Containers(ob), (std::vector<std::string>{"q/MyQueue", "m/VEKTA"}));
  // "indexdef" stays; switching on again adds no second one.
  EXPECT_EQ(CountClassTypes(ob, "indexdef"), 1);
  ob.Modes().SetPoetMode(true);
  EXPECT_EQ(CountClassTypes(ob, "indexdef"), 1);
}

TEST_F(DatabaseModes, PoetOffWhenAlreadyOffChangesNothing) {
  Objectbase ob;
  ob.Modes().SetPoetMode(false);
  EXPECT_EQ(Containers(ob), (std::vector<std::string>{"m/VEKTA"}));
  EXPECT_TRUE(
      ob.GetModelStore().ContainerClasses().ItemAt(1)->GeneratesInclude());  // still the new one's
}

TEST_F(DatabaseModes, PoetToObjectStoreAndBackConvertsCardinalities) {
  Objectbase ob;
  ob.Modes().SetPoetMode(true);
  ob.Modes().SetObjectStoreMode(false);
  Slot* l = AddSlotWithCard(ob, "l");
  Slot* h = AddSlotWithCard(ob, "h");
  Slot* c = AddSlotWithCard(ob, "c");
  Slot* one = AddSlotWithCard(ob, "1");

  // As the menu does it: ObjectStore on, then POET off.
  ob.Modes().SetObjectStoreMode(true);
  ob.Modes().SetPoetMode(false);
  EXPECT_TRUE(ob.IsObjectStoreMode());
  EXPECT_FALSE(ob.IsPoetMode());
  EXPECT_EQ(l->GetCardMax(), "m");
  EXPECT_EQ(h->GetCardMax(), "m");
  EXPECT_EQ(c->GetCardMax(), "m");
  EXPECT_EQ(one->GetCardMax(), "1");
  EXPECT_EQ(Containers(ob), kObjectStore);

  // And back: POET on, then ObjectStore off.
  Slot* b = AddSlotWithCard(ob, "b");
  Slot* s = AddSlotWithCard(ob, "s");
  ob.Modes().SetPoetMode(true);
  ob.Modes().SetObjectStoreMode(false);
  EXPECT_TRUE(ob.IsPoetMode());
  EXPECT_FALSE(ob.IsObjectStoreMode());
  EXPECT_EQ(l->GetCardMax(), "l");  // m became l
  EXPECT_EQ(b->GetCardMax(), "l");
  EXPECT_EQ(s->GetCardMax(), "l");
  EXPECT_EQ(one->GetCardMax(), "1");
  EXPECT_EQ(Containers(ob), kPoet);

  // Back to plain.
  ob.Modes().SetPoetMode(false);
  EXPECT_EQ(Containers(ob), (std::vector<std::string>{"m/VEKTA"}));
  EXPECT_EQ(l->GetCardMax(), "l");  // plain mode converts nothing
}

TEST_F(DatabaseModes, PlainSwitchesLeaveCardinalitiesAlone) {
  Objectbase ob;
  Slot* h = AddSlotWithCard(ob, "h");
  Slot* m = AddSlotWithCard(ob, "m");
  ob.Modes().SetObjectStoreMode(true);  // from plain: no conversion
  EXPECT_EQ(h->GetCardMax(), "h");
  ob.Modes().SetObjectStoreMode(false);
  ob.Modes().SetPoetMode(true);  // from plain: no conversion
  EXPECT_EQ(m->GetCardMax(), "m");
  EXPECT_EQ(Containers(ob), kPoet);
}

}  // namespace
}  // namespace zuv::obase_test
