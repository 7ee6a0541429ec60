// The objectbase file as a whole: a rich objectbase saved, loaded and saved again gives
// the same bytes; older versions at their gates; damaged and cut files load nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "foundation/records.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/relation.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/objectbase_file.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"
#include "support/stored_settings_setup.h"

namespace zuv::obase2_test {
namespace {

// Every record kind, several modules, views and a relation.
void FillRich(Objectbase& ob) {
  SetUpSettings(ob, [&](StoredSettings& s) {
    s.name = "Rich objectbase";
    s.description = "A description\nover two lines";
    s.comment = "comment";
    s.makefile = "rich.mak";
    s.compilerName = "g++";
  });
  ob.Settings().slotDisplayMode = 2;
  ob.Settings().displayFilter = 63;
  Module* lib = Module::ConstructNamed(ob.GetModuleLists(), "library");
  lib->SetLibrary(true);
  lib->SetHeader(true);
  lib->SetFileName("lib.hpp");
  ModelClass* base = AddClass(ob, "Base");
  ModelClass* derived = AddClass(ob, "Derived");
  ModelClass* other = AddClass(ob, "Other");
  base->AssignComment("The base class");
  base->SetTemplate(true);
  base->SetTemplateParameters("class T");
  base->AddSubclassLink(derived, 1, 2, "int");
  derived->AddSuperclassLink(base, 1, 2, "int");

  Slot* value = AddSlot(base, "value", SlotKind::kInteger);
  value->SetInitialValue("42");
  value->SetComment("the value");
  Slot* method = AddSlot(base, "Run", SlotKind::kMethod);
  method->SetReturnType("void");
  method->SetParameterList("int times");
  method->SetBody("return;");
  method->SetVirtual(true);
  Slot* reference = AddSlot(derived, "other", SlotKind::kReference);
  reference->SetValueClass(other);
  reference->SetCardMaxText("m");
  AddSlot(derived, "#define X 1", SlotKind::kPreProc)->SetPreProcDefinition("#define X 1");
  AddSlot(derived, "user", SlotKind::kUserEntry)->SetUserEntry("// user text");
  Slot* include = AddSlot(other, "include", SlotKind::kInclude);
  include->SetIncludedModule(lib);
  // A nested class.
  Slot* nestedSlot = AddSlot(other, "Inner", SlotKind::kClass);
  auto* inner = new ModelClass(&ob, nestedSlot);
  nestedSlot->SetNestedClass(inner);
  inner->SetName("Inner");
  ob.GetClassList().Append(inner);
  AddSlot(inner, "deep", SlotKind::kChar);

  auto* instance = new Instance(std::string(100, 'i'));  // names are kept whole
  instance->SetConstructorParameters("1, 2");
  derived->AddInstance(instance);

  auto* typedefType = new Datatype(&ob, nullptr);
  typedefType->SetName("Size");
  typedefType->SetDeclaration("unsigned long");
  ob.GetDatatypeList().Append(typedefType);
  auto* enumType = new Datatype(&ob, nullptr);
  enumType->SetName("Colour");
  enumType->SetTypedef(0);
  enumType->AddElement("red");
  enumType->AddElement("green");
  ob.GetDatatypeList().Append(enumType);

  auto* view = new View();
  view->SetName(CharString("Main view"));
  ob.GetViewList().Append(view);
  view->AddClass(base, 1);
  view->AddClass(other, 1);
  base->ViewPositions().Append(new ViewPosition(view, 3, 4));
  base->SetQrvPositionX(5);
  base->SetQrvPositionY(6);

  ob.GetModelStore().ContainerClasses().Append(
      new ContainerClass("list", "List", 1, 0, "list.hpp"));
  auto* relation = new Relation(base, other, RelationKind::kReference, nullptr);
  relation->SetName(CharString("uses"));
  ob.GetRelationLists().Relations().Append(relation);
}

// Empty when equal, else the offset and the bytes around the first difference.
std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return {};
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  auto around = [i](const std::string& s) {
    std::string out;
    for (size_t k = i >= 24 ? i - 24 : 0; k < std::min(s.size(), i + 24); ++k) {
      const unsigned char c = static_cast<unsigned char>(s[k]);
      out += (c >= 32 && c < 127) ? std::string(1, static_cast<char>(c))
                                  : "\\x" + std::to_string(c) + ".";
    }
    return out;
  };
  return "offset " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" +
         std::to_string(b.size()) + ": [" + around(a) + "] vs [" + around(b) + "]";
}

class ObjectbaseFileTest : public FileFixture {
 protected:
  std::string Save(Objectbase& ob, const std::string& name) {
    const std::string path = Path(name);
    FileHandle file = CreateFileForWriting(path);
    EXPECT_TRUE(file.IsOpen());
    std::string message;
    EXPECT_TRUE(WriteObjectbaseFile(ob, file, message)) << message;
    EXPECT_TRUE(file.Close());
    return ReadBytes(path);
  }
  ReadOutcome Load(Objectbase& ob, const std::string& bytes, std::string& reason) {
    const std::string path = Path("load.zuv");
    WriteBytes(path, bytes);
    FileHandle file = OpenFileForReading(path);
    EXPECT_TRUE(file.IsOpen());
    return ReadObjectbaseFile(ob, file, nullptr, reason);
  }
};

TEST_F(ObjectbaseFileTest, RichObjectbaseSavedLoadedAndSavedAgainGivesTheSameBytes) {
  for (const int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    Objectbase first;
    if (mode == 1) first.Modes().SetPoetMode(true);
    if (mode == 2) first.Modes().SetObjectStoreMode(true);
    FillRich(first);
    const std::string bytes = Save(first, "first.zuv");
    ASSERT_GT(bytes.size(), 100u);

    Objectbase second;
    std::string reason;
    ASSERT_EQ(Load(second, bytes, reason), ReadOutcome::Loaded) << reason;
    EXPECT_EQ(second.IsPoetMode(), mode == 1);
    EXPECT_EQ(second.IsObjectStoreMode(), mode == 2);
    EXPECT_EQ(second.GetClassList().Count(), 4);
    EXPECT_EQ(second.Settings().name, "Rich objectbase");
    // Every stored setting comes back.
    EXPECT_TRUE(second.Settings() == first.Settings());
    ModelClass* derived = second.GetClassList().ItemAt(2);
    ASSERT_EQ(derived->Instances().Count(), 1);
    EXPECT_EQ(derived->Instances().GoFirst()->GetName(), std::string(100, 'i'));
    ASSERT_EQ(derived->SuperclassLinks().Count(), 1);
    EXPECT_EQ(derived->SuperclassLinks().GoFirst()->GetAccess(), 2);
    EXPECT_EQ(second.GetClassList().ItemAt(4)->GetDeclaringSlot(),
              second.GetClassList().ItemAt(3)->Slots().ItemAt(2));
    EXPECT_EQ(second.GetDatatypeList().Count(), 2);
    EXPECT_EQ(second.GetViewList().Count(), 1);
    EXPECT_EQ(second.GetClassList().ItemAt(1)->GetQrvPositionX(), 5);
    EXPECT_EQ(second.GetClassList().ItemAt(1)->ViewPositions().Count(), 1);
    EXPECT_EQ(second.GetRelationLists().Relations().Count(), 1);
    EXPECT_EQ(second.Document().IsModified(), 0);

    const std::string again = Save(second, "second.zuv");
    EXPECT_EQ(FirstDifference(again, bytes), std::string());
  }
}

// The bytes of whole saves, kept in tests/fixtures/objectbase/ (ZUV_UPDATE_GOLDEN=1
// writes them again): the rich objectbase in each mode, with classes without slots
// between classes with many, modules of several elements and a class with 70 slots
// (more than a save writes between two yields), saved through Objectbase::Save.
// The diagram places and the slots' value classes find their classes after a load by the
// names the file stores: a nested class by its qualified name, beside a top-level class of
// the same simple name, and the first of two classes of one name.
TEST_F(ObjectbaseFileTest, LoadFindsNestedAndRepeatedClassNamesByTheirStoredNames) {
  Objectbase first;
  ModelClass* outer = AddClass(first, "Outer");
  ModelClass* inner = AddNested(first, outer, "Inner");
  ModelClass* top = AddClass(first, "Inner");
  ModelClass* twin = AddClass(first, "Twin");
  ModelClass* secondTwin = AddClass(first, "Twin");
  ModelClass* user = AddClass(first, "User");
  int x = 0;
  for (ModelClass* cls : {outer, inner, top, twin, secondTwin, user}) {
    cls->SetQrvPositionX(++x * 10);
    cls->SetQrvPositionY(x);
  }
  AddSlot(outer, "nested", SlotKind::kReference)->SetValueClass(inner);
  AddSlot(user, "top", SlotKind::kReference)->SetValueClass(top);
  AddSlot(user, "twin", SlotKind::kReference)->SetValueClass(twin);
  const std::string bytes = Save(first, "names.zuv");

  Objectbase second;
  std::string reason;
  ASSERT_EQ(Load(second, bytes, reason), ReadOutcome::Loaded) << reason;
  ObjectListOf<ModelClass>& classes = second.GetClassList();
  ASSERT_EQ(classes.Count(), 6);
  std::vector<ModelClass*> loaded;
  for (ModelClass* cls : classes) loaded.push_back(cls);
  std::vector<std::string> places;
  for (ModelClass* cls : loaded) {
    places.push_back(cls->GetQualifiedName().Str() + " " + std::to_string(cls->GetQrvPositionX()) +
                     "," + std::to_string(cls->GetQrvPositionY()));
  }
  // The second Twin's place went to the first, as the file names both alike.
  EXPECT_EQ(places, (std::vector<std::string>{"Outer 10,1", "Outer::Inner 20,2", "Inner 30,3",
                                              "Twin 50,5", "Twin 1,1", "User 60,6"}));
  ModelClass* loadedOuter = loaded[0];
  ModelClass* loadedUser = loaded[5];
  EXPECT_EQ(loadedOuter->FindSlot("nested")->PeekValueClass(), loaded[1]);
  EXPECT_EQ(loadedUser->FindSlot("top")->PeekValueClass(), loaded[2]);
  EXPECT_EQ(loadedUser->FindSlot("twin")->PeekValueClass(), loaded[3]);
}

// The instances' elements come back into the modules that held them; an instance is found
// by its name, and of two alike the first in the class list answers, as a walk would.
TEST_F(ObjectbaseFileTest, InstanceElementsComeBackToTheirModules) {
  Objectbase first;
  ModelClass* a = AddClass(first, "A");
  ModelClass* b = AddClass(first, "B");
  Module* aHeader = a->GetModule();
  Module* bHeader = b->GetModule();
  auto* one = new Instance("one");
  auto* shared = new Instance("shared");
  a->AddInstance(one);
  a->AddInstance(shared);
  b->AddInstance(new Instance("shared"));
  one->GetDeclarationElement().MoveToModule(aHeader);
  one->GetDefinitionElement().MoveToModule(bHeader);
  shared->GetDeclarationElement().MoveToModule(bHeader);
  const std::string bytes = Save(first, "instances.zuv");

  Objectbase second;
  std::string reason;
  ASSERT_EQ(Load(second, bytes, reason), ReadOutcome::Loaded) << reason;
  ModelClass* loadedA = second.FindClassByQualifiedName("A");
  ModelClass* loadedB = second.FindClassByQualifiedName("B");
  ASSERT_TRUE(loadedA && loadedB);
  ASSERT_EQ(loadedA->Instances().Count(), 2);
  Instance* loadedOne = loadedA->Instances().ItemAt(1);
  Instance* loadedShared = loadedA->Instances().ItemAt(2);
  ASSERT_EQ(loadedOne->GetName(), "one");
  ASSERT_EQ(loadedShared->GetName(), "shared");
  EXPECT_EQ(loadedOne->GetDeclarationElement().GetModule(), loadedA->GetModule());
  EXPECT_EQ(loadedOne->GetDefinitionElement().GetModule(), loadedB->GetModule());
  EXPECT_EQ(loadedShared->GetDeclarationElement().GetModule(), loadedB->GetModule());
  EXPECT_EQ(loadedB->Instances().GoFirst()->GetDeclarationElement().GetModule(), nullptr);
  EXPECT_EQ(Save(second, "instances again.zuv"), bytes);
}

// A loaded class takes its name from the file: the index finds it, a nested class keeps
// no module, and a top-level class whose module the file does not name gets its header
// module as a class named anew does.
TEST_F(ObjectbaseFileTest, LoadedClassesAreNamedAndFiledAsNewOnes) {
  Objectbase first;
  ModelClass* outer = AddClass(first, "Outer");
  AddNested(first, outer, "Inner");
  ModelClass* lone = AddClass(first, "Lone");
  lone->MoveToModule(nullptr);
  AddClass(first, std::string(40, 'L'));  // a name longer than a text holds inline
  const std::string bytes = Save(first, "named.zuv");

  Objectbase second;
  std::string reason;
  ASSERT_EQ(Load(second, bytes, reason), ReadOutcome::Loaded) << reason;
  ASSERT_EQ(second.GetClassList().Count(), 4);
  for (const std::string& name :
       std::vector<std::string>{"Outer", "Outer::Inner", "Lone", std::string(40, 'L')}) {
    SCOPED_TRACE(name);
    ModelClass* cls = second.FindClassByQualifiedName(name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->GetQualifiedName(), name);
  }
  EXPECT_EQ(second.FindClassByQualifiedName("Inner"), nullptr);
  EXPECT_EQ(second.FindClassByQualifiedName("Outer::Inner")->GetModule(), nullptr);
  Module* header = second.FindClassByQualifiedName("Lone")->GetModule();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetName(), "Lone header");
  EXPECT_EQ(second.FindClassByQualifiedName("Outer")->GetModule()->GetName(), "Outer header");
}

TEST_F(ObjectbaseFileTest, SavesGiveTheKeptBytes) {
  for (const int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    Objectbase ob;
    ob.GetLayoutOptions().backupFiles = false;
    if (mode == 1) ob.Modes().SetPoetMode(true);
    if (mode == 2) ob.Modes().SetObjectStoreMode(true);
    FillRich(ob);
    ModelClass* other = ob.GetClassList().ItemAt(3);
    for (int c = 0; c < 6; ++c) {
      ModelClass* cls = AddClass(ob, "Extra" + std::to_string(c));
      cls->AssignComment(c % 2 ? "a comment longer than the text's own room" : "short");
      const int slots = c == 4 ? 70 : (c % 2 ? 0 : 3);
      for (int k = 0; k < slots; ++k) {
        Slot* slot =
            AddSlot(cls, "m" + std::to_string(k), k % 2 ? SlotKind::kMethod : SlotKind::kReference);
        if (k % 2) {
          slot->SetReturnType("int");
          slot->SetBody("return " + std::to_string(k) + ";");
        } else {
          slot->SetValueClass(other);
        }
      }
    }
    const std::string name = "rich_" + std::to_string(mode) + ".zuv";
    const std::string path = Path(name);
    ASSERT_TRUE(ob.Save(nullptr, path)) << ::testing::PrintToString(Errors());
    const std::string bytes = ReadBytes(path);
    const std::string kept = std::string(ZUV_SOURCE_DIR) + "/tests/fixtures/objectbase/" + name;
    const char* update = std::getenv("ZUV_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
      WriteBytes(kept, bytes);
      continue;
    }
    EXPECT_EQ(FirstDifference(bytes, ReadBytes(kept)), std::string()) << kept;
  }
}

TEST_F(ObjectbaseFileTest, EmptyObjectbaseWritesZeroCounts) {
  Objectbase ob;
  const std::string bytes = Save(ob, "empty.zuv");
  // Kind word 4713, version 39, then modules, classes, links, slots, instances and
  // datatypes all zero.
  ASSERT_GE(bytes.size(), 16u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x69\x12\x27\x00", 4));
  Objectbase again;
  std::string reason;
  EXPECT_EQ(Load(again, bytes, reason), ReadOutcome::Loaded) << reason;
}

// The state that a failed load must leave as it was.
struct Snapshot {
  explicit Snapshot(Objectbase& ob)
      : classes(ob.GetClassList().Count()),
        modules(ob.GetModuleLists()->Modules().Count()),
        datatypes(ob.GetDatatypeList().Count()),
        views(ob.GetViewList().Count()),
        containers(ob.GetModelStore().ContainerClasses().Count()),
        relations(ob.GetRelationLists().Relations().Count()),
        name(ob.Settings().name.Str()),
        makefile(ob.Settings().makefile.Str()),
        poet(ob.IsPoetMode()),
        objectStore(ob.IsObjectStoreMode()) {}
  bool operator==(const Snapshot&) const = default;
  int32_t classes, modules, datatypes, views, containers, relations;
  std::string name, makefile;
  bool poet, objectStore;
};

TEST_F(ObjectbaseFileTest, FileCutAnywhereIsDamagedAndLoadsNothing) {
  for (const int mode : {0, 2}) {
    Objectbase rich;
    if (mode == 2) rich.Modes().SetObjectStoreMode(true);
    FillRich(rich);
    const std::string bytes = Save(rich, "rich.zuv");
    const size_t step = std::max<size_t>(1, bytes.size() / 150);
    std::vector<size_t> cuts;
    for (size_t cut = 2; cut < bytes.size(); cut += step) cuts.push_back(cut);
    for (size_t last = 1; last <= 8; ++last) cuts.push_back(bytes.size() - last);  // the tail too
    for (const size_t cut : cuts) {
      SCOPED_TRACE(cut);
      Objectbase ob;
      const Snapshot before(ob);
      std::string reason;
      EXPECT_EQ(Load(ob, bytes.substr(0, cut), reason), ReadOutcome::Damaged);
      EXPECT_NE(reason.find("damaged"), std::string::npos) << reason;
      EXPECT_TRUE(Snapshot(ob) == before);
    }
  }
}

TEST_F(ObjectbaseFileTest, RandomBytesAreRefusedWithoutLoadingAnything) {
  std::mt19937 random(12345);
  for (int round = 0; round < 200; ++round) {
    std::string bytes(1 + random() % 400, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    // Half of them pass the kind word and reach the body.
    if (round % 2 == 0 && bytes.size() >= 4) {
      bytes[0] = '\x69';
      bytes[1] = '\x12';
      bytes[2] = static_cast<char>(random() % 40);
      bytes[3] = 0;
    }
    Objectbase ob;
    const Snapshot before(ob);
    std::string reason;
    const ReadOutcome outcome = Load(ob, bytes, reason);
    if (outcome == ReadOutcome::Loaded) continue;  // a short valid file by chance
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(Snapshot(ob) == before) << round;
  }
}

// The version word of a saved file, as stored.
uint16_t VersionWordOf(const std::string& bytes) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[2]) | static_cast<uint8_t>(bytes[3])
                                                                    << 8);
}

// Up to 32,767 entries a count keeps its 16 bits and the file its version word; one more
// takes the wide form, whose word a reader of the narrow form reads as negative.
TEST_F(ObjectbaseFileTest, OneEntryPastTheNarrowCountsTakesTheWideForm) {
  Objectbase ob;
  auto addName = [&ob] {
    ob.GetRelationLists().UserReverseNames().Append(
        new RelationPart("is used by", RelationKind::kReference));
  };
  for (int i = 0; i < kMaxStoredCount - 1; ++i) addName();
  const std::string fewer = Save(ob, "fewer.zuv");
  addName();  // the 32,767th
  const std::string narrow = Save(ob, "narrow.zuv");
  EXPECT_EQ(VersionWordOf(narrow), 39);
  const size_t nameBytes = narrow.size() - fewer.size();
  addName();  // the 32,768th
  const std::string wide = Save(ob, "wide.zuv");
  EXPECT_EQ(VersionWordOf(wide), 0x8000 | 39);
  EXPECT_LT(static_cast<int16_t>(VersionWordOf(wide)), 0);
  // Only the counts are wider, by two bytes each: the nine of the body (modules, classes,
  // links, slots, instances, datatypes, views, container classes, element lists) and the
  // four of the relations block; and the one name more.
  EXPECT_EQ(wide.size(), narrow.size() + nameBytes + 2 * (9 + 4));
  Objectbase again;
  std::string reason;
  ASSERT_EQ(Load(again, wide, reason), ReadOutcome::Loaded) << reason;
  EXPECT_EQ(again.GetRelationLists().UserReverseNames().Count(), kMaxStoredCount + 1);
}

// A model past the narrow counts in every section that counts it: 40,000 classes in a
// view, 40,000 slots, inheritance links, relations and diagram places. Saved in the wide
// form, it loads whole.
TEST_F(ObjectbaseFileTest, LargeModelSavesInTheWideFormAndLoadsWhole) {
  constexpr int kClasses = 40000;
  Objectbase ob;
  auto* view = new View();
  view->SetName(CharString("All"));
  ob.GetViewList().Append(view);
  std::vector<ModelClass*> made;
  made.reserve(kClasses);
  Module* header = nullptr;
  for (int c = 0; c < kClasses; ++c) {
    // A header for each hundred classes: a class without one would get one of its own.
    if (c % 100 == 0) {
      header = Module::ConstructFromTemplate(*ob.GetModelStore().Modules().GetDefaultModule(),
                                             "H" + std::to_string(c));
      header->SetHeader(true);
      header->SetFileName("h" + std::to_string(c) + ".h");
    }
    auto* cls = new ModelClass(&ob);
    cls->AssignOwnName("C" + std::to_string(c));
    ob.GetClassList().Append(cls);
    cls->MoveToModule(header);
    made.push_back(cls);
    auto* slot = new Slot(cls);
    slot->SetKind(SlotKind::kInteger);
    slot->SetName("m" + std::to_string(c));
    view->AddClass(cls, 1);
    if (c % 10 != 0) {
      made[c - 1]->AddSubclassLink(cls, 1, 2, "");
      cls->AddSuperclassLink(made[c - 1], 1, 2, "");
    }
  }
  made.back()->SetQrvPositionX(7);
  made.back()->ViewPositions().Append(new ViewPosition(view, 3, 4));
  constexpr int kRelations = kMaxStoredCount + 2;
  for (int r = 0; r < kRelations; ++r) {
    auto* relation =
        new Relation(made[r], made[(r + 1) % kClasses], RelationKind::kReference, nullptr);
    relation->SetName(CharString("uses"));  // what a load names it
    ob.GetRelationLists().Relations().Append(relation);
  }
  const std::string bytes = Save(ob, "large.zuv");
  EXPECT_EQ(VersionWordOf(bytes), 0x8000 | 39);

  Objectbase loaded;
  std::string reason;
  ASSERT_EQ(Load(loaded, bytes, reason), ReadOutcome::Loaded) << reason;
  ASSERT_EQ(loaded.GetClassList().Count(), kClasses);
  int32_t links = 0;
  int c = 0;
  for (ModelClass* cls : loaded.GetClassList()) {
    ASSERT_EQ(cls->GetName().Str(), "C" + std::to_string(c));
    ASSERT_EQ(cls->Slots().Count(), 1);
    ASSERT_EQ(cls->Slots().GoFirst()->GetName().Str(), "m" + std::to_string(c));
    links += cls->SubclassLinks().Count();
    ++c;
  }
  EXPECT_EQ(links, kClasses - kClasses / 10);
  ASSERT_EQ(loaded.GetViewList().Count(), 1);
  EXPECT_EQ(loaded.GetViewList().GoFirst()->GetClassList().Count(), kClasses);
  EXPECT_EQ(loaded.GetRelationLists().Relations().Count(), kRelations);
  ModelClass* last = loaded.GetClassList().ItemAt(kClasses);
  EXPECT_EQ(last->GetQrvPositionX(), 7);
  EXPECT_EQ(last->ViewPositions().Count(), 1);
}

// A wide word of a version this program does not know is refused, as a reader of the narrow
// form refuses every wide file.
TEST_F(ObjectbaseFileTest, UnknownWideVersionIsRefused) {
  Objectbase ob;
  std::string bytes = Save(ob, "empty.zuv");
  for (const uint16_t word : {uint16_t{0x8000 | 40}, uint16_t{0x8000 | 12}, uint16_t{0xFFFF}}) {
    SCOPED_TRACE(word);
    bytes[2] = static_cast<char>(word & 0xFF);
    bytes[3] = static_cast<char>(word >> 8);
    Objectbase again;
    const Snapshot before(again);
    std::string reason;
    EXPECT_EQ(Load(again, bytes, reason), ReadOutcome::Damaged);
    EXPECT_TRUE(Snapshot(again) == before);
  }
}

// A hand-made old body: version, no modules (before 25), classes, links and empty rest.
std::string OldFile(int32_t version, int32_t kind, const std::vector<std::string>& classes,
                    const std::function<void(FileHandle&)>& links, const std::string& path) {
  FileHandle f = CreateFileForWriting(path);
  StreamWriteInt16(f, kind);
  StreamWriteInt16(f, version);
  if (version >= 25) StreamWriteInt16(f, 0);
  StreamWriteInt16(f, static_cast<int32_t>(classes.size()));
  for (size_t i = 0; i < classes.size(); ++i) {
    StreamWriteInt32(f, static_cast<int32_t>(i + 1));
    StreamWriteText(f, classes[i]);
    // No class record at version 0.
  }
  links(f);
  StreamWriteInt16(f, 0);  // slots
  StreamWriteInt16(f, 0);  // instances
  StreamWriteInt16(f, 0);  // datatypes
  // Settings section of a version below 4: only the legacy texts, views from 15...
  for (int i = 0; i < 4; ++i) StreamWriteText(f, "");
  EXPECT_TRUE(f.Close());
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

TEST_F(ObjectbaseFileTest, OldestFilesWithoutClassRecordsReadTheirLinks) {
  // Version 0 has no class records and no link flags: links read non-virtual, public.
  const std::string bytes = OldFile(
      0, kKindWordPlain, {"A", "B"},
      [](FileHandle& f) {
        StreamWriteInt16(f, 1);
        StreamWriteInt32(f, 1);
        StreamWriteInt32(f, 2);
      },
      Path("v0.zuv"));
  Objectbase ob;
  std::string reason;
  ASSERT_EQ(Load(ob, bytes, reason), ReadOutcome::Loaded) << reason;
  ASSERT_EQ(ob.GetClassList().Count(), 2);
  ModelClass* b = ob.GetClassList().ItemAt(2);
  ASSERT_EQ(b->SuperclassLinks().Count(), 1);
  EXPECT_FALSE(b->SuperclassLinks().GoFirst()->IsVirtual());
  EXPECT_EQ(b->SuperclassLinks().GoFirst()->GetAccess(), 1);
  EXPECT_EQ(ob.GetClassList().ItemAt(1)->SubclassLinks().Count(), 1);
}

TEST_F(ObjectbaseFileTest, MakeUniqueName) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"Point", "Point_1"},
               {"Point_1", "Point_2"},
               {"My_Class", "My_1"},
               {"x_", "x_1"},
               {"_9", "_10"}};
  for (const auto& c : cases) EXPECT_EQ(MakeUniqueName(c.in), c.out) << c.in;
  const std::string long63(63, 'a');
  EXPECT_EQ(MakeUniqueName(long63.c_str()), std::string(61, 'a') + "_1");
}

}  // namespace
}  // namespace zuv::obase2_test
