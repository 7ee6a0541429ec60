/*
 * Runs editor commands on a real editor inside a test host and compares text, cursor, block and
 * messages with what is expected. Most behaviour is written as tables: Prepare brings a new editor
 * into the starting state, Check runs the steps and compares the result, and the editor is dropped
 * before the next case. The separate tests after the tables cover the clipboard, very long lines,
 * read-only mode, status line, menu and saving. Positions are column and then line, both from 0,
 * and the column is a byte index into the line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_manager.h"
#include "editor/source_editor.h"
#include "editor_test_host.h"

namespace zuv {
namespace {

// One command with its argument: the character for typing, the digit for the marker commands, and
// an empty string where the command takes none.
struct CommandStep {
  EditorCommand command;
  std::string character;
};

// The mark and the two ends are separate, since a block can be hidden and still keep its ends.
// {false, {1, 0}, {3, 0}} is such a block, while the default has no ends at all.
struct BlockState {
  bool marked = false;
  TextPosition begin = kNoPosition;
  TextPosition end = kNoPosition;
};

struct CommandCase {
  const char* name;
  std::string text;
  TextPosition cursor;
  BlockState block;
  std::vector<CommandStep> steps;
  std::string expectedText;
  TextPosition expectedCursor;
  BlockState expectedBlock;
  // A value of -1 leaves the column unchecked. It differs from the index where a tab or a
  // character of several bytes stands before the cursor.
  int32_t expectedColumn = -1;  // display column, when it matters
  // Empty by default, so a case that lists nothing fails if the editor shows any message.
  std::vector<std::string> messages = {};
};

// Turns a block into one string, such as "marked (1,0)-(3,0)", so that a failed comparison prints
// both states in readable form.
std::string Show(const BlockState& b) {
  auto p = [](TextPosition t) {
    return "(" + std::to_string(t.column) + "," + std::to_string(t.line) + ")";
  };
  return (b.marked ? "marked " : "unmarked ") + p(b.begin) + "-" + p(b.end);
}

class EditorCommandsTest : public ::testing::Test {
 protected:
  // Sets up text, cursor and block as a user would: the block through its commands.
  SourceEditor& Prepare(const std::string& text, TextPosition cursor, const BlockState& block) {
    SourceEditor& editor = host.OpenText(manager, text, "T");
    // An end equal to kNoPosition is left unset, which allows cases with only a begin or only an
    // end.
    if (block.begin != kNoPosition) {
      editor.MoveCursorTo(false, block.begin);
      editor.ExecuteCommand(EditorCommand::MarkBlockBegin);
    }
    if (block.end != kNoPosition) {
      editor.MoveCursorTo(false, block.end);
      editor.ExecuteCommand(EditorCommand::MarkBlockEnd);
    }
    // Setting the ends may have made the block visible, so a case that wants it hidden switches it
    // off before the cursor takes its place.
    if (!block.marked && editor.IsBlockMarked())
      editor.ExecuteCommand(EditorCommand::ToggleBlockVisible);
    editor.MoveCursorTo(false, cursor);
    // A plain move drops a shown block; show it again when it should be.
    if (block.marked && !editor.IsBlockMarked()) {
      // Showing a block can move the cursor, as it does to the begin of a block below the window.
      // The cursor is therefore placed again, and if that plain move drops the mark, one more
      // toggle restores it.
      editor.ExecuteCommand(EditorCommand::ToggleBlockVisible);
      editor.MoveCursorTo(false, cursor);
      if (!editor.IsBlockMarked()) editor.ExecuteCommand(EditorCommand::ToggleBlockVisible);
    }
    // Messages from the set-up must not be taken for those of the steps.
    env.services.ClearMessages();
    return editor;
  }

  void Check(const CommandCase& c) {
    SCOPED_TRACE(c.name);
    SourceEditor& editor = Prepare(c.text, c.cursor, c.block);
    // Prepare works through commands and may fail to reach the wanted mark. The case then ends
    // here, before its steps run from a wrong start.
    ASSERT_EQ(editor.IsBlockMarked(), c.block.marked);
    for (const CommandStep& step : c.steps) editor.ExecuteCommand(step.command, step.character);
    std::string text = editor.GetText();
    EXPECT_EQ(text, c.expectedText);
    EXPECT_EQ(editor.Cursor().Position(), c.expectedCursor)
        << editor.Cursor().Index() << "," << editor.Cursor().Line();
    BlockState block{editor.IsBlockMarked(), editor.BlockBegin(), editor.BlockEnd()};
    EXPECT_EQ(Show(block), Show(c.expectedBlock));
    if (c.expectedColumn >= 0) {
      EXPECT_EQ(editor.Cursor().Column(), c.expectedColumn);
    }
    EXPECT_EQ(env.services.Texts(), c.messages);
    EXPECT_TRUE(host.StaleCells().empty());
    // Drops the editor so that the next case cannot meet its text, block or mode through the host.
    host.editor.reset();
  }

  EditorTestEnvironment env;
  EditorManager manager{env.Ini(), env.services};
  TestEditorHost host;
};

// No block: hidden, with neither end set.
const BlockState kNone{};

// Tabs reach to column 4, so in "\t  x" index 3 is display column 6. Return copies the indent as
// it is, and the new line begins with the tab and two blanks, whereas the line break command
// writes six blanks and leaves the cursor above. Backspace takes both bytes of \xC3\xA9, from
// index 3 to 1.
TEST_F(EditorCommandsTest, EditingCommands) {
  using C = EditorCommand;
  const std::vector<CommandCase> cases = {
      {"backspace at the start does nothing",
       "ab",
       {0, 0},
       kNone,
       {{C::Backspace, ""}},
       "ab",
       {0, 0},
       kNone},
      {"backspace joins line 3 onto line 2",
       "a\r\nbb\r\ncc",
       {0, 2},
       kNone,
       {{C::Backspace, ""}},
       "a\r\nbbcc",
       {2, 1},
       kNone},
      {"backspace takes a whole character",
       "a\xC3\xA9",
       {3, 0},
       kNone,
       {{C::Backspace, ""}},
       "a",
       {1, 0},
       kNone},
      {"delete at the end of the last line does nothing",
       "ab",
       {2, 0},
       kNone,
       {{C::DeleteCharacter, ""}},
       "ab",
       {2, 0},
       kNone},
      {"delete joins the next line",
       "ab\r\ncd",
       {2, 0},
       kNone,
       {{C::DeleteCharacter, ""}},
       "abcd",
       {2, 0},
       kNone},
      {"delete with a marked block deletes it",
       "abcdef",
       {3, 0},
       {true, {1, 0}, {3, 0}},
       {{C::DeleteCharacter, ""}},
       "adef",
       {1, 0},
       {false, {1, 0}, {3, 0}}},
      {"typing replaces a marked block",
       "abcdef",
       {4, 0},
       {true, {1, 0}, {4, 0}},
       {{C::InsertCharacter, "X"}},
       "aXef",
       {2, 0},
       {false, {1, 0}, {3, 0}}},
      {"return indents like the line above",
       "\t  x",
       {4, 0},
       kNone,
       {{C::InsertCharacter, "\r"}},
       "\t  x\r\n\t  ",
       {3, 1},
       kNone,
       6},
      {"return at the start of an indented text line",
       "\t  x",
       {3, 0},
       kNone,
       {{C::InsertCharacter, "\r"}},
       "\t  \r\n\t  x",
       {3, 1},
       kNone,
       6},
      {"line break indents with blanks and keeps the cursor",
       "\t  x",
       {4, 0},
       kNone,
       {{C::InsertLineBreak, ""}},
       "\t  x\r\n      ",
       {4, 0},
       kNone},
      {"return in overwrite mode changes nothing",
       "ab",
       {1, 0},
       kNone,
       {{C::ToggleInsertMode, ""}, {C::InsertCharacter, "\r"}},
       "ab",
       {1, 0},
       kNone},
      {"overwrite replaces a character",
       "ab",
       {0, 0},
       kNone,
       {{C::ToggleInsertMode, ""}, {C::InsertCharacter, "\xC3\xA9"}},
       "\xC3\xA9"
       "b",
       {2, 0},
       kNone,
       1},
      {"overwrite at the line end appends",
       "ab",
       {2, 0},
       kNone,
       {{C::ToggleInsertMode, ""}, {C::InsertCharacter, "c"}},
       "abc",
       {3, 0},
       kNone},
      {"a line feed is not typed",
       "ab",
       {1, 0},
       kNone,
       {{C::InsertCharacter, "\n"}},
       "ab",
       {1, 0},
       kNone},
      {"delete line",
       "a\r\nbb\r\ncc",
       {1, 1},
       kNone,
       {{C::DeleteLine, ""}},
       "a\r\ncc",
       {0, 1},
       kNone},
      {"delete the last line leaves an empty one",
       "a\r\nbb",
       {1, 1},
       kNone,
       {{C::DeleteLine, ""}},
       "a\r\n",
       {0, 1},
       kNone},
      {"delete to line end",
       "abc\r\nd",
       {1, 0},
       kNone,
       {{C::DeleteToLineEnd, ""}},
       "a\r\nd",
       {1, 0},
       kNone},
      {"delete word from inside it",
       "int value = 1;",
       {6, 0},
       kNone,
       {{C::DeleteWord, ""}},
       "int  = 1;",
       {4, 0},
       kNone},
      {"indent block moves to the line start",
       "a\r\nb\r\nc",
       {1, 1},
       {true, {0, 0}, {0, 2}},
       {{C::IndentBlock, ""}},
       "\ta\r\n\tb\r\nc",
       {0, 0},
       {true, {0, 0}, {0, 2}}},
      {"unindent clamps a block end beyond its line",
       "\tabc\r\n\tabcd",
       {0, 0},
       {true, {4, 0}, {5, 1}},
       {{C::UnindentBlock, ""}, {C::CopyBlock, ""}, {C::CutBlock, ""}},
       "abc",
       {3, 0},
       {false, {3, 0}, {3, 0}}},
  };
  // The cases share one manager and one host. Two neighbouring cases each switch to overwrite mode
  // with one toggle, which works only because every editor starts in insert mode.
  for (const CommandCase& c : cases) Check(c);
}

// Moving, marking and markers must not edit, so each case here expects the text it began with.
// What varies is the cursor, the block and the messages.
TEST_F(EditorCommandsTest, MovementAndBlockCommands) {
  using C = EditorCommand;
  std::string longText;
  for (int i = 0; i < 60; ++i) longText += "line " + std::to_string(i) + "\r\n";
  longText += "end";
  // Going down from column 10 through an empty line gives column 0 and stays there, since the
  // former column is not remembered. In the case that swaps the ends, the cursor stands on the
  // begin {2, 0} and moves to {2, 1}, past the end {3, 0}. The old end becomes the begin, and the
  // block runs from {3, 0} to {2, 1}. An empty block is refused with the same message as one that
  // is too large, once for the copy and once for the cut.
  const std::vector<CommandCase> cases = {
      {"right at a line end stays",
       "ab\r\ncd",
       {2, 0},
       kNone,
       {{C::CursorRight, ""}},
       "ab\r\ncd",
       {2, 0},
       kNone},
      {"left at a line start goes up",
       "ab\r\ncd",
       {0, 1},
       kNone,
       {{C::CursorLeft, ""}},
       "ab\r\ncd",
       {2, 0},
       kNone},
      {"right steps over a whole character",
       "\xC3\xA9x",
       {0, 0},
       kNone,
       {{C::CursorRight, ""}},
       "\xC3\xA9x",
       {2, 0},
       kNone,
       1},
      {"down through an empty line lands at column 0",
       "0123456789ab\r\n\r\n0123456789ab",
       {10, 0},
       kNone,
       {{C::LineDown, ""}, {C::LineDown, ""}},
       "0123456789ab\r\n\r\n0123456789ab",
       {0, 2},
       kNone},
      {"up keeps the column",
       "abcd\r\nabcd",
       {3, 1},
       kNone,
       {{C::LineUp, ""}},
       "abcd\r\nabcd",
       {3, 0},
       kNone},
      {"mark begin after the end clears the end",
       "abcdef",
       {5, 0},
       {false, kNoPosition, {2, 0}},
       {{C::MarkBlockBegin, ""}},
       "abcdef",
       {5, 0},
       {false, {5, 0}, kNoPosition}},
      {"begin and end at one place: an empty block that copy refuses",
       "abc",
       {1, 0},
       kNone,
       {{C::MarkBlockBegin, ""}, {C::MarkBlockEnd, ""}, {C::CopyBlock, ""}, {C::CutBlock, ""}},
       "abc",
       {1, 0},
       {true, {1, 0}, {1, 0}},
       -1,
       {"Copying not possible. Marked Block is too large",
        "Copying not possible. Marked Block is too large"}},
      {"toggle shows a hidden block below the window",
       longText,
       {0, 0},
       {false, {0, 50}, {4, 52}},
       {{C::ToggleBlockVisible, ""}},
       longText,
       {0, 50},
       {true, {0, 50}, {4, 52}}},
      {"toggle hides a marked block",
       "abcdef",
       {0, 0},
       {true, {1, 0}, {3, 0}},
       {{C::ToggleBlockVisible, ""}},
       "abcdef",
       {0, 0},
       {false, {1, 0}, {3, 0}}},
      {"go to block begin and end",
       "ab\r\ncd",
       {0, 0},
       {false, {1, 0}, {1, 1}},
       {{C::GoToBlockEnd, ""}},
       "ab\r\ncd",
       {1, 1},
       {false, {1, 0}, {1, 1}}},
      {"marker 5 returns",
       "ab\r\ncd",
       {1, 1},
       kNone,
       {{C::SetMarker, "5"}, {C::TextStart, ""}, {C::GoToMarker, "5"}},
       "ab\r\ncd",
       {1, 1},
       kNone},
      {"an unset marker does nothing",
       "ab\r\ncd",
       {1, 1},
       kNone,
       {{C::GoToMarker, "7"}},
       "ab\r\ncd",
       {1, 1},
       kNone},
      {"0 and a non-digit share marker 0",
       "ab\r\ncd",
       {1, 1},
       kNone,
       {{C::SetMarker, "x"}, {C::TextStart, ""}, {C::GoToMarker, "0"}},
       "ab\r\ncd",
       {1, 1},
       kNone},
      {"mark line",
       "ab\r\ncd",
       {1, 0},
       kNone,
       {{C::MarkLine, ""}},
       "ab\r\ncd",
       {1, 0},
       {true, {0, 0}, {0, 1}}},
      {"mark the last line",
       "ab\r\ncd",
       {1, 1},
       kNone,
       {{C::MarkLine, ""}},
       "ab\r\ncd",
       {1, 1},
       {true, {0, 1}, {2, 1}}},
      {"mark all",
       "ab\r\ncd",
       {1, 1},
       kNone,
       {{C::MarkAll, ""}},
       "ab\r\ncd",
       {1, 1},
       {true, {0, 0}, {2, 1}}},
      {"mark word",
       "int value;",
       {6, 0},
       kNone,
       {{C::MarkWord, ""}},
       "int value;",
       {6, 0},
       {true, {4, 0}, {9, 0}}},
      {"matching brace",
       "f(a, (b))",
       {1, 0},
       kNone,
       {{C::GoToMatchingBrace, ""}},
       "f(a, (b))",
       {8, 0},
       kNone},
      {"no matching brace",
       "f(a",
       {1, 0},
       kNone,
       {{C::GoToMatchingBrace, ""}},
       "f(a",
       {1, 0},
       kNone,
       -1,
       {"Couldn't find associated parentheses"}},
      {"undo and redo do nothing",
       "ab",
       {1, 0},
       kNone,
       {{C::Undo, ""}, {C::Redo, ""}},
       "ab",
       {1, 0},
       kNone},
      {"extend right from inside a block marks the character passed",
       "abcdef",
       {2, 0},
       {true, {1, 0}, {4, 0}},
       {{static_cast<C>(27), ""}},
       "abcdef",
       {3, 0},
       {true, {2, 0}, {3, 0}}},
      {"extend at a line end drops a block elsewhere",
       "ab\r\ncd",
       {2, 0},
       {true, {0, 1}, {2, 1}},
       {{static_cast<C>(27), ""}},
       "ab\r\ncd",
       {2, 0},
       {false, {2, 0}, {2, 0}}},
      {"extending past the other end swaps the ends",
       "abcd\r\nabcd",
       {2, 0},
       {true, {2, 0}, {3, 0}},
       {{static_cast<C>(31), ""}},
       "abcd\r\nabcd",
       {2, 1},
       {true, {3, 0}, {2, 1}}},
      {"moving the extending end onto the other end unmarks",
       "abcd",
       {3, 0},
       {true, {2, 0}, {3, 0}},
       {{static_cast<C>(26), ""}},
       "abcd",
       {2, 0},
       {false, {2, 0}, {3, 0}}},
      {"a plain move unmarks and keeps the ends",
       "abcd",
       {3, 0},
       {true, {1, 0}, {3, 0}},
       {{C::LineStart, ""}},
       "abcd",
       {0, 0},
       {false, {1, 0}, {3, 0}}},
  };
  for (const CommandCase& c : cases) Check(c);
}

TEST_F(EditorCommandsTest, CopyAndPasteUseTheClipboardText) {
  SourceEditor& editor = Prepare("ab\r\ncd\r\nef", {0, 0}, {true, {1, 0}, {1, 2}});
  editor.ExecuteCommand(EditorCommand::CopyBlock);
  // The editor's own line break is \r\n, but the clipboard gets a plain \n. The block takes b from
  // the first line, all of the second and e from the third.
  EXPECT_EQ(env.services.GetClipboardText(), "b\ncd\ne");
  editor.ExecuteCommand(EditorCommand::CutBlock);
  EXPECT_EQ(editor.GetText(), "af");
  // All three kinds of line break must arrive as \r\n in the text. SetText at the end of each
  // round restores "af", so every paste meets the same start.
  for (const std::string pasted : {"1\r\n2", "1\r2", "1\n2"}) {
    env.services.PutClipboardText(pasted);
    editor.MoveCursorTo(false, {1, 0});
    editor.ExecuteCommand(EditorCommand::InsertText);
    EXPECT_EQ(editor.GetText(), "a1\r\n2f") << pasted;
    EXPECT_EQ(editor.Cursor().Position(), (TextPosition{1, 1}));
    editor.SetText("af");
  }
  // Too large a paste is refused with its message.
  env.services.PutClipboardText(std::string(0xFFF9, 'x'));
  // The pasted text is 0xFFF9, that is 65529, characters long. It is refused as a whole and not
  // cut to a size that fits.
  editor.ExecuteCommand(EditorCommand::InsertText);
  EXPECT_EQ(editor.GetText(), "af");
  EXPECT_EQ(env.services.Texts().back(), "Inserting not possible. Marked Block is too large");
}

TEST_F(EditorCommandsTest, LongLinesFromPastingWorkAndTypingStopsAtTheLimit) {
  SourceEditor& editor = Prepare("ab", {1, 0}, kNone);
  const std::string chunk(40000, 'x');
  // Inserted by a direct call and not typed, as typing would stop at the limit tested below. The
  // line grows from 2 to 40002 characters, and the cursor moves from column 1 to 40001.
  editor.InsertText(chunk);
  EXPECT_EQ(editor.Buffer().LineLength(0), 40002);
  EXPECT_EQ(editor.Cursor().Column(), 40001);
  // Movement and deleting work past column 32767.
  editor.ExecuteCommand(EditorCommand::CursorRight);
  EXPECT_EQ(editor.Cursor().Index(), 40002);
  editor.ExecuteCommand(EditorCommand::Backspace);
  EXPECT_EQ(editor.Buffer().LineLength(0), 40001);
  editor.ExecuteCommand(EditorCommand::MarkLine);
  editor.ExecuteCommand(EditorCommand::CopyBlock);
  // The clipboard holds the 40001 characters left after the backspace and no line break, because
  // the marked line is the last one.
  EXPECT_EQ(env.services.GetClipboardText()->size(), 40001u);
  // Typing beeps and changes nothing.
  const int beeps = host.beeps;
  // This also takes the mark off the line. Typing replaces a marked block, so with the mark still
  // there the character would not be added to the full line.
  editor.ExecuteCommand(EditorCommand::LineStart);
  editor.ExecuteCommand(EditorCommand::InsertCharacter, "y");
  EXPECT_EQ(host.beeps, beeps + 1);
  EXPECT_EQ(editor.Buffer().LineLength(0), 40001);
  EXPECT_TRUE(host.StaleCells().empty());

  // A line of exactly 32767 characters beeps too; one less takes the character.
  editor.SetText(std::string(32766, 'a'));
  // The limit is checked before the character goes in: 32766 still accepts one and becomes 32767,
  // and the next attempt beeps and leaves it there.
  editor.ExecuteCommand(EditorCommand::InsertCharacter, "b");
  EXPECT_EQ(editor.Buffer().LineLength(0), 32767);
  editor.ExecuteCommand(EditorCommand::InsertCharacter, "b");
  EXPECT_EQ(editor.Buffer().LineLength(0), 32767);
  // One beep comes from the line of 40001 characters and one from the line of 32767.
  EXPECT_EQ(host.beeps, beeps + 2);
}

TEST_F(EditorCommandsTest, ReadOnlyRefusesEditingButMovesCopiesAndMarks) {
  using C = EditorCommand;
  // The marked block and the clipboard text set below give the deleting, indenting and pasting
  // commands something to work on, so an unchanged text shows a refusal and not a lack of work.
  SourceEditor& editor = Prepare("ab\r\ncd", {1, 0}, {true, {0, 0}, {2, 0}});
  editor.SetReadOnly(true);
  env.services.PutClipboardText("zz");
  for (C command : {C::InsertCharacter, C::DeleteCharacter, C::Backspace, C::DeleteLine,
                    C::DeleteToLineEnd, C::DeleteWord, C::InsertText, C::IndentBlock,
                    C::UnindentBlock, C::DeleteBlock, C::InsertLineBreak}) {
    editor.ExecuteCommand(command, "x");
    EXPECT_EQ(editor.GetText(), "ab\r\ncd") << static_cast<int>(command);
  }
  // The direct call has to be refused as well, not just the commands.
  editor.InsertText("q");
  EXPECT_FALSE(editor.IsModified());
  // Cut only copies.
  editor.ExecuteCommand(C::CutBlock);
  EXPECT_EQ(editor.GetText(), "ab\r\ncd");
  // The copied ab has replaced the zz put there before, so the copying half of the cut did run.
  EXPECT_EQ(env.services.GetClipboardText(), "ab");
  // None of the refused commands may have moved the cursor: the marker is set where Prepare put
  // it, and {1, 0} is expected on the return.
  editor.ExecuteCommand(C::SetMarker, "3");
  editor.ExecuteCommand(C::TextEnd);
  EXPECT_EQ(editor.Cursor().Position(), (TextPosition{2, 1}));
  editor.ExecuteCommand(C::GoToMarker, "3");
  EXPECT_EQ(editor.Cursor().Position(), (TextPosition{1, 0}));
  editor.ExecuteCommand(C::MarkAll);
  EXPECT_TRUE(editor.IsBlockMarked());
  // Holds for the whole test: not one of the calls above may have reported a modification.
  EXPECT_TRUE(host.modifiedReports.empty());
}

TEST_F(EditorCommandsTest, ModifiedIsReportedOnceAndShownInTheStatusLine) {
  SourceEditor& editor = Prepare("ab", {0, 0}, kNone);
  editor.ExecuteCommand(EditorCommand::InsertCharacter, "x");
  editor.ExecuteCommand(EditorCommand::InsertCharacter, "y");
  // Two characters were typed, but only the change from unmodified to modified is reported.
  EXPECT_EQ(host.modifiedReports, std::vector<bool>{true});
  EXPECT_EQ(host.status[EditorStatusField::Modified], "*");
  EXPECT_EQ(host.status[EditorStatusField::Position], "     1:3");
  editor.ExecuteCommand(EditorCommand::ToggleInsertMode);
  EXPECT_EQ(host.status[EditorStatusField::Mode], "Overst.");
  editor.ClearModified();
  EXPECT_EQ(host.status[EditorStatusField::Modified], "");
}

TEST_F(EditorCommandsTest, MenuStateFollowsTheEditor) {
  SourceEditor& editor = Prepare("f(x)", {1, 0}, kNone);
  // The host only records what this call tells it, so the call is needed again after each change
  // of state that is to be checked.
  editor.UpdateMenuState(host);
  // at throws for an item the editor never reported, so a missing item fails the test and is not
  // taken for a disabled one.
  auto on = [&](EditorMenuItem item) { return host.enabled.at(static_cast<int32_t>(item)); };
  for (EditorMenuItem item :
       {EditorMenuItem::New, EditorMenuItem::Close, EditorMenuItem::InsertFile,
        EditorMenuItem::SaveAs, EditorMenuItem::Find, EditorMenuItem::Replace,
        EditorMenuItem::GotoLine, EditorMenuItem::MarkAll, EditorMenuItem::SyntaxHighlighting,
        EditorMenuItem::MatchingBrace}) {
    EXPECT_TRUE(on(item)) << static_cast<int>(item);
  }
  // Cut, Copy, Delete, SaveBlockAs and Paste are off here and on further down, once there are a
  // marked block and a text in the clipboard.
  for (EditorMenuItem item :
       {EditorMenuItem::Save, EditorMenuItem::Undo, EditorMenuItem::Redo, EditorMenuItem::Cut,
        EditorMenuItem::Copy, EditorMenuItem::Delete, EditorMenuItem::SaveBlockAs,
        EditorMenuItem::Paste, EditorMenuItem::FindNext}) {
    EXPECT_FALSE(on(item)) << static_cast<int>(item);
  }
  EXPECT_TRUE(host.checked.at(static_cast<int32_t>(EditorMenuItem::SyntaxHighlighting)));

  editor.ExecuteCommand(EditorCommand::MarkAll);
  env.services.PutClipboardText("x");
  editor.SetReadOnly(true);  // does not change the menu
  // Highlighting was checked above, so running the item once has to clear the check mark.
  editor.ExecuteMenuCommand(static_cast<int32_t>(EditorMenuItem::SyntaxHighlighting));
  // Moves the cursor away from the parenthesis, which must disable MatchingBrace. A plain move
  // also drops the mark, so MarkAll has to follow again before the block items are checked.
  editor.ExecuteCommand(EditorCommand::LineEnd);
  editor.ExecuteCommand(EditorCommand::MarkAll);
  editor.UpdateMenuState(host);
  for (EditorMenuItem item : {EditorMenuItem::Cut, EditorMenuItem::Copy, EditorMenuItem::Delete,
                              EditorMenuItem::SaveBlockAs, EditorMenuItem::Paste}) {
    EXPECT_TRUE(on(item)) << static_cast<int>(item);
  }
  EXPECT_FALSE(on(EditorMenuItem::MatchingBrace));
  EXPECT_FALSE(on(EditorMenuItem::Undo));
  EXPECT_FALSE(host.checked.at(static_cast<int32_t>(EditorMenuItem::SyntaxHighlighting)));
}

TEST_F(EditorCommandsTest, MenuCommandsReachTheHost) {
  SourceEditor& editor = Prepare("ab", {0, 0}, kNone);
  // The result says whether the editor knows the item, not whether anything happened: New returns
  // true without opening a window, Undo returns true without changing the text, and the unknown
  // 4000 gives false.
  auto run = [&](EditorMenuItem item) {
    return editor.ExecuteMenuCommand(static_cast<int32_t>(item));
  };
  // An embedded control opens no windows.
  EXPECT_TRUE(run(EditorMenuItem::New));
  EXPECT_TRUE(host.openedWindows.empty());
  // From here on the same New and Open do reach the host, because the editor now stands in a
  // window of its own.
  editor.SetHostKind(EditorHostKind::EditorWindow);
  run(EditorMenuItem::New);
  run(EditorMenuItem::Open);
  ASSERT_EQ(host.openedWindows.size(), 2u);
  // The second entry comes from Open. The host is asked for another editor window; the current
  // editor does not load the file itself.
  EXPECT_EQ(host.openedWindows[1], std::make_pair(EditorHostKind::EditorWindow, true));
  run(EditorMenuItem::Tile);
  run(EditorMenuItem::Vertical);
  EXPECT_EQ(host.arrangements,
            (std::vector<WindowArrangement>{WindowArrangement::Tile, WindowArrangement::Vertical}));
  run(EditorMenuItem::Exit);
  run(EditorMenuItem::About);
  run(EditorMenuItem::CloseAll);
  EXPECT_EQ(host.exits + host.aboutBoxes + host.closeAlls, 3);
  EXPECT_FALSE(editor.ExecuteMenuCommand(4000));
  // Save without a file says so.
  run(EditorMenuItem::Save);
  EXPECT_EQ(env.services.Texts().back(), "You're not editing a file...");
  EXPECT_TRUE(run(EditorMenuItem::Undo));
  EXPECT_EQ(editor.GetText(), "ab");
}

TEST_F(EditorCommandsTest, SaveWritesTheFileAndClearsModified) {
  SourceEditor& editor = Prepare("", {0, 0}, kNone);
  const std::string path = (env.dir / "a.cpp").string();
  // Saving needs a file name; without one the editor only shows a message, as the menu test
  // checks.
  editor.SetFileName(path);
  editor.ExecuteCommand(EditorCommand::InsertCharacter, "x");
  editor.ExecuteCommand(EditorCommand::SaveFile);
  EXPECT_FALSE(editor.IsModified());
  EXPECT_TRUE(std::filesystem::exists(path));
  // A failed write is reported with the path and keeps the editor modified.
  editor.SetFileName((env.dir / "missing" / "b.cpp").string());
  // The save above has cleared the modified state, so a new change is needed to show that a failed
  // save keeps it. The folder "missing" is not created here, which is what makes the write fail.
  editor.ExecuteCommand(EditorCommand::InsertCharacter, "y");
  EXPECT_FALSE(editor.SaveFile());
  EXPECT_TRUE(editor.IsModified());
  // Stops before back is called, which must not happen on an empty list.
  ASSERT_FALSE(env.services.MessagesOf(MessageKind::Error).empty());
  EXPECT_NE(env.services.MessagesOf(MessageKind::Error).back().text.find("b.cpp"),
            std::string::npos);
}

}  // namespace
}  // namespace zuv
