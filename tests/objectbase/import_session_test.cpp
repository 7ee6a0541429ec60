// The importer's session of one run: it is the objectbase's only while it lives, keeps
// nothing for the next run, and its queue and comment buffers behave as the parsers
// expect.
#include <string>
#include <vector>

#include "model/model_class.h"
#include "model/modules/module.h"
#include "objectbase/import_session.h"
#include "support/objectbase_fixture.h"

namespace zuv::obase_test {
namespace {

using ImportSessionTest = ObjectbaseFixture;

TEST_F(ImportSessionTest, IsTheObjectbasesOnlyWhileItLivesAndNestedOnesGiveItBack) {
  Objectbase ob;
  Module* module = Module::ConstructNamed(ob.GetModuleLists(), "shapes");
  EXPECT_EQ(ob.GetImportSession(), nullptr);
  {
    ImportSession outer(ob);
    outer.SetModule(module);
    EXPECT_EQ(ob.GetImportSession(), &outer);
    EXPECT_EQ(ob.GetModuleBeingImported(), module);
    {
      ImportSession inner(ob);
      EXPECT_EQ(ob.GetImportSession(), &inner);
      EXPECT_EQ(ob.GetModuleBeingImported(), nullptr);
      ob.CancelImport();
      EXPECT_TRUE(inner.IsCancelled());
    }
    EXPECT_EQ(ob.GetImportSession(), &outer);
    EXPECT_FALSE(outer.IsCancelled());
    // A module that goes is no longer the one being imported.
    ob.DetachModule(module);
    EXPECT_EQ(ob.GetModuleBeingImported(), nullptr);
  }
  EXPECT_EQ(ob.GetImportSession(), nullptr);
  // Without a run the objectbase's answers are those of no run at all.
  ob.CancelImport();
  ob.TokenContext().ShowCurrentLine(7);
  ob.TokenContext().AppendToActiveComment("lost");
  EXPECT_EQ(ob.ErrorReporter().CurrentLine(), 0);
  EXPECT_EQ(ob.ErrorReporter().CurrentFileName(), "");
  EXPECT_FALSE(ob.TokenContext().HasActiveCommentBuffer());
  EXPECT_TRUE(ob.TokenContext().IsActiveCommentBufferEmpty());
  EXPECT_EQ(ob.GetImportProgress(), nullptr);
}

TEST_F(ImportSessionTest, ANewSessionKeepsNothingOfTheLastOne) {
  Objectbase ob;
  {
    ImportSession first(ob);
    first.Cancel();
    first.SetCurrentFile("a.h");
    first.SetShownLine(12);
    first.RecordImported("/d/a.h");
    first.QueueFile("b.h");
    first.CollectDescription();
    ob.TokenContext().AppendToActiveComment("// note");
  }
  ImportSession next(ob);
  EXPECT_FALSE(next.IsCancelled());
  EXPECT_EQ(next.GetCurrentFile(), "");
  EXPECT_EQ(next.CurrentLine(), 0);
  EXPECT_FALSE(next.WasImported("/d/a.h"));
  EXPECT_TRUE(next.QueuedFiles().empty());
  EXPECT_EQ(next.GetActiveCommentBuffer(), nullptr);
  EXPECT_EQ(next.Description(), "");
}

TEST_F(ImportSessionTest, TheQueueTakesWhatTheImporterPutsInFrontAndCancelEmptiesIt) {
  struct Case {
    const char* what;
    const char* cancelAt;  // null: never
    std::vector<std::string> read;
  };
  const Case cases[] = {
      {"to the end", nullptr, {"a", "a1", "a2", "b"}},
      {"cancelled", "a1", {"a", "a1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Objectbase ob;
    ImportSession session(ob);
    session.QueueFile("b");
    session.QueueFile("a");
    std::vector<std::string> read;
    session.ImportQueue([&](const std::string& path) {
      read.push_back(path);
      session.RecordImported(path);
      if (path == "a") {
        session.QueueFile("a2");
        session.QueueFile("a1");
      }
      if (c.cancelAt && path == c.cancelAt) ob.CancelImport();
    });
    EXPECT_EQ(read, c.read);
    EXPECT_TRUE(session.QueuedFiles().empty());
    for (const std::string& path : c.read) EXPECT_TRUE(session.WasImported(path)) << path;
    EXPECT_FALSE(session.WasImported("c"));
  }
}

TEST_F(ImportSessionTest, ACollectedCommentGoesToTheNextDeclarationElseReplacesItsOwn) {
  Objectbase ob;
  ImportSession session(ob);
  // Collected before the declaration: it becomes its comment; what follows is appended.
  CharString first = "old";
  session.CollectDescription();
  ob.TokenContext().AppendToActiveComment("// before");
  session.TakeCollectedComment(first);
  EXPECT_EQ(first, "// before");
  EXPECT_FALSE(ob.TokenContext().IsActiveCommentBufferEmpty());
  ob.TokenContext().AppendToActiveComment("// after");
  EXPECT_EQ(first, "// before// after");
  // Nothing collected: the first comment after it replaces its own...
  CharString second = "old";
  session.CollectDescription();
  session.TakeCollectedComment(second);
  EXPECT_TRUE(ob.TokenContext().IsActiveCommentBufferEmpty());
  ob.TokenContext().AppendToActiveComment("// new");
  ob.TokenContext().AppendToActiveComment("// more");
  EXPECT_EQ(second, "// new// more");
  // ...and with none after it either, its comment stays; nor does an earlier
  // declaration's comment pass to it once that declaration ended.
  CharString third = "kept";
  session.SetActiveCommentBuffer(nullptr);
  session.TakeCollectedComment(third);
  EXPECT_EQ(third, "kept");
}

TEST_F(ImportSessionTest, ATextThatGoesIsLetGoWhereverItIsCollectingOrHeld) {
  Objectbase ob;
  ImportSession session(ob);
  auto* cls = new ModelClass(&ob);
  ob.GetClassList().Append(cls);
  CharString outer = "outer";
  // An included file puts the including file's buffer aside; the class comment collects.
  session.SetActiveCommentBuffer(&outer);
  session.HoldActiveCommentBuffer();
  EXPECT_EQ(session.GetActiveCommentBuffer(), nullptr);
  session.SetActiveCommentBuffer(&cls->CommentBuffer());
  session.HoldActiveCommentBuffer();
  session.SetActiveCommentBuffer(&cls->CommentBuffer());
  // The class goes: neither the active nor the held buffer points into it.
  delete cls;
  EXPECT_EQ(session.GetActiveCommentBuffer(), nullptr);
  session.RestoreHeldCommentBuffer();
  EXPECT_EQ(session.GetActiveCommentBuffer(), nullptr);
  session.RestoreHeldCommentBuffer();
  EXPECT_EQ(session.GetActiveCommentBuffer(), &outer);
  // Nothing left to take back: nothing collects.
  session.RestoreHeldCommentBuffer();
  EXPECT_EQ(session.GetActiveCommentBuffer(), nullptr);
}

TEST_F(ImportSessionTest, ImportOptionsAreAValueKeptBetweenRuns) {
  Objectbase ob;
  ob.GetImportOptions().mode = kImportAll;
  ob.GetImportOptions().includePath = "inc;";
  ob.GetImportOptions().assignComments = true;
  ob.GetImportOptions().objectbasePath = "/home/other.zuv";
  const ImportOptions kept = ob.GetImportOptions();
  { ImportSession run(ob); }
  EXPECT_EQ(ob.GetImportOptions(), kept);
  ImportOptions other = kept;
  other.includePath = "inc";
  EXPECT_NE(other, kept);
  EXPECT_NE(ImportOptions{}, kept);
  // Setting an option is no change to the model.
  EXPECT_EQ(ob.Document().IsModified(), 0);
}

}  // namespace
}  // namespace zuv::obase_test
