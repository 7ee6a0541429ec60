// The import driver through the import command's core: files on disk, the three modes,
// included, queued and listed files, nested state, errors, progress and Cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "import_fixture.h"
#include "importer/import_driver.h"
#include "model/modules/ide_project_file.h"
#include "objectbase/source_import.h"
#include "platform/paths.h"
#include "support/temp_dir.h"

namespace zuv::import_test {
namespace {

class ImportDriverTest : public ImportFixture {
 protected:
  ImportDriverTest() {
    ob_.Document().SetDirectory(dir_.Path());
    session_.reset();
  }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_.File(name);
    WriteText(path, text);
    return path;
  }
  void Import(const std::vector<std::string>& chosen, int32_t mode, bool assignComments = false) {
    SourceImportChoices choices;
    choices.mode = mode;
    choices.assignComments = assignComments;
    ImportFiles(ob_, chosen, choices, nullptr);
  }
  Module* ModuleOf(const std::string& fileName) {
    return ob_.GetModelStore().FindModuleByFileName(fileName);
  }
  // The user entries of a module, in order.
  std::vector<std::string> Entries(const std::string& fileName) {
    std::vector<std::string> out;
    if (Module* module = ModuleOf(fileName)) {
      for (ModuleElement* element : module->Elements()) {
        if (element->GetKind() == ModuleElementKind::kUserEntry)
          out.push_back(static_cast<UserEntry*>(element)->GetText().Str());
      }
    }
    return out;
  }
  int Count(const std::string& fileName, ModuleElementKind kind) {
    int n = 0;
    if (Module* module = ModuleOf(fileName)) {
      for (ModuleElement* element : module->Elements()) n += element->GetKind() == kind;
    }
    return n;
  }

  TempDir dir_;
};

TEST_F(ImportDriverTest, ModesDecideWhatIsRead) {
  struct Case {
    int32_t mode;
    bool includedRead;
    bool sourceQueued;
  };
  const Case cases[] = {
      {kImportAll, true, true},
      {kImportExecuteInclude, true, false},
      {kImportSelectedOnly, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ob_.GetModuleLists()->DeleteAllModules();
    module_ = nullptr;
    const std::string main = Write("main.hpp", "#include \"inc.h\"\nint mainVar;\n");
    Write("inc.h", "#include \"main.hpp\"\nint incVar;\n");
    Write("main.cpp", "int sourceVar;\n");
    // Chosen and also included: read once.
    Import({main, dir_.File("inc.h")}, c.mode);
    EXPECT_EQ(Entries("main.hpp"), std::vector<std::string>{"int mainVar;\n"});
    EXPECT_EQ(Entries("inc.h"), std::vector<std::string>{"int incVar;\n"});
    EXPECT_EQ(Entries("main.cpp").size(), c.sourceQueued ? 1u : 0u);
    ASSERT_NE(ModuleOf("main.hpp"), nullptr);
    EXPECT_TRUE(ModuleOf("main.hpp")->IsHeader());
    EXPECT_EQ(ErrorCount(), 0);
  }
  // Only the chosen file: the include is not read, its module is not made.
  ob_.GetModuleLists()->DeleteAllModules();
  Import({dir_.File("main.hpp")}, kImportSelectedOnly);
  EXPECT_EQ(ModuleOf("main.cpp"), nullptr);
  EXPECT_TRUE(Entries("inc.h").empty());
}

TEST_F(ImportDriverTest, NestedImportsLeaveTheOuterStateAlone) {
  // An include in a class body does not make 'int x;' a class; one in a generated
  // section still records the included header's defines.
  Write("inner.h", "int x;\n#define INNER 1\n");
  const std::string outer =
      Write("outer.h",
            "// @@Includes\n#include \"inner.h\"\n// @@End\nclass A {\n#include \"inner.h\"\n"
            "int a;\n};\nint after;\n");
  Import({outer}, kImportExecuteInclude);
  EXPECT_EQ(ob_.FindClassByQualifiedName("x"), nullptr);
  EXPECT_EQ(Entries("inner.h"), std::vector<std::string>{"int x;\n"});
  EXPECT_EQ(Count("inner.h", ModuleElementKind::kPreProcDefinition), 1);
  ModelClass* a = ob_.FindClassByQualifiedName("A");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->FindSlot("a"), nullptr);
  EXPECT_EQ(Entries("outer.h"), std::vector<std::string>{"int after;\n"});
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ImportDriverTest, ErrorsNameTheFileAndTheLine) {
  Write("bad.h", "\n\n# 5\n");
  const std::string main = Write("main.h", "#include \"bad.h\"\n\n#\n");
  Import({main, dir_.File("missing.h")}, kImportExecuteInclude);
  std::vector<std::string> errors;
  for (const ShownMessage& m : services_.MessagesOf(MessageKind::Error)) errors.push_back(m.text);
  ASSERT_EQ(errors.size(), 3u);
  // The missing chosen file, with its path put into the text; then the two files.
  EXPECT_EQ(errors[0], FormatResourceText(kTextCannotOpenFile, dir_.File("missing.h")));
  EXPECT_NE(errors[1].find(": bad.h(3)"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find(main + "(4)"), std::string::npos) << errors[2];
}

TEST_F(ImportDriverTest, ProjectFilesListTheirSources) {
  Write("a.cpp", "int a;\n");
  Write("b.cpp", "int b;\n");
  // The generator writes names upper case; the list ends with a nameless entry.
  const std::string project = dir_.File("app.prj");
  IdeProjectFile file(project, project);
  ASSERT_FALSE(file.Open());
  std::string image(IdeProjectFile::kHeaderSize, '\0');
  const std::string signature("Turbo C Project File \x1a\0\x01\x0d\x12\x17\x01\x1a\0", 30);
  image.replace(0, signature.size(), signature);
  image[30] = 0x01;
  image[31] = 0x07;
  WriteText(project, image);
  IdeProjectFile fresh(project, project);
  ASSERT_TRUE(fresh.Open());
  ASSERT_TRUE(fresh.AddEntry("app.prj"));  // lists itself
  ASSERT_TRUE(fresh.AddEntry("b.cpp"));
  ASSERT_TRUE(fresh.AddEntry("a.cpp"));
  ASSERT_TRUE(fresh.Write());
  Import({project}, kImportSelectedOnly);
  EXPECT_EQ(Entries("a.cpp"), std::vector<std::string>{"int a;\n"});
  EXPECT_EQ(Entries("b.cpp"), std::vector<std::string>{"int b;\n"});
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ImportDriverTest, AModuleOfAnotherGroupIsLeftAlone) {
  Module* locked = AddModule("locked.h", true);
  auto* entry = new UserEntry(locked);
  entry->SetText("kept");
  LockForCurrentUser(*locked);
  Import({Write("locked.h", "int replaced;\n")}, kImportSelectedOnly);
  EXPECT_EQ(Entries("locked.h"), std::vector<std::string>{"kept"});
}

TEST_F(ImportDriverTest, TheProgressWindowShowsFileAndLineAndCancelPutsTheModuleBack) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "int v" + std::to_string(i) + ";\n";
  const std::string path = Write("long.h", text);
  std::vector<std::string> shown;
  services_.SetYieldHook([&] {
    clock_.Advance(1);
    shown.push_back(ProgressWindow::FirstLine() + "|" + ProgressWindow::SecondLine());
  });
  Import({path}, kImportSelectedOnly);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().substr(0, path.size() + 1), path + "|");
  EXPECT_NE(shown.back(), path + "|" + FormatResourceText(943, 1));
  EXPECT_EQ(Entries("long.h").size(), 400u);

  // Cancel at the first yield: the module holds what it held before.
  services_.SetYieldHook([&] { ob_.CancelImport(); });
  Import({path}, kImportSelectedOnly);
  EXPECT_EQ(Entries("long.h").size(), 400u);
  EXPECT_FALSE(ProgressWindow::IsOpen());
  services_.SetYieldHook(nullptr);
}

TEST_F(ImportDriverTest, NoRunLeavesItsSessionSoTheNextRunReadsTheFileAgain) {
  auto lines = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "int v" + std::to_string(i) + ";\n";
    return text;
  };
  struct Case {
    const char* how;
    bool cancel;
  };
  const Case cases[] = {{"cancelled", true}, {"ended with an error", false}};
  int count = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string path = Write("again.h", lines(count));
    if (c.cancel) services_.SetYieldHook([&] { ob_.CancelImport(); });
    // The missing chosen file is reported.
    Import({path, dir_.File("missing.h")}, kImportSelectedOnly);
    services_.SetYieldHook(nullptr);
    EXPECT_EQ(ob_.GetImportSession(), nullptr);
    EXPECT_EQ(ob_.GetModuleBeingImported(), nullptr);
    EXPECT_EQ(ob_.ErrorReporter().CurrentFileName(), "");
    // Nothing of that run counts the file as read: the next run reads it whole.
    Write("again.h", lines(++count));
    Import({path}, kImportSelectedOnly);
    EXPECT_EQ(Entries("again.h").size(), static_cast<size_t>(count));
  }
}

// A chosen file is read whole from its first byte, whatever its length against the few
// bytes that tell a project file, the source window and the file's read buffer.
TEST_F(ImportDriverTest, ChosenFilesAreReadWholeWhateverTheirLength) {
  for (const int count : {1, 3, 4000, 9000}) {
    SCOPED_TRACE(count);
    std::string text;
    for (int i = 0; i < count; ++i) text += "int v" + std::to_string(i) + ";\n";
    const std::string path = Write("sized.h", text);
    Import({path}, kImportSelectedOnly);
    const std::vector<std::string> entries = Entries("sized.h");
    ASSERT_EQ(entries.size(), static_cast<size_t>(count));
    EXPECT_EQ(entries.front(), "int v0;\n");
    EXPECT_EQ(entries.back(), "int v" + std::to_string(count - 1) + ";\n");
    EXPECT_EQ(ErrorCount(), 0);
  }
}

// A file is read once in a run by whatever name reaches it: through a linked folder, a
// linked file name, "." and ".." parts; a file of its folder that is no link is another.
TEST_F(ImportDriverTest, EveryNameOfOneFileReadsItOnce) {
  ASSERT_TRUE(MakeDirectories(dir_.File("real")));
  const std::string real = Write("real/shape.h", "int s;\n");
  Write("real/other.h", "int o;\n");
  std::error_code ec;
  std::filesystem::create_directory_symlink(dir_.File("real"), dir_.File("linked"), ec);
  ASSERT_FALSE(ec) << ec.message();
  std::filesystem::create_symlink(real, dir_.File("real/alias.h"), ec);
  ASSERT_FALSE(ec) << ec.message();
  const std::string names[] = {dir_.File("linked/shape.h"), dir_.File("real/alias.h"),
                               dir_.File("real/../real/shape.h"), dir_.File("real/./shape.h"),
                               dir_.File("linked/../real/shape.h")};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ob_.GetModuleLists()->DeleteAllModules();
    module_ = nullptr;
    // The first chosen is read last: the other names come first.
    Import({real, dir_.File("linked/other.h"), name}, kImportSelectedOnly);
    int reads = 0;
    for (Module* module : ob_.GetModelStore().Modules().Modules()) {
      for (ModuleElement* element : module->Elements()) {
        if (element->GetKind() != ModuleElementKind::kUserEntry) continue;
        reads += static_cast<UserEntry*>(element)->GetText().Str() == "int s;\n";
      }
    }
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Entries("other.h"), std::vector<std::string>{"int o;\n"});
    EXPECT_EQ(ErrorCount(), 0);
  }
}

// Files of one name in different folders are read into modules of their own, named by
// as much of their folders as tells them apart; a file read again finds its module.
TEST_F(ImportDriverTest, SameNamedFilesInOtherFoldersGetModulesOfTheirOwn) {
  for (const char* folder : {"X", "Y", "a/inc", "b/inc", "std", "std/debug"}) {
    ASSERT_TRUE(MakeDirectories(dir_.File(folder)));
  }
  const std::string x = Write("X/shape.h", "class A { int a; };\n");
  const std::string y = Write("Y/shape.h", "class B { int b; };\n");
  const std::string ai = Write("a/inc/part.h", "class P { int p; };\n");
  const std::string bi = Write("b/inc/part.h", "class Q { int q; };\n");
  const std::string v = Write("std/vector", "class vector { int v; };\n");
  const std::string dv = Write("std/debug/vector", "class debugVector { int d; };\n");
  // The first chosen is read last.
  Import({dv, v, bi, ai, y, x}, kImportSelectedOnly);
  struct Case {
    const char* cls;
    const char* module;
  };
  const Case cases[] = {{"A", "shape.h"},     {"B", "Y/shape.h"},
                        {"P", "part.h"},      {"Q", "b/inc/part.h"},
                        {"vector", "vector"}, {"debugVector", "std/debug/vector"}};
  auto check = [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.cls);
      ModelClass* cls = ob_.FindClassByQualifiedName(c.cls);
      ASSERT_NE(cls, nullptr);
      ASSERT_NE(cls->GetModule(), nullptr);
      EXPECT_EQ(cls->GetModule()->GetName().Str(), c.module);
      EXPECT_EQ(cls->GetModule()->GetFileName().Str(), c.module);
      EXPECT_EQ(ob_.GetModuleLists()->FindModule(c.module), cls->GetModule());
    }
  };
  check();
  EXPECT_TRUE(ModuleOf("shape.h")->IsHeader());
  EXPECT_FALSE(ModuleOf("std/debug/vector")->IsHeader());
  EXPECT_EQ(ErrorCount(), 0);

  // Read again, one run each: the same modules, nothing moves.
  const int32_t modules = ob_.GetModelStore().Modules().Modules().Count();
  for (const std::string& path : {y, x, dv, bi}) Import({path}, kImportSelectedOnly);
  check();
  EXPECT_EQ(ob_.GetModelStore().Modules().Modules().Count(), modules);

  // Generated into the objectbase's directory, where they were read: each file where it
  // was, with no message.
  services_.ClearMessages();
  for (const char* name : {"shape.h", "Y/shape.h"}) {
    Module* module = ModuleOf(name);
    module->SetLibrary(false);
    EXPECT_TRUE(module->Generate(false)) << name;
  }
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
  EXPECT_NE(ReadText(y).find("class B"), std::string::npos);
  EXPECT_EQ(ReadText(y).find("class A"), std::string::npos);
  EXPECT_NE(ReadText(dir_.File("shape.h")).find("class A"), std::string::npos);

  // Files outside the objectbase's folder: named by their last folders.
  ASSERT_TRUE(MakeDirectories(dir_.File("proj")));
  ASSERT_TRUE(MakeDirectories(dir_.File("m/one")));
  ASSERT_TRUE(MakeDirectories(dir_.File("m/two")));
  ob_.Document().SetDirectory(dir_.File("proj"));
  const std::string one = Write("m/one/util.h", "class U1 { int u; };\n");
  const std::string two = Write("m/two/util.h", "class U2 { int u; };\n");
  Import({two, one}, kImportSelectedOnly);
  EXPECT_EQ(ob_.FindClassByQualifiedName("U1")->GetModule(), ModuleOf("util.h"));
  EXPECT_EQ(ob_.FindClassByQualifiedName("U2")->GetModule(), ModuleOf("two/util.h"));
}

}  // namespace
}  // namespace zuv::import_test
