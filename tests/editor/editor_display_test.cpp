/*
 * Checks what the source editor asks its host to do when it scrolls, edits, marks blocks or takes
 * mouse input: which area is moved, which rectangles are repainted and where the origin and cursor
 * end up. Each test opens a text through the fixture, drives the editor by commands or events,
 * then compares the host's recorded requests with pixel rectangles worked out from the test font.
 * StaleCells() complements these exact lists by comparing the host's incrementally kept screen
 * with a full paint. Requests pile up until ClearRequests(), so it must run before a step whose
 * requests are to be counted alone.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/editor_manager.h"
#include "editor/source_editor.h"
#include "editor_test_host.h"
#include "foundation/drawing_palette.h"

namespace zuv {
namespace {

// Puts newlines between lines but none after the last, so the text has exactly count lines.
// Lines(2) gives "int value0 = 0; // note" and "int value1 = 7; // note"; the differing numbers
// make a row left at the wrong height show up as stale.
std::string Lines(int count, const std::string& stem = "int value") {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i) text += "\n";
    text += stem + std::to_string(i) + " = " + std::to_string(i * 7) + "; // note";
  }
  return text;
}

// The member order matters: manager is built from env, so env has to be declared first, and it is
// destroyed after manager.
class EditorDisplayTest : public ::testing::Test {
 protected:
  // Drops the requests caused by opening, so that a test's first command starts with empty scrolls
  // and invalidated lists. The reference is to the editor the host opened.
  SourceEditor& Open(const std::string& text) {
    SourceEditor& editor = host.OpenText(manager, text, "T");
    host.Screen();
    host.ClearRequests();
    return editor;
  }
  // Gives the full-width pixel band of a window row, counted from the top of the text area and not
  // from the start of the text. Edges are inclusive, hence the -1: Row(19) is 304 to 319. It reads
  // host.editor, so Open() must have run.
  Rectangle Row(int row) const {
    const SourceEditor& e = *host.editor;
    return Rectangle(e.Display().TextArea().left, row * e.Display().LineHeight(),
                     e.Display().TextArea().right,
                     row * e.Display().LineHeight() + e.Display().LineHeight() - 1);
  }

  EditorTestEnvironment env;
  EditorManager manager{env.Ini(), env.services};
  TestEditorHost host;
};

// Pins the measures that the literal pixel values in the other tests rest on. If the test font or
// window size changes, this fails first and explains the rest.
TEST_F(EditorDisplayTest, LayoutOfTheTestHost) {
  SourceEditor& editor = Open("");
  EXPECT_EQ(editor.Display().CharWidth(), 8);
  EXPECT_EQ(editor.Display().LineHeight(), 16);
  EXPECT_EQ(editor.Display().VisibleLines(), 20);
  // The text area is 483 - 4 + 1 = 480 pixels wide, which would hold 60 cells of 8, yet 58 columns
  // count as visible. The horizontal scrolling tests depend on 58, not 60.
  EXPECT_EQ(editor.Display().VisibleColumns(), 58);
  EXPECT_EQ(editor.Display().TextArea(), Rectangle(4, 0, 483, 319));
  EXPECT_TRUE(editor.Display().IsInCornerBox({490, 330}));
  EXPECT_FALSE(editor.Display().IsInCornerBox({480, 330}));
}

TEST_F(EditorDisplayTest, OneLineDownMovesTheContentsAndRepaintsOnlyTheNewBottomLine) {
  SourceEditor& editor = Open(Lines(100));
  editor.ExecuteCommand(EditorCommand::ScrollDown);
  // ASSERT and not EXPECT, because the next lines index scrolls[0] and must not run on an empty
  // list.
  ASSERT_EQ(host.scrolls.size(), 1u);
  EXPECT_EQ(host.scrolls[0].area, editor.Display().TextArea());
  // Negative dy moves the contents up: one line of 16 pixels. That leaves the bottom row, 304 to
  // 319, as the part with no valid pixels.
  EXPECT_EQ(host.scrolls[0].dy, -16);
  EXPECT_EQ(host.scrolls[0].dx, 0);
  EXPECT_EQ(host.invalidated, std::vector<Rectangle>{Row(19)});
  // The request lists show only what was asked for; this also proves that the moved pixels are the
  // right ones.
  EXPECT_TRUE(host.StaleCells().empty());
  // The cursor stays; line 0 is now above the window.
  EXPECT_EQ(editor.Cursor().Line(), 0);
  EXPECT_FALSE(host.caretShown);
}

TEST_F(EditorDisplayTest, PagesAndBothOriginsRepaintTheTextArea) {
  SourceEditor& editor = Open(Lines(100, std::string(70, 'w')));
  editor.ExecuteCommand(EditorCommand::ScrollPageDown);
  // A page is 20 lines in a window of 20, so no old row stays visible and there is nothing worth
  // moving.
  EXPECT_TRUE(host.scrolls.empty());
  EXPECT_EQ(host.invalidated, std::vector<Rectangle>{editor.Display().TextArea()});
  EXPECT_EQ(editor.Display().TopLine(), 20);
  host.ClearRequests();
  // Text end moves both the left column and the top line.
  editor.ExecuteCommand(EditorCommand::TextStart);
  host.Screen();
  host.ClearRequests();
  editor.MoveCursorTo(false, {80, 50});
  EXPECT_TRUE(host.scrolls.empty());
  EXPECT_EQ(host.invalidated, std::vector<Rectangle>{editor.Display().TextArea()});
  EXPECT_TRUE(host.StaleCells().empty());
}

TEST_F(EditorDisplayTest, OneMoreBlockCharacterRepaintsOneCell) {
  SourceEditor& editor = Open("abcdefgh\nijkl");
  editor.MoveCursorTo(false, {2, 0});
  // 27 is CursorRight in its block-extending form; the random test below derives such commands by
  // adding 26. This first one starts the block, so its requests are discarded and the second is
  // measured alone.
  editor.ExecuteCommand(static_cast<EditorCommand>(27));
  host.Screen();
  host.ClearRequests();
  editor.ExecuteCommand(static_cast<EditorCommand>(27));
  // The second step adds column 3 to the block. Its cell runs from 4 + 24 = 28 to 4 + 32 - 1 = 35;
  // repainting column 2 again would already fail here.
  EXPECT_EQ(host.invalidated, std::vector<Rectangle>{Rectangle(4 + 3 * 8, 0, 4 + 4 * 8 - 1, 15)});
  EXPECT_TRUE(host.StaleCells().empty());
  // And the block shows inverted on the screen.
  const auto& screen = host.Screen();
  // The block excludes its end: started at index 2 and extended twice it ends at 4, so columns 2
  // and 3 are inverted and 4 is not.
  EXPECT_FALSE(screen[0][1].inverted);
  EXPECT_TRUE(screen[0][2].inverted);
  EXPECT_TRUE(screen[0][3].inverted);
  EXPECT_FALSE(screen[0][4].inverted);
}

TEST_F(EditorDisplayTest, BlockOverSeveralLinesShowsItsRectangles) {
  SourceEditor& editor = Open("abcdef\nghijkl\nmnopqr");
  editor.MoveCursorTo(false, {2, 0});
  editor.MoveCursorTo(true, {3, 2});
  // Built from the same buffer, geometry and block ends as the editor's, so the rectangles can be
  // checked without painting.
  const LineRange range(editor.Buffer(), editor.Display().Geometry(), editor.BlockBegin(),
                        editor.BlockEnd());
  const auto& rects = range.Rectangles();
  ASSERT_EQ(rects.size(), 3u);
  // The first line is covered from column 2 (4 + 16 = 20) to the right edge of the text area, past
  // its last character, and the middle line over the full width. The last stops before column 3,
  // at 4 + 24 - 1 = 27.
  EXPECT_EQ(rects[0], Rectangle(4 + 16, 0, 483, 15));
  EXPECT_EQ(rects[1], Rectangle(4, 16, 483, 31));
  EXPECT_EQ(rects[2], Rectangle(4, 32, 4 + 24 - 1, 47));
  EXPECT_TRUE(host.StaleCells().empty());
}

TEST_F(EditorDisplayTest, PaintDrawsTokenClassesWithTheirFontsAndNeverWhiteSpace) {
  // The style is written after the fixture has built manager but before the text is opened, so it
  // has to be picked up no earlier than opening for the italic check below to hold.
  env.Ini().SetGroup("Editor_TokenDisplayStyle");
  env.Ini().WriteKey("Keyword", "1 0 0 0 0 05 00");
  SourceEditor& editor = Open("return  x; // c");
  RecordingOutputDevice device(TestEditorHost::kDefaultSize);
  editor.Paint(device, editor.Display().TextArea());
  std::vector<std::string> texts = device.DrawnTexts();
  // Position 0 means the slice starts with a visible character. A slice that is empty or all
  // blanks yields npos and fails too, so the gaps between tokens must be skipped, not drawn.
  for (const std::string& t : texts) EXPECT_EQ(t.find_first_not_of(' '), 0u) << t;
  const auto drawn = device.EntriesOf(DrawCall::Text);
  ASSERT_FALSE(drawn.empty());
  bool sawKeyword = false;
  for (const DrawEntry& e : drawn) {
    // Matches only if the keyword is drawn as a slice of its own; sawKeyword catches the case
    // where it was merged with its neighbours and this branch never ran.
    if (e.text == "return") {
      sawKeyword = true;
      EXPECT_TRUE(e.currentFont.italic);
      EXPECT_EQ(e.points[0], (Point{4, 0}));
    }
  }
  EXPECT_TRUE(sawKeyword);
  const auto colours = device.EntriesOf(DrawCall::SetTextColor);
  EXPECT_TRUE(std::any_of(colours.begin(), colours.end(),
                          [](const DrawEntry& e) { return e.color == PaletteColorOf(4); }));
  // Without colouring: one slice a line, in the base font, tabs expanded.
  editor.ToggleSyntaxHighlighting();
  editor.SetText("\tint x;");
  device.Clear();
  editor.Paint(device, editor.Display().TextArea());
  // The whole line comes out as one string, with the leading tab turned into four blanks.
  EXPECT_EQ(device.DrawnTexts(), std::vector<std::string>{"    int x;"});
  EXPECT_EQ(device.EntriesOf(DrawCall::Text)[0].currentFont, manager.GetFont().font);
  // The corner box is filled when the rectangle reaches it.
  device.Clear();
  // This rectangle goes past the text area's right edge 483 and bottom 319 and so takes in the
  // corner box, unlike the earlier paints, which were limited to the text area.
  editor.Paint(device, Rectangle(0, 0, 499, 335));
  EXPECT_EQ(device.Count(DrawCall::Rect), 1u);
}

TEST_F(EditorDisplayTest, CursorFollowsWithoutMarginByOneColumn) {
  SourceEditor& editor = Open(std::string(200, 'a'));
  // Column 58 lies just behind the 58 visible columns, but the caret still fits there at x = 4 +
  // 58 * 8 = 468, so the origin stays at 0.
  editor.MoveCursorTo(false, {58, 0});
  EXPECT_EQ(editor.Display().LeftColumn(), 0);
  EXPECT_TRUE(host.caretShown);
  editor.ExecuteCommand(EditorCommand::CursorRight);
  // The cursor is now at 59, and the origin moves by just enough to keep it at window column 58:
  // 59 - 58 = 1.
  EXPECT_EQ(editor.Display().LeftColumn(), 1);
  ASSERT_EQ(host.scrolls.size(), 1u);
  EXPECT_EQ(host.scrolls[0].dx, -8);
  EXPECT_TRUE(host.StaleCells().empty());
}

TEST_F(EditorDisplayTest, ClicksPlaceTheCursorByCharacter) {
  // The literal is split before "b" because a hex escape takes every hex digit that follows, and b
  // is one.
  SourceEditor& editor = Open(
      "\tx\na\xC3\xA9"
      "b\n" +
      std::string(100, 'z'));
  // The cursor's index counts bytes while column counts screen cells. On the second line the
  // two-byte character fills bytes 1 and 2 but only column 1, so a click at column 2 gives index
  // 3.
  struct Click {
    Point at;
    TextPosition cursor;
    int32_t column;
  };
  const std::vector<Click> clicks = {
      {{4 + 2 * 8, 2}, {0, 0}, 0},       // inside a tab: its start
      {{4 + 4 * 8, 2}, {1, 0}, 4},       // after the tab
      {{4 + 2 * 8, 18}, {3, 1}, 2},      // after the two-byte character
      {{4 + 1 * 8 + 2, 18}, {1, 1}, 1},  // on it: before it
      {{4 + 9 * 8, 200}, {9, 2}, 9},     // below the text: the last line
  };
  for (const Click& c : clicks) {
    editor.MouseButtonDown({c.at});
    editor.MouseButtonUp({c.at});
    EXPECT_EQ(editor.Cursor().Position(), c.cursor) << c.at.x << "," << c.at.y;
    EXPECT_EQ(editor.Cursor().Column(), c.column);
  }
  // Right of the text area: one column scrolled first.
  editor.MouseButtonDown({{490, 40}});
  // x = 490 is past the right edge 483. The origin goes to 1 and the cursor to the column behind
  // the visible ones, 1 + 58 = 59.
  EXPECT_EQ(editor.Display().LeftColumn(), 1);
  EXPECT_EQ(editor.Cursor().Position(), (TextPosition{59, 2}));
  editor.MouseButtonUp({{490, 40}});
  // The release at the same point scrolls one more column, so each mouse event outside the area
  // counts, not just the press.
  EXPECT_EQ(editor.Display().LeftColumn(), 2);
  EXPECT_EQ(editor.Cursor().Position(), (TextPosition{60, 2}));
  // Shift extends from the old cursor.
  editor.MouseButtonDown({{4 + 10 * 8, 40}, EditorMouseButton::Left, 1, true});
  editor.MouseButtonUp({{4 + 10 * 8, 40}});
  EXPECT_TRUE(editor.IsBlockMarked());
  // x = 84 is window column 10, and the origin is 2, so the click lands on index 12. The old
  // cursor at 60 stays as the other end; begin and end are in text order although the block was
  // extended backwards.
  EXPECT_EQ(editor.BlockBegin(), (TextPosition{12, 2}));
  EXPECT_EQ(editor.BlockEnd(), (TextPosition{60, 2}));
  EXPECT_TRUE(host.StaleCells().empty());
  // A double click marks the word; the right button queries the word at the cursor.
  std::string queried;
  // The link receives the word as an untyped pointer, which the handler must cast back to
  // std::string. It is called before MouseButtonDown returns, as the check below reads the result
  // at once.
  editor.SetQueryLink(Link([&](void* word) -> long {
    queried = *static_cast<std::string*>(word);
    return 0;
  }));
  editor.MoveCursorTo(false, {2, 2});
  editor.MouseButtonDown({{4, 40}, EditorMouseButton::Right});
  EXPECT_EQ(queried, std::string(100, 'z'));
}

TEST_F(EditorDisplayTest, VerticalScrollRangeIsTheLineCount) {
  // 40000 lines take the positions beyond 32767, the largest signed 16-bit value, so a scroll
  // position or line number cut to 16 bits would fail at 33000, 35000 or 39999.
  SourceEditor& editor = Open(Lines(40000));
  EXPECT_EQ(host.ranges[EditorScrollBar::Vertical], std::make_pair(0, 39999));
  struct Move {
    int32_t position;
    int32_t top;
  };
  // Each position is its line: +1 and a page scroll, others jump, the ends go to the ends.
  const std::vector<Move> moves = {{1, 1},         {21, 21}, {35000, 35000}, {34999, 34999},
                                   {39999, 39999}, {0, 0},   {33000, 33000}};
  for (const Move& m : moves) {
    editor.VerticalScrolled(m.position);
    EXPECT_EQ(editor.Display().TopLine(), m.top);
    EXPECT_EQ(host.thumbs[EditorScrollBar::Vertical], m.top);
  }
  editor.HorizontalScrolled(1);
  EXPECT_EQ(editor.Display().LeftColumn(), 1);
  editor.HorizontalScrolled(480);
  // Unlike vertical positions, the horizontal one is not taken as the column itself here: 480
  // sends the origin to 32767.
  EXPECT_EQ(editor.Display().LeftColumn(), 32767);
  editor.HorizontalScrolled(0);
  EXPECT_EQ(editor.Display().LeftColumn(), 0);
  EXPECT_TRUE(host.StaleCells().empty());
}

TEST_F(EditorDisplayTest, TypingRepaintsTheRestOfTheLineAndSplitsMoveTheLinesBelow) {
  SourceEditor& editor = Open(Lines(30));
  editor.MoveCursorTo(false, {4, 3});
  host.Screen();
  host.ClearRequests();
  editor.ExecuteCommand(EditorCommand::InsertCharacter, "q");
  EXPECT_TRUE(host.scrolls.empty());
  // The number of rectangles is left open, but each must stay inside row 3, which spans 3 * 16 =
  // 48 to 63.
  for (const Rectangle& r : host.invalidated) {
    EXPECT_GE(r.top, 48) << r.left << "," << r.top;
    EXPECT_LE(r.bottom, 63);
  }
  EXPECT_TRUE(host.StaleCells().empty());
  host.ClearRequests();
  editor.ExecuteCommand(EditorCommand::InsertCharacter, "\r");
  ASSERT_EQ(host.scrolls.size(), 1u);
  EXPECT_EQ(host.scrolls[0].dy, 16);
  EXPECT_EQ(host.scrolls[0].area.top, 64);
  EXPECT_TRUE(host.StaleCells().empty());
  host.ClearRequests();
  // Joins the two halves again, so the same lines move back up.
  editor.ExecuteCommand(EditorCommand::Backspace);
  ASSERT_EQ(host.scrolls.size(), 1u);
  EXPECT_EQ(host.scrolls[0].dy, -16);
  EXPECT_TRUE(host.StaleCells().empty());
}

// Every step of a long random series repaints everything it changed: after each step the
// screen, kept only through invalidations, moves and paints, equals a full paint.
TEST_F(EditorDisplayTest, RandomCommandsLeaveNoStaleCell) {
  // Sixty lines exceed the 20 visible and the 90 letters exceed the 58 columns, so both scroll
  // directions come into play. The rest adds tabs, a two-byte character and a comment spanning two
  // lines, where an edit on one line can recolour another.
  std::string text = Lines(60);
  text += "\n\tif (a) {\n\t\tb = \"str\xC3\xA9ng\"; /* multi\nline */ c = 'x';\n\t}\n";
  text += std::string(90, 'L') + "\n#define X 0x1F\n@@ scheme\n";
  SourceEditor& editor = Open(text);
  // The fixed seed makes a failing step repeatable. Values are reduced with % because the standard
  // fixes the output of mt19937 but not that of its distributions, so the series is the same with
  // every library.
  std::mt19937 random(12345);
  const std::vector<EditorCommand> moves = {EditorCommand::CursorLeft,
                                            EditorCommand::CursorRight,
                                            EditorCommand::WordLeft,
                                            EditorCommand::WordRight,
                                            EditorCommand::LineUp,
                                            EditorCommand::LineDown,
                                            EditorCommand::PageUp,
                                            EditorCommand::PageDown,
                                            EditorCommand::LineStart,
                                            EditorCommand::LineEnd,
                                            EditorCommand::WindowTop,
                                            EditorCommand::WindowBottom,
                                            EditorCommand::TextStart,
                                            EditorCommand::TextEnd,
                                            EditorCommand::ScrollLeft,
                                            EditorCommand::ScrollRight,
                                            EditorCommand::ScrollUp,
                                            EditorCommand::ScrollDown,
                                            EditorCommand::ScrollPageUp,
                                            EditorCommand::ScrollPageDown,
                                            EditorCommand::ScrollRightQuarter,
                                            EditorCommand::ScrollLeftQuarter};
  const std::vector<EditorCommand> others = {EditorCommand::MarkBlockBegin,
                                             EditorCommand::MarkBlockEnd,
                                             EditorCommand::ToggleBlockVisible,
                                             EditorCommand::CutBlock,
                                             EditorCommand::CopyBlock,
                                             EditorCommand::InsertText,
                                             EditorCommand::IndentBlock,
                                             EditorCommand::UnindentBlock,
                                             EditorCommand::ToggleInsertMode,
                                             EditorCommand::InsertLineBreak,
                                             EditorCommand::Backspace,
                                             EditorCommand::DeleteLine,
                                             EditorCommand::DeleteToLineEnd,
                                             EditorCommand::DeleteWord,
                                             EditorCommand::MarkAll,
                                             EditorCommand::DeleteCharacter,
                                             EditorCommand::DeleteBlock,
                                             EditorCommand::MarkWord,
                                             EditorCommand::MarkLine,
                                             EditorCommand::GoToBlockBegin,
                                             EditorCommand::GoToBlockEnd,
                                             EditorCommand::GoToMatchingBrace};
  // Quotes, slash and star can open or close strings and comments and so change the colour of text
  // far from the cursor; the last entry takes three bytes for one character.
  const std::vector<std::string> typed = {"a", "{",        "}", "\"", "/", "*", "\r",          "\t",
                                          " ", "\xC3\xA9", "'", "#",  "0", "x", "\xE2\x82\xAC"};
  // Set up front so that a command that asks a question gets an answer and the series can go on
  // unattended.
  env.services.SetDefaultAnswer(Answer::Ok);
  for (int step = 0; step < 2000; ++step) {
    // Out of ten values, 0 to 3 move or scroll, 4 to 6 type, 7 and 8 edit or mark, and 9 uses the
    // mouse.
    const int kind = static_cast<int>(random() % 10);
    std::string what;
    if (kind < 4) {
      EditorCommand command = moves[random() % moves.size()];
      // Commands up to 13 have a block-extending form 26 higher, for example 1 becomes 27; larger
      // values are left alone. The random draw stands first in the condition so that it is made
      // whichever command was picked.
      const bool extend = random() % 3 == 0 && static_cast<int>(command) <= 13;
      if (extend) command = static_cast<EditorCommand>(static_cast<int>(command) + 26);
      editor.ExecuteCommand(command);
      what = "command " + std::to_string(static_cast<int>(command));
    } else if (kind < 7) {
      const std::string& c = typed[random() % typed.size()];
      editor.ExecuteCommand(EditorCommand::InsertCharacter, c);
      what = "type " + c;
    } else if (kind < 9) {
      EditorCommand command = others[random() % others.size()];
      editor.ExecuteCommand(command);
      what = "command " + std::to_string(static_cast<int>(command));
    } else {
      // Gives x from -10 to 509 and y from -10 to 329, so some clicks fall outside the text area
      // on every side. The cast comes before the subtraction, since the generator's unsigned
      // result would wrap below zero.
      const int x = static_cast<int>(random() % 520) - 10;
      const int y = static_cast<int>(random() % 340) - 10;
      // Braces guarantee that the initialisers are evaluated left to right, so the click count is
      // drawn before the shift flag and the series stays reproducible.
      EditorMouseEvent event{
          {x, y}, EditorMouseButton::Left, random() % 6 == 0 ? 2 : 1, random() % 3 == 0};
      editor.MouseButtonDown(event);
      editor.MouseMove(event);
      editor.MouseButtonUp(event);
      what = "click " + std::to_string(x) + "," + std::to_string(y);
    }
    if (random() % 50 == 0) {
      editor.ToggleSyntaxHighlighting();
      what += " and colouring";
    }
    // Checked after every step, not once at the end, because a later full repaint would hide a
    // cell left stale earlier.
    const std::vector<std::string> stale = host.StaleCells();
    if (!stale.empty()) {
      // On failure, prints each row as the screen has it (S) above the full paint (F), with "!"
      // for a broken cell, and then the requests. As the lists are cleared after each step, those
      // printed belong to the failing step.
      auto fresh = host.FullPaint();
      auto screen = host.Screen();
      for (size_t r = 0; r < fresh.size(); ++r) {
        std::string a, b;
        for (auto& c : screen[r]) a += c.broken ? "!" : c.text.empty() ? " " : c.text;
        for (auto& c : fresh[r]) b += c.text.empty() ? " " : c.text;
        printf("%2zu S|%s|\n   F|%s|\n", r, a.c_str(), b.c_str());
      }
      for (auto& r : host.invalidated)
        printf("inv %d %d %d %d\n", r.left, r.top, r.right, r.bottom);
      for (auto& r : host.scrolls)
        printf("scroll %d %d %d %d by %d %d\n", r.area.left, r.area.top, r.area.right,
               r.area.bottom, r.dx, r.dy);
    }
    // The streamed values are evaluated only when the assertion fails, so stale.front() is never
    // called on an empty vector. ASSERT leaves the test at the first bad step, as later ones would
    // only repeat its damage.
    ASSERT_TRUE(stale.empty()) << "step " << step << ": " << what << "; first stale cell "
                               << stale.front() << " of " << stale.size() << "; cursor "
                               << editor.Cursor().Index() << "," << editor.Cursor().Line()
                               << " origin " << editor.Display().LeftColumn() << ","
                               << editor.Display().TopLine() << " block " << editor.IsBlockMarked();
    host.ClearRequests();
  }
}

}  // namespace
}  // namespace zuv
