// Module records and element lists in the objectbase file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "foundation/records.h"
#include "model/model_hooks.h"
#include "model/record_context.h"
#include "modules_fakes.h"
#include "platform/file_handle.h"
#include "support/temp_dir.h"

namespace zuv::modules_test {
namespace {

class ModulesRecordsTest : public ::testing::Test {
 protected:
  std::string TempPath(const std::string& name) { return dir_.File(name); }
  void SetUp() override { SetDefaultModuleComment(""); }
  void TearDown() override { SetDefaultModuleComment(""); }
  static std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  }
  // Writes both blocks as the objectbase's body writer does; the file's bytes.
  std::vector<char> Save(World& world, const std::string& name) {
    std::string path = TempPath(name);
    FileHandle file = CreateFileForWriting(path);
    EXPECT_TRUE(file.IsOpen());
    std::string message;
    EXPECT_TRUE(world.lists.WriteModuleRecords(file, message)) << message;
    EXPECT_TRUE(world.lists.WriteElementLists(file, message)) << message;
    EXPECT_TRUE(file.Close());
    return Bytes(path);
  }
  // The sample project saved with every module last changed by "XY" at time 1000.
  void SaveStampedModules(const std::string& name) {
    World world;
    MakeModel(world);
    MakeModules(world);
    for (Module* module : world.lists.Modules()) {
      module->SetLastChanger("XY");
      module->SetChanged(1000);
    }
    Save(world, name);
  }
  TempDir dir_;
  void Load(World& world, const std::string& name, int32_t version = kObjectbaseFormatVersion) {
    FileHandle file = OpenFileForReading(TempPath(name));
    ASSERT_TRUE(file.IsOpen());
    world.lists.ReadModuleRecords(file, version);
    world.lists.ReadElementLists(file, version);
    EXPECT_FALSE(file.IsDamaged());
  }
  // The model objects of the sample project, outside every module.
  static void MakeModel(World& world) {
    auto* shape = new FakeClass(world, "Shape", nullptr);
    new FakeSlot(shape, "area", 5, nullptr);
    new FakeSlot(shape, "draw", 5, nullptr);
    auto* inner = new FakeClass(world, "Inner", nullptr);
    inner->enclosing = shape;
    new FakeInstance(world, "theShape", shape, nullptr);
    new FakeDatatype(world, "Color", nullptr);
  }
  // Every element kind, in a mixed order, over three modules.
  static void MakeModules(World& world) {
    Module* def = world.lists.GetDefaultModule();
    SetDefaultModuleComment("kept in the layout file");
    Module* source = Module::ConstructFromTemplate(*def, "shapes source");
    source->SetComment("the source");
    source->SetFileName("shapes.cpp");
    Module* header = Module::ConstructFromTemplate(*def, "shapes header");
    header->SetHeader(true);
    header->SetLibrary(true);
    header->SetIncludeBlocker("SHAPES_H");
    header->SetFileTime(123456789);
    (new UserEntry(header))->SetText("// user text\nline two");
    auto* comment = new CommentElement(header);
    comment->SetText("a comment");
    comment->SetStyle(CommentElement::kLineStyle);
    world.FindClass("Shape")->declaration.MoveToModule(header);
    world.FindClass("Shape")->slots[1]->definition.MoveToModule(source);
    world.instances[0]->declaration.MoveToModule(header);
    world.instances[0]->definition.MoveToModule(source);
    new MetaCommand(header, MetaCommandType::kForwards);
    (new PreProcDefinition(header))->SetText("define SIZE 10");
    auto* include = new IncludeModuleElement(source);
    include->SetModule(header);
    include->SetLibraryInclude(true);
    world.datatypes[0]->element.MoveToModule(header);
  }
};

TEST_F(ModulesRecordsTest, EveryElementKindRoundTripsByteForByte) {
  ScopedApplication app;
  std::vector<char> first;
  {
    World world;
    MakeModel(world);
    MakeModules(world);
    first = Save(world, "first");
  }
  World reread;
  MakeModel(reread);
  Load(reread, "first");
  EXPECT_EQ(Save(reread, "second"), first);

  ASSERT_EQ(reread.lists.Modules().Count(), 3);
  Module* def = reread.lists.FindDefaultModule();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->GetName(), "Default Module");
  Module* header = reread.lists.FindModule("shapes header");
  Module* source = reread.lists.FindModule("shapes source");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(header->IsHeader());
  EXPECT_TRUE(header->IsLibrary());
  EXPECT_EQ(header->GetIncludeBlocker(), "SHAPES_H");
  EXPECT_EQ(header->GetFileTime(), 123456789);
  EXPECT_EQ(source->GetComment(), "the source");
  EXPECT_EQ(source->GetFileName(), "shapes.cpp");

  std::vector<ModuleElementKind> kinds;
  for (ModuleElement* e : header->Elements()) kinds.push_back(e->GetKind());
  using K = ModuleElementKind;
  EXPECT_EQ(kinds, (std::vector<K>{K::kMetaCommand, K::kMetaCommand, K::kMetaCommand, K::kUserEntry,
                                   K::kComment, K::kClassDeclaration, K::kInstanceDeclaration,
                                   K::kMetaCommand, K::kPreProcDefinition, K::kDatatype}));
  EXPECT_EQ(reread.FindClass("Shape")->slots[1]->definition.GetModule(), source);
  EXPECT_EQ(reread.FindClass("Shape")->slots[0]->definition.GetModule(), nullptr);
  auto* include = static_cast<IncludeModuleElement*>(source->Elements().ItemAt(6));
  ASSERT_EQ(include->GetKind(), K::kIncludeModule);
  EXPECT_EQ(include->GetTarget(), header);
  EXPECT_TRUE(include->IsLibraryInclude());
  EXPECT_EQ(header->IncludingElements().Count(), 1);
}

TEST_F(ModulesRecordsTest, NamesThatNoLongerResolveAreSkipped) {
  ScopedApplication app;
  {
    World world;
    MakeModel(world);
    MakeModules(world);
    // A slot position past the end of the class's list on reading drops the element.
    Save(world, "names");
  }
  World reread;
  new FakeClass(reread, "Shape", nullptr);  // no slots: position 2 names nothing
  Load(reread, "names");
  Module* header = reread.lists.FindModule("shapes header");
  Module* source = reread.lists.FindModule("shapes source");
  ASSERT_NE(header, nullptr);
  // Class declaration kept; instance declaration and datatype skipped.
  int declarations = 0;
  for (ModuleElement* e : header->Elements()) {
    EXPECT_NE(e->GetKind(), ModuleElementKind::kInstanceDeclaration);
    EXPECT_NE(e->GetKind(), ModuleElementKind::kDatatype);
    if (e->GetKind() == ModuleElementKind::kClassDeclaration) ++declarations;
  }
  EXPECT_EQ(declarations, 1);
  for (ModuleElement* e : source->Elements()) {
    EXPECT_FALSE(e->IsModelLinked());
  }
}

TEST_F(ModulesRecordsTest, LaterListWinsAClassNamedTwice) {
  ScopedApplication app;
  World world;
  new FakeClass(world, "Twice", nullptr);
  Module* a = Module::ConstructNamed(&world.lists, "a");
  Module* b = Module::ConstructNamed(&world.lists, "b");
  world.FindClass("Twice")->declaration.MoveToModule(a);
  // Hand-made element block where both modules name the class.
  std::string path = TempPath("twice2");
  {
    FileHandle file = CreateFileForWriting(path);
    std::string message;
    world.lists.WriteModuleRecords(file, message);
    StreamWriteInt16(file, 2);
    for (Module* m : {a, b}) {
      StreamWriteCharString(file, m->GetName());
      StreamWriteInt16(file, 1);
      StreamWriteInt16(file, 2);
      StreamWriteText(file, std::string_view("Twice"));
      m->ModelObject::WriteRecord(file);
    }
    ASSERT_TRUE(file.Close());
  }
  World reread;
  new FakeClass(reread, "Twice", nullptr);
  Load(reread, "twice2");
  EXPECT_EQ(reread.FindClass("Twice")->declaration.GetModule(), reread.lists.FindModule("b"));
  EXPECT_EQ(reread.lists.FindModule("a")->GetElementCount(), 0);
}

// The elements that enter a module while its list is read do not stamp it: the stamps
// stored after the list are the module's. Once the list is read, damaged or whole, a new
// element stamps the module again.
TEST_F(ModulesRecordsTest, ReadingAnElementListKeepsTheStoredStamps) {
  ScopedApplication app;
  app.clock_.Set(SettableClock::kDefaultTime - 5000);
  SaveStampedModules("stamped");
  std::vector<char> bytes = Bytes(TempPath("stamped"));
  app.clock_.Set(SettableClock::kDefaultTime);
  for (const size_t cut : {bytes.size(), bytes.size() - 3, bytes.size() * 3 / 4}) {
    {
      std::ofstream out(TempPath("cut"), std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(cut));
    }
    World world;
    MakeModel(world);
    FileHandle file = OpenFileForReading(TempPath("cut"));
    world.lists.ReadModuleRecords(file, kObjectbaseFormatVersion);
    world.lists.ReadElementLists(file, kObjectbaseFormatVersion);
    EXPECT_EQ(file.IsDamaged(), cut != bytes.size());
    if (cut == bytes.size()) {
      ASSERT_NE(world.lists.FindModule("shapes header"), nullptr);
      EXPECT_GT(world.lists.FindModule("shapes header")->GetElementCount(), 3);
      for (Module* module : world.lists.Modules()) {
        EXPECT_EQ(module->LastChanger(), "XY") << module->GetName().View();
        EXPECT_EQ(module->Changed(), 1000) << module->GetName().View();
      }
    }
    for (Module* module : world.lists.Modules()) {
      new UserEntry(module);
      EXPECT_EQ(module->Changed(), static_cast<int32_t>(SettableClock::kDefaultTime))
          << module->GetName().View() << ", cut at " << cut;
    }
  }
}

// A list longer than a walked one, read into a module that holds a model element already
// (as the class section leaves it) and whose edit dialog is open: the dialog hears each
// model element move, the module keeps the stored stamps, and the bytes come back.
TEST_F(ModulesRecordsTest, LongListReadUnderAnOpenDialogRoundTrips) {
  ScopedApplication app;
  FakeEditorFactory factory;
  HooksInUse<ModelHooks> moduleEditorsHook(WithHook(&ModelHooks::moduleEditors, &factory));
  constexpr int kEntries = 12;
  std::vector<char> first;
  {
    World world;
    MakeModel(world);
    Module* module = Module::ConstructNamed(&world.lists, "long");
    for (int i = 0; i < kEntries; ++i) {
      (new UserEntry(module))->SetText("entry " + std::to_string(i));
      if (i == kEntries / 2) world.FindClass("Shape")->declaration.MoveToModule(module);
    }
    world.datatypes[0]->element.MoveToModule(module);
    module->SetLastChanger("XY");
    module->SetChanged(1000);
    first = Save(world, "long");
  }
  World reread;
  MakeModel(reread);
  FileHandle file = OpenFileForReading(TempPath("long"));
  ASSERT_TRUE(file.IsOpen());
  reread.lists.ReadModuleRecords(file, kObjectbaseFormatVersion);
  Module* module = reread.lists.FindModule("long");
  ASSERT_NE(module, nullptr);
  reread.FindClass("Shape")->declaration.MoveToModule(module);
  module->OpenEditDialog(nullptr);
  auto* dialog = static_cast<FakeEditor*>(module->GetEditDialog());
  ASSERT_NE(dialog, nullptr);
  reread.lists.ReadElementLists(file, kObjectbaseFormatVersion);
  EXPECT_FALSE(file.IsDamaged());
  // The declaration is taken out and placed again; the datatype enters.
  EXPECT_EQ(dialog->removed, 1);
  EXPECT_EQ(dialog->kept, 2);
  EXPECT_EQ(module->LastChanger(), "XY");
  EXPECT_EQ(module->Changed(), 1000);
  ASSERT_EQ(module->GetElementCount(), kEntries + 2);
  EXPECT_EQ(module->Elements().ItemAt(kEntries / 2 + 2)->GetKind(),
            ModuleElementKind::kClassDeclaration);
  EXPECT_EQ(reread.lists.AllElements().Count(), kEntries + 2);
  EXPECT_EQ(Save(reread, "again"), first);
}

// Modules whose element lists never come keep the stamps of new modules: the current
// user and group, the time of the read, and a change count of their own, as made one by one.
TEST_F(ModulesRecordsTest, ModulesReadWithoutTheirListsAreStampedAsNew) {
  ScopedApplication app;
  GroupRecord* makers = app.AddGroup("Makers", 3);
  app.app_.SetCurrentUser(app.AddUser("Pat", "PL", "Makers"), makers);
  app.clock_.Set(SettableClock::kDefaultTime - 5000);
  {
    World world;
    MakeModel(world);
    MakeModules(world);
    std::string message;
    FileHandle file = CreateFileForWriting(TempPath("records"));
    ASSERT_TRUE(world.lists.WriteModuleRecords(file, message)) << message;
    ASSERT_TRUE(file.Close());
  }
  app.clock_.Set(SettableClock::kDefaultTime);
  SetDefaultModuleComment("the default comment");
  World world;
  Module* before = Module::ConstructNamed(&world.lists, "made before");
  FileHandle file = OpenFileForReading(TempPath("records"));
  world.lists.ReadModuleRecords(file, kObjectbaseFormatVersion);
  EXPECT_FALSE(file.IsDamaged());
  ASSERT_EQ(world.lists.Modules().Count(), 4);
  std::vector<uint64_t> counts{before->ChangeCount()};
  for (Module* module : world.lists.Modules()) {
    if (module == before) continue;
    SCOPED_TRACE(module->GetName().View());
    EXPECT_EQ(module->Creator(), "PL");
    EXPECT_EQ(module->LastChanger(), "PL");
    EXPECT_EQ(module->OwnerGroup(), "Makers");
    EXPECT_EQ(module->Created(), static_cast<int32_t>(SettableClock::kDefaultTime));
    EXPECT_EQ(module->Changed(), static_cast<int32_t>(SettableClock::kDefaultTime));
    EXPECT_GT(module->ChangeCount(), counts.back());
    counts.push_back(module->ChangeCount());
  }
  // The record's own fields, the name lookups built over the modules made before too.
  EXPECT_EQ(world.lists.FindModule("made before"), before);
  ASSERT_NE(world.lists.FindModule("shapes source"), nullptr);
  EXPECT_EQ(world.lists.FindModule("shapes source")->GetComment(), "the source");
  EXPECT_EQ(world.lists.FindModuleByFileName("shapes.cpp"),
            world.lists.FindModule("shapes source"));
  EXPECT_TRUE(world.lists.FindModule("shapes header")->IsLibrary());
}

// Under a load's StampsFromElementLists the touches that the class section gives the
// modules it fills are put off: a module whose list follows ends with the list's stamps,
// one whose list never comes is touched when the load ends, as it would have been at once;
// modules made before the load, and every module after it, are touched at once.
TEST_F(ModulesRecordsTest, TouchesPutOffDuringALoadEndAsTouchesAtOnceWould) {
  ScopedApplication app;
  GroupRecord* makers = app.AddGroup("Makers", 3);
  app.clock_.Set(SettableClock::kDefaultTime - 5000);
  SaveStampedModules("stamped");
  app.app_.SetCurrentUser(app.AddUser("Pat", "PL", "Makers"), makers);
  struct Stamps {
    std::string name, lastChanger;
    int32_t changed;
    bool touchedLast;
  };
  // Reads the module records (and the lists when asked), the class section moving a class
  // declaration into "shapes header" and a slot's definition into "made before"; the
  // stamps after the read, and whether a module's change count is above all the others.
  auto read = [&](bool underLoad, bool lists) {
    World world;
    MakeModel(world);
    Module* before = Module::ConstructNamed(&world.lists, "made before");
    const int32_t beforeChanged = before->Changed();
    FileHandle file = OpenFileForReading(TempPath("stamped"));
    EXPECT_TRUE(file.IsOpen());
    app.clock_.Set(SettableClock::kDefaultTime);
    {
      std::optional<ModuleLists::StampsFromElementLists> load;
      if (underLoad) load.emplace(world.lists);
      world.lists.ReadModuleRecords(file, kObjectbaseFormatVersion);
      Module* header = world.lists.FindModule("shapes header");
      EXPECT_NE(header, nullptr);
      world.FindClass("Shape")->declaration.MoveToModule(header);
      app.clock_.Set(SettableClock::kDefaultTime + 10);
      world.FindClass("Shape")->slots[0]->definition.MoveToModule(before);
      // Touched at once, load or not.
      EXPECT_EQ(before->Changed(), static_cast<int32_t>(SettableClock::kDefaultTime + 10));
      EXPECT_NE(beforeChanged, before->Changed());
      if (lists) world.lists.ReadElementLists(file, kObjectbaseFormatVersion);
      EXPECT_FALSE(file.IsDamaged());
    }
    std::vector<Stamps> out;
    for (Module* module : world.lists.Modules()) {
      bool last = true;
      for (Module* other : world.lists.Modules()) {
        if (other != module && other->ChangeCount() > module->ChangeCount()) last = false;
      }
      out.push_back(
          {module->GetName().Str(), module->LastChanger().Str(), module->Changed(), last});
    }
    // After the load a new element touches its module at once.
    app.clock_.Set(SettableClock::kDefaultTime + 20);
    for (Module* module : world.lists.Modules()) {
      new UserEntry(module);
      EXPECT_EQ(module->Changed(), static_cast<int32_t>(SettableClock::kDefaultTime + 20))
          << module->GetName().View();
    }
    return out;
  };
  for (const bool lists : {true, false}) {
    SCOPED_TRACE(lists ? "with the element lists" : "without them");
    const std::vector<Stamps> loaded = read(true, lists);
    // Outside a load the touches are made at once: the same stamps come out, but for the
    // change counts, which only grow.
    const std::vector<Stamps> atOnce = read(false, lists);
    ASSERT_EQ(loaded.size(), atOnce.size());
    for (size_t i = 0; i < loaded.size(); ++i) {
      SCOPED_TRACE(loaded[i].name);
      EXPECT_EQ(loaded[i].name, atOnce[i].name);
      EXPECT_EQ(loaded[i].lastChanger, atOnce[i].lastChanger);
      EXPECT_EQ(loaded[i].changed, atOnce[i].changed);
      if (loaded[i].name == "shapes header") {
        // The time is that of the class section's move, not of the load's end.
        EXPECT_EQ(loaded[i].lastChanger, lists ? "XY" : "PL");
        EXPECT_EQ(loaded[i].changed,
                  lists ? 1000 : static_cast<int32_t>(SettableClock::kDefaultTime));
        // Put off to the end of the load, its touch is the last of them.
        if (!lists) {
          EXPECT_TRUE(loaded[i].touchedLast);
          EXPECT_FALSE(atOnce[i].touchedLast);
        }
      }
    }
  }
}

// Records read beside modules of the same names: a read module takes its stored comment,
// also an empty one, never the program-wide default, and the lookups find the module
// that comes first, then follow the read modules' later renames.
TEST_F(ModulesRecordsTest, RecordsReadBesideModulesOfTheSameNames) {
  ScopedApplication app;
  {
    World world;
    Module* a = Module::ConstructNamed(&world.lists, "a");
    a->SetComment("");
    a->SetFileName("a.h");
    Module* b = Module::ConstructNamed(&world.lists, "b");
    b->SetComment("mine");
    b->SetFileName("b.cpp");
    std::string message;
    FileHandle file = CreateFileForWriting(TempPath("records"));
    ASSERT_TRUE(world.lists.WriteModuleRecords(file, message)) << message;
    ASSERT_TRUE(file.Close());
  }
  SetDefaultModuleComment("the default comment");
  World world;
  Module* before = Module::ConstructNamed(&world.lists, "a");
  before->SetFileName("a.h");
  ASSERT_EQ(world.lists.FindModule("a"), before);
  ASSERT_EQ(world.lists.FindModuleByFileName("a.h"), before);
  FileHandle file = OpenFileForReading(TempPath("records"));
  world.lists.ReadModuleRecords(file, kObjectbaseFormatVersion);
  ASSERT_FALSE(file.IsDamaged());
  ASSERT_EQ(world.lists.Modules().Count(), 3);
  Module* readA = world.lists.Modules().ItemAt(2);
  Module* readB = world.lists.Modules().ItemAt(3);
  EXPECT_EQ(readA->GetName(), "a");
  EXPECT_EQ(readA->GetComment(), "");
  EXPECT_EQ(readA->GetFileName(), "a.h");
  EXPECT_EQ(readB->GetComment(), "mine");
  EXPECT_EQ(world.lists.FindModule("a"), before);
  EXPECT_EQ(world.lists.FindModule("b"), readB);
  EXPECT_EQ(world.lists.FindModuleByFileName("a.h"), before);
  EXPECT_EQ(world.lists.FindModuleByFileName("b.cpp"), readB);
  EXPECT_TRUE(world.lists.IsFileNameTaken("a.h", before));
  readA->SetName("c");
  readA->SetFileName("c.h");
  EXPECT_EQ(world.lists.FindModule("c"), readA);
  EXPECT_EQ(world.lists.FindModule("a"), before);
  EXPECT_EQ(world.lists.FindModuleByFileName("c.h"), readA);
  EXPECT_FALSE(world.lists.IsFileNameTaken("a.h", before));
}

TEST_F(ModulesRecordsTest, NameLookupsAfterAReadAnswerAsAWalk) {
  // The read fills the name index as the modules come: names shared among the records and
  // with modules there before, the empty name, and renames after the read.
  ScopedApplication app;
  const std::vector<std::string> stored = {"a", "x", "x", "", "b"};
  {
    World world;
    for (const std::string& name : stored) Module::ConstructNamed(&world.lists, name);
    std::string message;
    FileHandle file = CreateFileForWriting(TempPath("records"));
    ASSERT_TRUE(world.lists.WriteModuleRecords(file, message)) << message;
    ASSERT_TRUE(file.Close());
  }
  for (const bool before : {false, true}) {
    SCOPED_TRACE(before ? "beside a module of a stored name" : "into empty lists");
    World world;
    if (before) Module::ConstructNamed(&world.lists, "x");
    FileHandle file = OpenFileForReading(TempPath("records"));
    world.lists.ReadModuleRecords(file, kObjectbaseFormatVersion);
    ASSERT_FALSE(file.IsDamaged());
    auto walk = [&world](std::string_view name) -> Module* {
      for (Module* module : world.lists.Modules()) {
        if (module->GetName().View() == name) return module;
      }
      return nullptr;
    };
    auto expectWalk = [&](const char* when) {
      ModuleCursor cursor;
      for (const char* name : {"a", "x", "", "b", "c", "none"}) {
        EXPECT_EQ(world.lists.FindModule(name), walk(name)) << when << ", '" << name << "'";
      }
      std::vector<std::string> inOrder;
      for (Module* module : world.lists.Modules()) inOrder.push_back(module->GetName().Str());
      for (const std::string& name : inOrder) {
        EXPECT_EQ(world.lists.FindModuleInOrder(name, cursor), walk(name))
            << when << ", in order, '" << name << "'";
      }
    };
    expectWalk("after the read");
    world.lists.Modules().ItemAt(world.lists.Modules().Count())->SetName("c");
    world.lists.Modules().ItemAt(world.lists.Modules().Count() - 3)->SetName("b");
    expectWalk("after renames");
  }
}

TEST_F(ModulesRecordsTest, UnknownElementKindReportsTheFileDamaged) {
  ScopedApplication app;
  std::string path = TempPath("unknown");
  {
    FileHandle file = CreateFileForWriting(path);
    StreamWriteInt16(file, 1);
    Module bare(nullptr, "m");
    bare.WriteRecord(file);
    StreamWriteInt16(file, 1);
    StreamWriteText(file, std::string_view("m"));
    StreamWriteInt16(file, 2);
    StreamWriteInt16(file, 0);
    StreamWriteText(file, std::string_view("entry"));
    StreamWriteInt16(file, 42);  // no such kind
    StreamWriteText(file, std::string_view("whatever"));
    bare.ModelObject::WriteRecord(file);
    ASSERT_TRUE(file.Close());
  }
  World world;
  FileHandle file = OpenFileForReading(path);
  world.lists.ReadModuleRecords(file, kObjectbaseFormatVersion);
  EXPECT_FALSE(file.IsDamaged());
  world.lists.ReadElementLists(file, kObjectbaseFormatVersion);
  EXPECT_TRUE(file.IsDamaged());
}

TEST_F(ModulesRecordsTest, CountsAboveTheFieldRefuseTheSave) {
  ScopedApplication app;
  World world;
  Module* big = Module::ConstructNamed(&world.lists, "big");
  for (int i = 0; i <= kMaxStoredCount; ++i) new UserEntry(big);
  std::string path = TempPath("big");
  FileHandle file = CreateFileForWriting(path);
  std::string message;
  EXPECT_FALSE(world.lists.WriteModuleRecords(file, message));
  EXPECT_NE(message.find("big"), std::string::npos);
  message.clear();
  EXPECT_FALSE(world.lists.WriteElementLists(file, message));
  EXPECT_FALSE(message.empty());
  ASSERT_TRUE(file.Close());
  EXPECT_TRUE(Bytes(path).empty());

  // A caller that says it checked still gets no element list past a module that does
  // not fit: the writer stops at it with the module's message.
  FileHandle unchecked = CreateFileForWriting(TempPath("big-unchecked"));
  message.clear();
  EXPECT_FALSE(world.lists.WriteElementLists(unchecked, message, WritabilityCheck::kDoneByCaller));
  EXPECT_NE(message.find("big"), std::string::npos) << message;

  // One element fewer is fine.
  big->Elements().GoLast();
  static_cast<ModuleElement*>(big->Elements().CursorItem())->Destroy();
  EXPECT_TRUE(world.lists.CheckWritable(message));
}

// A member definition is stored by its slot's position in the class: one beyond the
// 16-bit field refuses the write, however the model's other slots lie.
TEST_F(ModulesRecordsTest, MemberDefinitionBeyondTheFieldRefusesTheSave) {
  ScopedApplication app;
  const struct {
    const char* what;
    int32_t slots;       // of the class whose definition goes to the module
    bool lastDefined;    // the definition of its last slot, else of its first
    int32_t otherSlots;  // of a second class, defined nowhere
    bool writable;
  } cases[] = {
      {"the last of 32,768 slots", kMaxStoredCount + 1, true, 0, false},
      {"the first of 32,768 slots", kMaxStoredCount + 1, false, 0, true},
      {"the last of 32,767 slots beside 100 more", kMaxStoredCount, true, 100, true},
      {"the last of 32,767 slots alone", kMaxStoredCount, true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    Module* source = Module::ConstructNamed(&world.lists, "source");
    auto* wide = new FakeClass(world, "Wide", nullptr);
    for (int32_t i = 1; i <= c.slots; ++i) {
      const bool defined = c.lastDefined ? i == c.slots : i == 1;
      new FakeSlot(wide, "m", 0, defined ? source : nullptr);
    }
    auto* other = new FakeClass(world, "Other", nullptr);
    for (int32_t i = 0; i < c.otherSlots; ++i) new FakeSlot(other, "o", 0, nullptr);

    std::string message;
    EXPECT_EQ(world.lists.CheckWritable(message), c.writable) << message;
    if (!c.writable) {
      EXPECT_NE(message.find("source"), std::string::npos) << message;
      EXPECT_NE(message.find("slot position 32768"), std::string::npos) << message;
    }
    const std::string path = TempPath("wide");
    FileHandle file = CreateFileForWriting(path);
    message.clear();
    EXPECT_EQ(world.lists.WriteModuleRecords(file, message), c.writable) << message;
    EXPECT_EQ(world.lists.WriteElementLists(file, message), c.writable) << message;
    ASSERT_TRUE(file.Close());
    if (!c.writable) {
      EXPECT_TRUE(Bytes(path).empty());
    }
  }
}

TEST_F(ModulesRecordsTest, OldRecordMakesHeaderAndSourceModules) {
  ScopedApplication app;
  std::string path = TempPath("v35");
  {
    FileHandle file = CreateFileForWriting(path);
    StreamWriteInt16(file, 1);
    for (const char* text : {"shapes", "header comment", "source comment", "shapes.h", "shapes.cpp",
                             "ignored", "ignored"}) {
      StreamWriteText(file, text);
    }
    StreamWriteFlag(file, 1);
    ModelObject stamps;
    stamps.SetCreator("AB");
    stamps.SetCreated(1000);
    stamps.SetOwnerGroupName("Dev");
    stamps.WriteRecord(file);
    // Element list stored under the old name: class names only.
    StreamWriteInt16(file, 1);
    StreamWriteText(file, "shapes");
    StreamWriteInt16(file, 1);
    StreamWriteText(file, "Shape");
    ASSERT_TRUE(file.Close());
  }
  World world;
  // A module that already has the source module's name keeps its own.
  Module* existing = Module::ConstructNamed(&world.lists, "shapes source");
  new FakeClass(world, "Shape", nullptr);
  Load(world, "v35", 35);
  Module* header = world.lists.FindModule("shapes header");
  Module* source = world.lists.FindModule("shapes source_1");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(existing->GetComment(), "");
  EXPECT_TRUE(header->IsHeader());
  EXPECT_FALSE(source->IsHeader());
  EXPECT_TRUE(header->IsLibrary());
  EXPECT_TRUE(source->IsLibrary());
  EXPECT_EQ(header->GetComment(), "header comment");
  EXPECT_EQ(source->GetComment(), "source comment");
  EXPECT_EQ(header->GetFileName(), "shapes.h");
  EXPECT_EQ(source->GetFileName(), "shapes.cpp");
  EXPECT_EQ(header->GetFileTime(), 0);
  EXPECT_EQ(source->Creator(), "AB");
  EXPECT_EQ(header->OwnerGroup(), "Dev");
  EXPECT_EQ(world.FindClass("Shape")->declaration.GetModule(), header);
}

TEST_F(ModulesRecordsTest, TruncatedFilesAreDamagedAndReadNothingPastTheEnd) {
  ScopedApplication app;
  std::vector<char> bytes;
  {
    World world;
    MakeModel(world);
    MakeModules(world);
    bytes = Save(world, "whole");
  }
  // Every cut of the file either reads cleanly or reports damage; nothing crashes.
  for (size_t cut = 0; cut < bytes.size(); cut += 7) {
    std::string path = TempPath("cut");
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(cut));
    }
    World world;
    MakeModel(world);
    FileHandle file = OpenFileForReading(path);
    world.lists.ReadModuleRecords(file, kObjectbaseFormatVersion);
    if (!file.IsDamaged()) world.lists.ReadElementLists(file, kObjectbaseFormatVersion);
    EXPECT_TRUE(file.IsDamaged()) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace zuv::modules_test
