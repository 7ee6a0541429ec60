// The source import commands: chosen files, the include path, the queue the importer
// works through, and the import started for a directory and a list of names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/file_helpers.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_open_save.h"
#include "objectbase/source_import.h"
#include "platform/file_handle.h"
#include "support/objectbase_fixture.h"
#include "support/scripted_objectbase_dialogs.h"

namespace zuv {
namespace {

using Names = std::vector<std::string>;

// Runs the source import commands on an Objectbase whose dialogs and importer are scripted, so
// that a test can read from dialogs_ and importer_ what a run did. A test sets the include path,
// the answers and the names to queue, calls ImportChosenFiles, ImportSourceFiles or
// RunImportDialogs, then compares what was recorded. The records last for the whole test, so a
// test that compares the names of a second run clears importer_.imported before it.
class SourceImport : public ObjectbaseFixture {
 protected:
  // A new objectbase starts with warnings on; they are switched off before any test body runs.
  SourceImport() { ob_.GetLayoutOptions().warnings = false; }
  // Each comparison adds 1 for a match and 0 otherwise, so an id that was never run gives 0.
  int RunsOf(int id) const {
    int n = 0;
    for (const auto& run : dialogs_.runs) n += run.id == id;
    return n;
  }

  ParentWindow parent_;
  ScriptedObjectbaseDialogs dialogs_;
  ScriptedSourceImporter importer_;
  // Declared last and so destroyed first, while the scripted dialogs, the importer and the parent
  // window still exist.
  Objectbase ob_;
};

TEST_F(SourceImport, ChosenFilesExtendTheIncludePathAndTheLastIsImportedFirst) {
  ob_.GetImportOptions().includePath = "I";
  ASSERT_TRUE(ImportChosenFiles(ob_, {"D/a.cpp", "D/b.cpp"}, &parent_));
  EXPECT_EQ(ob_.GetImportOptions().includePath, "I;D;");
  EXPECT_EQ(importer_.imported, (Names{"D/b.cpp", "D/a.cpp"}));
  // The path is recorded once per imported file; it is already complete at the first one.
  EXPECT_EQ(importer_.includePaths, (Names{"I;D;", "I;D;"}));
  // Imported with the windows' repainting off; on again afterwards.
  EXPECT_EQ(importer_.repaintOn, (std::vector<bool>{false, false}));
  EXPECT_TRUE(ob_.GetWindowRegistry().IsRepaintOn());
  // The progress window lists the names; it is gone after the run, with the queue.
  EXPECT_EQ(dialogs_.filesToParse, (Names{"a.cpp", "b.cpp"}));
  // One progress window serves the whole run of two files.
  EXPECT_EQ(dialogs_.progressMade, 1);
  EXPECT_EQ(dialogs_.progressShown, 1);
  EXPECT_EQ(dialogs_.progressDeleted, 1);
  EXPECT_EQ(ob_.GetImportSession(), nullptr);
  // Dialog 312 comes up once for the run, not once for each file.
  EXPECT_EQ(RunsOf(312), 1);
}

TEST_F(SourceImport, IncludePathKeepsEachDirectoryOnceAndSkipsEmptyPieces) {
  struct Case {
    const char* includePath;
    Names chosen;
    const char* expected;
  };
  const Case cases[] = {
      {";I;;I;", {"D/a.cpp"}, "I;D;"},
      {"", {"D/a.cpp", "E/b.cpp", "D/c.cpp"}, "D;E;"},
      {"D", {"D/a.cpp"}, "D;"},
      {"I", {"a.cpp"}, "I;"},  // a bare name adds no directory
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.includePath);
    // Each case sets the path afresh, since the import before it has rewritten it.
    ob_.GetImportOptions().includePath = c.includePath;
    ASSERT_TRUE(ImportChosenFiles(ob_, c.chosen, &parent_));
    EXPECT_EQ(ob_.GetImportOptions().includePath, c.expected);
  }
}

TEST_F(SourceImport, TwoFilesOfOneNameInTwoDirectoriesAreBothImported) {
  // Duplicates are judged by the whole name: the shared shape.cpp does not make the second file a
  // repeat of the first.
  ASSERT_TRUE(ImportChosenFiles(ob_, {"X/shape.cpp", "Y/shape.cpp"}, &parent_));
  EXPECT_EQ(importer_.imported, (Names{"Y/shape.cpp", "X/shape.cpp"}));
}

TEST_F(SourceImport, NamesTheImporterQueuesComeNextAndCancelStopsTheRun) {
  // While D/b.cpp is imported the importer queues these two names. They are taken in the order
  // given, ahead of D/a.cpp, which was already waiting.
  importer_.more["D/b.cpp"] = {"c.h", "d.h"};
  ASSERT_TRUE(ImportChosenFiles(ob_, {"D/a.cpp", "D/b.cpp"}, &parent_));
  EXPECT_EQ(importer_.imported, (Names{"D/b.cpp", "c.h", "d.h", "D/a.cpp"}));

  importer_.imported.clear();
  // The names queued at D/b.cpp are still scripted from the first run. The file at which Cancel
  // comes is itself recorded, but d.h and D/a.cpp behind it are never reached.
  importer_.cancelAt = {"c.h"};
  // A run cancelled midway still returns true; refusing the options dialog is what returns false.
  ASSERT_TRUE(ImportChosenFiles(ob_, {"D/a.cpp", "D/b.cpp"}, &parent_));
  EXPECT_EQ(importer_.imported, (Names{"D/b.cpp", "c.h"}));
  EXPECT_EQ(ob_.GetImportSession(), nullptr);
  EXPECT_TRUE(ob_.GetWindowRegistry().IsRepaintOn());
  // A new run starts uncancelled.
  importer_.imported.clear();
  importer_.cancelAt.clear();
  ASSERT_TRUE(ImportChosenFiles(ob_, {"D/a.cpp"}, &parent_));
  EXPECT_EQ(importer_.imported, (Names{"D/a.cpp"}));
}

// A run with many messages: the box of each offers to list the rest, which then go to one
// list at the end, a line a message with its file and line; or to stop the run, as
// Cancel does, the messages until it stops listed too.
TEST_F(SourceImport, ManyMessagesGoToOneListOrStopTheRun) {
  // Three messages in each of three files make nine in a full run.
  importer_.messagesAt = {{"D/a.h", 3}, {"D/b.h", 3}, {"D/c.h", 3}};
  const std::string syntax = "Syntax error: ";
  // The order in which the messages arise: the last chosen file is imported first, so D/c.h leads.
  const Names all = {"D/c.h(1)", "D/c.h(2)", "D/c.h(3)", "D/b.h(1)", "D/b.h(2)",
                     "D/b.h(3)", "D/a.h(1)", "D/a.h(2)", "D/a.h(3)"};
  // Cuts a line down to its place, from "D/" through the first closing bracket, as in "D/c.h(1)".
  // A line without "D/" is kept whole, so that it shows up in the failed comparison.
  auto where = [](const std::vector<std::string>& lines) {
    Names found;
    for (const std::string& line : lines) {
      const size_t at = line.find("D/");
      found.push_back(at == std::string::npos ? line : line.substr(at, line.find(')') - at + 1));
    }
    return found;
  };
  struct Case {
    const char* what;
    // The answers to the message boxes, in the order the boxes appear.
    std::vector<RunBoxChoice> choices;
    // How many messages get a box of their own; the others that arise go to the list.
    size_t boxes;
    Names imported;
  };
  const Case cases[] = {
      {"every box", {}, 9, {"D/c.h", "D/b.h", "D/a.h"}},
      {"the rest listed at the second box",
       {RunBoxChoice::kGoOn, RunBoxChoice::kListTheRest},
       2,
       {"D/c.h", "D/b.h", "D/a.h"}},
      {"stopped at the first box", {RunBoxChoice::kStop}, 1, {"D/c.h"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services_.ClearMessages();
    importer_.imported.clear();
    for (RunBoxChoice choice : c.choices) services_.QueueRunChoice(choice);
    // Only the difference is checked, so lists shown by earlier cases do not count.
    const size_t listsBefore = services_.MessageLists().size();
    ASSERT_TRUE(ImportChosenFiles(ob_, {"D/a.h", "D/b.h", "D/c.h"}, &parent_));
    EXPECT_EQ(importer_.imported, c.imported);
    const std::vector<ShownMessage> boxes = services_.MessagesOf(MessageKind::Error);
    ASSERT_EQ(boxes.size(), c.boxes);
    std::vector<std::string> shown;
    for (const ShownMessage& box : boxes) shown.push_back(box.text);
    // The boxes show the first messages of the run: with two boxes, D/c.h(1) and D/c.h(2).
    Names expected(all.begin(), all.begin() + static_cast<long>(c.boxes));
    EXPECT_EQ(where(shown), expected);
    // With a box for all nine messages nothing is left over, so no list may appear and the list
    // checks are skipped.
    if (c.boxes == 9) {
      EXPECT_EQ(services_.MessageLists().size(), listsBefore);
      continue;
    }
    ASSERT_EQ(services_.MessageLists().size(), listsBefore + 1);
    const TestServices::ShownList& list = services_.MessageLists().back();
    // Messages raised less those shown in boxes: 3 * 3 - 2 = 7 when the rest is listed, 1 * 3 - 1
    // = 2 when the run stops in its first file.
    const size_t listed = (c.imported.size() * 3) - c.boxes;
    EXPECT_EQ(where(list.lines), Names(all.begin() + static_cast<long>(c.boxes),
                                       all.begin() + static_cast<long>(c.boxes + listed)));
    // rfind from position 0 can match only at the start of the line, so this tests for a prefix.
    for (const std::string& line : list.lines) EXPECT_EQ(line.rfind(syntax, 0), 0u) << line;
  }
}

TEST_F(SourceImport, CancelledOptionsImportNothingAndKeepTheIncludePath) {
  ob_.GetImportOptions().includePath = "I";
  // Both commands below meet this refusal, the one with chosen files and the one with a directory
  // and names.
  dialogs_.answers[ObjectbaseDialogKind::kImportSource] = false;
  EXPECT_FALSE(ImportChosenFiles(ob_, {"D/a.cpp"}, &parent_));
  EXPECT_FALSE(RunImportDialogs(ob_, "D", "a.cpp b.cpp"));
  EXPECT_TRUE(importer_.imported.empty());
  // The path is not even tidied to "I;", as a run that goes ahead would do.
  EXPECT_EQ(ob_.GetImportOptions().includePath, "I");
  EXPECT_EQ(dialogs_.progressMade, 0);
}

TEST_F(SourceImport, ImportSourceFilesChoosesForTheModulesThenImports) {
  Module* module = Module::ConstructNamed(ob_.GetModuleLists(), "shapes");
  std::vector<Module*> modules{module};

  dialogs_.selectFiles = false;
  // Refusing the file choice ends the command before dialog 312 is reached, and no module stays
  // marked as being imported.
  EXPECT_FALSE(ImportSourceFiles(ob_, &parent_, &modules));
  EXPECT_EQ(ob_.GetModuleBeingImported(), nullptr);
  EXPECT_EQ(RunsOf(312), 0);

  dialogs_.selectFiles = true;
  dialogs_.chosenFiles = {"D/a.cpp"};
  EXPECT_TRUE(ImportSourceFiles(ob_, &parent_, &modules));
  EXPECT_EQ(importer_.imported, (Names{"D/a.cpp"}));
  // The run's own session: no module is being imported when it begins.
  EXPECT_EQ(importer_.moduleAtImport, (std::vector<Module*>{nullptr}));
  // The modules were offered once in each call, the refused one included, so index 1 belongs to
  // the second call.
  ASSERT_EQ(dialogs_.offeredModules.size(), 2u);
  EXPECT_EQ(dialogs_.offeredModules[1], modules);
  EXPECT_EQ(dialogs_.runs.front().parent, &parent_);
  // The module left empty by the import goes.
  EXPECT_EQ(ob_.GetModuleLists()->FindModule("shapes"), nullptr);
}

TEST_F(SourceImport, TheFramesChangedModulesImportIsThisCommand) {
  Module* module = Module::ConstructNamed(ob_.GetModuleLists(), "shapes");
  new UserEntry(module);
  std::vector<Module*> modules{module};
  dialogs_.chosenFiles = {"D/shapes.cpp"};
  ObjectbaseFrame frame;
  frame.ImportSourceFiles(ob_, &parent_, modules, NoUserAnswers());
  // One offer of exactly these modules shows that the frame goes through the same file selection.
  ASSERT_EQ(dialogs_.offeredModules.size(), 1u);
  EXPECT_EQ(dialogs_.offeredModules[0], modules);
  EXPECT_EQ(importer_.imported, (Names{"D/shapes.cpp"}));
}

TEST_F(SourceImport, ImportSourceFilesWithoutItsDialogDoesNothing) {
  // Puts an empty set of dialogs in place of the scripted ones, so the command has no file
  // selection to run and must return false.
  HooksInUse<ObjectbaseHooks> noDialogs(WithHook(&ObjectbaseHooks::dialogs, ObjectbaseDialogs{}));
  EXPECT_FALSE(ImportSourceFiles(ob_, &parent_));
  EXPECT_TRUE(importer_.imported.empty());
}

// RunImportDialogs makes the given directory the core's current one, which would outlast the test.
// The constructor therefore notes the current directory and the destructor puts it back; dir_ is
// destroyed only after that, when it is no longer current.
class ImportDialogsRun : public SourceImport {
 protected:
  ImportDialogsRun() : saved_(GetCurrentDirectory()) {}
  ~ImportDialogsRun() override { SetCurrentDirectory(saved_); }
  std::string saved_;
  TempDir dir_;
};

TEST_F(ImportDialogsRun, OneNameIsImportedDirectlySeveralAreQueued) {
  ob_.GetImportOptions().includePath = "I";
  ASSERT_TRUE(RunImportDialogs(ob_, dir_.Path(), "one.cpp"));
  EXPECT_EQ(importer_.imported, (Names{"one.cpp"}));
  // A single name bypasses the progress window, so no names were listed.
  EXPECT_TRUE(dialogs_.filesToParse.empty());
  // The directory is the core's current directory; the working directory is not changed.
  EXPECT_EQ(ResolveFileName("one.cpp"), dir_.Path() + "/one.cpp");
  // Unlike ImportChosenFiles, this command leaves the include path as it was, without adding the
  // directory or a closing semicolon.
  EXPECT_EQ(ob_.GetImportOptions().includePath, "I");

  importer_.imported.clear();
  // The double blank and the one at the end produce no empty names.
  ASSERT_TRUE(RunImportDialogs(ob_, dir_.Path(), "a.cpp  b.cpp "));
  EXPECT_EQ(importer_.imported, (Names{"b.cpp", "a.cpp"}));
  EXPECT_EQ(dialogs_.filesToParse, (Names{"a.cpp", "b.cpp"}));
  EXPECT_EQ(ob_.GetImportOptions().includePath, "I");
}

}  // namespace
}  // namespace zuv
