/*
 * Checks movement and search over the lines of a SourceBuffer. The cursor tests step by character
 * over line ends, UTF-8 sequences and both ends of the text; the word and bracket tables give a
 * start position and the one expected back. The scope tests walk a range line by line, forward or
 * backward, and restart it. Positions are column first, then line, and a column equal to the
 * line's length stands for its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/search_scope.h"
#include "editor/source_buffer.h"
#include "editor/text_cursor.h"

namespace zuv {
namespace {

TEST(TextCursorTest, StepsForwardAcrossLineEndsAndOffTheEnd) {
  SourceBuffer buffer;
  buffer.SetText("ab\r\nc");
  TextCursor cursor(&buffer, {0, 0});
  std::vector<int32_t> seen;
  while (!cursor.IsOff()) {
    seen.push_back(cursor.Char());
    cursor.Next();
  }
  // The last line also yields a '\n' although no line end follows it in the text, so code reading
  // characters can treat all lines alike.
  EXPECT_EQ(seen, (std::vector<int32_t>{'a', 'b', '\n', 'c', '\n'}));
  EXPECT_EQ(cursor.GetState(), TextCursor::kPastEnd);
  EXPECT_EQ(cursor.Position(), TextPosition(1, 1));
  EXPECT_EQ(cursor.Char(), 0);
  cursor.Next();
  EXPECT_EQ(cursor.Position(), TextPosition(1, 1));
}

TEST(TextCursorTest, StepsBackAtLineStartsAndTheStart) {
  SourceBuffer buffer;
  buffer.SetText("ab\r\nc");
  TextCursor cursor(&buffer, {0, 1});
  cursor.Prev();
  EXPECT_EQ(cursor.Position(), TextPosition(2, 0));
  EXPECT_EQ(cursor.Char(), '\n');
  // This is the place the cursor stood at before its last step, not the one a further Prev would
  // reach.
  EXPECT_EQ(cursor.PreviousPosition(), TextPosition(0, 1));
  cursor.SetPosition({0, 0});
  cursor.Prev();
  EXPECT_EQ(cursor.GetState(), TextCursor::kBeforeStart);
  cursor.Next();  // back to the start, but still off the text
  EXPECT_EQ(cursor.Position(), TextPosition(0, 0));
  EXPECT_EQ(cursor.Char(), 0);
  EXPECT_TRUE(cursor.IsOff());
  cursor.SetPosition({0, 0});
  EXPECT_EQ(cursor.Char(), 'a');
  // Positions beyond the text.
  cursor.SetPosition({0, 9});
  // A line past the last gives the end of the text, while a column past its line's end stays on
  // that line.
  EXPECT_EQ(cursor.Position(), TextPosition(1, 1));
  cursor.SetPosition({9, 0});
  EXPECT_EQ(cursor.Position(), TextPosition(2, 0));
}

TEST(TextCursorTest, StepsByWholeUtf8Characters) {
  SourceBuffer buffer;
  buffer.SetText(
      "a\xE2\x82\xAC"
      "b\r\n\xE2\x82");  // a € b, then a broken line
  TextCursor cursor(&buffer, {0, 0});
  cursor.Next();
  EXPECT_EQ(cursor.Char(), 0x20AC);
  cursor.Next();
  // The three bytes of the euro sign fill columns 1 to 3, so one step goes from column 1 to 4.
  // Columns count bytes, not characters.
  EXPECT_EQ(cursor.Position(), TextPosition(4, 0));
  cursor.Prev();
  EXPECT_EQ(cursor.Position(), TextPosition(1, 0));
  cursor.SetPosition({2, 0});  // inside the character: its start
  EXPECT_EQ(cursor.Position(), TextPosition(1, 0));
  cursor.SetPosition({0, 1});
  cursor.Next();
  EXPECT_EQ(cursor.Position(), TextPosition(1, 1));  // not UTF-8: by bytes
  EXPECT_EQ(cursor.Char(), 0x82);
}

TEST(TextCursorTest, FirstOnLine) {
  SourceBuffer buffer;
  buffer.SetText("\t  #\r\nx#");
  EXPECT_TRUE(TextCursor(&buffer, {3, 0}).IsFirstOnLine());
  EXPECT_FALSE(TextCursor(&buffer, {1, 1}).IsFirstOnLine());
  EXPECT_TRUE(TextCursor(&buffer, {0, 1}).IsFirstOnLine());
}

TEST(WordMotionTest, Table) {
  SourceBuffer buffer;
  // The words begin at columns 0 and 3 on both lines. Motion crosses line ends, so left from the
  // start of "x" reaches "cd", and it stops at the ends of the text.
  buffer.SetText("ab cd\r\nx  yz");
  struct Case {
    const char* what;
    TextPosition from, to;
  };
  Case left[] = {{"from d", {4, 0}, {3, 0}},     {"from c", {3, 0}, {0, 0}},
                 {"from blank", {2, 0}, {0, 0}}, {"from line start", {0, 1}, {3, 0}},
                 {"from y", {3, 1}, {0, 1}},     {"from start", {0, 0}, {0, 0}}};
  for (const Case& c : left) EXPECT_EQ(buffer.WordLeft(c.from), c.to) << "left " << c.what;
  Case right[] = {{"from a", {0, 0}, {3, 0}},
                  {"from d", {4, 0}, {0, 1}},
                  {"from x", {0, 1}, {3, 1}},
                  {"from z", {4, 1}, {5, 1}}};
  for (const Case& c : right) EXPECT_EQ(buffer.WordRight(c.from), c.to) << "right " << c.what;
  // A word's end is the column after its last character: "ab" fills columns 0 and 1 and ends at 2.
  EXPECT_EQ(buffer.WordEnd({0, 0}), TextPosition(2, 0));
  EXPECT_EQ(buffer.WordEnd({3, 1}), TextPosition(5, 1));
  EXPECT_TRUE(buffer.IsWordStart({3, 0}));
  EXPECT_FALSE(buffer.IsWordStart({4, 0}));
  EXPECT_TRUE(buffer.IsWordStart({0, 0}));
  EXPECT_TRUE(buffer.IsWordEnd({2, 0}));
  EXPECT_FALSE(buffer.IsWordEnd({1, 0}));
  EXPECT_FALSE(buffer.IsWordEnd({0, 0}));
  EXPECT_TRUE(buffer.IsWordEnd({5, 1}));
}

TEST(BracketTest, MatchingTable) {
  struct Case {
    std::string text;
    TextPosition at;
    bool found;
    TextPosition partner;
  } cases[] = {
      {"f(a(b))", {1, 0}, true, {6, 0}},     {"f(a(b))", {6, 0}, true, {1, 0}},
      {"f(a(b)", {1, 0}, false, {}},         {"a /* b */ c", {2, 0}, true, {7, 0}},
      {"a /* b */ c", {7, 0}, true, {2, 0}}, {"{\r\n  [x]\r\n}", {0, 0}, true, {0, 2}},
      {"x<y>", {1, 0}, true, {3, 0}},        {"abc", {1, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SourceBuffer buffer;
    buffer.SetText(c.text);
    // FindMatchingBracket takes the bracket's position and overwrites it with the partner's, so
    // each row works on a copy.
    TextPosition p = c.at;
    EXPECT_EQ(buffer.FindMatchingBracket(p), c.found) << c.text;
    if (c.found) {
      EXPECT_EQ(p, c.partner) << c.text;
    }
  }
  SourceBuffer buffer;
  buffer.SetText("*/");
  std::string bracket, partner;
  EXPECT_TRUE(buffer.BracketAt({0, 0}, &bracket, &partner));
  EXPECT_EQ(bracket, "*/");
  EXPECT_EQ(partner, "/*");
  EXPECT_FALSE(buffer.BracketAt({1, 0}));
}

// Uses the scope up: afterwards it has no line until Start is called, so the tests build a new one
// for each walk.
std::vector<std::string> Lines(SearchScope& scope, std::vector<int32_t>* lineNumbers = nullptr) {
  std::vector<std::string> texts;
  for (; scope.HasLine(); scope.NextLine()) {
    texts.push_back(scope.Text());
    if (lineNumbers) lineNumbers->push_back(scope.CurrentLine());
  }
  return texts;
}

TEST(SearchScopeTest, ForwardAndBackward) {
  SourceBuffer buffer;
  buffer.SetText("first\r\nsecond\r\nthird");
  SearchScope whole(true, &buffer);
  EXPECT_EQ(Lines(whole), (std::vector<std::string>{"first", "second", "third"}));

  // The first line is cut before column 2 and the last from column 3 on; lines between are whole.
  // When both ends share a line, as below, both cuts apply to it.
  SearchScope block(true, &buffer, {2, 0}, {3, 2});
  EXPECT_EQ(Lines(block), (std::vector<std::string>{"rst", "second", "thi"}));

  SearchScope oneLine(true, &buffer, {1, 1}, {4, 1});
  EXPECT_EQ(Lines(oneLine), (std::vector<std::string>{"eco"}));

  SearchScope empty(true, &buffer, {4, 1}, {1, 1});
  EXPECT_FALSE(empty.HasLine());

  std::vector<int32_t> numbers;
  SearchScope up(false, &buffer);
  EXPECT_EQ(Lines(up, &numbers), (std::vector<std::string>{"third", "second", "first"}));
  EXPECT_EQ(numbers, (std::vector<int32_t>{2, 1, 0}));
}

TEST(SearchScopeTest, BackwardBlockUsesTheLineOfTo) {
  SourceBuffer buffer;
  buffer.SetText("ab\r\nsecond line\r\nthird line here");
  // From the cursor's line up to a block that begins at column 3 of line 1.
  SearchScope scope(false, &buffer, {0, 2}, {3, 1});
  ASSERT_TRUE(scope.HasLine());
  EXPECT_EQ(scope.ColumnOffset(), 0);
  EXPECT_EQ(scope.Text(), "third line here");
  scope.NextLine();
  ASSERT_TRUE(scope.HasLine());
  EXPECT_EQ(scope.Text(), "second line");  // the whole line, not cut to the first line's width
  // Only the offset tells where the block begins on this line; a caller has to leave out matches
  // before column 3 itself.
  EXPECT_EQ(scope.ColumnOffset(), 3);
  scope.NextLine();
  EXPECT_FALSE(scope.HasLine());
  // A restart anywhere on the line of `to` stays in the scope.
  scope.Start({9, 1});
  EXPECT_TRUE(scope.HasLine());
  EXPECT_EQ(scope.CurrentLine(), 1);
  scope.Start({0, 0});
  EXPECT_FALSE(scope.HasLine());
}

TEST(SearchScopeTest, StartAndReplace) {
  SourceBuffer buffer;
  buffer.SetText("a\r\nb\r\nc\r\nd");
  SearchScope scope(true, &buffer, {0, 1}, {1, 2});
  scope.Start({0, 0});
  EXPECT_EQ(scope.CurrentLine(), 1);  // the later of the position and `from`
  scope.Start({0, 3});
  EXPECT_FALSE(scope.HasLine());
  // Start also revives a scope that had run out of lines.
  scope.Start({0, 2});
  EXPECT_EQ(scope.Text(), "c");
  scope.ReplaceText(0, 1, "xyz");
  // The block ended at column 1 of this line. Its end moves with the replacement, or the text
  // would be cut to "x".
  EXPECT_EQ(scope.Text(), "xyz");
}

}  // namespace
}  // namespace zuv
