// The buffer's one edit point: its revision, its change notices and transactions, and the
// colouring and the editor's view that listen to them.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editor/editor_manager.h"
#include "editor/source_buffer.h"
#include "editor/source_colouring.h"
#include "editor/source_editor.h"
#include "editor/syntax_scanner.h"
#include "editor_test_host.h"

namespace zuv {
namespace {

// Keeps a copy of each notice in the order of arrival. It is registered from construction to
// destruction and holds only a reference, so it has to be declared after its buffer, which then
// outlives it.
class RecordingListener : public BufferListener {
 public:
  explicit RecordingListener(SourceBuffer& buffer) : buffer_(buffer) { buffer_.AddListener(this); }
  ~RecordingListener() { buffer_.RemoveListener(this); }
  void BufferChanged(const BufferChange& change) override { changes.push_back(change); }
  std::vector<BufferChange> changes;

 private:
  SourceBuffer& buffer_;
};

// Copies the text of each line into strings of its own, so the result can be kept from before an
// edit and compared with the buffer after it.
std::vector<std::string> Lines(const SourceBuffer& buffer) {
  std::vector<std::string> lines;
  for (const SourceLineNode* node = buffer.Head(); node; node = node->Next())
    lines.emplace_back(node->Text());
  return lines;
}

std::vector<std::string> Attributes(const SourceBuffer& buffer) {
  std::vector<std::string> lines;
  for (const SourceLineNode* node = buffer.Head(); node; node = node->Next())
    lines.emplace_back(node->Attributes());
  return lines;
}

// Gives the colours to measure against: the same text is put into a new buffer with its own
// scanner, so nothing left over from earlier edits can take part. The scanner is set before the
// text because no later call here asks for a scan.
std::vector<std::string> FullScanAttributes(const SourceBuffer& buffer) {
  SourceBuffer fresh;
  SyntaxScanner full(&fresh);
  fresh.SetScanner(&full);
  fresh.SetText(*buffer.GetText());
  return Attributes(fresh);
}

// The lines that a notice says changed must be all that changed: the ones before
// firstLine and the ones after the old and new ranges are the same.
void ExpectNoticeCovers(const std::vector<std::string>& before,
                        const std::vector<std::string>& after, const BufferChange& change,
                        const std::string& what) {
  // The sizes are made signed because they are subtracted and compared with the signed counts of
  // the notice.
  const auto oldSize = static_cast<int32_t>(before.size());
  const auto newSize = static_cast<int32_t>(after.size());
  // These three keep the loops below from indexing outside the vectors. ASSERT leaves only this
  // function, so a caller goes on after a failure.
  ASSERT_GE(change.firstLine, 0) << what;
  ASSERT_LE(change.firstLine + change.oldLineCount, oldSize) << what;
  ASSERT_LE(change.firstLine + change.newLineCount, newSize) << what;
  // The lines outside the two ranges must be equal in number. If one of three lines is split in
  // two, 3 - 1 and 4 - 2 both give 2.
  EXPECT_EQ(oldSize - change.oldLineCount, newSize - change.newLineCount) << what;
  for (int32_t i = 0; i < change.firstLine; ++i)
    EXPECT_EQ(before[static_cast<size_t>(i)], after[static_cast<size_t>(i)])
        << what << " line " << i;
  // Lines after the old range. For three lines with the middle one split this is 3 - 1 - 1 = 1.
  // Counting from the end pairs before[2] with after[3], so the shift in line numbers does not
  // matter.
  const int32_t tail = oldSize - change.firstLine - change.oldLineCount;
  for (int32_t k = 1; k <= tail; ++k) {
    EXPECT_EQ(before[static_cast<size_t>(oldSize - k)], after[static_cast<size_t>(newSize - k)])
        << what << " line " << oldSize - k << " from the end";
  }
}

using BufferEdit = std::function<void(SourceBuffer&)>;

// One edit and the notice it must give. Everything after changes has a default, so a case that
// changes nothing can stop there; its numbers are not looked at.
struct EditCase {
  const char* what;
  BufferEdit edit;
  bool changes;
  int32_t firstLine = 0, oldLines = 0, newLines = 0;
  // The earliest changed place, written as column and then line like all positions here.
  TextPosition from{};
};

TEST(BufferNoticeTest, EveryEditThatChangesTheTextCountsAndTellsItsLines) {
  const std::string text = "abc\r\ndef\r\nghi";
  const EditCase cases[] = {
      {"insert char", [](SourceBuffer& b) { b.InsertChar(1, 0, "X"); }, true, 0, 1, 1, {1, 0}},
      {"split a line", [](SourceBuffer& b) { b.InsertChar(1, 1, "\r"); }, true, 1, 1, 2, {1, 1}},
      {"insert lines",
       [](SourceBuffer& b) { b.InsertText(1, 1, "1\r\n2\r3"); },
       true,
       1,
       1,
       3,
       {1, 1}},
      {"insert past the end pads",
       [](SourceBuffer& b) { b.InsertText(5, 2, ""); },
       true,
       2,
       1,
       1,
       {3, 2}},
      {"overwrite", [](SourceBuffer& b) { b.OverwriteChar(2, 2, "Z"); }, true, 2, 1, 1, {2, 2}},
      {"delete char", [](SourceBuffer& b) { b.DeleteChar(0, 1); }, true, 1, 1, 1, {0, 1}},
      {"join lines", [](SourceBuffer& b) { b.DeleteChar(3, 0); }, true, 0, 2, 1, {3, 0}},
      {"delete a range over lines",
       [](SourceBuffer& b) {
         // The ends are given in reverse on purpose. The notice must name the earlier one, {1, 0},
         // and the three lines become the single line "ai".
         b.DeleteRange({2, 2}, {1, 0});
       },
       true,
       0,
       3,
       1,
       {1, 0}},
      {"indent", [](SourceBuffer& b) { b.IndentLine(1); }, true, 1, 1, 1, {0, 1}},
      {"a whole new text", [](SourceBuffer& b) { b.SetText("x\r\ny"); }, true, 0, 3, 2, {0, 0}},
      {"the same text again",
       [](SourceBuffer& b) { b.SetText("abc\r\ndef\r\nghi"); },
       true,
       0,
       3,
       3,
       {0, 0}},
      {"insert nothing", [](SourceBuffer& b) { b.InsertText(1, 0, ""); }, false},
      {"insert a line feed", [](SourceBuffer& b) { b.InsertChar(1, 0, "\n"); }, false},
      {"insert on a missing line", [](SourceBuffer& b) { b.InsertText(0, 7, "x"); }, false},
      {"overwrite beyond the end", [](SourceBuffer& b) { b.OverwriteChar(3, 0, "x"); }, false},
      {"join at the end of the last line", [](SourceBuffer& b) { b.DeleteChar(3, 2); }, false},
      {"delete beyond the end", [](SourceBuffer& b) { b.DeleteChar(9, 0); }, false},
      {"delete an empty range",
       [](SourceBuffer& b) {
         b.DeleteRange({2, 1}, {2, 1});
       },
       false},
      {"unindent an unindented line", [](SourceBuffer& b) { b.UnindentLine(0); }, false},
  };
  for (const EditCase& c : cases) {
    SourceBuffer buffer;
    buffer.SetText(text);
    // Registered after SetText, so the notice for the starting text is not among those counted.
    RecordingListener listener(buffer);
    const uint64_t revision = buffer.Revision();
    const std::vector<std::string> before = Lines(buffer);
    c.edit(buffer);
    // An edit without effect has to leave all three alone: the revision, the listener and the
    // text.
    if (!c.changes) {
      EXPECT_EQ(buffer.Revision(), revision) << c.what;
      EXPECT_TRUE(listener.changes.empty()) << c.what;
      EXPECT_EQ(Lines(buffer), before) << c.what;
      continue;
    }
    // Only growth is required here, not a step of one. Setting the same text again counts as a
    // change as well, with three old and three new lines, so equal text is no reason to expect
    // silence.
    EXPECT_GT(buffer.Revision(), revision) << c.what;
    ASSERT_EQ(listener.changes.size(), 1u) << c.what;
    const BufferChange& change = listener.changes[0];
    EXPECT_EQ(change.revision, buffer.Revision()) << c.what;
    EXPECT_EQ(change.firstLine, c.firstLine) << c.what;
    EXPECT_EQ(change.oldLineCount, c.oldLines) << c.what;
    EXPECT_EQ(change.newLineCount, c.newLines) << c.what;
    EXPECT_EQ(change.from, c.from) << c.what;
    ExpectNoticeCovers(before, Lines(buffer), change, c.what);
  }
}

TEST(BufferNoticeTest, ATransactionGivesOneNoticeAtItsOutermostCommit) {
  SourceBuffer buffer;
  buffer.SetText("abc\r\ndef\r\nghi\r\njkl");
  RecordingListener listener(buffer);
  const uint64_t revision = buffer.Revision();
  {
    SourceBuffer::Transaction outer(buffer);
    buffer.InsertText(0, 2, "x\r\ny");  // line 2 becomes two
    {
      SourceBuffer::Transaction inner(buffer);
      buffer.DeleteChar(3, 0);  // lines 0 and 1 become one
    }
    // The inner scope has ended, but the outer one is still open, so the notice has to wait. The
    // revision does not wait and has already grown by two.
    EXPECT_TRUE(listener.changes.empty()) << "the inner commit tells nobody";
    EXPECT_EQ(buffer.Revision(), revision + 2) << "the revision counts every edit at once";
  }
  ASSERT_EQ(listener.changes.size(), 1u);
  const BufferChange& change = listener.changes[0];
  EXPECT_EQ(change.firstLine, 0);
  EXPECT_EQ(change.oldLineCount, 3);
  EXPECT_EQ(change.newLineCount, 3);
  EXPECT_EQ(change.from, TextPosition(3, 0));
  EXPECT_EQ(change.revision, buffer.Revision());
  EXPECT_FALSE(change.wholeText);

  // A transaction that changes nothing tells nothing.
  listener.changes.clear();
  buffer.BeginEdit();
  buffer.DeleteChar(99, 0);
  buffer.CommitEdit();
  EXPECT_TRUE(listener.changes.empty());
  EXPECT_FALSE(buffer.InTransaction());
}

// Whatever edits a transaction holds, its one notice names every line that changed.
TEST(BufferNoticeTest, RandomTransactionsNameTheLinesTheyChanged) {
  // The fixed seed gives the same sequence on every run, so a failing round can be repeated.
  std::mt19937 random(51);
  // Gives a number from 0 to n - 1. With n = 0 the remainder would divide by zero, so each caller
  // must pass at least 1.
  auto pick = [&random](int32_t n) {
    return static_cast<int32_t>(random() % static_cast<unsigned>(n));
  };
  const char* pieces[] = {"a", "\r\n", "xy\rz", "", "\t", "q\r\n\r\nr"};
  SourceBuffer buffer;
  RecordingListener listener(buffer);
  for (int round = 0; round < 200; ++round) {
    buffer.SetText("zero\r\none\r\ntwo\r\nthree\r\nfour\r\nfive");
    const std::vector<std::string> before = Lines(buffer);
    // SetText has just given a notice of its own, so the list is emptied after it and before the
    // transaction begins.
    listener.changes.clear();
    buffer.BeginEdit();
    const int steps = 1 + pick(5);
    for (int step = 0; step < steps; ++step) {
      // This relies on the buffer keeping at least one line whatever has been deleted.
      const int32_t line = pick(buffer.Count());
      // The added 1 makes the place behind the last character possible, and keeps pick away from
      // zero on an empty line.
      const int32_t column = pick(buffer.LineLength(line) + 1);
      switch (pick(5)) {
        case 0:
          buffer.InsertText(column, line, pieces[pick(6)]);
          break;
        case 1:
          buffer.DeleteChar(column, line);
          break;
        case 2:
          buffer.DeleteRange({column, line}, {pick(4), line + pick(3)});
          break;
        case 3:
          buffer.OverwriteChar(column, line, "o");
          break;
        default:
          buffer.IndentLine(line);
          break;
      }
    }
    buffer.CommitEdit();
    // The steps may do nothing or cancel each other out. The number of notices is not checked
    // then, as there is no changed line to name.
    if (Lines(buffer) == before) continue;
    ASSERT_EQ(listener.changes.size(), 1u) << "round " << round;
    ExpectNoticeCovers(before, Lines(buffer), listener.changes[0],
                       "round " + std::to_string(round));
    // Stops at the first bad round, so that one fault does not fill the output with up to 200
    // reports.
    if (HasFailure()) return;
  }
}

// With a colouring listening, no caller recolours: each basic edit that opens or closes a
// block comment over lines leaves the colours a full scan gives.
TEST(BufferNoticeTest, TheColouringFollowsEveryEditOfABlockComment) {
  const std::string text = "int a;\r\n/* b\r\nc */ int d;\r\nlong e;";
  const struct {
    const char* what;
    BufferEdit edit;
  } cases[] = {
      {"insert /* opens", [](SourceBuffer& b) { b.InsertText(0, 0, "/*"); }},
      {"typing / then * opens",
       [](SourceBuffer& b) {
         // Two edits outside a transaction, so the colouring hears of each by itself and only the
         // second one completes the mark.
         b.InsertChar(0, 0, "/");
         b.InsertChar(1, 0, "*");
       }},
      {"overwriting the / of */ runs on", [](SourceBuffer& b) { b.OverwriteChar(3, 2, "x"); }},
      {"deleting the / of */ runs on", [](SourceBuffer& b) { b.DeleteChar(3, 2); }},
      {"deleting the * of /* closes", [](SourceBuffer& b) { b.DeleteChar(1, 1); }},
      {"a range takes */ out",
       [](SourceBuffer& b) {
         b.DeleteRange({2, 2}, {4, 2});
       }},
      {"a range takes /* out",
       [](SourceBuffer& b) {
         b.DeleteRange({0, 1}, {2, 1});
       }},
      {"inserting */ closes early", [](SourceBuffer& b) { b.InsertText(3, 1, "*/"); }},
      {"a split inside the comment", [](SourceBuffer& b) { b.InsertChar(2, 1, "\r"); }},
      {"a join before the comment", [](SourceBuffer& b) { b.DeleteChar(6, 0); }},
      {"indenting a line inside it", [](SourceBuffer& b) { b.IndentLine(2); }},
      {"unindenting after an indent",
       [](SourceBuffer& b) {
         b.IndentLine(3);
         b.UnindentLine(3);
       }},
      {"a transaction that opens and closes",
       [](SourceBuffer& b) {
         SourceBuffer::Transaction transaction(b);
         b.InsertText(0, 0, "/*");
         b.InsertText(6, 3, "*/");
       }},
  };
  for (const auto& c : cases) {
    SourceBuffer buffer;
    SyntaxScanner scanner(&buffer);
    // The colouring listens before the text is set, so even the first colours come from a notice
    // and not from a separate call.
    SourceColouring colouring(buffer, scanner);
    buffer.SetText(text);
    // If the colours were wrong before the edit, the comparison after it would say nothing about
    // the edit, so the test stops here.
    ASSERT_EQ(Attributes(buffer), FullScanAttributes(buffer)) << c.what;
    c.edit(buffer);
    EXPECT_EQ(Attributes(buffer), FullScanAttributes(buffer)) << c.what;
  }
}

class EditorNoticeTest : public ::testing::Test {
 protected:
  // The screen is read once and the requests from opening are dropped, so that later checks
  // concern only the change under test. The editor belongs to the host; the reference is for use
  // within the test.
  SourceEditor& Open(const std::string& text) {
    SourceEditor& editor = host.OpenText(manager, text, "T");
    host.Screen();
    host.ClearRequests();
    return editor;
  }

  // The manager is built from env, so env has to be declared first. Members are destroyed in
  // reverse order, and env therefore also goes last.
  EditorTestEnvironment env;
  EditorManager manager{env.Ini(), env.services};
  TestEditorHost host;
};

// A change made on the editor's buffer outside any command is coloured and shown like one.
TEST_F(EditorNoticeTest, AChangeFromOutsideACommandIsColouredAndRepainted) {
  SourceEditor& editor = Open("int a;\nchar b;\nlong c;");
  editor.Buffer().InsertText(0, 0, "/*\r\n");
  EXPECT_EQ(Attributes(editor.Buffer()), FullScanAttributes(editor.Buffer()));
  EXPECT_TRUE(host.StaleCells().empty());
  EXPECT_EQ(host.ranges[EditorScrollBar::Vertical], std::make_pair(0, 3));

  // Lines taken away leave no cursor or block behind the text.
  editor.SelectRange({0, 3}, {6, 3});
  editor.Buffer().DeleteRange({2, 0}, editor.Buffer().EndPosition());
  EXPECT_TRUE(editor.Buffer().IsValidPosition(editor.Cursor().Position()));
  EXPECT_TRUE(editor.Buffer().IsValidPosition(editor.BlockEnd()));
  EXPECT_EQ(host.ranges[EditorScrollBar::Vertical], std::make_pair(0, 0));
  EXPECT_TRUE(host.StaleCells().empty());
}

// Replacing every hit without asking is one change: one notice, the colours right after it.
TEST_F(EditorNoticeTest, ReplacingWithoutAskingIsOneChange) {
  SourceEditor& editor = Open("a x\nb x\nc x\nd x");
  RecordingListener listener(editor.Buffer());
  editor.GetSearchOptions().confirmation = false;
  editor.StartSearch(SearchMode::Replace, "x", "/*");
  EXPECT_EQ(editor.GetText(), "a /*\r\nb /*\r\nc /*\r\nd /*");
  // Four hits on four lines still make one notice, four lines for four. The replacement opens a
  // comment, so the colours right after it also show that the later lines were scanned again.
  ASSERT_EQ(listener.changes.size(), 1u);
  EXPECT_EQ(listener.changes[0].firstLine, 0);
  EXPECT_EQ(listener.changes[0].oldLineCount, 4);
  EXPECT_EQ(listener.changes[0].newLineCount, 4);
  EXPECT_EQ(Attributes(editor.Buffer()), FullScanAttributes(editor.Buffer()));
  EXPECT_TRUE(host.StaleCells().empty());
}

// Every editing command reaches the colouring through the notice: after each, the colours
// are those of a full scan and no cell on the screen is stale.
TEST_F(EditorNoticeTest, EveryEditingCommandIsColouredThroughTheNotice) {
  using C = EditorCommand;
  const struct {
    const char* what;
    std::vector<std::pair<C, std::string>> commands;
  } cases[] = {
      {"typing /* opens", {{C::InsertCharacter, "/"}, {C::InsertCharacter, "*"}}},
      {"a line break inside", {{C::LineEnd, ""}, {C::InsertCharacter, "\r"}}},
      {"a line break command", {{C::CursorRight, ""}, {C::InsertLineBreak, ""}}},
      {"overwriting",
       {{C::ToggleInsertMode, ""}, {C::InsertCharacter, "/"}, {C::InsertCharacter, "*"}}},
      {"deleting the / of */",
       {{C::LineDown, ""},
        {C::LineDown, ""},
        {C::CursorRight, ""},
        {C::CursorRight, ""},
        {C::CursorRight, ""},
        {C::DeleteCharacter, ""}}},
      {"backspace joins", {{C::LineDown, ""}, {C::Backspace, ""}}},
      {"deleting a line", {{C::LineDown, ""}, {C::DeleteLine, ""}}},
      {"deleting to the line end", {{C::LineDown, ""}, {C::DeleteToLineEnd, ""}}},
      {"deleting a word", {{C::LineDown, ""}, {C::DeleteWord, ""}}},
      {"indenting a block", {{C::MarkAll, ""}, {C::IndentBlock, ""}}},
      {"unindenting a block", {{C::MarkAll, ""}, {C::IndentBlock, ""}, {C::UnindentBlock, ""}}},
      {"deleting a block", {{C::LineDown, ""}, {C::MarkLine, ""}, {C::DeleteBlock, ""}}},
  };
  for (const auto& c : cases) {
    SourceEditor& editor = Open("int a;\n/* b\nc */ int d;\nlong e;");
    RecordingListener listener(editor.Buffer());
    for (const auto& [command, character] : c.commands) {
      // Taken before each command, because moving the cursor and switching the mode leave the
      // revision alone and owe no notice. Only a command that raises it must add exactly one.
      const size_t notices = listener.changes.size();
      const uint64_t revision = editor.Buffer().Revision();
      editor.ExecuteCommand(command, character);
      if (editor.Buffer().Revision() != revision) {
        EXPECT_EQ(listener.changes.size(), notices + 1) << c.what << ": one notice a command";
      }
      EXPECT_EQ(Attributes(editor.Buffer()), FullScanAttributes(editor.Buffer())) << c.what;
      EXPECT_TRUE(host.StaleCells().empty()) << c.what;
    }
    // Catches a case whose commands never edit anything; it would pass all checks above without
    // testing the notice.
    EXPECT_FALSE(listener.changes.empty()) << c.what;
  }
}

}  // namespace
}  // namespace zuv
