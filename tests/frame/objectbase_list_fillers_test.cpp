// The list fillers: each control filled with the objectbase's items and their objects,
// what a restricted fill leaves out, and what each filler clears first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/class_type.h"
#include "foundation/control_holder.h"
#include "foundation/user_record.h"
#include "frame/objectbase_list_fillers.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"

namespace zuv {
namespace {

// Adds a way to read a control's texts back and a login with limited rights. Tests that do not
// call LogInAsStaff keep the user the base fixture provides.
class ObjectbaseListFillers : public ObjectbaseFixture {
 protected:
  // Reads by position, so comparing the result checks the order of the entries as well as their
  // texts.
  static std::vector<std::string> Entries(const ControlHolder& control) {
    std::vector<std::string> out;
    for (uint16_t i = 0; i < control.GetEntryCount(); ++i) out.push_back(control.GetEntryText(i));
    return out;
  }
  // A user who is no supervisor, in group "staff" of level 5.
  void LogInAsStaff() {
    // The user refers to the group by name, so the text in the user record must equal the group's
    // Name; SetCurrentUser then takes both records.
    auto* group = new GroupRecord;
    group->Name = "staff";
    group->Level = 5;
    app_.Groups().Append(group);
    auto* user = new UserRecord;
    user->Supervisor = 0;
    user->Username = "u";
    user->Initials = "U";
    user->Group = "staff";
    app_.Users().Append(user);
    app_.SetCurrentUser(user, group);
  }
};

TEST_F(ObjectbaseListFillers, ModuleListLeavesOutTheDefaultModule) {
  Objectbase ob;
  // Called so that there is a default module to leave out; the result is not needed.
  ob.GetModelStore().Modules().GetDefaultModule();
  Module* mine = Module::ConstructNamed(ob.GetModuleLists(), "Mine");
  ControlHolder control;
  control.CreateListBox();
  // An entry from before the fill: the one-element comparison below passes only if the filler
  // clears the control first.
  control.InsertEntry("stale");
  FillModuleList(ob.GetModelStore(), control, false);
  EXPECT_EQ(Entries(control), (std::vector<std::string>{mine->GetDisplayName().Str()}));
  EXPECT_EQ(control.GetObjectAt(0), mine);
}

TEST_F(ObjectbaseListFillers, ClassFillersAndRestriction) {
  // Made by the staff user: the classes and their header modules belong to "staff".
  LogInAsStaff();
  Objectbase ob;
  ModelClass* a = AddClass(ob, "Zeta");
  ModelClass* b = AddClass(ob, "Alpha");
  ModelClass* c = AddClass(ob, "Mid");
  a->SetOwnerGroupName("staff");
  b->SetOwnerGroupName("nobody");  // a group that does not exist: may not change
  c->SetOwnerGroupName("staff");

  ControlHolder all;
  all.CreateListBox();
  FillClassListBox(ob.GetModelStore(), all, false);
  // The names are chosen so that the order of creation differs from the alphabetical one, which
  // would be Alpha, Mid, Zeta.
  EXPECT_EQ(Entries(all), (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
  EXPECT_EQ(all.GetObjectAt(1), b);
  // The filler has to hand the control back in update mode.
  EXPECT_TRUE(all.GetControl()->IsUpdateMode());

  // The classes differ in their owner group, and the restricted fill drops Alpha. Position 1 is
  // therefore Mid here, while it is Alpha in the full list.
  ControlHolder mine;
  mine.CreateListBox();
  FillClassListBox(ob.GetModelStore(), mine, true);
  EXPECT_EQ(Entries(mine), (std::vector<std::string>{"Zeta", "Mid"}));
  EXPECT_EQ(mine.GetObjectAt(1), c);

  ObjectListBox choice;
  FillClassChoice(ob.GetModelStore(), choice, true);
  EXPECT_EQ(choice.GetEntryCount(), 2);
  EXPECT_EQ(choice.GetObjectAt(0), a);
}

TEST_F(ObjectbaseListFillers, SortedControlKeepsEachObjectWithItsText) {
  Objectbase ob;
  ModelClass* a = AddClass(ob, "A");
  // Added against the alphabet: the sorted control moves "alpha" to the front, so an object
  // attached by order of insertion would end up beside the wrong text.
  a->AddInstance(new Instance("zulu"));
  a->AddInstance(new Instance("alpha"));
  auto* dt = new Datatype(&ob, nullptr);
  ob.GetDatatypeList().Append(dt);
  dt->SetName("Size");
  ControlHolder control;
  control.CreateListBoxWithStyle(kListStyleSorted);
  FillInstanceList(ob.GetModelStore(), control, false);
  ASSERT_EQ(control.GetEntryCount(), 2);
  // Compares each object's own name with the text at its position, and so holds whatever order the
  // control chooses.
  for (uint16_t i = 0; i < 2; ++i) {
    auto* instance = static_cast<Instance*>(control.GetObjectAt(i));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetName().Str(), control.GetEntryText(i));
  }
  ObjectListBox types;
  FillDatatypeChoice(ob.GetModelStore(), types, false);
  // Looked up by text, because the position of "Size" among the entries is not fixed by this test.
  EXPECT_EQ(types.GetObjectAt(types.GetEntryPos("Size")), dt);
}

TEST_F(ObjectbaseListFillers, TypeAndContainerFillers) {
  Objectbase ob;
  ob.GetSlotTypes().Append(new SlotType(0, "callback", 5));
  ControlHolder containers;
  containers.CreateListBox();
  containers.InsertEntry("stale");
  FillContainerClassList(ob.GetModelStore(), containers);
  // An objectbase to which the test added no container class still gives these two entries, and
  // the stale one is gone.
  EXPECT_EQ(Entries(containers), (std::vector<std::string>{"1", "m"}));
  // The entry "m" has no object behind it, so code that reads a selection from this list must
  // expect null.
  EXPECT_EQ(containers.GetObjectAt(1), nullptr);

  ControlHolder types;
  types.CreateListBox();
  types.InsertEntry("kept");
  FillClassTypeList(ob.GetModelStore(), types);
  // Unlike the container filler, this one does not clear the control: it appends after what is
  // there.
  EXPECT_EQ(Entries(types), (std::vector<std::string>{"kept", "class", "struct", "union"}));

  ControlHolder slotTypes;
  slotTypes.CreateListBox();
  FillSlotTypeList(ob.GetModelStore(), slotTypes);
  ASSERT_EQ(slotTypes.GetEntryCount(), 1);
  // The object behind the entry is a SlotKindTag, not the SlotType appended above. The static_cast
  // checks nothing, so filler and reader must agree on the type.
  auto* tag = static_cast<const SlotKindTag*>(slotTypes.GetObjectAt(0));
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->kind, 18);
}

TEST_F(ObjectbaseListFillers, ViewsAndDatatypeSlots) {
  Objectbase ob;
  auto* view = new View;
  view->SetName(CharString("Overview"));
  ob.GetViewList().Append(view);
  ObjectListBox views;
  views.InsertEntry("stale");
  FillViewList(ob.GetModelStore(), views);
  ASSERT_EQ(views.GetEntryCount(), 1);
  EXPECT_EQ(views.GetObjectAt(0), view);

  ModelClass* a = AddClass(ob, "A");
  auto* slot = new Slot(a);
  slot->SetKind(SlotKind::kDatatype);
  slot->SetName("colour");
  ObjectListBox own;
  // What is listed are the datatypes that slots own, not the slots themselves.
  ForAllSlots(ob.GetModelStore(), own);
  // Whether the slot has a datatype of its own is left open: with one there is a single entry that
  // points to it, without one the list stays empty.
  if (Datatype* datatype = slot->GetOwnDatatype()) {
    ASSERT_EQ(own.GetEntryCount(), 1);
    EXPECT_EQ(own.GetObjectAt(0), datatype);
  } else {
    EXPECT_EQ(own.GetEntryCount(), 0);
  }
}

}  // namespace
}  // namespace zuv
