/*
 * Runs find and replace through a real SourceEditor on a test host and checks the hits, the
 * resulting text, the messages and the painted screen. Tables of cases hold a text, functions that
 * change the search options, and the expected outcome; a fixture opens the text, marks a block and
 * places the cursor before each search. Dialog entries and answers are queued on the host or its
 * services beforehand, and the messages collected there tell when a search has run out. The cases
 * of a table share one fixture, so messages and questions are cleared and the editor is dropped
 * between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/editor_manager.h"
#include "editor/search_options.h"
#include "editor/source_editor.h"
#include "editor_test_host.h"

namespace zuv {
namespace {

using Options = std::function<void(SearchOptions&)>;

// Each of these helpers sets both flags of a pair, since the options keep the two directions,
// starts and scopes as separate booleans and one alone would leave them contradicting each other.
void Backward(SearchOptions& o) {
  o.forward = false;
  o.backward = true;
}
void FromTop(SearchOptions& o) {
  o.fromCursor = false;
  o.fromTop = true;
}
void InBlock(SearchOptions& o) {
  o.scopeWholeText = false;
  o.scopeMarkedText = true;
}

// Without block positions the case runs with no block; the begin alone decides that, so a case
// gives both or neither.
struct SearchCase {
  const char* name;
  std::string text;
  TextPosition cursor;
  std::vector<Options> options;
  std::string pattern;
  std::vector<TextPosition> hits;  // block begins of successive hits
  TextPosition blockBegin = kNoPosition;
  TextPosition blockEnd = kNoPosition;
};

class EditorSearchTest : public ::testing::Test {
 protected:
  // Brings the editor to the state a search starts from. The order counts: marking the block moves
  // the cursor, so the cursor gets its place afterwards.
  SourceEditor& Prepare(const std::string& text, TextPosition cursor, TextPosition blockBegin,
                        TextPosition blockEnd) {
    SourceEditor& editor = host.OpenText(manager, text, "T");
    if (blockBegin != kNoPosition) {
      // The mark commands take the position of the cursor, so it travels to each end of the block
      // first.
      editor.MoveCursorTo(false, blockBegin);
      editor.ExecuteCommand(EditorCommand::MarkBlockBegin);
      editor.MoveCursorTo(false, blockEnd);
      editor.ExecuteCommand(EditorCommand::MarkBlockEnd);
    }
    editor.MoveCursorTo(false, cursor);
    // Moving the cursor may have hidden the block. The command is a toggle, so it is sent just
    // when the block isn't marked; otherwise it would hide it.
    if (blockBegin != kNoPosition && !editor.IsBlockMarked())
      editor.ExecuteCommand(EditorCommand::ToggleBlockVisible);
    // The tests count messages from zero, so what opening and marking may have reported is
    // dropped.
    env.services.ClearMessages();
    return editor;
  }

  // The order of the members matters: the manager is built from the environment, and the host owns
  // the editor that uses the manager. Destruction runs the other way, so the editor goes first.
  EditorTestEnvironment env;
  EditorManager manager{env.Ini(), env.services};
  TestEditorHost host;
};

// The tail of the message, beginning with the quote that closes the pattern, so one constant
// serves for any pattern.
const char* const kNotFound = "' couldn't be found";

TEST_F(EditorSearchTest, SuccessiveHits) {
  auto ignoreCase = [](SearchOptions& o) { o.caseSensitive = false; };
  auto caseSensitive = [](SearchOptions& o) { o.caseSensitive = true; };
  auto words = [](SearchOptions& o) { o.wholeWords = true; };
  auto regex = [](SearchOptions& o) { o.regularExpressions = true; };
  // The block cases show the bounds: in "ab ab ab" with a block from column 2 to 7, the hit at 0
  // lies before the block and the one at 6 would end at 8, so just the one at 3 counts.
  const std::vector<SearchCase> cases = {
      {"case ignored", "xABCabc", {0, 0}, {ignoreCase}, "abc", {{1, 0}, {4, 0}}},
      {"case sensitive", "xABCabc", {0, 0}, {caseSensitive}, "abc", {{4, 0}}},
      {"overlapping", "aaaa", {0, 0}, {}, "aa", {{0, 0}, {1, 0}, {2, 0}}},
      {"whole words", "print int", {0, 0}, {words}, "int", {{6, 0}}},
      {"regex ^ at the start column", "aaa", {0, 0}, {regex}, "^a", {{0, 0}, {1, 0}, {2, 0}}},
      {"from the cursor over lines", "ab\r\nxab", {1, 0}, {}, "ab", {{1, 1}}},
      {"from the top", "ab\r\nxab", {1, 1}, {FromTop}, "ab", {{0, 0}, {1, 1}}},
      {"backward from the cursor", "ab ab ab", {4, 0}, {Backward}, "ab", {{3, 0}, {0, 0}}},
      {"backward from the end, lines above from their ends",
       "ab ab\r\nab",
       {0, 0},
       {Backward, FromTop},
       "ab",
       {{0, 1}, {3, 0}, {0, 0}}},
      {"backward overlapping", "aaaa", {0, 0}, {Backward, FromTop}, "aa", {{2, 0}, {1, 0}, {0, 0}}},
      {"block forward: no hit crossing its end",
       "ab ab ab",
       {0, 0},
       {InBlock, FromTop},
       "ab",
       {{3, 0}},
       {2, 0},
       {7, 0}},
      {"block backward: no hit crossing its end or begin",
       "ab ab ab",
       {0, 0},
       {InBlock, FromTop, Backward},
       "ab",
       {{3, 0}},
       {1, 0},
       {7, 0}},
      {"block over lines backward",
       "ab\r\nab ab\r\nab",
       {0, 0},
       {InBlock, FromTop, Backward},
       "ab",
       {{3, 1}, {0, 1}},
       {1, 0},
       {1, 2}},
      {"block from the cursor",
       "ab ab ab",
       {3, 0},
       {InBlock},
       "ab",
       {{3, 0}, {6, 0}},
       {0, 0},
       {8, 0}},
      {"utf-8: folding of capitals",
       "\xC3\xA4"
       "ab \xC3\x84"
       "AB",
       {0, 0},
       {ignoreCase},
       "\xC3\x84"
       "ab",
       {{0, 0}, {5, 0}}},
      {"utf-8: a step is one character",
       "\xC3\xA4"
       "b",
       {0, 0},
       {regex},
       ".",
       {{0, 0}, {2, 0}}},
      {"utf-8: backward never starts inside a character",
       "\xC3\xA4"
       "b",
       {0, 0},
       {regex, Backward, FromTop},
       ".",
       {{2, 0}, {0, 0}}},
      {"utf-8 whole words", "\xC3\xA4int int", {0, 0}, {words}, "int", {{6, 0}}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    SourceEditor& editor = Prepare(c.text, c.cursor, c.blockBegin, c.blockEnd);
    SearchOptions& options = editor.GetSearchOptions();
    // Comes before the case's own options so that these have the last word; run after them it
    // could change the scope again.
    options.PrepareDialog(editor.IsBlockMarked());
    for (const Options& o : c.options) o(options);
    editor.StartSearch(SearchMode::Find, c.pattern);
    for (size_t i = 0; i < c.hits.size(); ++i) {
      SCOPED_TRACE(i);
      // A message at this point means that the search ended before all expected hits were met; the
      // text is printed to show why.
      ASSERT_TRUE(env.services.Texts().empty()) << env.services.Texts()[0];
      EXPECT_TRUE(editor.HasFoundHighlight());
      // A hit is shown as the marked block, so its begin is the position of the hit.
      EXPECT_EQ(editor.BlockBegin(), c.hits[i]);
      // The search goes on one character after the begin of the hit, not after its end: "aa" in
      // "aaaa" is met at 0, 1 and 2. After the last expected hit this call is the one that must
      // fail.
      editor.ExecuteCommand(EditorCommand::FindNext);
    }
    ASSERT_EQ(env.services.Texts().size(), 1u);
    EXPECT_NE(env.services.Texts()[0].find(kNotFound), std::string::npos);
    // The scope stays exhausted.
    editor.ExecuteCommand(EditorCommand::FindNext);
    EXPECT_EQ(env.services.Texts().size(), 2u);
    EXPECT_TRUE(host.StaleCells().empty());
    // Opening the next text would build the new editor before destroying the old one; dropping it
    // here keeps two from sharing the host.
    host.editor.reset();
  }
}

TEST_F(EditorSearchTest, CursorOutsideTheBlockAndAMovedCursor) {
  // The block covers columns 3 to 8 and the cursor stands at 0. A search in the block that starts
  // from the cursor has no valid start then and is refused with a message.
  SourceEditor& editor = Prepare("ab ab ab", {0, 0}, {3, 0}, {8, 0});
  SearchOptions& options = editor.GetSearchOptions();
  InBlock(options);
  editor.StartSearch(SearchMode::Find, "ab");
  EXPECT_EQ(env.services.Texts(), std::vector<std::string>{"Cursor isn't within selected text..."});
  host.editor.reset();

  SourceEditor& moved = Prepare("ab ab ab\r\nab", {0, 0}, kNoPosition, kNoPosition);
  moved.StartSearch(SearchMode::Find, "ab");
  EXPECT_EQ(moved.BlockBegin(), (TextPosition{0, 0}));
  // Without this move the next hit would be {3, 0}. FindNext has to start from where the cursor is
  // now, not from the last hit.
  moved.MoveCursorTo(false, {0, 1});
  moved.ExecuteCommand(EditorCommand::FindNext);
  EXPECT_EQ(moved.BlockBegin(), (TextPosition{0, 1}));
}

struct ReplaceCase {
  const char* name;
  std::string text;
  std::vector<Options> options;
  std::string pattern;
  std::string replacement;
  // The button pressed at each question and whether the confirmation box stays checked; false
  // means that the remaining hits are replaced without asking.
  std::vector<std::pair<int, bool>> answers;
  std::string expected;
  size_t questions = 0;
  // Only a run that met no hit ends with "couldn't be found".
  bool endsNotFound = false;
};

TEST_F(EditorSearchTest, Replace) {
  auto noConfirm = [](SearchOptions& o) { o.confirmation = false; };
  auto regex = [](SearchOptions& o) { o.regularExpressions = true; };
  // Replacing goes on behind the inserted text, or "a" by "aa" would never end. An empty match
  // steps on by one character: x* in "ab" matches before a, before b and at the end, which gives
  // "yayby".
  const std::vector<ReplaceCase> cases = {
      {"inserted text is skipped", "aaa", {noConfirm}, "a", "aa", {}, "aaaaaa"},
      {"empty matches before every character and at the end",
       "ab",
       {noConfirm, regex},
       "x*",
       "y",
       {},
       "yayby"},
      {"No skips, an unchecked Yes replaces the rest",
       "a a a",
       {},
       "a",
       "b",
       {{kConfirmNo, true}, {kConfirmYes, false}},
       "a b b",
       2},
      {"Cancel stops",
       "a a a",
       {},
       "a",
       "b",
       {{kConfirmYes, true}, {kConfirmCancel, true}},
       "b a a",
       2},
      {"No to every hit", "a a", {}, "a", "b", {{kConfirmNo, true}, {kConfirmNo, true}}, "a a", 2},
      {"no hit", "abc", {noConfirm}, "x", "y", {}, "abc", 0, true},
      {"backward", "a a\r\na", {noConfirm, Backward, FromTop}, "a", "bb", {}, "bb bb\r\nbb"},
      {"utf-8", "\xC3\xA4\xC3\xA4", {noConfirm, regex}, ".", "x", {}, "xx"},
      {"across lines", "ab\r\nb", {noConfirm}, "b", "", {}, "a\r\n"},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    SourceEditor& editor = Prepare(c.text, {0, 0}, kNoPosition, kNoPosition);
    for (const Options& o : c.options) o(editor.GetSearchOptions());
    host.confirmAnswers = c.answers;
    // The host lives on across the cases, so questions of the previous case would be counted
    // again.
    host.confirmQuestions.clear();
    // One call runs to the end of the scope, drawing on the queued answers as it meets hits.
    editor.StartSearch(SearchMode::Replace, c.pattern, c.replacement);
    EXPECT_EQ(editor.GetText(), c.expected);
    EXPECT_EQ(host.confirmQuestions.size(), c.questions);
    // The first question may be read just when one is expected; the list is empty for the runs
    // without confirmation.
    if (c.questions > 0) {
      EXPECT_EQ(host.confirmQuestions[0], "Replace this occurence of '" + c.pattern + "'");
    }
    EXPECT_EQ(env.services.Texts().size(), c.endsNotFound ? 1u : 0u);
    EXPECT_TRUE(host.StaleCells().empty());
    host.editor.reset();
  }
}

TEST_F(EditorSearchTest, DialogsAndHistory) {
  SourceEditor& editor = Prepare("abc abc", {0, 0}, kNoPosition, kNoPosition);
  // Empty text and a bad pattern keep the dialog open with their messages.
  editor.GetSearchOptions().regularExpressions = true;
  // Each entry answers one showing of the dialog. The empty text and the unclosed group are
  // refused with a message each, and "b" is the first to start a search.
  host.searchEntries = {{"", "", kSearchOk}, {"(a", "", kSearchOk}, {"b", "", kSearchOk}};
  editor.ExecuteCommand(EditorCommand::Find);
  ASSERT_EQ(env.services.Texts().size(), 2u);
  EXPECT_EQ(env.services.Texts()[0], "Type in, what you are searching for...");
  // Finding the text at position 0 tests the beginning alone; whatever details follow it are left
  // open.
  EXPECT_EQ(env.services.Texts()[1].rfind("Error in regular expression...", 0), 0u);
  EXPECT_EQ(editor.BlockBegin(), (TextPosition{1, 0}));
  // Just the pattern that led to a search is remembered, not the two refused ones.
  EXPECT_EQ(editor.GetSearchOptions().history, std::vector<std::string>{"b"});
  editor.ExecuteMenuCommand(static_cast<int32_t>(EditorMenuItem::FindNext));
  EXPECT_EQ(editor.BlockBegin(), (TextPosition{5, 0}));

  // An empty replacement asks; Cancel keeps the dialog, OK replaces.
  editor.GetSearchOptions().regularExpressions = false;
  editor.GetSearchOptions().confirmation = false;
  // The last hit left the cursor near the second b, and the search starts at the cursor; from
  // there the first c would be missed.
  editor.MoveCursorTo(false, {0, 0});
  env.services.ClearMessages();
  // The answers pair up with the two dialog entries below: No sends the first back to the dialog,
  // Yes lets the second replace both c.
  env.services.QueueAnswer(Answer::No);
  env.services.QueueAnswer(Answer::Yes);
  host.searchEntries = {{"c", "", kSearchOk}, {"c", "", kSearchReplaceAll}};
  editor.ExecuteCommand(EditorCommand::Replace);
  EXPECT_EQ(editor.GetText(), "ab ab");
  EXPECT_EQ(env.services.Texts()[0], "Replace with empty text. Please confirm.");

  // A cancelled dialog starts nothing.
  host.searchEntries = {};
  editor.ExecuteCommand(EditorCommand::Find);
  EXPECT_EQ(editor.GetText(), "ab ab");

  // "Marked text" without a block falls back to the whole text.
  editor.GetSearchOptions().scopeWholeText = false;
  editor.GetSearchOptions().scopeMarkedText = true;
  editor.GetSearchOptions().PrepareDialog(false);
  EXPECT_TRUE(editor.GetSearchOptions().scopeWholeText);

  SearchOptions options;
  // The list holds 20. The 21st entry takes the last place, so "20" is lost while "19" stays at
  // index 18; the oldest entries are not pushed out.
  for (int i = 1; i <= 21; ++i) options.AddToHistory(std::to_string(i));
  ASSERT_EQ(options.history.size(), 20u);
  EXPECT_EQ(options.history[18], "19");
  EXPECT_EQ(options.history[19], "21");
}

TEST_F(EditorSearchTest, ReadOnlyReplaceChangesNothingAndEnds) {
  SourceEditor& editor = Prepare("aaa", {0, 0}, kNoPosition, kNoPosition);
  editor.SetReadOnly(true);
  editor.GetSearchOptions().confirmation = false;
  // Nothing can be replaced, so the hit at column 0 stays where it is. A run that looked again
  // from the same place would never return.
  editor.StartSearch(SearchMode::Replace, "a", "");
  EXPECT_EQ(editor.GetText(), "aaa");
}

}  // namespace
}  // namespace zuv
