// Import from another objectbase: the first reading lists names and changes nothing,
// the second merges the chosen items, files of each kind into objectbases of each mode,
// renamed classes keep their links and relations, refused and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/import_name_list.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/relation.h"
#include "model/slot.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_import.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"

namespace zuv::obase2_test {
namespace {

// The modes a source file is written in and those a target runs in, so that tests can cross them.
enum class Mode { kPlain, kPoet, kObjectStore };

// Plain is the state of a new objectbase, so nothing is set for it. Meant for objectbases just
// made: it switches a mode on and does not switch the other off.
void SetMode(Objectbase& ob, Mode mode) {
  if (mode == Mode::kPoet) ob.Modes().SetPoetMode(true);
  if (mode == Mode::kObjectStore) ob.Modes().SetObjectStoreMode(true);
}

// The choice dialog: keeps the entries a test names (all items when none are named).
class ScriptedDialog : public ImportFromObjectbaseDialog {
 public:
  // Both pointers are borrowed. The counter lives in the fixture because each run of the command
  // makes a new dialog, and the choice must outlive that run.
  ScriptedDialog(const std::vector<ImportName>* choice, bool library, bool ok, int* runs)
      : choice_(choice), library_(library), ok_(ok), runs_(runs) {}
  // Does what a user would do between the two readings: it rewrites the list of names in the
  // objectbase, from which the merge then takes its items. The run is counted before the cancel,
  // so a test can see that the dialog came up even when it was refused.
  bool Run(PlatformWindow*, Objectbase& ob) override {
    ++*runs_;
    if (!ok_) return false;
    std::vector<ImportName> chosen;
    if (choice_) {
      chosen = *choice_;
    } else {
      for (const ImportName& entry : ob.ImportNames().Entries()) {
        // The headings group the names for display and are no items to import.
        if (entry.kind != kImportNameHeading) chosen.push_back(entry);
      }
    }
    // The entries were copied into chosen first, since clearing the list would end the very
    // entries that are to be kept.
    ob.ImportNames().Clear();
    for (const ImportName& entry : chosen) ob.ImportNames().Add(entry.name.View(), entry.kind);
    SetImportAsLibrary(library_);
    return true;
  }

 private:
  const std::vector<ImportName>* choice_;
  bool library_;
  bool ok_;
  int* runs_;
};

// Installs a dialog that accepts everything before each test; a test that needs another answer
// calls Script again.
class ImportTest : public FileFixture {
 protected:
  ImportTest() { Script(); }
  // The library flag belongs to no objectbase and would carry over into the next test if it were
  // left set.
  ~ImportTest() override { SetImportAsLibrary(false); }

  // The dialog keeps these entries (all when null), answers ok and sets the library flag.
  void Script(const std::vector<ImportName>* choice = nullptr, bool ok = true,
              bool library = false) {
    // emplace works out its arguments before it destroys the old value. Without the reset the new
    // hooks would be put together while the old ones are still in use.
    dialogHook_.reset();
    dialogHook_.emplace(
        WithHook(&ObjectbaseHooks::importFromObjectbaseDialog, [this, choice, ok, library]() {
          // choice is captured as a pointer, so the vector behind it has to live until the import
          // has run.
          return std::make_unique<ScriptedDialog>(choice, library, ok, &dialogRuns_);
        }));
  }

  // A source objectbase: Shape with slot area and instance theShape, Point : Shape with
  // a reference slot to Shape and its relation, datatype Size. Saved to name.
  std::string WriteSource(const std::string& name, Mode mode) {
    // The source is destroyed on return, so the import can draw on nothing but the file. Shape is
    // made before Point, and the tests rely on that order in the class list.
    Objectbase source;
    SetMode(source, mode);
    ModelClass* shape = AddClass(source, "Shape");
    ModelClass* point = AddClass(source, "Point");
    source.AddInheritance(shape, point, 0, 1, nullptr);
    AddSlot(shape, "area", SlotKind::kInteger);
    Slot* owner = AddSlot(point, "owner", SlotKind::kReference);
    owner->SetValueClass(shape);
    // Made by hand with a name of its own, from Point to Shape, the same direction as the
    // reference slot.
    auto* relation = new Relation(point, shape, RelationKind::kReference, nullptr);
    relation->SetName(CharString("belongs to"));
    source.GetRelationLists().Relations().Append(relation);
    shape->AddInstance(new Instance("theShape"));
    AddDatatype(source, "Size");
    const std::string path = Path(name);
    // EXPECT rather than ASSERT, because a function that returns a value cannot be left by the
    // ASSERT macros.
    EXPECT_TRUE(source.Save(nullptr, path));
    return path;
  }

  // Keeps the order of the class list, so comparing the result checks positions as well as names.
  static std::vector<std::string> ClassNames(Objectbase& ob) {
    std::vector<std::string> names;
    for (ModelClass* cls : ob.GetClassList()) names.push_back(cls->GetQualifiedName().Str());
    return names;
  }

  // Declared before the hook, so it is destroyed after it: the dialog made by the hook counts into
  // this member.
  int dialogRuns_ = 0;
  // Optional so that Script can take the hooks out and put others in during a test.
  std::optional<HooksInUse<ObjectbaseHooks>> dialogHook_;
};

// Headings are included, each with its kind, so a comparison also checks how the names are
// grouped.
std::vector<std::pair<std::string, int32_t>> ListedNames(Objectbase& ob) {
  std::vector<std::pair<std::string, int32_t>> names;
  for (const ImportName& entry : ob.ImportNames().Entries()) {
    names.emplace_back(entry.name.Str(), entry.kind);
  }
  return names;
}

TEST_F(ImportTest, FirstReadingListsTheNamesAndChangesNothing) {
  const std::string path = WriteSource("source.zuv", Mode::kObjectStore);
  Objectbase target;
  // The modes of file and target differ on purpose: a reading that let the file's mode through
  // would show in the checks below.
  SetMode(target, Mode::kPoet);
  AddClass(target, "Own");
  target.ClearModified();
  // These values are taken before the reading and compared after it; the file brings modules and a
  // directory of its own that must not stay behind.
  const int32_t modules = target.GetModelStore().Modules().Modules().Count();
  const int32_t containers = target.GetModelStore().ContainerClasses().Count();
  const CharString directory = target.Document().GetDirectory();

  ASSERT_TRUE(ReadOtherObjectbase(target, path));
  // A heading (kind 6) comes before each group, then its names with kind 0 for classes, 1 for
  // instances and 2 for datatypes. Point stands before Shape although the source made Shape first.
  // Slots and relations are not offered; they follow their classes.
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"Classes", 6},  {"Point", 0},     {"Shape", 0}, {"Instances", 6},
      {"theShape", 1}, {"Datatypes", 6}, {"Size", 2}};
  EXPECT_EQ(ListedNames(target), expected);

  EXPECT_EQ(ClassNames(target), std::vector<std::string>{"Own"});
  EXPECT_EQ(target.GetModelStore().Modules().Modules().Count(), modules);
  EXPECT_EQ(target.GetModelStore().ContainerClasses().Count(), containers);
  EXPECT_EQ(target.GetDatatypeList().Count(), 0);
  EXPECT_TRUE(target.IsPoetMode());
  EXPECT_FALSE(target.IsObjectStoreMode());
  EXPECT_EQ(target.Document().IsModified(), 0);
  EXPECT_EQ(target.Document().GetDirectory(), directory);
  EXPECT_TRUE(Errors().empty());
}

// Each objectbase carries its own names between the readings: a second objectbase's
// reading, choice and command leave the first one's list as it was.
TEST_F(ImportTest, TwoObjectbasesKeepTheirImportNamesApart) {
  const std::string shapes = WriteSource("shapes.zuv", Mode::kPlain);
  {
    // The block ends the objectbase after saving, so that the file alone is left.
    Objectbase lines;
    AddClass(lines, "Line");
    ASSERT_TRUE(lines.Save(nullptr, Path("lines.zuv")));
  }
  Objectbase first;
  Objectbase second;
  ASSERT_TRUE(ReadOtherObjectbase(first, shapes));
  const std::vector<std::pair<std::string, int32_t>> firstNames = ListedNames(first);
  ASSERT_TRUE(ReadOtherObjectbase(second, Path("lines.zuv")));
  EXPECT_EQ(ListedNames(first), firstNames);
  const std::vector<std::pair<std::string, int32_t>> secondNames = ListedNames(second);
  // Asks for exactly one entry of kind 0, so a name listed twice fails just like a missing one,
  // and a heading of the same name would not count.
  const auto lists = [](const auto& names, const char* name) {
    return std::count(names.begin(), names.end(), std::make_pair(std::string(name), 0)) == 1;
  };
  EXPECT_TRUE(lists(firstNames, "Shape") && !lists(firstNames, "Line"));
  EXPECT_TRUE(lists(secondNames, "Line") && !lists(secondNames, "Shape"));

  // The first one's choice leaves the second's list; each merge takes its own names.
  first.ImportNames().Clear();
  // Stands for the user's choice in the dialog, which LoadForImport does not run: it merges
  // whatever the list holds at that moment.
  first.ImportNames().Add("Point", kImportClassName);
  EXPECT_EQ(ListedNames(second), secondNames);
  ASSERT_TRUE(LoadForImport(first, shapes, nullptr));
  ASSERT_TRUE(LoadForImport(second, Path("lines.zuv"), nullptr));
  // Shape was taken off the list of the first one and stays out, although its file holds it.
  EXPECT_EQ(ClassNames(first), std::vector<std::string>{"Point"});
  EXPECT_EQ(ClassNames(second), std::vector<std::string>{"Line"});

  // The whole command on one objectbase clears only its own list.
  Objectbase third;
  // The full command reads, runs the dialog and merges, and then has to clear its list. The second
  // objectbase's names must survive all this.
  ASSERT_TRUE(ImportObjectbase(third, shapes, nullptr));
  EXPECT_TRUE(third.ImportNames().Entries().empty());
  EXPECT_EQ(ListedNames(second), secondNames);
  EXPECT_TRUE(Errors().empty());
}

// Three kinds of file into three modes make nine imports. Each starts with a new target, while the
// source is written once for each kind.
TEST_F(ImportTest, EachKindIntoEachMode) {
  const Mode modes[] = {Mode::kPlain, Mode::kPoet, Mode::kObjectStore};
  int n = 0;
  for (Mode fileMode : modes) {
    const std::string path = WriteSource("source" + std::to_string(n++) + ".zuv", fileMode);
    for (Mode ownMode : modes) {
      SCOPED_TRACE(std::to_string(static_cast<int>(fileMode)) + " into " +
                   std::to_string(static_cast<int>(ownMode)));
      // Messages gather in the fixture's services, so they are cleared for each round; otherwise
      // an error of one pair would fail the next.
      services_.ClearMessages();
      Objectbase target;
      SetMode(target, ownMode);
      // The file has a default module too. Keeping the pointer, not the name, shows that the
      // target's own one is still in place.
      Module* ownDefault = target.GetModelStore().Modules().GetDefaultModule();
      const CharString directory = target.Document().GetDirectory();
      const CharString fileName = target.Document().GetFileName();
      target.ClearModified();

      ASSERT_TRUE(ImportObjectbase(target, path, nullptr));
      EXPECT_TRUE(Errors().empty());
      // Here the order is that of the file, not the sorted one of the list of names.
      EXPECT_EQ(ClassNames(target), (std::vector<std::string>{"Shape", "Point"}));
      // These lists count from 1, so Shape is item 1 and Point item 2.
      ModelClass* shape = target.GetClassList().ItemAt(1);
      ModelClass* point = target.GetClassList().ItemAt(2);
      ASSERT_EQ(shape->Slots().Count(), 1);
      EXPECT_EQ(shape->Slots().ItemAt(1)->GetName(), "area");
      ASSERT_EQ(point->Slots().Count(), 1);
      // Comparing pointers proves that the slot was tied to the class made in the target; a
      // matching name would not show that.
      EXPECT_EQ(point->Slots().ItemAt(1)->PeekValueClass(), shape);
      ASSERT_EQ(point->SuperclassLinks().Count(), 1);
      EXPECT_EQ(point->SuperclassLinks().ItemAt(1)->GetClass(), shape);
      // Looks for one relation from Point to Shape and leaves open how many there are, as the
      // reference slot may bring one as well.
      bool related = false;
      for (Relation* relation : target.GetRelationLists().Relations()) {
        related = related || (relation->GetFromClass() == point && relation->GetToClass() == shape);
      }
      EXPECT_TRUE(related);
      ASSERT_EQ(shape->Instances().Count(), 1);
      EXPECT_EQ(shape->Instances().ItemAt(1)->GetName(), "theShape");
      ASSERT_EQ(target.GetDatatypeList().Count(), 1);
      EXPECT_EQ(target.GetDatatypeList().ItemAt(1)->GetName(), "Size");
      // The objectbase keeps its mode, default module and names.
      EXPECT_EQ(target.IsPoetMode(), ownMode == Mode::kPoet);
      EXPECT_EQ(target.IsObjectStoreMode(), ownMode == Mode::kObjectStore);
      EXPECT_EQ(target.GetModelStore().Modules().GetDefaultModule(), ownDefault);
      EXPECT_EQ(target.Document().GetDirectory(), directory);
      EXPECT_EQ(target.Document().GetFileName(), fileName);
      EXPECT_EQ(target.Document().IsModified(), 1);
      EXPECT_TRUE(target.ImportNames().Entries().empty());
    }
  }
}

TEST_F(ImportTest, KindsWithoutRelationsBlockReadNoRelations) {
  const struct {
    Mode mode;
    int32_t kind;
  } cases[] = {{Mode::kPlain, 4711}, {Mode::kPoet, 4712}, {Mode::kObjectStore, 4715}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string bytes = ReadBytes(WriteSource("source.zuv", c.mode));
    // The kind is stored with its low byte first: 4711 is 0x1267, so the bytes become 0x67 and
    // 0x12. The rest of the file stays as the save wrote it, which makes the kind word alone
    // decide whether relations are read.
    bytes[0] = static_cast<char>(c.kind & 0xFF);
    bytes[1] = static_cast<char>(c.kind >> 8);
    WriteBytes(Path("norelations.zuv"), bytes);
    Objectbase target;
    ASSERT_TRUE(ImportObjectbase(target, Path("norelations.zuv"), nullptr));
    EXPECT_EQ(ClassNames(target), (std::vector<std::string>{"Shape", "Point"}));
    // What else the file holds must still arrive, so the reader has to find its place after the
    // part that it treats differently.
    EXPECT_EQ(target.GetDatatypeList().Count(), 1);
    EXPECT_EQ(target.GetRelationLists().Relations().Count(), 0);
  }
}

TEST_F(ImportTest, RenamedClassesKeepTheirLinksSlotsAndRelations) {
  const std::string path = WriteSource("source.zuv", Mode::kPlain);
  Objectbase target;
  ModelClass* ownShape = AddClass(target, "Shape");
  ModelClass* ownPoint = AddClass(target, "Point");
  AddDatatype(target, "Size");
  // The target starts with the same class names, the same datatype name and the same relation as
  // the file, so a link resolved by name would end at the wrong class.
  target.GetRelationLists().Relations().Append(
      new Relation(ownPoint, ownShape, RelationKind::kReference, nullptr));

  ASSERT_TRUE(ImportObjectbase(target, path, nullptr));
  // Own classes keep their names and places; the imported ones are added behind them with the
  // first free number.
  EXPECT_EQ(ClassNames(target), (std::vector<std::string>{"Shape", "Point", "Shape_1", "Point_1"}));
  ModelClass* shape = target.GetClassList().ItemAt(3);
  ModelClass* point = target.GetClassList().ItemAt(4);
  // The reference and the superclass link must lead to Shape_1, the class that came with Point_1,
  // not to the Shape that was here before.
  EXPECT_EQ(point->Slots().ItemAt(1)->PeekValueClass(), shape);
  ASSERT_EQ(point->SuperclassLinks().Count(), 1);
  EXPECT_EQ(point->SuperclassLinks().ItemAt(1)->GetClass(), shape);
  // The own classes must not have been drawn into the inheritance of the imported ones.
  EXPECT_TRUE(ownShape->SubclassLinks().IsEmpty());
  EXPECT_TRUE(ownPoint->SuperclassLinks().IsEmpty());

  // Collected as pairs of names, so several relations between the same two classes fall into one
  // entry; the number printed on failure is that of different pairs.
  std::set<std::pair<std::string, std::string>> relations;
  for (Relation* relation : target.GetRelationLists().Relations()) {
    relations.emplace(relation->GetFromClass()->GetName().Str(),
                      relation->GetToClass()->GetName().Str());
  }
  EXPECT_TRUE(relations.count({"Point_1", "Shape_1"})) << relations.size();
  EXPECT_TRUE(relations.count({"Point", "Shape"}));
  for (Relation* relation : target.GetRelationLists().Relations()) {
    // The objectbase's own classes gain no relation from the import.
    if (relation->GetFromClass() == ownPoint || relation->GetToClass() == ownShape) {
      // A relation that starts at the own Point or ends at the own Shape may be the own one and
      // nothing else. A mix such as Point_1 to Shape would fail here.
      EXPECT_TRUE(relation->GetFromClass() == ownPoint && relation->GetToClass() == ownShape);
    }
  }
  ASSERT_EQ(target.GetDatatypeList().Count(), 2);
  EXPECT_EQ(target.GetDatatypeList().ItemAt(2)->GetName(), "Size_1");

  // Once more: the next names.
  ASSERT_TRUE(ImportObjectbase(target, path, nullptr));
  // Shape_1 and Point_1 are now taken as well, so the third pair gets number 2, at places 5 and 6.
  EXPECT_EQ(target.GetClassList().ItemAt(5)->GetName(), "Shape_2");
  EXPECT_EQ(target.GetClassList().ItemAt(6)->GetName(), "Point_2");
}

TEST_F(ImportTest, OnlyChosenItemsComeInAndLibraryFlagMarksThem) {
  const std::string path = WriteSource("source.zuv", Mode::kPoet);
  // Shape and theShape are left out: Point's superclass, and the class its slot refers to, do not
  // come along.
  const std::vector<ImportName> choice = {{CharString("Point"), 0}, {CharString("Size"), 2}};
  Script(&choice, true, true);
  Objectbase target;
  ModelClass* own = AddClass(target, "Own");
  Datatype* ownType = AddDatatype(target, "Length");

  ASSERT_TRUE(ImportObjectbase(target, path, nullptr));
  EXPECT_EQ(ClassNames(target), (std::vector<std::string>{"Own", "Point"}));
  ModelClass* point = target.GetClassList().ItemAt(2);
  // Its superclass stayed behind: no link; no instance of Shape either.
  EXPECT_TRUE(point->SuperclassLinks().IsEmpty());
  // The flag marks what the import made. The class and the datatype that were here before must not
  // be touched by it.
  EXPECT_TRUE(point->IsLibraryClass());
  EXPECT_FALSE(own->IsLibraryClass());
  ASSERT_EQ(target.GetDatatypeList().Count(), 2);
  EXPECT_TRUE(target.GetDatatypeList().ItemAt(2)->IsLibraryType());
  EXPECT_FALSE(ownType->IsLibraryType());
  for (Relation* relation : target.GetRelationLists().Relations()) {
    EXPECT_NE(relation->GetFromClass(), own);
  }
}

TEST_F(ImportTest, LinksThatWouldCloseACycleOrLinkAClassToItselfAreSkipped) {
  {
    Objectbase source;
    ModelClass* a = AddClass(source, "A");
    ModelClass* b = AddClass(source, "B");
    ModelClass* c = AddClass(source, "C");
    // A damaged objectbase: A and B derive from each other, C from itself.
    a->AddSubclassLink(b, 0, 1, "");
    // Each link is entered at both ends by hand, the subclass link at the one class and the
    // superclass link at the other, so that the file holds pairs that agree but form a cycle.
    b->AddSuperclassLink(a, 0, 1, "");
    b->AddSubclassLink(a, 0, 1, "");
    a->AddSuperclassLink(b, 0, 1, "");
    c->AddSubclassLink(c, 0, 1, "");
    c->AddSuperclassLink(c, 0, 1, "");
    ASSERT_TRUE(source.Save(nullptr, Path("cycle.zuv")));
  }
  Objectbase target;
  ASSERT_TRUE(ImportObjectbase(target, Path("cycle.zuv"), nullptr));
  ASSERT_EQ(ClassNames(target), (std::vector<std::string>{"A", "B", "C"}));
  ModelClass* a = target.GetClassList().ItemAt(1);
  ModelClass* b = target.GetClassList().ItemAt(2);
  ModelClass* c = target.GetClassList().ItemAt(3);
  // The link from A to B is accepted first. The one from B to A would then close the cycle and is
  // dropped at both ends, so A has no superclass and B no subclass.
  ASSERT_EQ(a->SubclassLinks().Count(), 1);
  EXPECT_EQ(a->SubclassLinks().ItemAt(1)->GetClass(), b);
  EXPECT_TRUE(a->SuperclassLinks().IsEmpty());
  ASSERT_EQ(b->SuperclassLinks().Count(), 1);
  EXPECT_EQ(b->SuperclassLinks().ItemAt(1)->GetClass(), a);
  EXPECT_TRUE(b->SubclassLinks().IsEmpty());
  // C linked to itself would be the shortest cycle and is left out in the same way; the class
  // itself is still imported.
  EXPECT_TRUE(c->SubclassLinks().IsEmpty());
  EXPECT_TRUE(c->SuperclassLinks().IsEmpty());
}

TEST_F(ImportTest, ChosenNestedClassWithoutItsEnclosingClassBecomesTopLevel) {
  {
    Objectbase source;
    ModelClass* outer = AddClass(source, "Outer");
    // A nested class hangs together in three places: the slot in Outer knows it, it knows that
    // slot as the one declaring it, and it stands in the class list under its short name.
    Slot* nestedSlot = AddSlot(outer, "Inner", SlotKind::kClass);
    auto* inner = new ModelClass(&source, nestedSlot);
    nestedSlot->SetNestedClass(inner);
    inner->SetName("Inner");
    source.GetClassList().Append(inner);
    AddSlot(inner, "deep", SlotKind::kChar);
    ASSERT_TRUE(source.Save(nullptr, Path("nested.zuv")));
  }
  const std::vector<ImportName> choice = {{CharString("Inner"), 0}};
  Script(&choice);
  Objectbase target;
  // Once Outer is left behind, the imported class is an equal of this one, so their names clash
  // and it has to be numbered.
  AddClass(target, "Inner");
  ASSERT_TRUE(ImportObjectbase(target, Path("nested.zuv"), nullptr));
  ASSERT_EQ(ClassNames(target), (std::vector<std::string>{"Inner", "Inner_1"}));
  ModelClass* imported = target.GetClassList().ItemAt(2);
  // The slot that declared it stayed in the source; a pointer kept here would lead to a slot that
  // the target does not have.
  EXPECT_EQ(imported->GetDeclaringSlot(), nullptr);
  EXPECT_FALSE(imported->IsNested());
  // Losing the enclosing class must not cost the class its own slots.
  ASSERT_EQ(imported->Slots().Count(), 1);
  EXPECT_EQ(imported->Slots().ItemAt(1)->GetName(), "deep");
}

TEST_F(ImportTest, ElementListsPlaceOnlyWhatTheImportCreated) {
  {
    Objectbase source;
    Module* shapes = Module::ConstructNamed(source.GetModuleLists(), "Shapes");
    AddClass(source, "Point")->MoveToModule(shapes);
    // The class's own module is left with nothing to generate: dropped without asking.
    source.GetLayoutOptions().warnings = false;
    ASSERT_TRUE(source.Save(nullptr, Path("modules.zuv")));
  }
  Objectbase target;
  Module* mine = Module::ConstructNamed(target.GetModuleLists(), "Mine");
  ModelClass* own = AddClass(target, "Point");
  // The file's element list puts a "Point" into Shapes, and this class has that name too. Looking
  // it up by name would pull it out of Mine; the list must place Point_1 instead.
  own->MoveToModule(mine);
  ASSERT_TRUE(ImportObjectbase(target, Path("modules.zuv"), nullptr));
  ASSERT_EQ(ClassNames(target), (std::vector<std::string>{"Point", "Point_1"}));
  EXPECT_EQ(own->GetModule(), mine);
  Module* imported = target.GetClassList().ItemAt(2)->GetModule();
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->GetName(), "Shapes");
}

TEST_F(ImportTest, DamagedFileTakesBackWhatItsElementListsAddedToOwnModules) {
  // The file's element list for "Shared" adds an entry and a comment to the module of the
  // same name here; a file cut after that point must not leave them behind.
  {
    Objectbase source;
    Module* shared = Module::ConstructNamed(source.GetModuleLists(), "Shared");
    AddClass(source, "Point")->MoveToModule(shared);
    // Nothing keeps these pointers: the elements enter the module they are given and are reached
    // through it.
    new UserEntry(shared);
    new CommentElement(shared);
    source.GetLayoutOptions().warnings = false;
    ASSERT_TRUE(source.Save(nullptr, Path("shared.zuv")));
  }
  const std::string bytes = ReadBytes(Path("shared.zuv"));
  int refused = 0;
  // Cuts 1, 4, 7 and so on up to 118 bytes from the end, at most 40 files, so that the break falls
  // at many different places behind the element lists.
  for (size_t cut = 1; cut < 120 && cut < bytes.size(); cut += 3) {
    SCOPED_TRACE(cut);
    services_.ClearMessages();
    WriteBytes(Path("cut.zuv"), bytes.substr(0, bytes.size() - cut));
    Objectbase target;
    Module* shared = Module::ConstructNamed(target.GetModuleLists(), "Shared");
    auto* own = new UserEntry(shared);
    own->SetText("mine");
    // LoadForImport runs without the first reading and the dialog, so the name to merge is put in
    // by hand.
    target.ImportNames().Add("Point", 0);
    // The merge does not read the name lists at the very end: a cut there loads.
    if (LoadForImport(target, Path("cut.zuv"), nullptr)) continue;
    ++refused;
    // Only the test's own entry may remain. The count is asserted first, so that the look at item
    // 1 below is certain to find something.
    ASSERT_EQ(shared->GetElementCount(), 1);
    EXPECT_EQ(shared->Elements().ItemAt(1), own);
    EXPECT_TRUE(target.GetClassList().IsEmpty());
  }
  // Cuts that load are passed over above. This limit makes sure that enough files were really
  // refused for the test to mean something.
  EXPECT_GT(refused, 30);
}

// A user importing his own file beside another group's modules of the same names: those
// modules keep their elements and stamps; what the file holds for them goes into modules
// of his own, and he is told. A same-named module he may change takes the elements.
TEST_F(ImportTest, ModulesOfAGroupTheUserMayNotChangeKeepTheirElementsAndStamps) {
  GroupRecord* upper = AddGroup("Upper", 3);
  GroupRecord* lower = AddGroup("Lower", 2);
  UserRecord* one = AddUser("One", "ONE", "Upper");
  UserRecord* two = AddUser("Two", "TWO", "Lower");
  // The modules of the source are made while Two is the user, so the file carries his stamps and
  // not those of the other group.
  app_.SetCurrentUser(two, lower);
  {
    Objectbase source;
    (void)source.GetModelStore().Modules().GetDefaultModule();
    // Name and file name are the same as those of the module in the target that belongs to the
    // other group; both clashes have to be solved.
    Module* header = Module::ConstructNamed(source.GetModuleLists(), "Account header");
    header->SetFileName("account.h");
    AddClass(source, "Ledger", HeaderModule::kNone)->MoveToModule(header);
    new UserEntry(header);
    new CommentElement(header);
    Module* mine = Module::ConstructNamed(source.GetModuleLists(), "Mine");
    AddClass(source, "Journal", HeaderModule::kNone)->MoveToModule(mine);
    new UserEntry(mine);
    source.GetLayoutOptions().warnings = false;
    ASSERT_TRUE(source.Save(nullptr, Path("two.zuv")));
  }
  // The default module and the header are made under One and belong to Upper. The switch to Two
  // comes before Mine is made, so that this one is his.
  app_.SetCurrentUser(one, upper);
  Objectbase target;
  target.GetLayoutOptions().warnings = false;
  Module* defaultModule = target.GetModelStore().Modules().GetDefaultModule();
  Module* header = Module::ConstructNamed(target.GetModuleLists(), "Account header");
  header->SetFileName("account.h");
  AddClass(target, "Account", HeaderModule::kNone)->MoveToModule(header);
  app_.SetCurrentUser(two, lower);
  Module* mine = Module::ConstructNamed(target.GetModuleLists(), "Mine");
  // Puts names, stamps and the elements in their order into one text, so that a single comparison
  // notices any of them changing.
  auto snapshot = [](Module* m) {
    std::string text = m->GetName().Str() + "|" + m->GetFileName().Str() + "|" +
                       m->Creator().Str() + "|" + m->OwnerGroup().Str() + "|" +
                       m->LastChanger().Str() + "|" + std::to_string(m->Changed());
    for (ModuleElement* element : m->Elements()) text += "|" + element->Describe().Str();
    return text;
  };
  const std::string defaultBefore = snapshot(defaultModule);
  const std::string headerBefore = snapshot(header);
  // Time must move on before the import, or a module stamped again with the same moment would look
  // untouched.
  clock_.Advance(100);

  ASSERT_TRUE(ImportObjectbase(target, Path("two.zuv"), nullptr));

  EXPECT_EQ(snapshot(defaultModule), defaultBefore);
  EXPECT_EQ(snapshot(header), headerBefore);
  EXPECT_EQ(defaultModule->OwnerGroup().Str(), "Upper");
  std::set<std::string> names;
  std::set<std::string> fileNames;
  for (Module* module : target.GetModuleLists()->Modules()) {
    // insert reports false when the value is already in the set, so this fails on the second
    // module of the same name.
    EXPECT_TRUE(names.insert(module->GetName().Str()).second)
        << "twice: " << module->GetName().Str();
    // A module without a file name writes no file, so any number of them may go without one.
    if (!module->GetFileName().IsEmpty()) {
      EXPECT_TRUE(fileNames.insert(module->GetFileName().Str()).second)
          << "two modules write " << module->GetFileName().Str();
    }
  }
  ModelClass* ledger = target.FindClassByQualifiedName("Ledger");
  ASSERT_NE(ledger, nullptr);
  Module* diverted = ledger->GetModule();
  ASSERT_NE(diverted, nullptr);
  // The class must have landed in another module than the protected header, under another name.
  EXPECT_NE(diverted, header);
  EXPECT_NE(diverted->GetName(), "Account header");
  // All the file held for the header moves together; the entry and the comment must not be lost or
  // slip into the protected module.
  EXPECT_EQ(diverted->GetElementCount(), 3) << "the class, the entry and the comment";
  EXPECT_TRUE(diverted->MayCurrentUserChange());
  ASSERT_FALSE(services_.Messages().empty());
  // The message has to name both modules, the one that was meant and the one used in its place, or
  // the user could not find his class again.
  const std::string& told = services_.Messages().back().text;
  EXPECT_NE(told.find("Account header"), std::string::npos) << told;
  EXPECT_NE(told.find(diverted->GetName().Str()), std::string::npos) << told;

  // "Mine" is his own: the file's elements join it, stamped as his change.
  ModelClass* journal = target.FindClassByQualifiedName("Journal");
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(journal->GetModule(), mine);
  // Mine was empty here, so the two elements are the class Journal and the entry from the file.
  EXPECT_EQ(mine->GetElementCount(), 2);
  EXPECT_EQ(mine->LastChanger().Str(), "TWO");
  // The clock has been moved on since the module was made, so an equal time can only come from the
  // import.
  EXPECT_EQ(mine->Changed(), clock_.Now());
  app_.ResetToDefaultUser();
}

TEST_F(ImportTest, CancelledDialogImportsNothing) {
  const std::string path = WriteSource("source.zuv", Mode::kPlain);
  Script(nullptr, false);
  Objectbase target;
  target.ClearModified();
  EXPECT_FALSE(ImportObjectbase(target, path, nullptr));
  // The dialog came up, so the first reading had already listed the names. The last check shows
  // that the list is cleared on this way out too.
  EXPECT_EQ(dialogRuns_, 1);
  EXPECT_TRUE(target.GetClassList().IsEmpty());
  EXPECT_EQ(target.Document().IsModified(), 0);
  EXPECT_TRUE(target.ImportNames().Entries().empty());
}

TEST_F(ImportTest, RefusedKindWordsReadNothing) {
  const std::string path = WriteSource("source.zuv", Mode::kPlain);
  std::string bytes = ReadBytes(path);
  // Numbers on both sides of the kinds used elsewhere in these tests, and two that are far away
  // from them.
  const int32_t kinds[] = {0, 4710, 4717, -1};
  for (int32_t kind : kinds) {
    SCOPED_TRACE(kind);
    services_.ClearMessages();
    // Overwrites the low byte and then the high one: 4717 is 0x126D and gives 0x6D and 0x12, while
    // -1 gives 0xFF twice. The mask keeps a negative number to one byte at a time.
    bytes[0] = static_cast<char>(kind & 0xFF);
    bytes[1] = static_cast<char>((kind >> 8) & 0xFF);
    WriteBytes(Path("bad.zuv"), bytes);
    Objectbase target;
    SetMode(target, Mode::kPoet);
    // An entry from before shows whether the refused reading clears the list; the kind must be
    // checked before the old names go.
    target.ImportNames().Add("kept", 0);
    const CharString directory = target.Document().GetDirectory();

    EXPECT_FALSE(ReadOtherObjectbase(target, Path("bad.zuv")));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Not an objectbase file.");
    EXPECT_EQ(target.ImportNames().Entries().size(), 1u);  // the list is not touched

    // A name that the file really holds, so that the merge would have something to bring in if it
    // read past the kind.
    target.ImportNames().Add("Shape", 0);
    EXPECT_FALSE(LoadForImport(target, Path("bad.zuv"), nullptr));
    EXPECT_TRUE(target.GetClassList().IsEmpty());
    EXPECT_TRUE(target.IsPoetMode());
    EXPECT_FALSE(target.IsObjectStoreMode());
    EXPECT_EQ(target.Document().GetDirectory(), directory);
  }
}

TEST_F(ImportTest, DamagedFileIsReportedAndLeavesTheObjectbaseAsItWas) {
  const std::string path = WriteSource("source.zuv", Mode::kPlain);
  const std::string bytes = ReadBytes(path);
  // One cut falls a third of the way into the file, the other ten bytes before its end, when
  // nearly everything has been read and has to be taken back.
  for (size_t length : {bytes.size() / 3, bytes.size() - 10}) {
    SCOPED_TRACE(length);
    services_.ClearMessages();
    WriteBytes(Path("cut.zuv"), bytes.substr(0, length));
    Objectbase target;
    AddClass(target, "Own");
    // Asked for before the counting, so that a default module made on demand cannot upset the
    // comparison.
    target.GetModelStore().Modules().GetDefaultModule();
    const int32_t modules = target.GetModelStore().Modules().Modules().Count();
    const int32_t relations = target.GetRelationLists().Relations().Count();
    // Every item of the source is chosen, class, instance and datatype alike, so that each kind
    // has something to undo.
    for (const char* name : {"Shape", "Point"}) target.ImportNames().Add(name, 0);
    target.ImportNames().Add("theShape", 1);
    target.ImportNames().Add("Size", 2);

    EXPECT_FALSE(LoadForImport(target, Path("cut.zuv"), nullptr));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("damaged"), std::string::npos) << Errors()[0];
    EXPECT_EQ(ClassNames(target), std::vector<std::string>{"Own"});
    EXPECT_EQ(target.GetModelStore().Modules().Modules().Count(), modules);
    EXPECT_EQ(target.GetRelationLists().Relations().Count(), relations);
    EXPECT_TRUE(target.GetDatatypeList().IsEmpty());
  }

  services_.ClearMessages();
  WriteBytes(Path("cut.zuv"), bytes.substr(0, bytes.size() / 3));
  Objectbase target;
  // The first reading meets the same damage. It must report it once and leave no half-filled list
  // from which a user could choose.
  EXPECT_FALSE(ReadOtherObjectbase(target, Path("cut.zuv")));
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(target.ImportNames().Entries().empty());
}

}  // namespace
}  // namespace zuv::obase2_test
