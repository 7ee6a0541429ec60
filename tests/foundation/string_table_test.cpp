// The string table: cells, widths, sorting, wrapped cell text and table drawing, on the
// recording device (8 units a byte, 16 a line, tab stops every 64).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/string_table.h"
#include "platform/testing/recording_output_device.h"

namespace zuv::found2_test {
namespace {

using Placed = std::vector<std::pair<std::string, Point>>;

// Reduces what the device recorded to the text of each text call and its first point, in call
// order, so one comparison checks what was drawn, where and in what sequence.
Placed Texts(const RecordingOutputDevice& device) {
  Placed placed;
  for (const DrawEntry& e : device.EntriesOf(DrawCall::Text)) {
    placed.emplace_back(e.text, e.points.at(0));
  }
  return placed;
}

// A new cell holds an empty string, while a cell set to null gives null back, so the two stay
// distinct. Outside the table a write is dropped and a read gives null; column 3 of 3 is already
// outside.
TEST(StringTableTest, CellsAndWidths) {
  StringTable table(2, 3);
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      ASSERT_NE(table.GetCell(r, c), nullptr);
      EXPECT_STREQ(table.GetCell(r, c), "");
    }
  }
  EXPECT_EQ(table.ColumnWidth(0), 1);
  table.SetCell(1, 2, "x");
  EXPECT_STREQ(table.GetCell(1, 2), "x");
  table.SetCell(1, 2, nullptr);
  EXPECT_EQ(table.GetCell(1, 2), nullptr);
  table.SetCell(2, 0, "out");
  table.SetCell(0, -1, "out");
  EXPECT_EQ(table.GetCell(2, 0), nullptr);
  EXPECT_EQ(table.GetCell(0, 3), nullptr);

  // Widths are written through what ColumnWidth returns, so the setter has no chance to refuse the
  // 0; the next call for that column shows the raised value.
  table.ColumnWidth(1) = 0;
  EXPECT_EQ(table.ColumnWidth(1), 1);  // a 0 is raised to 1
  table.ColumnWidth(9) = 77;           // the spare value, not a column
  EXPECT_EQ(table.ColumnWidth(2), 1);
}

// Each width is total * weight / sum of weights, rounded down: 600 over 1, 2, 3 gives 100, 200,
// 300. With 100 over three equal weights each gets 33 and the odd unit goes to no column. The
// starting widths 5, 6, 7 show when a call changed nothing.
TEST(StringTableTest, DistributeWidths) {
  struct Case {
    int32_t total;
    std::vector<int32_t> weights;
    std::vector<int32_t> widths;
  };
  const Case cases[] = {
      {600, {1, 2, 3}, {100, 200, 300}}, {100, {1, 1, 1}, {33, 33, 33}},
      {100, {0, 0, 0}, {5, 6, 7}},  // weights summing to 0 leave the widths
      {100, {1, -1, 0}, {5, 6, 7}},      {100, {1, 2}, {5, 6, 7}},  // not one weight per column
  };
  for (const Case& c : cases) {
    StringTable table(1, 3);
    table.ColumnWidth(0) = 5;
    table.ColumnWidth(1) = 6;
    table.ColumnWidth(2) = 7;
    table.DistributeWidths(c.total, c.weights);
    EXPECT_EQ(
        (std::vector<int32_t>{table.ColumnWidth(0), table.ColumnWidth(1), table.ColumnWidth(2)}),
        c.widths)
        << c.total;
  }
  StringTable table(1, 3);
  table.DistributeWidths(600, {1, 2, 3});
  EXPECT_EQ(table.ColumnWidth(2), 300);
}

// The second column holds each row's original number, which makes stability visible: equal keys
// keep their order, a1 before a4 and b0 before b2. Capital B sorts first because its byte value is
// below that of the small letters.
TEST(StringTableTest, SortRowsIsStableAndByteOrdered) {
  StringTable table(5, 2);
  const char* keys[] = {"b", "a", "b", "B", "a"};
  for (int r = 0; r < 5; ++r) {
    table.SetCell(r, 0, keys[r]);
    table.SetCell(r, 1, std::to_string(r));
  }
  // The arguments are the key column, then the first and last row, the last one included; 4 is
  // therefore the highest valid row here, and 5 below is out of range.
  table.SortRows(0, 0, 4);
  std::vector<std::string> order;
  for (int r = 0; r < 5; ++r)
    order.push_back(std::string(table.GetCell(r, 0)) + table.GetCell(r, 1));
  EXPECT_EQ(order, (std::vector<std::string>{"B3", "a1", "a4", "b0", "b2"}));
  table.SortRows(2, 0, 4);  // out of range: nothing
  table.SortRows(0, 0, 5);
  EXPECT_STREQ(table.GetCell(0, 1), "3");
  table.SwapRows(0, 4);
  EXPECT_STREQ(table.GetCell(0, 0), "b");
  EXPECT_STREQ(table.GetCell(4, 0), "B");
}

// One int32_t carries two numbers: the bytes of the word, and the bytes to step over, which add
// either the blanks or one line end after it. In "ab \n" the blank is taken and the LF is left for
// the next call. A tab is not stepped over, so "\tx" gives 0 and 0 and the caller has to move past
// the tab itself.
TEST(StringTableTest, MeasureWord) {
  struct Case {
    std::string text;
    int32_t word;
    int32_t advance;
  };
  const Case cases[] = {
      {"ab  cd", 2, 4}, {"ab\r\ncd", 2, 4}, {"ab\tcd", 2, 2}, {"abc", 3, 3},
      {"  x", 0, 2},    {"ab\rcd", 5, 5},   {"\r\n", 0, 2},   {"\tx", 0, 0},
      {"ab\ncd", 2, 3}, {"\n", 0, 1},       {"ab \n", 2, 3},
  };
  for (const Case& c : cases) {
    int32_t m = MeasureWord(c.text.c_str(), static_cast<int32_t>(c.text.size()));
    EXPECT_EQ(MeasuredWordLength(m), c.word) << c.text;
    EXPECT_EQ(MeasuredAdvance(m), c.advance) << c.text;
  }
  // The scan stops at n.
  EXPECT_EQ(MeasuredAdvance(MeasureWord("abcdef", 3)), 3);
}

TEST(StringTableTest, WrappingWordsLinesAndTabs) {
  struct Case {
    const char* what;
    std::string text;
    int32_t width;  // rectangle's right - left
    Placed drawn;
    int32_t height;
  };
  // At 8 units a byte, a width of 40 takes five bytes, so ten letters make two lines. A column
  // narrower than one character still gets one a line, so wrapping moves on. Each accented letter
  // is two bytes, 16 units; 24 units would hold three bytes, but the break falls between
  // characters. Seven letters end at 56 and the tab goes on to 64.
  const Case cases[] = {
      {"words kept whole", "aaaa bb", 40, {{"aaaa", {0, 0}}, {"bb", {0, 16}}}, 32},
      {"a word twice the column", "abcdefghij", 40, {{"abcde", {0, 0}}, {"fghij", {0, 16}}}, 32},
      {"CR LF ends a line", "ab\r\ncd", 200, {{"ab", {0, 0}}, {"cd", {0, 16}}}, 32},
      {"LF alone ends a line", "ab\ncd", 200, {{"ab", {0, 0}}, {"cd", {0, 16}}}, 32},
      {"an empty line between LFs", "ab\n\ncd", 200, {{"ab", {0, 0}}, {"cd", {0, 32}}}, 48},
      {"a lone CR is a letter", "ab\rcd", 200, {{"ab\rcd", {0, 0}}}, 16},
      {"tab at x = 0", "\tx", 200, {{"x", {64, 0}}}, 16},
      {"tab short of a stop", "abcdefg\tx", 200, {{"abcdefg", {0, 0}}, {"x", {64, 0}}}, 16},
      {"narrow column: a character a line",
       "abc",
       3,
       {{"a", {0, 0}}, {"b", {0, 16}}, {"c", {0, 32}}},
       48},
      {"zero width", "ab", 0, {{"a", {0, 0}}, {"b", {0, 16}}}, 32},
      {"UTF-8 characters stay whole",
       "\xC3\xA9\xC3\xA9",
       24,
       {{"\xC3\xA9", {0, 0}}, {"\xC3\xA9", {0, 16}}},
       32},
      {"leading blanks", "  ab", 200, {{"ab", {16, 0}}}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingOutputDevice device;
    Rectangle rect(0, 0, c.width, 1000);
    EXPECT_EQ(StringTable::DrawCellText(device, c.text.c_str(), -1, rect, kCellTextDraw), c.height);
    EXPECT_EQ(Texts(device), c.drawn);
    // Measuring must wrap exactly as drawing does, giving the same height while recording no text.
    RecordingOutputDevice measure;
    EXPECT_EQ(StringTable::DrawCellText(measure, c.text.c_str(), -1, rect, kCellTextMeasure),
              c.height);
    EXPECT_EQ(measure.Count(DrawCall::Text), 0u);
  }
}

TEST(StringTableTest, WrappingStopsAtTheBottomAndHonoursTheClip) {
  RecordingOutputDevice device;
  // The width 26 - 10 = 16 holds two bytes, so each word takes its own line. Lines start at 100,
  // 116 and 132; the third would start at the bottom edge and is left out, for a height of 32.
  Rectangle rect(10, 100, 26, 132);  // two words a line wide, 32 high
  EXPECT_EQ(StringTable::DrawCellText(device, "aa bb cc", -1, rect, kCellTextDraw), 32);
  EXPECT_EQ(Texts(device), (Placed{{"aa", {10, 100}}, {"bb", {10, 116}}}));
  // Measuring has no bottom limit.
  EXPECT_EQ(StringTable::DrawCellText(device, "aa bb cc", -1, rect, kCellTextMeasure), 48);

  RecordingOutputDevice clipped;
  Rectangle tall(10, 100, 26, 500);
  // Only the line starting at 116 lies in this band. Skipped lines still take their place, so "bb"
  // keeps the position it has without a clip.
  Rectangle clip(0, 116, 100, 131);
  StringTable::DrawCellText(clipped, "aa bb cc", -1, tall, kCellTextDraw, &clip);
  EXPECT_EQ(Texts(clipped), (Placed{{"bb", {10, 116}}}));

  // Nothing for null, empty and upside-down input; a length takes part of the text.
  EXPECT_EQ(StringTable::DrawCellText(device, nullptr, -1, rect, kCellTextDraw), 0);
  EXPECT_EQ(StringTable::DrawCellText(device, "", -1, rect, kCellTextDraw), 0);
  // Right is one less than left, which draws nothing, unlike the zero width above that still draws
  // a character a line.
  EXPECT_EQ(StringTable::DrawCellText(device, "x", -1, Rectangle(5, 0, 4, 10), kCellTextDraw), 0);
  RecordingOutputDevice part;
  StringTable::DrawCellText(part, "abcdef", 3, Rectangle(0, 0, 200, 100), kCellTextDraw);
  EXPECT_EQ(Texts(part), (Placed{{"abc", {0, 0}}}));
}

TEST(StringTableTest, FitColumnsToWordsWidensNarrowColumnsFromWideOnes) {
  // 8 units a byte; inset 8 adds 8 to what a word needs.
  struct Case {
    const char* what;
    std::vector<int32_t> widths;
    std::vector<std::string> cells;  // one row
    std::vector<int32_t> fitted;
  };
  // A column needs its longest word * 8 + 8. "Static" needs 56, so 32 units move from the wide
  // column: 200 - 32 = 168. In the crowded case the third column needs 16 of its 30, and the spare
  // 14 gives the other two 7 each. The sum of the widths stays the same throughout.
  const Case cases[] = {
      {"a narrow column takes its longest word from a wide one",
       {24, 200},
       {"Static", "x"},
       {56, 168}},
      {"the longest of several words counts", {24, 200}, {"a Minimum b", "x y"}, {64, 160}},
      {"words that fit leave the widths", {100, 100}, {"ab cd", "ef"}, {100, 100}},
      {"not enough room: the narrow columns share what there is",
       {10, 10, 30},
       {"aaaaaa", "bbbbbb", "c"},
       {17, 17, 16}},
      {"no spare room changes nothing", {10, 16}, {"aaaaaa", "b"}, {10, 16}},
      {"empty cells need nothing", {8, 100}, {"", "abc"}, {8, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto columns = static_cast<int32_t>(c.widths.size());
    // The texts go into the second row and the first stays empty, so the fit has to look beyond
    // the first row.
    StringTable table(2, columns);
    for (int32_t i = 0; i < columns; ++i) {
      table.ColumnWidth(i) = c.widths[static_cast<size_t>(i)];
      table.SetCell(1, i, c.cells[static_cast<size_t>(i)]);
    }
    RecordingOutputDevice device;
    table.FitColumnsToWords(device, 8);
    std::vector<int32_t> fitted;
    for (int32_t i = 0; i < columns; ++i) fitted.push_back(table.ColumnWidth(i));
    EXPECT_EQ(fitted, c.fitted);
  }
  // Fitted, a word no longer breaks letter by letter.
  StringTable table(1, 2);
  table.ColumnWidth(0) = 24;
  table.ColumnWidth(1) = 200;
  table.SetCell(0, 0, "Static");
  RecordingOutputDevice device;
  // The inset leaves 24 - 8 = 16 units, two letters a line, so "Static" takes three lines, 48.
  // Fitted to 56 it has 48 units, just its six letters, and one line is enough.
  EXPECT_EQ(table.RowHeight(device, 0, 8), 48);
  table.FitColumnsToWords(device, 8);
  EXPECT_EQ(table.RowHeight(device, 0, 8), 16);
}

TEST(StringTableTest, DrawTableRowsFramesAndHeights) {
  StringTable table(2, 2);
  table.ColumnWidth(0) = 50;
  table.ColumnWidth(1) = 50;
  table.SetCell(0, 0, "hello world");  // 47 units to fill: two lines
  table.SetCell(0, 1, "x");
  table.SetCell(1, 0, "y");
  table.SetCell(1, 1, nullptr);
  RecordingOutputDevice device;
  EXPECT_EQ(table.RowHeight(device, 0, 4), 32);
  EXPECT_EQ(table.RowHeight(device, 1, 4), 16);
  // Each row adds 2 to its text height, 32 + 2 and 16 + 2, and the result is the y below the last
  // row. The last row given as -1 means through to the end of the table.
  EXPECT_EQ(table.Draw(device, 10, 100, 4, 2, 0, -1, true), 100 + 34 + 18);
  std::vector<Rectangle> frames;
  for (const DrawEntry& e : device.EntriesOf(DrawCall::Rect)) frames.push_back(e.rect);
  EXPECT_EQ(frames,
            (std::vector<Rectangle>{
                {10, 100, 60, 134}, {60, 100, 110, 134}, {10, 134, 60, 152}, {60, 134, 110, 152}}));
  // Text sits half the inset and half the added height inside its frame: 10 + 4 / 2 = 12 and 100 +
  // 2 / 2 = 101. The null cell has a frame but no text.
  EXPECT_EQ(
      Texts(device),
      (Placed{{"hello", {12, 101}}, {"world", {12, 117}}, {"x", {62, 101}}, {"y", {12, 135}}}));
  RecordingOutputDevice one;
  EXPECT_EQ(table.Draw(one, 0, 0, 4, 2, 1, 1, false), 18);
  EXPECT_EQ(one.Count(DrawCall::Rect), 0u);
  EXPECT_EQ(StringTable(3, 0).RowHeight(one, 0, 4), 0);
}

TEST(StringTableTest, DrawRowShowsOnlyTheLinesInsideTheBand) {
  StringTable table(1, 1);
  table.ColumnWidth(0) = 20;
  table.SetCell(0, 0, "aa bb cc");  // three lines
  RecordingOutputDevice device;
  // With 2 added to the row height, the lines start at 1, 17 and 33, so this band takes in the
  // middle one alone.
  Rectangle band(0, 17, 200, 32);  // the second line only
  // The whole row would reach 48 + 2 = 50, but the result, like the frame below, ends at the
  // band's bottom, 32.
  EXPECT_EQ(table.DrawRow(device, 0, 0, 0, 2, 0, -1, true, &band), 32);
  EXPECT_EQ(Texts(device), (Placed{{"bb", {0, 17}}}));
  std::vector<DrawEntry> frames = device.EntriesOf(DrawCall::Rect);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].rect, Rectangle(0, 17, 20, 32));
  RecordingOutputDevice none;
  // A null band means that nothing is shown, not that the row is drawn unclipped: no text, no
  // frame and a result of 0.
  EXPECT_EQ(table.DrawRow(none, 0, 0, 0, 2, 0, -1, true, nullptr), 0);
  EXPECT_TRUE(none.Entries().empty());
}

}  // namespace
}  // namespace zuv::found2_test
