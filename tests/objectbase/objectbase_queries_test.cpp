// Lookups by name, class moves, the default module and the scratch list.
#include <string>
#include <vector>

#include "foundation/class_type.h"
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

// Names gives the classes as plain strings in list order, so that a test can compare the whole
// order at once.
class ObjectbaseQueries : public ObjectbaseFixture {
 protected:
  std::vector<std::string> Names(Objectbase& ob) {
    std::vector<std::string> out;
    for (ModelClass* cls : ob.GetClassList()) out.push_back(cls->GetName().Str());
    return out;
  }
};

TEST_F(ObjectbaseQueries, NameLookupsCompareWholeNames) {
  Objectbase ob;
  auto* pointer = new Datatype(&ob, nullptr);
  ob.GetDatatypeList().Append(pointer);
  // This name starts with "Point" and stands earlier in the list. A lookup that compared only the
  // beginning would stop here when asked for "Point".
  pointer->SetName("PointerType");
  auto* point = new Datatype(&ob, nullptr);
  ob.GetDatatypeList().Append(point);
  point->SetName("Point");
  EXPECT_EQ(ob.FindDatatype("Point"), point);
  EXPECT_EQ(ob.FindDatatype("Pointer"), nullptr);
  EXPECT_EQ(ob.FindDatatype("PointerTypeX"), nullptr);

  Module* main = Module::ConstructNamed(ob.GetModuleLists(), "Main");
  main->SetFileName("MAIN.CPP");
  EXPECT_EQ(ob.GetModuleLists()->FindModule("Main"), main);
  // Module names are compared with their case, file names without it: "main" does not find "Main",
  // but "main.cpp" finds "MAIN.CPP".
  EXPECT_EQ(ob.GetModuleLists()->FindModule("main"), nullptr);
  EXPECT_EQ(ob.GetModuleLists()->FindModule("Mai"), nullptr);
  EXPECT_EQ(ob.GetModelStore().FindModuleByFileName("main.cpp"), main);
  EXPECT_EQ(ob.GetModelStore().FindModuleByFileName("main.cp"), nullptr);

  EXPECT_EQ(ob.FindClassType("struct")->GetKind(), ClassType::Struct);
  EXPECT_EQ(ob.FindClassType("struc"), nullptr);
  ob.GetSlotTypes().Append(new SlotType(0, "callback", 5));
  EXPECT_NE(ob.FindSlotType("callback"), nullptr);
  EXPECT_EQ(ob.FindSlotType("call"), nullptr);

  ob.GetModelStore().ContainerClasses().Append(new ContainerClass("l", "VEKTA", 0, 0, ""));
  // Only "l" was added here; "m" comes with every new objectbase and has the same class name. A
  // lookup by class name alone therefore gives "m", the earlier one, and both names are needed to
  // reach "l".
  EXPECT_EQ(ob.FindContainerClass("m")->GetClassName(), "VEKTA");
  EXPECT_EQ(ob.GetModelStore().FindContainerClassByClassName("VEKTA")->GetName(), "m");
  EXPECT_EQ(ob.GetModelStore().FindContainerClassByNames("l", "VEKTA")->GetName(), "l");
  EXPECT_EQ(ob.GetModelStore().FindContainerClassByNames("x", "VEKTA"), nullptr);
  EXPECT_EQ(ob.GetModelStore().FindContainerClassByClassName("VEKT"), nullptr);

  ModelClass* a = AddClass(ob, "A");
  ModelClass* b = AddClass(ob, "B");
  auto* first = new Instance("origin");
  auto* longName = new Instance(std::string(80, 'x'));
  a->AddInstance(first);
  b->AddInstance(longName);
  EXPECT_EQ(ob.GetModelStore().FindInstance("origin"), first);
  EXPECT_EQ(ob.GetModelStore().FindInstance("orig"), nullptr);
  EXPECT_EQ(ob.GetModelStore().FindInstance(std::string(80, 'x')), longName);
  // The instance has a name of 80 letters, so 63 of the same letters must find nothing: long names
  // are neither cut when stored nor compared only in part.
  EXPECT_EQ(ob.GetModelStore().FindInstance(std::string(63, 'x')), nullptr);
}

TEST_F(ObjectbaseQueries, DefaultModuleIsMadeOnceWithThreeMetaCommands) {
  Objectbase ob;
  Module* first = ob.GetModelStore().Modules().GetDefaultModule();
  Module* second = ob.GetModelStore().Modules().GetDefaultModule();
  EXPECT_EQ(first, second);
  EXPECT_EQ(ob.GetModelStore().Modules().Modules().Count(), 1);
  ASSERT_EQ(first->GetElementCount(), 3);
  std::vector<MetaCommandType> types;
  // The cast is not checked. It holds only as long as a new default module contains nothing but
  // meta commands.
  for (ModuleElement* e : first->Elements())
    types.push_back(static_cast<MetaCommand*>(e)->GetType());
  EXPECT_EQ(types, (std::vector<MetaCommandType>{MetaCommandType::kModuleComment,
                                                 MetaCommandType::kDatatypeInclude,
                                                 MetaCommandType::kIncludes}));
}

TEST_F(ObjectbaseQueries, MoveClassBeforeAndAfter) {
  Objectbase ob;
  ModelClass* a = AddClass(ob, "A");
  ModelClass* b = AddClass(ob, "B");
  ModelClass* c = AddClass(ob, "C");
  ob.GetModelStore().MoveClassBefore(c, a, nullptr);
  EXPECT_EQ(Names(ob), (std::vector<std::string>{"C", "A", "B"}));
  // C stands first at this point, so taking it out moves the others up before it is put behind B:
  // C, A, B becomes A, B, C.
  ob.GetModelStore().MoveClassAfter(c, b, nullptr);
  EXPECT_EQ(Names(ob), (std::vector<std::string>{"A", "B", "C"}));
  ob.GetModelStore().MoveClassAfter(a, b, nullptr);
  EXPECT_EQ(Names(ob), (std::vector<std::string>{"B", "A", "C"}));
  // Another that is not in the list: to the end.
  ModelClass stranger(&ob);
  ob.GetModelStore().MoveClassBefore(b, &stranger, nullptr);
  // B leaves its first place in B, A, C and, with no valid neighbour to stand before, goes to the
  // end: A, C, B.
  EXPECT_EQ(Names(ob), (std::vector<std::string>{"A", "C", "B"}));
  // A class that is not in the list is not moved in.
  ob.GetModelStore().MoveClassBefore(&stranger, a, nullptr);
  EXPECT_EQ(ob.GetClassList().Count(), 3);
}

TEST_F(ObjectbaseQueries, IterationAndTextList) {
  Objectbase ob;
  AddClass(ob, "A");
  ModelClass* b = AddClass(ob, "B");
  int visited = 0;
  long result = ob.GetModelStore().ForEachClass(
      [&](ModelClass* cls, void*) -> long {
        // A result of 0 lets the walk go on, and any other becomes the result of ForEachClass. A
        // gives 0, then B gives 7, hence two visits.
        ++visited;
        return cls == b ? 7 : 0;
      },
      nullptr);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(visited, 2);
  // The same kind of callback serves as a test here: the class for which it gives something other
  // than 0 is returned.
  EXPECT_EQ(ob.GetModelStore().FindClassIf(
                [&](ModelClass* cls, void*) -> long { return cls->GetName() == "B"; }, nullptr),
            b);
  ob.Document().AppendToTextList("one");
  ob.Document().AppendToTextList("two");
  ASSERT_NE(ob.Document().GetTextList(), nullptr);
  EXPECT_EQ(ob.Document().GetTextList()->text, "one");
  // Entries are linked in the order they were appended, so the head is the oldest one. After
  // FreeTextList the head is null and no entry may be used any more.
  EXPECT_EQ(ob.Document().GetTextList()->next->text, "two");
  ob.Document().FreeTextList();
  EXPECT_EQ(ob.Document().GetTextList(), nullptr);
}

TEST_F(ObjectbaseQueries, DetachModuleClearsGlobalTypesAndSourceModules) {
  Objectbase ob;
  ModelClass* a = AddClass(ob, "A");
  Module* source = Module::ConstructNamed(ob.GetModuleLists(), "A source");
  a->SetImplementationModule(source);
  // The same module now has two roles, source module of a class and module of the global types.
  // One DetachModule has to clear both, or a pointer to the module would stay behind.
  ob.GetModelStore().Modules().SetGlobalTypesModule(source);
  ob.DetachModule(source);
  EXPECT_EQ(a->GetImplementationModule(), nullptr);
  EXPECT_EQ(ob.GetModuleLists()->FindGlobalTypesModule(), nullptr);
}

TEST_F(ObjectbaseQueries, MarkerItemsGoToTheModuleBeingImported) {
  Objectbase ob;
  ob.AddMarkerItem(1);  // no module being imported: nothing
  Module* target = Module::ConstructNamed(ob.GetModuleLists(), "Imported");
  // The session marks the objectbase as importing, and its module is where marker items go from
  // now on.
  ImportSession session(ob);
  session.SetModule(target);
  ob.AddMarkerItem(3);
  ob.AddMarkerItem(9);  // out of range: nothing
  // One element accounts for all three calls: the one before the session and the one out of range
  // added nothing. ItemAt counts from 1, so item 1 is the first.
  ASSERT_EQ(target->GetElementCount(), 1);
  EXPECT_EQ(static_cast<MetaCommand*>(target->Elements().ItemAt(1))->GetType(),
            MetaCommandType::kForwards);
}

}  // namespace
}  // namespace zuv::obase_test
