// Defaults of a new objectbase, from constants, the ini files and the resource texts.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/class_type.h"
#include "model/container_class.h"
#include "support/objectbase_fixture.h"

namespace zuv::obase_test {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Keeps the order of the list, so a comparison with the result checks the order as well as the
// names.
std::vector<std::string> ClassTypeNames(Objectbase& ob) {
  std::vector<std::string> names;
  for (ClassType* type : ob.GetClassTypes()) names.push_back(type->GetName().Str());
  return names;
}

class ObjectbaseDefaults : public ObjectbaseFixture {};

TEST_F(ObjectbaseDefaults, ConstantsOfEveryLayer) {
  // Nothing is written to the ini files in this test, so the values below are what an objectbase
  // has before any setting is read.
  Objectbase ob{WiringIn(app_)};
  // Settings layer.
  EXPECT_EQ(ob.GetLayoutOptions().showInheritanceHandles.IsSet(), 1);
  EXPECT_EQ(ob.IsPoetMode(), 0);
  EXPECT_EQ(ob.IsObjectStoreMode(), 0);
  EXPECT_FALSE(ob.GetDefaultInheritanceVirtual());
  EXPECT_EQ(ob.Settings().projectFile, "project.prj");
  EXPECT_EQ(ob.Settings().defaultProjectFile, "def.prj");
  EXPECT_EQ(ob.Settings().makefile, "makefile");
  EXPECT_EQ(ob.Settings().makefileScheme, "default.mtp");
  EXPECT_EQ(ob.Settings().extraLinkObject, "classes.");
  EXPECT_EQ(ob.Settings().linkExtraObject.Byte(), 0);
  EXPECT_EQ(ob.Settings().executableFileName, "main.exe");
  EXPECT_EQ(ob.Settings().mapFileName, "");
  EXPECT_EQ(ob.Settings().definitionFileName, "");
  EXPECT_EQ(ob.Settings().compilerName, "");
  EXPECT_EQ(ob.Settings().compilerOptions, "");
  EXPECT_EQ(ob.Settings().linkerName, "");
  EXPECT_EQ(ob.Settings().linkerOptions, "");
  EXPECT_EQ(ob.Settings().libraries, "");
  EXPECT_EQ(ob.GetLayoutOptions().backupFiles.IsSet(), 0);
  EXPECT_EQ(ob.GetLayoutOptions().warnings.IsSet(), 1);
  EXPECT_EQ(ob.Document().IsModified(), 0);
  EXPECT_EQ(ob.Settings().turboCProjectFile.Byte(), 0);
  EXPECT_EQ(ob.Settings().owlSupport.Byte(), 0);
  EXPECT_EQ(ob.Settings().mfcSupport.Byte(), 0);
  EXPECT_EQ(ob.Settings().generateIncludeForReferences.Byte(), 0);
  EXPECT_EQ(ob.Settings().generateIfdefBeforeInclude.Byte(), 1);
  EXPECT_EQ(ob.Settings().generateOemFont.Byte(), 0);
  EXPECT_EQ(ob.Settings().generateObjectStoreFiles.Byte(), 0);
  EXPECT_EQ(ob.Settings().objectStoreSchemaTemplate, "scheme.ctp");
  EXPECT_EQ(ob.Settings().objectStoreHeaderTemplate, "ostypes.htp");
  EXPECT_EQ(ob.Settings().objectStoreInitTemplate, "ostypes.ctp");
  EXPECT_EQ(ob.Settings().objectStoreBackPointerName, "os_bptr");
  // The same setting read through View, so comparing it directly and through its view must agree.
  EXPECT_EQ(ob.Settings().objectStoreBackPointerName.View(), "os_bptr");
  // Only exact because the fixture puts a settable clock in use before the objectbase is made;
  // with a running clock this value would differ from run to run.
  EXPECT_EQ(ob.Settings().renameTime, SettableClock::kDefaultTime);
  EXPECT_EQ(ob.Document().GetTextList(), nullptr);
  EXPECT_EQ(ob.GetModuleLists()->FindDefaultModule(), nullptr);
  EXPECT_EQ(ob.GetModuleLists()->FindGlobalTypesModule(), nullptr);
  EXPECT_TRUE(ob.GetModelStore().Modules().Modules().IsEmpty());
  EXPECT_TRUE(ob.GetSlotTypes().IsEmpty());
  // Import options; no run, so no session and nothing of one.
  EXPECT_EQ(ob.GetImportOptions().tokenBufferSize, 30000);
  EXPECT_EQ(ob.GetImportOptions().mode, kImportExecuteInclude);
  EXPECT_EQ(ob.GetImportOptions().importerValue, -1);
  EXPECT_EQ(ob.GetImportSession(), nullptr);
  EXPECT_EQ(ob.ErrorReporter().CurrentLine(), 0);
  EXPECT_EQ(ob.ErrorReporter().CurrentFileName(), "");
  {
    // Lives in a block of its own, so the session has ended before the document checks that
    // follow. A session that has only been made has read no line, has no current file and has
    // nothing queued.
    ImportSession session(ob);
    EXPECT_FALSE(session.IsCancelled());
    EXPECT_EQ(session.CurrentLine(), 0);
    EXPECT_EQ(session.GetCurrentFile(), "");
    EXPECT_TRUE(session.QueuedFiles().empty());
  }
  // Document layer.
  EXPECT_EQ(ob.Settings().displayFilter, 31);  // not 63
  EXPECT_EQ(ob.Settings().slotDisplayMode, 1);
  EXPECT_EQ(ob.Settings().slotSortMode, 2);
  EXPECT_TRUE(ob.GetWindowRegistry().IsRepaintOn());
  EXPECT_EQ(ob.GetWindowRegistry().Count(), 0);
  EXPECT_EQ(ob.Settings().name, "Untitled");
  // An objectbase that was never saved has the same text as its name and as its file name.
  EXPECT_EQ(ob.Document().GetFileName(), "Untitled");
  EXPECT_EQ(ob.GetWindowRegistry().GetQuickRefWindow(), nullptr);
  EXPECT_EQ(ob.GetDocumentationOptions().relationships, 0);
  EXPECT_EQ(ob.GetDocumentationOptions().listOfClasses, 1);
  // The host of the module lists is the objectbase.
  EXPECT_EQ(ob.GetModuleLists()->GetHost(), &ob.GetModuleHost());
}

TEST_F(ObjectbaseDefaults, OneContainerClassVekta) {
  Objectbase ob{WiringIn(app_)};
  // An ASSERT, since the next line takes the first item, which would not exist in an empty list.
  // Items are counted from 1.
  ASSERT_EQ(ob.GetModelStore().ContainerClasses().Count(), 1);
  ContainerClass* vekta = ob.GetModelStore().ContainerClasses().ItemAt(1);
  // The name and the class name are separate fields: here "m" is the one and "VEKTA" the other.
  EXPECT_EQ(vekta->GetName(), "m");
  EXPECT_EQ(vekta->GetClassName(), "VEKTA");
  EXPECT_FALSE(vekta->IsTemplate());
  EXPECT_TRUE(vekta->GeneratesInclude());
  EXPECT_EQ(vekta->GetIncludeName(), "vekta.hpp");
}

TEST_F(ObjectbaseDefaults, DirectoryIsTheWorkingDirectoryWhateverItsLength) {
  namespace fs = std::filesystem;
  // The working directory belongs to the whole process, so it is remembered here and set back at
  // the end; otherwise later tests would start in a directory that may be gone.
  fs::path old = fs::current_path();
  TempDir dir;
  fs::path deep = dir.Path();
  // Longer than any fixed field of the old layout.
  for (int i = 0; i < 12; ++i) deep /= std::string(20, static_cast<char>('a' + i));
  fs::create_directories(deep);
  fs::current_path(deep);
  {
    Objectbase ob{WiringIn(app_)};
    // Compared with what the system reports, not with deep: the temporary directory may be reached
    // through a symbolic link, and then the two spell the same place differently.
    EXPECT_EQ(ob.Document().GetDirectory().Str(), fs::current_path().string());
    // Twelve names of 20 characters, each with a separator, make 252, so the path is over 200
    // wherever the temporary directory lies.
    EXPECT_GT(ob.Document().GetDirectory().Length(), 200u);
  }
  fs::current_path(old);
}

// One row: what the ini file holds and what the objectbase must make of it.
struct PathCase {
  const char* label;
  Entries pathOptions;  // group "Path Options" of zuv.ini; empty: no group
  const char* headerPath;
  const char* sourcePath;
  const char* headerExtension;
  const char* sourceExtension;
  // The three output names are derived, not read: they are the template names with the extension
  // replaced. With DefCPPExtension "cxx", scheme.ctp gives scheme.cxx and ostypes.ctp gives
  // ostypes.cxx, while ostypes.htp follows the header extension and stays ostypes.hpp.
  const char* schemaOutput;
  const char* headerOutput;
  const char* initOutput;
};

TEST_F(ObjectbaseDefaults, PathOptionsTable) {
  // An empty extension counts as none and falls back to hpp or cpp, while an empty path is a valid
  // value and stays empty. Paths are taken as written: "x" gets no separator added.
  const PathCase cases[] = {
      {"no group", {}, "", "", "hpp", "cpp", "scheme.cpp", "ostypes.hpp", "ostypes.cpp"},
      {"cxx source",
       {{"DefCPPExtension", "cxx"}},
       "",
       "",
       "hpp",
       "cxx",
       "scheme.cxx",
       "ostypes.hpp",
       "ostypes.cxx"},
      {"all four",
       {{"DefHPPPath", "inc/"},
        {"DefCPPPath", "src/"},
        {"DefHPPExtension", "h"},
        {"DefCPPExtension", "cc"}},
       "inc/",
       "src/",
       "h",
       "cc",
       "scheme.cc",
       "ostypes.h",
       "ostypes.cc"},
      {"empty extensions fall back",
       {{"DefHPPPath", "x"}, {"DefHPPExtension", ""}, {"DefCPPExtension", ""}},
       "x",
       "",
       "hpp",
       "cpp",
       "scheme.cpp",
       "ostypes.hpp",
       "ostypes.cpp"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The fixture and its ini file last for the whole table, so the keys of the row before must go
    // first. A row without options then runs with no such group at all.
    UserIni().DeleteGroup("Path Options");
    for (const auto& [key, value] : c.pathOptions) WriteIni(UserIni(), "Path Options", key, value);
    // Selects a group the objectbase has no use for, so that a change of the selection by its
    // constructor shows in the check further down.
    UserIni().SetGroup("Unrelated");
    // Made anew in each round and only after the ini file is written, because the options are read
    // while it is constructed.
    Objectbase ob{WiringIn(app_)};
    EXPECT_EQ(ob.Document().GetDefaultHeaderPath(), c.headerPath);
    EXPECT_EQ(ob.Document().GetDefaultSourcePath(), c.sourcePath);
    EXPECT_EQ(ob.Document().GetDefaultHeaderExtension(), c.headerExtension);
    EXPECT_EQ(ob.Document().GetDefaultSourceExtension(), c.sourceExtension);
    // The same four values again through Settings: both ways of asking must give the same answer.
    EXPECT_EQ(ob.Settings().headerPath, c.headerPath);
    EXPECT_EQ(ob.Settings().sourcePath, c.sourcePath);
    EXPECT_EQ(ob.Settings().headerExtension, c.headerExtension);
    EXPECT_EQ(ob.Settings().sourceExtension, c.sourceExtension);
    EXPECT_EQ(ob.Settings().objectStoreSchemaOutput, c.schemaOutput);
    EXPECT_EQ(ob.Settings().objectStoreHeaderOutput, c.headerOutput);
    EXPECT_EQ(ob.Settings().objectStoreInitOutput, c.initOutput);
    // The reader leaves the ini file's selected group as it was.
    EXPECT_EQ(UserIni().GetGroup(), "Unrelated");
    // The module side sees the same settings.
    EXPECT_EQ(ob.GetModuleHost().GetHeaderExtension(), c.headerExtension);
  }
}

TEST_F(ObjectbaseDefaults, LongPathOptionIsKeptWhole) {
  // Far longer than a usual path, so a reader that cut the value to a fixed size would fail the
  // comparison.
  std::string longPath(400, 'p');
  WriteIni(UserIni(), "Path Options", "DefHPPPath", longPath);
  Objectbase ob{WiringIn(app_)};
  EXPECT_EQ(ob.Settings().headerPath.Str(), longPath);
}

// One row: the entries of both ini groups and the lists they must lead to, each type with its
// kind.
struct TypeCase {
  const char* label;
  Entries classTypes;  // group "ClassTypes" of zuvsys.ini; empty: no group
  Entries slotTypes;   // group "SlotTypes"
  std::vector<std::pair<std::string, int>> expectedClassTypes;
  std::vector<std::pair<std::string, int>> expectedSlotTypes;
};

TEST_F(ObjectbaseDefaults, ClassTypesAndSlotTypesTable) {
  // The program's own three types, which come last in every expected list, after any entries from
  // the ini file.
  const std::vector<std::pair<std::string, int>> builtIn = {
      {"class", 0}, {"struct", 1}, {"union", 2}};
  // An entry is a name, a colon and a kind; one without a colon is skipped. For class types s is
  // 1, u is 2 and i is 3, with S and U read like the small letters, and x or nothing gives 0. Slot
  // types take a number of which the low byte remains: 261 less 256 gives 5, and nothing gives 0.
  // A Count of 0 or less reads no entries, and a Count of 2000000000 with one entry gives just
  // that one.
  const TypeCase cases[] = {
      {"no groups", {}, {}, builtIn, {}},
      {"handle and a skipped mixin",
       {{"Count", "2"}, {"Def0", "handle:S"}, {"Def1", "mixin"}},
       {},
       {{"handle", 1}, {"class", 0}, {"struct", 1}, {"union", 2}},
       {}},
      {"every kind letter",
       {{"Count", "5"},
        {"Def0", "a:s"},
        {"Def1", "b:U"},
        {"Def2", "c:i"},
        {"Def3", "d:x"},
        {"Def4", "e:"}},
       {},
       {{"a", 1},
        {"b", 2},
        {"c", 3},
        {"d", 0},
        {"e", 0},
        {"class", 0},
        {"struct", 1},
        {"union", 2}},
       {}},
      {"count zero or negative",
       {{"Count", "-3"}, {"Def0", "x:S"}},
       {{"Count", "0"}, {"Def0", "y:5"}},
       builtIn,
       {}},
      {"count beyond the entries",
       {{"Count", "2000000000"}, {"Def0", "big:u"}},
       {},
       {{"big", 2}, {"class", 0}, {"struct", 1}, {"union", 2}},
       {}},
      {"slot types",
       {},
       {{"Count", "4"},
        {"Def0", "callback:5"},
        {"Def1", "plain"},
        {"Def2", "wide:261"},
        {"Def3", "none:"}},
       builtIn,
       {{"callback", 5}, {"wide", 5}, {"none", 0}}},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Both groups are cleared for each row; a Def entry left from a longer row would otherwise be
    // read again under the next Count.
    SystemIni().DeleteGroup("ClassTypes");
    SystemIni().DeleteGroup("SlotTypes");
    for (const auto& [key, value] : c.classTypes) WriteIni(SystemIni(), "ClassTypes", key, value);
    for (const auto& [key, value] : c.slotTypes) WriteIni(SystemIni(), "SlotTypes", key, value);
    Objectbase ob{WiringIn(app_)};
    std::vector<std::pair<std::string, int>> classTypes;
    for (ClassType* type : ob.GetClassTypes()) {
      classTypes.emplace_back(type->GetName().Str(), type->GetKind());
      // The ini entries are not built in, the program's own are.
      bool own =
          type->GetName() == "class" || type->GetName() == "struct" || type->GetName() == "union";
      // Told apart by name only, so a row whose ini entry was itself called class, struct or union
      // would need another check.
      EXPECT_EQ(type->IsPredefined(), own ? 1 : 0) << type->GetName().Str();
    }
    // Compares whole lists, so a wrong order, a missing type or an extra one fails as well as a
    // wrong kind.
    EXPECT_EQ(classTypes, c.expectedClassTypes);
    std::vector<std::pair<std::string, int>> slotTypes;
    for (SlotType* type : ob.GetSlotTypes()) {
      slotTypes.emplace_back(type->GetName().Str(), type->GetKind());
      EXPECT_EQ(type->IsPredefined(), 0);
    }
    EXPECT_EQ(slotTypes, c.expectedSlotTypes);
  }
}

TEST_F(ObjectbaseDefaults, NoApplicationGivesTheBuiltInDefaults) {
  // Only the current application is taken away; app_ itself lives on and is still what the wiring
  // below is made from.
  SetApplication(nullptr);
  {
    Objectbase ob{WiringIn(app_)};
    // The three built-in types in their usual order, with no ini entries before them.
    EXPECT_EQ(ClassTypeNames(ob), (std::vector<std::string>{"class", "struct", "union"}));
    EXPECT_EQ(ob.Settings().headerExtension, "hpp");
    // The output name is put together even so, from the template name and the fallback extension
    // cpp.
    EXPECT_EQ(ob.Settings().objectStoreSchemaOutput, "scheme.cpp");
  }
  // Set again only after the block has ended, so the objectbase was also destroyed without a
  // current application.
  SetApplication(&app_);
}

}  // namespace
}  // namespace zuv::obase_test
