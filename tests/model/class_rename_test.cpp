// Naming and renaming a class with everything that shows the name, its default header
// and source modules, and the collection codes of a database-mode change.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace zuv::model_test {
namespace {

// Drives class naming through small objectbases and checks what the rest of the model reports
// afterwards. Names are changed with SetName, and then qualified names, type texts, record names,
// lookups and modules are asked for again without any refresh call in between. In the module tests
// the order of calls matters: a request with false only looks, while one with true may make the
// module, so the false form is asked first. The last test follows collection codes through two
// conversions in a row.
class RenameTest : public ModelFixture {};

TEST_F(RenameTest, FirstNamingPicksTheHeaderModule) {
  FakeObjectbase ob;
  ModelClass* shape = ob.AddClass("Shape", HeaderModule::kMade);
  Module* header = shape->GetModule();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetName().Str(), "Shape header");
  EXPECT_TRUE(header->IsHeader());
  EXPECT_FALSE(header->GetFileName().IsEmpty());

  // A second class of the same name joins the existing module.
  ModelClass* twin = new ModelClass(&ob);
  twin->SetName("Shape");
  ob.classes.Append(twin);
  EXPECT_EQ(twin->GetModule(), header);

  // Renaming never moves the declaration.
  const int modules = ob.lists.Modules().Count();
  // The module count was taken beforehand, so a rename that made a second header module would show
  // as well as one that moved the class.
  shape->SetName("Figure");
  EXPECT_EQ(shape->GetModule(), header);
  EXPECT_EQ(ob.lists.Modules().Count(), modules);

  // A nested class gets no module; naming it renames its declaring slot.
  ModelClass* inner = ob.AddNested(shape, "Part");
  EXPECT_EQ(inner->GetModule(), nullptr);
  // An explicit move is ignored for a nested class, so GetModule stays null.
  inner->MoveToModule(header);
  EXPECT_EQ(inner->GetModule(), nullptr);
  EXPECT_EQ(ob.lists.Modules().Count(), modules);
}

TEST_F(RenameTest, RenameShowsEverywhere) {
  FakeObjectbase ob;
  ModelClass* shape = ob.AddClass("Shape", HeaderModule::kMade);
  ModelClass* part = ob.AddNested(shape, "Part");
  ModelClass* bolt = ob.AddNested(part, "Bolt");
  // The constructor carries the class name, bolt lies two levels below shape, and ref refers to it
  // from an unrelated class, so one rename has to show through each of these routes.
  Slot* ctor = AddSlot(shape, "Shape", SlotKind::kMethod);
  Slot* draw = AddSlot(bolt, "draw", SlotKind::kMethod);
  ModelClass* user = ob.AddClass("User");
  Slot* ref = AddSlot(user, "bolt", SlotKind::kReference);
  ref->SetValueClass(bolt);
  EXPECT_TRUE(ctor->IsConstructor());

  shape->SetName("Figure");
  EXPECT_EQ(shape->GetName().Str(), "Figure");
  EXPECT_EQ(bolt->GetQualifiedName().Str(), "Figure::Part::Bolt");
  EXPECT_EQ(draw->GetQualifiedName().Str(), "Figure::Part::Bolt::draw");
  EXPECT_EQ(ref->GetValueClassText().Str(), "Figure::Part::Bolt");
  EXPECT_EQ(ref->GetDatatypeText().Str(), "Figure::Part::Bolt*");
  EXPECT_FALSE(ctor->IsConstructor());  // its name is still Shape
  EXPECT_EQ(shape->GetDeclarationElement().GetSubject()->GetElementRecordName().Str(), "Figure");
  // A slot's element record is named after the class that holds the slot, so "::draw" is not part
  // of it.
  EXPECT_EQ(draw->GetElementRecordName().Str(), "Figure::Part::Bolt");
  EXPECT_EQ(ob.FindClassByQualifiedName("Figure::Part::Bolt"), bolt);
  EXPECT_EQ(ob.FindClassByQualifiedName("Shape::Part::Bolt"), nullptr);

  // Renaming the middle class changes one part of the path, and the declaring slot has to follow
  // because it carries the same name.
  part->SetName("Piece");
  EXPECT_EQ(part->GetDeclaringSlot()->GetName().Str(), "Piece");
  EXPECT_EQ(part->GetName().Str(), "Piece");
  EXPECT_EQ(shape->FindClassEntry(part)->GetQualifiedName().Str(), "Figure::Piece");
  EXPECT_EQ(bolt->GetQualifiedName().Str(), "Figure::Piece::Bolt");
}

TEST_F(RenameTest, SourceModuleIsMadeOnceWithANameNoOtherModuleHas) {
  FakeObjectbase ob;
  ModelClass* shape = ob.AddClass("Shape", HeaderModule::kMade);
  const int before = ob.lists.Modules().Count();
  EXPECT_EQ(shape->GetSourceModule(false), nullptr);
  EXPECT_EQ(ob.lists.Modules().Count(), before);

  // A module of the plain name exists already: the new one gets another name.
  Module* taken = Module::ConstructNamed(&ob.lists, "Shape source");
  Module* source = shape->GetSourceModule(true);
  ASSERT_NE(source, nullptr);
  EXPECT_NE(source, taken);
  EXPECT_FALSE(source->IsHeader());
  // The count includes the source module itself, so 1 means the name is unique and 2 would be a
  // clash.
  int sameName = 0;
  for (Module* m : ob.lists.Modules()) sameName += m->GetName() == source->GetName() ? 1 : 0;
  EXPECT_EQ(sameName, 1);
  EXPECT_EQ(shape->GetSourceModule(true), source);
  EXPECT_EQ(shape->GetSourceModule(false), source);
  EXPECT_NE(source->GetFileName(), taken->GetFileName());

  // Nested classes use the outermost class's source module and store it.
  ModelClass* part = ob.AddNested(shape, "Part");
  ModelClass* bolt = ob.AddNested(part, "Bolt");
  EXPECT_EQ(bolt->GetSourceModule(true), source);
  EXPECT_EQ(bolt->GetImplementationModule(), source);
  // part was never asked for its module; the request made on bolt stored it in the class between
  // as well.
  EXPECT_EQ(part->GetImplementationModule(), source);

  // A second class named Shape gets a third, distinct module.
  ModelClass* twin = ob.AddClass("Shape");
  Module* twinSource = twin->GetSourceModule(true);
  EXPECT_NE(twinSource, source);
  EXPECT_NE(twinSource->GetName(), source->GetName());
  EXPECT_NE(twinSource->GetName(), taken->GetName());
}

TEST_F(RenameTest, MethodDefinitionsGoToTheSourceModule) {
  FakeObjectbase ob;
  ModelClass* shape = ob.AddClass("Shape", HeaderModule::kMade);
  Slot* draw = AddSlot(shape, "draw", SlotKind::kMethod);
  Slot* size = AddSlot(shape, "size", SlotKind::kInteger);
  EXPECT_EQ(draw->GetDefinitionModule(false), nullptr);
  Module* module = draw->GetDefinitionModule(true);
  // Asking the class with false proves that the slot's request made the class's own source module
  // and not a separate one.
  EXPECT_EQ(module, shape->GetSourceModule(false));
  EXPECT_EQ(size->GetDefinitionModule(true), nullptr);  // needs no definition
}

TEST_F(RenameTest, CollectionCodesOnADatabaseModeChange) {
  FakeObjectbase ob;
  ModelClass* cls = ob.AddClass("Shape");
  // Slots are named after their codes and keep this order, so entry i of each table belongs to the
  // same slot. Whole codes are compared with case: "m" changes, while "mm" and "M" stay.
  const char* before[] = {"m", "b", "s", "1", "n", "mm", "M", "h", "l", "c"};
  for (const char* card : before) {
    Slot* slot = AddSlot(cls, card, SlotKind::kInteger);
    slot->SetCardMaxText(card);
  }
  cls->ConvertCardinalitiesToPoet();
  const char* poet[] = {"l", "l", "l", "1", "n", "mm", "M", "h", "l", "c"};
  int i = 0;
  for (Slot* slot : cls->Slots()) EXPECT_EQ(slot->GetCardMax().Str(), poet[i++]);
  // This works on the result of the first conversion, not on the original codes: "b" became "l"
  // and now ends as "m", while "h" passed through unchanged and becomes "m" only here.
  cls->ConvertCardinalitiesToObjectStore();
  const char* objectStore[] = {"m", "m", "m", "1", "n", "mm", "M", "m", "m", "m"};
  i = 0;
  for (Slot* slot : cls->Slots()) EXPECT_EQ(slot->GetCardMax().Str(), objectStore[i++]);
}

}  // namespace
}  // namespace zuv::model_test
