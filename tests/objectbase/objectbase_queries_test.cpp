// Lookups by name, list fillers, class moves, the default module and the scratch list.
#include <string>
#include <vector>

#include "foundation/class_type.h"
#include "foundation/control_holder.h"
#include "foundation/graph.h"
#include "foundation/user_record.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "model/view.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"

namespace zuv::obase_test {
namespace {

class ObjectbaseQueries : public ObjectbaseFixture {
 protected:
  std::vector<std::string> Names(Objectbase& ob) {
    std::vector<std::string> out;
    for (ModelClass* cls : ob.GetClassList()) out.push_back(cls->GetName().Str());
    return out;
  }
  static std::vector<std::string> Entries(const ControlHolder& control) {
    std::vector<std::string> out;
    for (uint16_t i = 0; i < control.GetEntryCount(); ++i) out.push_back(control.GetEntryText(i));
    return out;
  }
  // A user who is no supervisor, in group "staff" of level 5.
  void LogInAsStaff() {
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

TEST_F(ObjectbaseQueries, NameLookupsCompareWholeNames) {
  Objectbase ob;
  auto* pointer = new Datatype(&ob, nullptr);
  ob.GetDatatypeList().Append(pointer);
  pointer->SetName("PointerType");
  auto* point = new Datatype(&ob, nullptr);
  ob.GetDatatypeList().Append(point);
  point->SetName("Point");
  EXPECT_EQ(ob.FindDatatype("Point"), point);
  EXPECT_EQ(ob.FindDatatype("Pointer"), nullptr);
  EXPECT_EQ(ob.FindDatatype("PointerTypeX"), nullptr);

  Module* main = Module::ConstructNamed(ob.GetModuleLists(), "Main");
  main->SetFileName("MAIN.CPP");
  EXPECT_EQ(ob.FindModule("Main"), main);
  EXPECT_EQ(ob.FindModule("main"), nullptr);
  EXPECT_EQ(ob.FindModule("Mai"), nullptr);
  EXPECT_EQ(ob.FindModuleByFileName("main.cpp"), main);
  EXPECT_EQ(ob.FindModuleByFileName("main.cp"), nullptr);

  EXPECT_EQ(ob.FindClassType("struct")->GetKind(), ClassType::Struct);
  EXPECT_EQ(ob.FindClassType("struc"), nullptr);
  ob.GetSlotTypes().Append(new SlotType(0, "callback", 5));
  EXPECT_NE(ob.FindSlotType("callback"), nullptr);
  EXPECT_EQ(ob.FindSlotType("call"), nullptr);

  ob.GetContainerClasses().Append(new ContainerClass("l", "VEKTA", 0, 0, ""));
  EXPECT_EQ(ob.FindContainerClass("m")->GetClassName(), "VEKTA");
  EXPECT_EQ(ob.FindContainerClassByClassName("VEKTA")->GetName(), "m");
  EXPECT_EQ(ob.FindContainerClassByNames("l", "VEKTA")->GetName(), "l");
  EXPECT_EQ(ob.FindContainerClassByNames("x", "VEKTA"), nullptr);
  EXPECT_EQ(ob.FindContainerClassByClassName("VEKT"), nullptr);

  ModelClass* a = AddClass(ob, "A");
  ModelClass* b = AddClass(ob, "B");
  auto* first = new Instance("origin");
  auto* longName = new Instance(std::string(80, 'x'));
  a->AddInstance(first);
  b->AddInstance(longName);
  EXPECT_EQ(ob.FindInstance("origin"), first);
  EXPECT_EQ(ob.FindInstance("orig"), nullptr);
  EXPECT_EQ(ob.FindInstance(std::string(80, 'x')), longName);
  EXPECT_EQ(ob.FindInstance(std::string(63, 'x')), nullptr);
}

TEST_F(ObjectbaseQueries, DefaultModuleIsMadeOnceWithThreeMetaCommands) {
  Objectbase ob;
  Module* first = ob.GetDefaultModule();
  Module* second = ob.GetDefaultModule();
  EXPECT_EQ(first, second);
  EXPECT_EQ(ob.Modules().Count(), 1);
  ASSERT_EQ(first->GetElementCount(), 3);
  std::vector<MetaCommandType> types;
  for (ModuleElement* e : first->Elements())
    types.push_back(static_cast<MetaCommand*>(e)->GetType());
  EXPECT_EQ(types, (std::vector<MetaCommandType>{MetaCommandType::kModuleComment,
                                                 MetaCommandType::kDatatypeInclude,
                                                 MetaCommandType::kIncludes}));
}

TEST_F(ObjectbaseQueries, ModuleListLeavesOutTheDefaultModule) {
  Objectbase ob;
  ob.GetDefaultModule();
  Module* mine = Module::ConstructNamed(ob.GetModuleLists(), "Mine");
  ControlHolder control;
  control.CreateListBox();
  control.InsertEntry("stale");
  ob.FillModuleList(control, false);
  EXPECT_EQ(Entries(control), (std::vector<std::string>{mine->GetDisplayName().Str()}));
  EXPECT_EQ(control.GetObjectAt(0), mine);
}

TEST_F(ObjectbaseQueries, ClassFillersAndRestriction) {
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
  ob.FillClassListBox(all, false);
  EXPECT_EQ(Entries(all), (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
  EXPECT_EQ(all.GetObjectAt(1), b);
  EXPECT_TRUE(all.GetControl()->IsUpdateMode());

  ControlHolder mine;
  mine.CreateListBox();
  ob.FillClassListBox(mine, true);
  EXPECT_EQ(Entries(mine), (std::vector<std::string>{"Zeta", "Mid"}));
  EXPECT_EQ(mine.GetObjectAt(1), c);

  ObjectListBox choice;
  ob.FillClassChoice(choice, true);
  EXPECT_EQ(choice.GetEntryCount(), 2);
  EXPECT_EQ(choice.GetObjectAt(0), a);
}

TEST_F(ObjectbaseQueries, SortedControlKeepsEachObjectWithItsText) {
  Objectbase ob;
  ModelClass* a = AddClass(ob, "A");
  a->AddInstance(new Instance("zulu"));
  a->AddInstance(new Instance("alpha"));
  auto* dt = new Datatype(&ob, nullptr);
  ob.GetDatatypeList().Append(dt);
  dt->SetName("Size");
  ControlHolder control;
  control.CreateListBoxWithStyle(kListStyleSorted);
  ob.FillInstanceList(control, false);
  ASSERT_EQ(control.GetEntryCount(), 2);
  for (uint16_t i = 0; i < 2; ++i) {
    auto* instance = static_cast<Instance*>(control.GetObjectAt(i));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetName().Str(), control.GetEntryText(i));
  }
  ObjectListBox types;
  ob.FillDatatypeChoice(types, false);
  EXPECT_EQ(types.GetObjectAt(types.GetEntryPos("Size")), dt);
}

TEST_F(ObjectbaseQueries, TypeAndContainerFillers) {
  Objectbase ob;
  ob.GetSlotTypes().Append(new SlotType(0, "callback", 5));
  ControlHolder containers;
  containers.CreateListBox();
  containers.InsertEntry("stale");
  ob.FillContainerClassList(containers);
  EXPECT_EQ(Entries(containers), (std::vector<std::string>{"1", "m"}));
  EXPECT_EQ(containers.GetObjectAt(1), nullptr);

  ControlHolder types;
  types.CreateListBox();
  types.InsertEntry("kept");
  ob.FillClassTypeList(types);
  EXPECT_EQ(Entries(types), (std::vector<std::string>{"kept", "class", "struct", "union"}));

  ControlHolder slotTypes;
  slotTypes.CreateListBox();
  ob.FillSlotTypeList(slotTypes);
  ASSERT_EQ(slotTypes.GetEntryCount(), 1);
  auto* tag = static_cast<const SlotKindTag*>(slotTypes.GetObjectAt(0));
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->kind, 18);
}

TEST_F(ObjectbaseQueries, ViewsAndDatatypeSlots) {
  Objectbase ob;
  auto* view = new View;
  view->SetName(CharString("Overview"));
  ob.GetViewList().Append(view);
  ObjectListBox views;
  views.InsertEntry("stale");
  ob.FillViewList(views);
  ASSERT_EQ(views.GetEntryCount(), 1);
  EXPECT_EQ(views.GetObjectAt(0), view);

  ModelClass* a = AddClass(ob, "A");
  auto* slot = new Slot(a);
  slot->SetKind(SlotKind::kDatatype);
  slot->SetName("colour");
  ObjectListBox own;
  ob.ForAllSlots(own);
  if (Datatype* datatype = slot->GetOwnDatatype()) {
    ASSERT_EQ(own.GetEntryCount(), 1);
    EXPECT_EQ(own.GetObjectAt(0), datatype);
  } else {
    EXPECT_EQ(own.GetEntryCount(), 0);
  }
}

TEST_F(ObjectbaseQueries, MoveClassBeforeAndAfter) {
  Objectbase ob;
  ModelClass* a = AddClass(ob, "A");
  ModelClass* b = AddClass(ob, "B");
  ModelClass* c = AddClass(ob, "C");
  ob.MoveClassBefore(c, a, nullptr);
  EXPECT_EQ(Names(ob), (std::vector<std::string>{"C", "A", "B"}));
  ob.MoveClassAfter(c, b, nullptr);
  EXPECT_EQ(Names(ob), (std::vector<std::string>{"A", "B", "C"}));
  ob.MoveClassAfter(a, b, nullptr);
  EXPECT_EQ(Names(ob), (std::vector<std::string>{"B", "A", "C"}));
  // Another that is not in the list: to the end.
  ModelClass stranger(&ob);
  ob.MoveClassBefore(b, &stranger, nullptr);
  EXPECT_EQ(Names(ob), (std::vector<std::string>{"A", "C", "B"}));
  // A class that is not in the list is not moved in.
  ob.MoveClassBefore(&stranger, a, nullptr);
  EXPECT_EQ(ob.GetClassList().Count(), 3);
}

TEST_F(ObjectbaseQueries, IterationAndTextList) {
  Objectbase ob;
  AddClass(ob, "A");
  ModelClass* b = AddClass(ob, "B");
  int visited = 0;
  long result = ob.ForEachClass(
      [&](ModelClass* cls, void*) -> long {
        ++visited;
        return cls == b ? 7 : 0;
      },
      nullptr);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(visited, 2);
  EXPECT_EQ(ob.FindClassIf([&](ModelClass* cls, void*) -> long { return cls->GetName() == "B"; },
                           nullptr),
            b);
  ob.AppendToTextList("one");
  ob.AppendToTextList("two");
  ASSERT_NE(ob.textList, nullptr);
  EXPECT_EQ(ob.textList->text, "one");
  EXPECT_EQ(ob.textList->next->text, "two");
  ob.FreeTextList();
  EXPECT_EQ(ob.textList, nullptr);
}

TEST_F(ObjectbaseQueries, DetachModuleClearsGlobalTypesAndSourceModules) {
  Objectbase ob;
  ModelClass* a = AddClass(ob, "A");
  Module* source = Module::ConstructNamed(ob.GetModuleLists(), "A source");
  a->SetImplementationModule(source);
  ob.SetGlobalTypesModule(source);
  ob.DetachModule(source);
  EXPECT_EQ(a->GetImplementationModule(), nullptr);
  EXPECT_EQ(ob.GetModuleLists()->FindGlobalTypesModule(), nullptr);
}

TEST_F(ObjectbaseQueries, MarkerItemsGoToTheModuleBeingImported) {
  Objectbase ob;
  ob.AddMarkerItem(1);  // no module being imported: nothing
  Module* target = Module::ConstructNamed(ob.GetModuleLists(), "Imported");
  ImportSession session(ob);
  session.SetModule(target);
  ob.AddMarkerItem(3);
  ob.AddMarkerItem(9);  // out of range: nothing
  ASSERT_EQ(target->GetElementCount(), 1);
  EXPECT_EQ(static_cast<MetaCommand*>(target->Elements().ItemAt(1))->GetType(),
            MetaCommandType::kForwards);
}

}  // namespace
}  // namespace zuv::obase_test
