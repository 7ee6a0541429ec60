// Generate all and Update source: which modules are written, the progress window and its
// Cancel, the stop after a cancelled file question, the support files and the project
// file at the end, modules appended while the run yields, and an unchanged model that
// writes no file at all.
#include <algorithm>
#include <ctime>
#include <functional>
#include <map>
#include <string>

#include "foundation/progress_window.h"
#include "generator/generation_driver.h"
#include "generator/ide_project_file.h"
#include "generator_corpus.h"
#include "platform/paths.h"
#include "support/services_answers.h"
#include "support/stored_settings_setup.h"

namespace zuv::generator_test {
namespace {

// A project file of the first variant with an empty end chunk.
std::string EmptyProjectFile() {
  // The length is given because the bytes contain zeros; from the literal alone the string would
  // end at the first zero, after 22 of the 32 bytes.
  std::string bytes("Turbo C Project File \x1a\0\x01\x0d\x12\x17\x01\x1a\0\x01\x07", 32);
  // Again with its length, or the four closing zeros would be lost; the whole file has 40 bytes.
  bytes += std::string("\xff\xff\xff\xff\0\0\0\0", 8);
  return bytes;
}

// Helpers for tests that run the whole driver on a small model. Some tests repeat their scenario
// in a loop on one fixture, so they must undo model, files and messages at the end of each round.
class GenerationDriver : public CorpusFixture {
 protected:
  // Three source modules, each with a class.
  void AddThreeModules() {
    // For "one" this makes the module "one" with the file one.cpp and the class "Cone". The class
    // with its slot gives the module something to generate.
    for (const char* name : {"one", "two", "three"}) {
      Module* module = AddModule(name, std::string(name) + ".cpp", false);
      AddSlot(AddClass(std::string("C") + name, module), "value", SlotKind::kInteger);
      // Tests rely on this order: modules_[2] is the module a cancelled run does not reach.
      modules_.push_back(module);
    }
  }
  void AskForSupportFilesAndProject() {
    ob_.Modes().SetObjectStoreMode(1);
    SetUpSettings(ob_, [&](StoredSettings& s) {
      s.generateObjectStoreFiles = true;
      s.objectStoreSchemaOutput = "schema.cpp";
      s.objectStoreHeaderOutput = "ostypes.h";
      s.objectStoreInitOutput = "ostypes.cpp";
    });
    ob_.Settings().turboCProjectFile = true;
    SetUpSettings(ob_, [&](StoredSettings& s) {
      s.projectFile = "project.prj";
      s.defaultProjectFile = "def.prj";
    });
    // Only the default project file is laid down. A project.prj found later was therefore made by
    // the driver.
    WriteFile(dir_.File("def.prj"), EmptyProjectFile());
  }
  // The time alone could miss a rewrite within the same tick, so the inode is taken too; it tells
  // when a file was replaced by a new one. With the names as keys, added and removed files show up
  // as well.
  std::map<std::string, std::pair<int64_t, uint64_t>> FileStamps() const {
    std::map<std::string, std::pair<int64_t, uint64_t>> stamps;
    for (const std::string& name : dir_.Names()) {
      const std::string path = dir_.File(name);
      stamps[name] = {FileTime(path), FileInode(path)};
    }
    return stamps;
  }
  // Plain pointers that go stale when the modules are deleted, so the tests that loop clear this
  // list right after DeleteAllModules.
  std::vector<Module*> modules_;
};

TEST_F(GenerationDriver, LibraryAndDefaultModulesWriteNothing) {
  ob_.GetModelStore().Modules().GetDefaultModule();
  Module* library = AddModule("100% library", "lib.h", true);
  library->SetLibrary(true);
  AddClass("Lib", library);
  EXPECT_EQ(GenerateSources(ob_, nullptr, GenerationMode::kGenerateAll),
            GenerationResult::kCompleted);
  EXPECT_TRUE(dir_.Names().empty());
  // The progress window is opened even when no module is written, and it has to be gone when the
  // run ends.
  ASSERT_EQ(services_.ProgressDialogs().size(), 1u);
  EXPECT_TRUE(services_.ProgressDialogs()[0]->destroyed);
  EXPECT_EQ(services_.ProgressDialogs()[0]->firstLine, "Generating sources");
  EXPECT_FALSE(ProgressWindow::IsOpen());
}

TEST_F(GenerationDriver, EveryModuleIsWrittenAndNamedUnchangedInTheProgressWindow) {
  AddThreeModules();
  // The name holds formatting characters. Used as a format string it would come out changed, so
  // the progress line must show it exactly as it is.
  Module* percent = AddModule("50% %s done", "percent.h", true);
  AddClass("Percent", percent);
  EXPECT_EQ(GenerateSources(ob_, nullptr, GenerationMode::kGenerateAll),
            GenerationResult::kCompleted);
  for (Module* module : modules_) EXPECT_TRUE(IsRegularFile(Path(module)));
  EXPECT_TRUE(IsRegularFile(Path(percent)));
  const std::vector<std::string>& lines = services_.ProgressDialogs().back()->secondLines;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "50% %s done"), lines.end());
  EXPECT_TRUE(services_.Texts().empty());
}

// Stopped before the third module, by the progress window's Cancel (pressed while the
// driver lets pending events run) or by Cancel in the third file's question: two files,
// no support files, no project update.
TEST_F(GenerationDriver, CancelAtTheThirdModuleStopsEverythingAfterIt) {
  // Both ways of cancelling must leave the same result, so they share the checks and differ only
  // in how the run is stopped.
  for (const bool byQuestion : {false, true}) {
    SCOPED_TRACE(byQuestion ? "file question" : "progress window");
    AddThreeModules();
    AskForSupportFilesAndProject();
    // Starts as true because the file question round sets no hook; in the other round a single
    // yield without the busy state makes it false for good.
    bool busyWhileYielding = true;
    if (byQuestion) {
      // The third file changed on disk after it was last generated.
      WriteFile(Path(modules_[2]), "edited by hand\n");
      SetFileTime(Path(modules_[2]), 2000000000);
      // The stored time is earlier than the time on disk, 1900000000 against 2000000000, so the
      // file counts as changed by someone else and the driver asks before overwriting it.
      modules_[2]->SetFileTime(1900000000);
      // Queued beforehand, because the question is asked and answered inside GenerateSources.
      services_.QueueAnswer(Answer::Cancel);
    } else {
      // Runs at each yield of the driver. Cancel is pressed while the second line names "two";
      // that module is still written, and the run ends before "three". A yield without an open
      // progress window gives null and is passed over.
      services_.SetYieldHook([&] {
        busyWhileYielding = busyWhileYielding && app_.IsBusy();
        ProgressRecord* progress = services_.OpenProgressDialog();
        if (progress && progress->secondLine == "two") progress->PressCancel();
      });
    }
    EXPECT_EQ(GenerateSources(ob_, nullptr, GenerationMode::kGenerateAll),
              GenerationResult::kCancelled);
    // The hook refers to variables of this round, so it must be removed before they go out of
    // scope.
    services_.SetYieldHook({});
    EXPECT_TRUE(busyWhileYielding);
    EXPECT_TRUE(IsRegularFile(Path(modules_[0])));
    EXPECT_TRUE(IsRegularFile(Path(modules_[1])));
    if (byQuestion) {
      EXPECT_EQ(ReadFile(Path(modules_[2])), "edited by hand\n");
    } else {
      EXPECT_FALSE(PathExists(Path(modules_[2])));
    }
    // These files are made after the modules, so a cancelled run must not have reached them.
    for (const char* name : {"schema.cpp", "ostypes.h", "ostypes.cpp", "project.prj"}) {
      EXPECT_FALSE(PathExists(dir_.File(name))) << name;
    }
    EXPECT_FALSE(ProgressWindow::IsOpen());
    ob_.GetModuleLists()->DeleteAllModules();
    // Without this the next round would append its modules at positions 3 to 5, and modules_[2]
    // would still point to a deleted one.
    modules_.clear();
    for (const std::string& name : dir_.Names()) RemoveFile(dir_.File(name));
    services_.ClearMessages();
  }
}

TEST_F(GenerationDriver, ModulesAppendedWhileYieldingAreGeneratedToo) {
  AddThreeModules();
  Module* late = nullptr;
  // The hook is called repeatedly; the pointer doubles as the sign that the module has been added,
  // so it is added once.
  services_.SetYieldHook([&] {
    if (late) return;
    // The module list grows during the run, so a number of modules taken at the start would miss
    // this one.
    late = AddModule("late", "late.h", true);
    AddClass("Late", late);
  });
  EXPECT_EQ(GenerateSources(ob_, nullptr, GenerationMode::kGenerateAll),
            GenerationResult::kCompleted);
  services_.SetYieldHook({});
  ASSERT_NE(late, nullptr);
  EXPECT_TRUE(IsRegularFile(Path(late)));
}

// The question about modules with nothing to generate: No goes on and keeps them, Cancel
// stops before anything is written or shown.
TEST_F(GenerationDriver, EmptyModulesQuestion) {
  struct Case {
    Answer answer;
    GenerationResult result;
    bool written;
  };
  // Yes completes the run like No, but it removes the empty module from the model, which the
  // FindModule check below tells apart.
  const Case cases[] = {{Answer::No, GenerationResult::kCompleted, true},
                        {Answer::Cancel, GenerationResult::kCancelled, false},
                        {Answer::Yes, GenerationResult::kCompleted, true}};
  for (const Case& c : cases) {
    AddThreeModules();
    AddModule("empty", "empty.cpp", false);
    // With the warnings off the empty module would pass without a question and the queued answer
    // would stay unused.
    ob_.GetLayoutOptions().warnings = true;
    services_.QueueAnswer(c.answer);
    // Counted before the run, because the list may still hold the windows of earlier rounds; one
    // more is expected when modules are written, none after Cancel.
    const size_t dialogs = services_.ProgressDialogs().size();
    ServicesAnswers answers;  // as the generate command asks
    EXPECT_EQ(GenerateSources(ob_, nullptr, GenerationMode::kGenerateAll, answers), c.result);
    ASSERT_FALSE(services_.Messages().empty());
    EXPECT_EQ(services_.Messages()[0].helpId, 9000);
    EXPECT_EQ(IsRegularFile(Path(modules_[0])), c.written);
    EXPECT_EQ(services_.ProgressDialogs().size(), dialogs + (c.written ? 1 : 0));
    EXPECT_EQ(ob_.GetModuleLists()->FindModule("empty") != nullptr, c.answer != Answer::Yes);
    // The empty module gets no file under any answer, even when No keeps it in the model.
    EXPECT_FALSE(PathExists(dir_.File("empty.cpp")));
    ob_.GetModuleLists()->DeleteAllModules();
    modules_.clear();
    for (const std::string& name : dir_.Names()) RemoveFile(dir_.File(name));
    services_.ClearMessages();
  }
}

TEST_F(GenerationDriver, AnUnchangedModelWritesNoFile) {
  BuildCorpus();
  AskForSupportFilesAndProject();
  ASSERT_EQ(GenerateSources(ob_, nullptr, GenerationMode::kGenerateAll),
            GenerationResult::kCompleted);
  // A message is a failure here, and its text goes into the test's output.
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
  EXPECT_TRUE(IsRegularFile(dir_.File("project.prj")));
  EXPECT_TRUE(IsRegularFile(dir_.File("schema.cpp")));
  // Taken after the first complete run, so the comparison covers modules, support files and
  // project file alike.
  const auto before = FileStamps();
  // Generate all is repeated too: it must also leave a file alone when its content would stay the
  // same.
  for (const GenerationMode mode : {GenerationMode::kGenerateAll, GenerationMode::kUpdateSource}) {
    EXPECT_EQ(GenerateSources(ob_, nullptr, mode), GenerationResult::kCompleted);
    EXPECT_EQ(FileStamps(), before);
  }
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
}

// Update source after classes come and go: the subclass and the users of a deleted class
// in other modules, and the forward declarations of every class, follow; the headers
// compile on their own after each step.
TEST_F(GenerationDriver, UpdateSourceFollowsClassesAddedAndDeleted) {
  ob_.GetLayoutOptions().warnings = false;  // a module left empty goes without a question
  // The forward declarations of the classes go into this module's file, so each step below looks
  // there as well.
  Module* types = ob_.GetModelStore().Modules().GetGlobalTypesModule();
  Module* base = AddModule("base", "base.h", true);
  Module* resource = AddModule("resource", "resource.h", true);
  Module* user = AddModule("user", "user.h", true);
  Module* old = AddModule("old", "old.h", true);
  // Both headers need the base module's header, because their classes derive from Closable or hold
  // it.
  for (Module* header : {resource, user}) (new IncludeModuleElement(header))->SetModule(base);
  ModelClass* closable = AddClass("Closable", base);
  AddSlot(closable, "open", SlotKind::kInteger);
  AddClass("Kept", base);  // the module keeps something to generate
  ModelClass* resourceClass = AddClass("Resource", resource);
  ob_.AddInheritance(closable, resourceClass, 0, 1, "");
  ModelClass* holder = AddClass("Holder", user);
  // Two kinds of slot refer to Closable, since deleting the class has to remove both from the
  // generated file.
  AddSlot(holder, "owned", SlotKind::kMemberClass)->SetValueClass(closable);
  AddSlot(holder, "shared", SlotKind::kReference)->SetValueClass(closable);
  ModelClass* oldClass = AddClass("Old", old);
  AddSlot(oldClass, "count", SlotKind::kInteger);
  ASSERT_EQ(GenerateSources(ob_, nullptr, GenerationMode::kGenerateAll),
            GenerationResult::kCompleted);
  // Every file as old as its module's stored time; every change from now on is later.
  auto settle = [&] {
    // Files just written carry the system's time while the model uses the test's clock, so the
    // later of the two is the base. With the clock at 1000 and the system at 5000, files get 5050
    // and the clock goes to 5150.
    const int64_t t = std::max<int64_t>(clock_.Now(), ::time(nullptr)) + 50;
    for (Module* module : ob_.GetModelStore().Modules().Modules()) {
      // Modules that have no file, such as those with nothing to generate, have no time to bring
      // into line.
      if (!IsRegularFile(Path(module))) continue;
      // The time on disk is set first, because UpdateFileTime then brings the module's stored time
      // level with it.
      SetFileTime(Path(module), t);
      module->UpdateFileTime();
    }
    clock_.Set(t + 100);
  };
  // Set by the first step and deleted by the last. It lives outside the table because the steps'
  // functions capture it by reference.
  ModelClass* newcomer = nullptr;
  // One change to the model and what the generated files must show after it: texts that have to be
  // present or absent in a module's file, and the headers that must compile.
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::pair<Module*, std::string>> present, absent;
    std::vector<Module*> compiled;  // the others hold members whose class is gone
  };
  // The steps build on each other and cannot be reordered: the last one deletes the class that the
  // first one made, and the model keeps each change.
  const Step steps[] = {
      {"a class in a module of its own, used by a pointer of an old class",
       [&] {
         newcomer = AddClass("Newcomer", AddModule("new", "new.h", true));
         AddSlot(oldClass, "next", SlotKind::kReference)->SetValueClass(newcomer);
         MarkModelObjectChanged(old, false);  // as the slot editor does
       },
       {{types, "class Newcomer;\n"}, {old, "Newcomer* next;"}},
       {},
       {types, base, resource, user, old}},
      {"the base class deleted",
       [&] { delete closable; },
       {{resource, "class Resource\n"}},
       {{resource, "Closable"}, {user, "Closable"}, {types, "Closable"}},
       {types, base, resource, old}},
      {"the new class deleted",
       [&] { delete newcomer; },
       {},
       {{types, "Newcomer"}, {old, "Newcomer"}},
       {types, base, resource}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Must come before the change, so that the change is later than every file and Update source
    // can tell what is out of date.
    settle();
    step.change();
    EXPECT_EQ(GenerateSources(ob_, nullptr, GenerationMode::kUpdateSource),
              GenerationResult::kCompleted);
    for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
    services_.ClearMessages();
    for (const auto& [module, text] : step.present) {
      EXPECT_NE(ReadFile(Path(module)).find(text), std::string::npos)
          << module->GetFileName().View() << " lacks " << text;
    }
    for (const auto& [module, text] : step.absent) {
      EXPECT_EQ(ReadFile(Path(module)).find(text), std::string::npos)
          << module->GetFileName().View() << " still has " << text << "\n"
          << ReadFile(Path(module));
    }
    // Each header is compiled by itself, which brings out a missing include or forward declaration
    // that a text search would not notice.
    for (Module* module : step.compiled) {
      const RunResult compiled = CompileHeader(Path(module));
      EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
    }
  }
}

// Two modules that would write one file: neither is written, the error names both.
TEST_F(GenerationDriver, TwoModulesOfOneFileAreRefused) {
  struct Case {
    const char* what;
    bool secondIsHeader;
    const char* headerPath;
    bool refused;
  };
  // The header path moves headers only. Left empty, a header and a source named same.h fall on one
  // path; with "inc" the header goes to inc/same.h and the source stays outside, so both can be
  // written.
  const Case cases[] = {{"two headers", true, "", true},
                        {"a header and a source", false, "", true},
                        {"in different folders", false, "inc", false}};
  MakeDirectories(dir_.File("inc"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpSettings(ob_, [&](StoredSettings& s) { s.headerPath = c.headerPath; });
    Module* first = AddModule("first", "same.h", true);
    AddClass("First", first);
    Module* second = AddModule("second", "same.h", c.secondIsHeader);
    AddClass("Second", second);
    // A refusal returns the same result as a Cancel by the user; the message is what tells them
    // apart.
    EXPECT_EQ(GenerateSources(ob_, nullptr, GenerationMode::kGenerateAll),
              c.refused ? GenerationResult::kCancelled : GenerationResult::kCompleted);
    if (c.refused) {
      // In the refused cases both modules have the same path, so this one check covers both.
      EXPECT_FALSE(PathExists(Path(first)));
      ASSERT_NE(services_.LastMessage(), nullptr);
      EXPECT_EQ(services_.LastMessage()->text,
                Path(first) +
                    ": the modules \"first\" and \"second\" would both write this file. Give "
                    "one of them another file name.");
    } else {
      EXPECT_NE(ReadFile(Path(first)).find("class First"), std::string::npos);
      EXPECT_NE(ReadFile(Path(second)).find("class Second"), std::string::npos);
      EXPECT_TRUE(services_.Texts().empty());
    }
    // The next round uses the same module names again. Files are not removed here, so a case that
    // completes has to stand after the refused ones, whose check expects no file.
    ob_.GetModuleLists()->DeleteAllModules();
    services_.ClearMessages();
  }
}

}  // namespace
}  // namespace zuv::generator_test
