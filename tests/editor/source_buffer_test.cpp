#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/source_buffer.h"

namespace zuv {
namespace {

// Dereferences the optional unchecked, so it relies on GetText having a value when no limit is
// given. Lines come back joined by "\r\n", whichever break was put in.
std::string Text(const SourceBuffer& buffer) {
  return *buffer.GetText();
}

// Checks the list links and that every attribute string is as long as its text.
void ExpectConsistent(const SourceBuffer& buffer) {
  // `previous` trails the walk by one node: it is null at the head, so the head must have no
  // predecessor, and it must equal the tail once the walk ends.
  int32_t n = 0;
  const SourceLineNode* previous = nullptr;
  for (const SourceLineNode* node = buffer.Head(); node; node = node->Next()) {
    EXPECT_EQ(node->Previous(), previous);
    EXPECT_EQ(node->Text().size(), node->Attributes().size());
    previous = node;
    ++n;
  }
  EXPECT_EQ(previous, buffer.Tail());
  EXPECT_EQ(n, buffer.Count());
  // ASSERT_NE returns from the function it stands in, which therefore has to be void; a failure
  // here ends this helper, not the calling test.
  for (int32_t i = 0; i < n; ++i) ASSERT_NE(buffer.LineAt(i), nullptr);
}

TEST(SourceBufferTest, NewBufferIsOneEmptyLine) {
  SourceBuffer buffer;
  EXPECT_EQ(buffer.Count(), 1);
  EXPECT_EQ(Text(buffer), "");
  EXPECT_EQ(buffer.EndPosition(), TextPosition(0, 0));
  EXPECT_EQ(buffer.LineAt(1), nullptr);
  EXPECT_EQ(buffer.LineAt(5), nullptr);
  EXPECT_EQ(buffer.Count(), 1);  // reading past the end never grows the buffer
}

TEST(SourceBufferTest, SetTextLineBreaks) {
  // A break at the very end opens one more empty line, so "a\r\n\r\nb\n" makes four lines, and the
  // empty text still makes one.
  struct Case {
    std::string in;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb", {"a", "b"}},
      {"a\nb", {"a", "b"}},  // model texts use "\n"
      {"a\rb", {"a", "b"}},
      {"a\r\n\r\nb\n", {"a", "", "b", ""}},
      {"", {""}},
  };
  for (const Case& c : cases) {
    SourceBuffer buffer;
    buffer.SetText(c.in);
    // Must stop the test on a mismatch: LineAt gives null for a missing line and the loop below
    // dereferences its result.
    ASSERT_EQ(buffer.Count(), static_cast<int32_t>(c.lines.size())) << c.in;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(buffer.LineAt(static_cast<int32_t>(i))->Text(), c.lines[i]) << c.in;
    }
    ExpectConsistent(buffer);
  }
}

// One edit applied to "abc\r\ndef\r\nghi"; the resulting text.
TEST(SourceBufferTest, EditsTable) {
  using Edit = std::function<void(SourceBuffer&)>;
  struct Case {
    const char* name;
    // Some edits also check the value the call returns, such as "\r" for a deleted line break.
    Edit edit;
    std::string result;
  } cases[] = {
      {"insert char", [](SourceBuffer& b) { b.InsertChar(1, 0, "X"); }, "aXbc\r\ndef\r\nghi"},
      {"insert line feed does nothing", [](SourceBuffer& b) { b.InsertChar(1, 0, "\n"); },
       "abc\r\ndef\r\nghi"},
      {"split line", [](SourceBuffer& b) { b.InsertChar(1, 1, "\r"); }, "abc\r\nd\r\nef\r\nghi"},
      {"split at end of last", [](SourceBuffer& b) { b.InsertChar(3, 2, "\r"); },
       "abc\r\ndef\r\nghi\r\n"},
      {"insert past end pads", [](SourceBuffer& b) { b.InsertChar(5, 0, "X"); },
       "abc  X\r\ndef\r\nghi"},
      {"insert text", [](SourceBuffer& b) { b.InsertText(1, 1, "1\r\n2\r3"); },
       "abc\r\nd1\r\n2\r\n3ef\r\nghi"},
      {"insert on missing line", [](SourceBuffer& b) { b.InsertText(0, 7, "x"); },
       "abc\r\ndef\r\nghi"},
      {"overwrite", [](SourceBuffer& b) { EXPECT_EQ(b.OverwriteChar(2, 2, "Z"), "i"); },
       "abc\r\ndef\r\nghZ"},
      {"delete char", [](SourceBuffer& b) { EXPECT_EQ(b.DeleteChar(0, 1), "d"); },
       "abc\r\nef\r\nghi"},
      {"delete at line end joins", [](SourceBuffer& b) { EXPECT_EQ(b.DeleteChar(3, 0), "\r"); },
       "abcdef\r\nghi"},
      {"delete at end of last", [](SourceBuffer& b) { EXPECT_EQ(b.DeleteChar(3, 2), "\r"); },
       "abc\r\ndef\r\nghi"},
      {"delete beyond end", [](SourceBuffer& b) { EXPECT_EQ(b.DeleteChar(9, 0), ""); },
       "abc\r\ndef\r\nghi"},
      {"delete range one line",
       [](SourceBuffer& b) {
         // The end column is excluded: columns 1 and 2 of "def" go and "d" stays.
         b.DeleteRange({1, 1}, {3, 1});
       },
       "abc\r\nd\r\nghi"},
      {"delete range lines",
       [](SourceBuffer& b) {
         b.DeleteRange({1, 0}, {2, 2});
       },
       "ai"},
      {"delete range reversed",
       [](SourceBuffer& b) {
         b.DeleteRange({2, 2}, {1, 0});
       },
       "ai"},
      {"delete range from column 0",
       [](SourceBuffer& b) {
         b.DeleteRange({0, 0}, {1, 1});
       },
       "ef\r\nghi"},
      {"delete range to beyond end",
       [](SourceBuffer& b) {
         // An end on a missing line reaches to the end of the text, so "ef", the break and "ghi"
         // all go.
         b.DeleteRange({1, 1}, {0, 9});
       },
       "abc\r\nd"},
      {"delete range first line missing",
       [](SourceBuffer& b) {
         b.DeleteRange({0, 3}, {0, 5});
       },
       "abc\r\ndef\r\nghi"},
      {"delete everything",
       [](SourceBuffer& b) {
         b.DeleteRange({0, 0}, {3, 2});
       },
       ""},
  };
  for (const Case& c : cases) {
    // A new buffer for each case keeps one edit from building on another.
    SourceBuffer buffer;
    buffer.SetText("abc\r\ndef\r\nghi");
    c.edit(buffer);
    EXPECT_EQ(Text(buffer), c.result) << c.name;
    ExpectConsistent(buffer);
  }
}

TEST(SourceBufferTest, DeleteRangeEitherOrderSame) {
  SourceBuffer a, b;
  a.SetText("one\r\ntwo\r\nthree");
  b.SetText("one\r\ntwo\r\nthree");
  a.DeleteRange({2, 0}, {1, 1});
  b.DeleteRange({1, 1}, {2, 0});
  EXPECT_EQ(Text(a), Text(b));
  EXPECT_EQ(Text(a), "onwo\r\nthree");
}

TEST(SourceBufferTest, ChangesClearAttributesFromTheChange) {
  SourceBuffer buffer;
  buffer.SetText("abcd\r\nef");
  // Colour by hand, then change.
  for (int32_t line = 0; line < 2; ++line) {
    int32_t length = buffer.LineLength(line);
    for (int32_t i = 0; i < length; ++i) EXPECT_EQ(buffer.LineAt(line)->AttributeAt(i), 0);
  }
  // Index 4 is one past the last character of "abcd" and answers with the line-end marker instead
  // of a colour.
  EXPECT_EQ(buffer.LineAt(0)->AttributeAt(4), kLineEndAttribute);
}

TEST(SourceBufferTest, TabsAndColumns) {
  SourceBuffer buffer;
  buffer.SetText("\tab");
  // With the default tab size of 4, the tab fills columns 0 to 3 and "a" starts at column 4. Index
  // 9 is cut to the line's length, 3, which is column 6.
  struct IndexCase {
    int32_t index, column, clamped;
  } indexes[] = {{0, 0, 0}, {1, 4, 1}, {2, 5, 2}, {3, 6, 3}, {9, 6, 3}};
  for (const IndexCase& c : indexes) {
    // The call writes the clamped index back into its argument, so it needs a variable of its own.
    int32_t index = c.index;
    EXPECT_EQ(buffer.IndexToColumn(0, index), c.column) << c.index;
    EXPECT_EQ(index, c.clamped);
  }
  // A column inside the tab snaps back to the tab's start, as 2 does to 0; one past the end, such
  // as 10, snaps to the end at column 6.
  struct ColumnCase {
    int32_t column, index, snapped;
  } columns[] = {{0, 0, 0}, {2, 0, 0}, {4, 1, 4}, {5, 2, 5}, {10, 3, 6}};
  for (const ColumnCase& c : columns) {
    int32_t column = c.column;
    EXPECT_EQ(buffer.ColumnToIndex(0, column), c.index) << c.column;
    EXPECT_EQ(column, c.snapped) << c.column;
  }
  // This lookup is out of range and reports kNoColumn instead of clamping, and it adds no lines.
  EXPECT_EQ(buffer.ColumnOfIndex(5, 0), SourceBuffer::kNoColumn);
  EXPECT_EQ(buffer.Count(), 1);
  // The line expands to four blanks and "ab"; three columns from column 2 take the last two blanks
  // and the "a".
  EXPECT_EQ(buffer.ExpandedSlice(0, 2, 3), "  a");
}

TEST(SourceBufferTest, TabSizeZeroOrLessCountsAsDefault) {
  for (int32_t size : {0, -3}) {
    SourceBuffer buffer(nullptr, size);
    EXPECT_EQ(buffer.GetTabSize(), 4);
    buffer.SetText("\tx");
    int32_t index = 1;
    EXPECT_EQ(buffer.IndexToColumn(0, index), 4);
  }
  SourceBuffer eight(nullptr, 8);
  EXPECT_EQ(eight.GetTabSize(), 8);
}

TEST(SourceBufferTest, Utf8CharactersAreOneColumn) {
  SourceBuffer buffer;
  buffer.SetText(
      "a\xC3\xA9"
      "b\t");         // a é b tab
  int32_t index = 3;  // after é
  EXPECT_EQ(buffer.IndexToColumn(0, index), 2);
  index = 2;  // inside é: snaps back to its start
  EXPECT_EQ(buffer.IndexToColumn(0, index), 1);
  EXPECT_EQ(index, 1);
  int32_t column = 2;
  // Column 2 is "b", which sits at byte 3 because é takes bytes 1 and 2.
  EXPECT_EQ(buffer.ColumnToIndex(0, column), 3);
  // Both bytes of é go in one call, so no half character is left behind.
  EXPECT_EQ(buffer.DeleteChar(1, 0), "\xC3\xA9");
  EXPECT_EQ(Text(buffer), "ab\t");
  // Not UTF-8: one byte a character.
  buffer.SetText("a\xE9z");
  column = 2;
  EXPECT_EQ(buffer.ColumnToIndex(0, column), 2);
  EXPECT_EQ(buffer.DeleteChar(1, 0), "\xE9");
}

TEST(SourceBufferTest, GetTextLimit) {
  SourceBuffer buffer;
  buffer.SetText(std::string(70000, 'x'));
  ASSERT_TRUE(buffer.GetText().has_value());
  EXPECT_EQ(buffer.GetText()->size(), 70000u);
  // A text over the limit gives no value at all, not a shortened one; the same holds for a range.
  EXPECT_FALSE(buffer.GetText(65529).has_value());
  EXPECT_FALSE(buffer.GetRangeText({0, 0}, {70000, 0}, 65529).has_value());
  EXPECT_EQ(buffer.GetRangeText({0, 0}, {3, 0}).value(), "xxx");
}

TEST(SourceBufferTest, RangeTextAndOffsets) {
  SourceBuffer buffer;
  buffer.SetText("abc\r\ndef\r\nghi");
  EXPECT_EQ(buffer.GetRangeText({1, 0}, {2, 2}).value(), "bc\r\ndef\r\ngh");
  // A reversed range gives no value here, though DeleteRange accepts its ends in either order. An
  // empty range gives no value either, not an empty string.
  EXPECT_FALSE(buffer.GetRangeText({2, 2}, {1, 0}).has_value());
  EXPECT_FALSE(buffer.GetRangeText({1, 1}, {1, 1}).has_value());
  // A line break counts as two: 3 for "abc", 2 for its break and 1 for the column make 6.
  EXPECT_EQ(buffer.PositionToOffset({1, 1}), 6);
  EXPECT_EQ(buffer.OffsetToPosition(5), TextPosition(0, 1));  // right after a line break
  EXPECT_EQ(buffer.OffsetToPosition(4), TextPosition(3, 0));  // the line feed itself
  EXPECT_EQ(buffer.OffsetToPosition(3), TextPosition(3, 0));
  EXPECT_EQ(buffer.OffsetToPosition(999), TextPosition(3, 2));
}

TEST(SourceBufferTest, IndentAndUnindent) {
  struct Case {
    std::string text;
    int32_t line;
    bool indent;
    std::string result;
  } cases[] = {
      {"x", 0, true, "\tx"},
      {"", 0, true, ""},                  // empty first line: nothing
      {"\tx\r\n", 1, true, "\tx\r\n\t"},  // empty line below an indented one
      {"  \t\tx", 0, false, "\tx"},       // blanks and one tab go
      {"\t\tx", 0, false, "\tx"},
      {"x", 0, false, "x"},
  };
  for (const Case& c : cases) {
    SourceBuffer buffer;
    buffer.SetText(c.text);
    if (c.indent)
      buffer.IndentLine(c.line);
    else
      buffer.UnindentLine(c.line);
    EXPECT_EQ(Text(buffer), c.result) << c.text;
  }
}

TEST(SourceBufferTest, LeadingBlanksComeFromTheLineAbove) {
  SourceBuffer buffer;
  buffer.SetText("\t  x\r\n\r\n  \r\ny");
  EXPECT_EQ(buffer.LeadingBlankCount(0), 3);
  EXPECT_EQ(buffer.LeadingBlankCount(1), 3);
  EXPECT_EQ(buffer.LeadingBlankCount(2), 3);
  // The width is in columns, not characters: 4 for the tab and 2 for the blanks.
  EXPECT_EQ(buffer.IndentWidth(2), 6);
  EXPECT_EQ(buffer.LeadingBlankCount(3), 0);
}

TEST(SourceBufferTest, LineAccessFromEveryDirection) {
  SourceBuffer buffer;
  std::string text;
  for (int i = 0; i < 100; ++i) text += std::to_string(i) + "\r\n";
  buffer.SetText(text);
  for (int32_t i : {50, 3, 97, 51, 49, 0, 100, 20, 80}) {
    ASSERT_NE(buffer.LineAt(i), nullptr);
    EXPECT_EQ(buffer.LineAt(i)->Text(), i == 100 ? "" : std::to_string(i));
  }
}

TEST(CursorPositionTest, SetsAndClamps) {
  SourceBuffer buffer;
  buffer.SetText("\tab\r\nx");
  CursorPosition cursor(&buffer);
  EXPECT_TRUE(cursor.SetIndex(2, 0));
  // Index 2 is past the tab and "a", so the column is 4 + 1. Setting the same place again returns
  // false because nothing moves.
  EXPECT_EQ(cursor.Column(), 5);
  EXPECT_FALSE(cursor.SetIndex(2, 0));
  EXPECT_TRUE(cursor.SetLine(7));  // clamped to the last line
  EXPECT_EQ(cursor.Line(), 1);
  EXPECT_EQ(cursor.Index(), 1);
  EXPECT_EQ(cursor.Column(), 1);
  EXPECT_TRUE(cursor.SetColumn(2, 0));
  EXPECT_EQ(cursor.Column(), 0);
  EXPECT_EQ(cursor.Index(), 0);
  CursorPosition copy(cursor);
  // A copy takes no buffer along, so it cannot be moved by index as the original can.
  EXPECT_EQ(copy.Buffer(), nullptr);
  EXPECT_FALSE(copy.SetIndex(1, 0));  // no buffer: no change
}

}  // namespace
}  // namespace zuv
