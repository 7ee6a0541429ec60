// Container classes and datatypes: construction, local and global datatypes and their
// modules, element lists, the file record of a container class, find and replace.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/control_holder.h"
#include "foundation/records.h"
#include "model/modules/find_replace_context.h"
#include "model_fixture.h"
#include "platform/file_handle.h"
#include "support/temp_dir.h"

namespace zuv::model_test {
namespace {

class ContainerDatatypeTest : public ModelFixture {};

TEST_F(ContainerDatatypeTest, ContainerClassNamesCollectionMembers) {
  FakeObjectbase ob;
  ob.containers.Append(new ContainerClass("l", "List", 1, 0, "list.h"));
  ModelClass* cls = ob.AddClass("Shape");
  Slot* many = AddSlot(cls, "parts", SlotKind::kReference);
  Slot* one = AddSlot(cls, "owner", SlotKind::kReference);
  Slot* plain = AddSlot(cls, "n", SlotKind::kInteger);
  many->SetCardMaxText("l");
  plain->SetCardMaxText("L");
  EXPECT_TRUE(many->HasSymbolicCardMax());
  EXPECT_FALSE(many->HasSimpleCardMax());
  EXPECT_TRUE(one->IsSingleValued());
  EXPECT_FALSE(one->HasSimpleCardMax());
  EXPECT_FALSE(plain->HasSymbolicCardMax());
  EXPECT_TRUE(plain->HasSimpleCardMax());
  EXPECT_TRUE(cls->UsesContainerClass());
  many->SetCardMaxText("n");
  EXPECT_FALSE(cls->UsesContainerClass());
}

TEST_F(ContainerDatatypeTest, ContainerClassRecordRoundTrip) {
  TempDir dir;
  std::string path = dir.File("model_container");
  ContainerClass written("h", "HashSet", 1, 0, "hashset.h");
  {
    FileHandle file = CreateFileForWriting(path);
    ASSERT_TRUE(file.IsOpen());
    written.WriteRecord(file);
    // A record whose flag words carry high bytes.
    StreamWriteText(file, "x");
    StreamWriteText(file, "X");
    StreamWriteInt16(file, 0x0101);
    StreamWriteText(file, "x.h");
    StreamWriteInt16(file, 0x0200);
    ASSERT_TRUE(file.Close());
  }
  FileHandle file = OpenFileForReading(path, FileAccess::Read, FileShare::DenyNone);
  ASSERT_TRUE(file.IsOpen());
  ContainerClass read;
  read.ReadRecord(file);
  EXPECT_EQ(read.GetName().Str(), "h");
  EXPECT_EQ(read.GetClassName().Str(), "HashSet");
  EXPECT_EQ(read.GetIncludeName().Str(), "hashset.h");
  EXPECT_TRUE(read.IsTemplate());
  EXPECT_FALSE(read.GeneratesInclude());
  ContainerClass odd;
  odd.ReadRecord(file);
  EXPECT_TRUE(odd.IsTemplate());
  EXPECT_FALSE(odd.GeneratesInclude());  // only the low byte counts
  EXPECT_FALSE(file.IsDamaged());
  file.Close();
}

TEST_F(ContainerDatatypeTest, GlobalAndLocalDatatypes) {
  Datatype::SetDefaultComment("Default datatype comment");
  FakeObjectbase ob;
  auto* global = new Datatype(&ob);
  ob.datatypes.Append(global);
  EXPECT_TRUE(global->IsTypedef());
  EXPECT_FALSE(global->IsLibraryType());
  EXPECT_FALSE(global->IsLocal());
  EXPECT_EQ(global->GetComment().Str(), "Default datatype comment");
  Module* globalTypes = ob.lists.FindGlobalTypesModule();
  ASSERT_NE(globalTypes, nullptr);
  EXPECT_EQ(global->GetModule(), globalTypes);

  // Local leaves the module; global again goes to "Global types"; twice is nothing.
  global->SetLocal(1);
  EXPECT_EQ(global->PeekModule(), nullptr);
  global->SetLocal(1);
  EXPECT_EQ(global->PeekModule(), nullptr);
  EXPECT_EQ(global->GetModule(), nullptr);  // a local datatype has none
  global->SetLocal(0);
  EXPECT_EQ(global->PeekModule(), globalTypes);

  // A global datatype read without module lands in "Global types" when asked.
  auto* loaded = new Datatype(&ob, nullptr);
  ob.datatypes.Append(loaded);
  EXPECT_EQ(loaded->PeekModule(), nullptr);
  EXPECT_EQ(loaded->GetModule(), globalTypes);

  // A slot's own datatype: local, in no module, in no list; it goes with the slot.
  ModelClass* cls = ob.AddClass("Shape");
  Slot* slot = AddSlot(cls, "Colour", SlotKind::kDatatype);
  Datatype* own = slot->GetOwnDatatype();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->IsLocal());
  EXPECT_EQ(own->GetOwner(), slot);
  EXPECT_EQ(own->GetObjectbase(), &ob);
  EXPECT_EQ(own->GetModule(), nullptr);
  EXPECT_EQ(ob.datatypes.Count(), 2);
  delete slot;
  EXPECT_EQ(ob.datatypes.Count(), 2);

  // A slot's datatype that was made global and adopted by the list may go either way.
  Slot* adopted = AddSlot(cls, "Size", SlotKind::kDatatype);
  adopted->GetOwnDatatype()->SetLocal(0);
  ob.datatypes.Append(adopted->GetOwnDatatype());
  delete adopted->GetOwnDatatype();  // the datatype goes first: the slot forgets it
  EXPECT_EQ(adopted->GetOwnDatatype(), nullptr);
  EXPECT_EQ(ob.datatypes.Count(), 2);
  Slot* adopted2 = AddSlot(cls, "Weight", SlotKind::kDatatype);
  adopted2->GetOwnDatatype()->SetLocal(0);
  ob.datatypes.Append(adopted2->GetOwnDatatype());
  delete adopted2;  // the slot goes first: the list loses the datatype
  EXPECT_EQ(ob.datatypes.Count(), 2);

  delete global;
  EXPECT_EQ(ob.datatypes.Count(), 1);
  Datatype::SetDefaultComment("");
}

TEST_F(ContainerDatatypeTest, ElementLists) {
  FakeObjectbase ob;
  Datatype colour(&ob, nullptr);
  colour.AddElement("RED");
  colour.AddElement("GREEN");
  ObjectListBox box;
  colour.FillEnumElementListBox(box);
  EXPECT_EQ(box.GetEntryCount(), 0);  // a typedef inserts nothing
  colour.FillElementListBox(box);
  EXPECT_EQ(box.GetEntryCount(), 2);
  colour.SetTypedef(0);
  ObjectListBox enumBox;
  colour.FillEnumElementListBox(enumBox);
  ASSERT_EQ(enumBox.GetEntryCount(), 2);
  EXPECT_EQ(enumBox.GetEntry(0), "RED");
  EXPECT_EQ(enumBox.GetEntry(1), "GREEN");
}

TEST_F(ContainerDatatypeTest, RightsFollowTheModuleAndTheSlot) {
  auto* users = new GroupRecord;
  users->Name = "Users";
  users->Level = 1;
  app_.Groups().Append(users);
  auto* admins = new GroupRecord;
  admins->Name = "Admins";
  admins->Level = 5;
  app_.Groups().Append(admins);
  auto* user = new UserRecord;
  user->Supervisor = 0;
  user->Initials = "U";
  user->Group = "Users";
  app_.Users().Append(user);
  app_.SetCurrentUser(user, users);

  FakeObjectbase ob;
  ModelClass* shape = ob.AddClass("Shape", HeaderModule::kMade);
  Slot* draw = AddSlot(shape, "draw", SlotKind::kMethod);
  auto* global = new Datatype(&ob);
  ob.datatypes.Append(global);
  auto* inst = new Instance("theShape");
  shape->AddInstance(inst);
  EXPECT_TRUE(shape->MayCurrentUserChange());
  EXPECT_TRUE(draw->MayCurrentUserChange());
  EXPECT_TRUE(global->MayCurrentUserChange());
  EXPECT_TRUE(inst->MayCurrentUserChange());
  EXPECT_TRUE(draw->GetOwnDatatype()->MayCurrentUserChange());

  // The header module belongs to a group of higher level: the class, its slots and
  // their own datatypes may no longer change, whatever their own groups say.
  shape->GetModule()->SetOwnerGroupName("Admins");
  EXPECT_FALSE(shape->MayCurrentUserChange());
  EXPECT_FALSE(draw->MayCurrentUserChange());
  EXPECT_FALSE(draw->GetOwnDatatype()->MayCurrentUserChange());
  EXPECT_TRUE(global->MayCurrentUserChange());
  inst->MoveDefinitionToModule(shape->GetModule());
  EXPECT_FALSE(inst->MayCurrentUserChange());
  inst->MoveDefinitionToModule(nullptr);
  EXPECT_TRUE(inst->MayCurrentUserChange());

  // The global types module holds every group's datatypes: its owner takes no rights
  // away; another module of that group does.
  global->GetModule()->SetOwnerGroupName("Admins");
  EXPECT_TRUE(global->MayCurrentUserChange());
  global->MoveToModule(shape->GetModule());
  EXPECT_FALSE(global->MayCurrentUserChange());
  app_.SetCurrentUser(nullptr, nullptr);
}

// The first to generate makes the global types module; nobody's rights over the
// datatypes change with it, whenever they are asked.
TEST_F(ContainerDatatypeTest, MakingTheGlobalTypesModuleChangesNoRights) {
  auto group = [&](const char* name, int32_t level) {
    auto* g = new GroupRecord;
    g->Name = name;
    g->Level = level;
    app_.Groups().Append(g);
    return g;
  };
  auto user = [&](const char* initials, const char* groupName) {
    auto* u = new UserRecord;
    u->Supervisor = 0;
    u->Initials = initials;
    u->Group = groupName;
    app_.Users().Append(u);
    return u;
  };
  GroupRecord* upper = group("Upper", 3);
  GroupRecord* lower = group("Lower", 2);
  GroupRecord* side = group("Side", 2);
  UserRecord* one = user("ONE", "Upper");
  UserRecord* two = user("TWO", "Lower");
  UserRecord* sid = user("SID", "Side");
  struct Who {
    UserRecord* user;
    GroupRecord* group;
    bool may;
  } const who[] = {{sid, side, true}, {two, lower, false}, {one, upper, true}};

  FakeObjectbase ob;
  app_.SetCurrentUser(sid, side);
  auto* colour = new Datatype(&ob, nullptr);  // read back without a module
  ob.datatypes.Append(colour);
  ASSERT_EQ(ob.lists.FindGlobalTypesModule(), nullptr);
  for (const Who& w : who) {
    app_.SetCurrentUser(w.user, w.group);
    EXPECT_EQ(colour->MayCurrentUserChange(), w.may) << w.user->Initials.Str() << " before";
  }
  app_.SetCurrentUser(two, lower);  // "Generate all"
  Module* types = colour->GetModule();
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types, ob.lists.FindGlobalTypesModule());
  EXPECT_EQ(types->OwnerGroup().Str(), "Lower");
  for (const Who& w : who) {
    app_.SetCurrentUser(w.user, w.group);
    EXPECT_EQ(colour->MayCurrentUserChange(), w.may) << w.user->Initials.Str() << " after";
  }
  app_.SetCurrentUser(nullptr, nullptr);
}

class ScriptedSearch : public FindReplaceContext {
 public:
  bool SearchField(CharString& field, std::string_view label, bool mayReplace) override {
    labels.emplace_back(label);
    if (!mayReplace || field.View().find("Colour") == std::string_view::npos) return false;
    std::string text = field.Str();
    text.replace(text.find("Colour"), 6, "Hue");
    field = text;
    return true;
  }
  bool IsStopped() const override { return stopped; }
  bool IsFindOnly() const override { return false; }
  std::vector<std::string> labels;
  bool stopped = false;
};

TEST_F(ContainerDatatypeTest, FindAndReplaceLabels) {
  FakeObjectbase ob;
  Datatype colour(&ob, nullptr);
  colour.SetName("Colour");
  colour.SetDeclaration("int");
  colour.AddElement("Colour_RED");
  ScriptedSearch search;
  EXPECT_TRUE(colour.ReplaceText(search));
  const std::vector<std::string> expected{"Datatype Colour: Name", "Datatype Colour: Declaration",
                                          "Datatype Colour: Comment", "Datatype Colour: Element"};
  EXPECT_EQ(search.labels, expected);
  EXPECT_EQ(colour.GetName().Str(), "Hue");
  EXPECT_EQ(colour.Elements().ItemAt(1)->GetText().Str(), "Hue_RED");
  search.stopped = true;
  EXPECT_FALSE(colour.ReplaceText(search));
}

}  // namespace
}  // namespace zuv::model_test
