/*
 * Writes small documents and single tables as RTF, reads the files back with ReadRtf and compares
 * the tokens or the recovered text. Export sends a whole document through PrintToRtfFile, while
 * ExportTable and the control byte test drive an RtfWriter by hand and must Open, write and Close
 * it before the file is read. Body and StyleSheet cut the part to be compared out of the token
 * list. The tests work in the fixture's home directory, where the writer finds its styles in
 * zuvrtf.ini, so settings saved before an export decide the styles in it.
 */
#include "print/rtf_writer.h"

#include <gtest/gtest.h>

#include "foundation/string_table.h"
#include "platform/ini_file.h"
#include "print/rtf_reader.h"
#include "support/print_fixture.h"

namespace zuv {
namespace {

class RtfWriterTest : public PrintFixture {
 protected:
  // The document written as RTF and read back.
  std::vector<RtfToken> Export(TextDocument& document) {
    const std::string path = home_.File("out.rtf");
    // EXPECT and not ASSERT, because the fatal macros need a function that returns void and this
    // one returns the tokens.
    EXPECT_TRUE(document.PrintToRtfFile(path));
    std::optional<std::vector<RtfToken>> tokens = ReadRtf(TempDir::Read(path));
    EXPECT_TRUE(tokens.has_value()) << TempDir::Read(path);
    // After a failed read the caller gets an empty list, so tests that index the result must check
    // its size first.
    return tokens.value_or(std::vector<RtfToken>{});
  }
  // One table alone, written with style 3.
  std::vector<RtfToken> ExportTable(StringTable& table) {
    const std::string path = home_.File("table.rtf");
    RtfWriter writer;
    EXPECT_TRUE(writer.Open(path));
    writer.WriteTable(table, 3);
    EXPECT_TRUE(writer.Close());
    return ReadRtf(TempDir::Read(path)).value_or(std::vector<RtfToken>{});
  }
};

// The expected strings are fragments without outer braces, and ReadRtf takes them as they are. A
// string it rejects makes value() throw, which fails the test instead of comparing with nothing.
std::vector<RtfToken> Tokens(const std::string& rtf) {
  return ReadRtf(rtf).value();
}

// The tokens after the head (font table, style sheet, \par \pard) and the header and
// footer groups, without the closing brace.
std::vector<RtfToken> Body(const std::vector<RtfToken>& tokens) {
  size_t start = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    // The group is taken to end at the first closing brace after \footer, so a group nested inside
    // the footer would end the skip too early. Without a footer, start stays 0 and the result is
    // empty.
    if (tokens[i].kind == RtfTokenKind::Word && tokens[i].text == "footer") {
      while (i < tokens.size() && tokens[i].kind != RtfTokenKind::Close) ++i;
      start = i + 1;
      break;
    }
  }
  if (start == 0 || tokens.empty()) return {};
  return std::vector<RtfToken>(tokens.begin() + static_cast<std::ptrdiff_t>(start),
                               tokens.end() - 1);
}

// Style n is written as \s and \f 100 + n, and its size as \fs in half points: the heading has
// style 2 (\s102, 12 points, \fs24), the table style 3 and the last paragraph style 4. Widths 1
// and 3 share 9072 in quarters, so the cells end at 2268 and 9072. The edge between the two cells
// is 15 wide in both of them, the outer edges are 30.
TEST_F(RtfWriterTest, ABlockComesOutAsTheWorkedExample) {
  BlockContent block({{"Name", "Size"}}, "Classes", true, 1);
  block.widths = {1, 3};
  auto document = MakeDocument({block});
  const std::vector<RtfToken> tokens = Export(*document);
  const std::string expected =
      "\\pard\\plain\\s102\\b\\f102\\fs24 Classes\\par"
      "\\trowd"
      "\\clbrdrt\\brdrs\\brdrw30\\clbrdrl\\brdrs\\brdrw30\\clbrdrb\\brdrs\\brdrw30"
      "\\clbrdrr\\brdrs\\brdrw15\\cellx2268"
      "\\clbrdrt\\brdrs\\brdrw30\\clbrdrl\\brdrs\\brdrw15\\clbrdrb\\brdrs\\brdrw30"
      "\\clbrdrr\\brdrs\\brdrw30\\cellx9072"
      "\\pard\\plain\\s103\\intbl\\f103\\fs16 Name\\cell Size\\cell\\pard\\intbl\\row"
      "\\pard\\par"
      "\\pard\\plain\\s104\\f104\\fs20\\par";
  EXPECT_EQ(DescribeTokens(Body(tokens)), DescribeTokens(Tokens(expected)));
  ASSERT_GE(tokens.size(), 3u);
  EXPECT_EQ(DescribeTokens({tokens[0], tokens[1], tokens[2]}), "{ \\rtf1 \\ansi");
}

// A number still at -1 was not given in the sheet, so a missing \f or \fs shows as a difference
// and can't be taken for a written 0.
struct StyleSheetEntry {
  int64_t style = -1;
  int64_t font = -1;
  int64_t size = -1;
  std::string attributes;  // "b", "i", "u" in the order written
  std::string name;
};

// Collects the entries in one pass. Nothing counts before the word stylesheet, so the \f words of
// the font table ahead of it are ignored. Each \s then opens an entry, and the words and texts up
// to the next \s belong to it.
std::vector<StyleSheetEntry> StyleSheet(const std::vector<RtfToken>& tokens) {
  std::vector<StyleSheetEntry> entries;
  int depth = 0;
  int sheetDepth = -1;
  for (const RtfToken& t : tokens) {
    if (t.kind == RtfTokenKind::Open) ++depth;
    // The depth is compared before it is lowered. With the sheet at depth 2, the brace closing an
    // entry is met at depth 3 and passes, and the one met at depth 2 closes the sheet and ends the
    // loop.
    if (t.kind == RtfTokenKind::Close && depth-- == sheetDepth) break;
    if (t.kind == RtfTokenKind::Word && t.text == "stylesheet") sheetDepth = depth;
    if (sheetDepth < 0) continue;
    if (t.kind == RtfTokenKind::Word && t.text == "s") {
      entries.emplace_back();
      entries.back().style = *t.number;
    }
    if (entries.empty()) continue;
    StyleSheetEntry& e = entries.back();
    if (t.kind == RtfTokenKind::Word && t.text == "f") e.font = *t.number;
    if (t.kind == RtfTokenKind::Word && t.text == "fs") e.size = *t.number;
    if (t.kind == RtfTokenKind::Word && (t.text == "b" || t.text == "i")) e.attributes += t.text;
    if (t.kind == RtfTokenKind::Word && t.text == "ul") e.attributes += "u";
    // Escaped braces and backslashes arrive as Symbol tokens, so both kinds are needed to put a
    // name together. The semicolon that ends an entry stays part of the name.
    if (t.kind == RtfTokenKind::Text || t.kind == RtfTokenKind::Symbol) e.name += t.text;
  }
  return entries;
}

// Constructing a writer is enough to fill the settings file, so the IniFile is loaded after it.
// Keys count from 1 and styles from 0: PointSize3 = 12 belongs to style 2 and appears in the sheet
// as \fs 24.
TEST_F(RtfWriterTest, DefaultsAreWrittenToAnEmptySettingsFileAndReadBack) {
  RtfWriter writer;
  IniFile ini(home_.File("zuvrtf.ini"));
  ASSERT_TRUE(ini.Load());
  ini.SetGroup("RTF_Styles");
  EXPECT_EQ(ini.ReadKey("RTF_Styles"), "5");
  EXPECT_EQ(ini.ReadKey("PointSize3"), "12");
  ini.SetGroup("RTF_Version");
  EXPECT_EQ(ini.ReadKey("RTF_Version"), "1");

  auto document = MakeDocument({BlockContent({{"x"}})});
  const std::vector<StyleSheetEntry> sheet = StyleSheet(Export(*document));
  ASSERT_EQ(sheet.size(), 5u);
  const int64_t sizes[] = {20, 20, 24, 16, 20};
  const char* attributes[] = {"u", "i", "b", "", ""};
  // The table style's name is not one a word processor has built in.
  const char* names[] = {"Title;", "Date;", "Heading;", "ZUV Table;", "Text;"};
  for (size_t n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(sheet[n].style, 100 + static_cast<int64_t>(n));
    EXPECT_EQ(sheet[n].font, 100 + static_cast<int64_t>(n));
    EXPECT_EQ(sheet[n].size, sizes[n]);
    EXPECT_EQ(sheet[n].attributes, attributes[n]);
    EXPECT_EQ(sheet[n].name, names[n]);
  }
}

// The settings must be saved before the writer is made and before the export, since both take
// their styles from the file.
TEST_F(RtfWriterTest, AttributeLettersAndNamesFromTheSettings) {
  IniFile ini(home_.File("zuvrtf.ini"));
  ini.SetGroup("RTF_Styles");
  ini.WriteKey("RTF_Styles", "5");
  const char* values[] = {"bu", "B", "iub", "x", ""};
  for (int n = 0; n < 5; ++n) ini.WriteKey("Attributes" + std::to_string(n + 1), values[n]);
  ini.WriteKey("StyleName1", "Odd {name}");
  ini.WriteKey("FontName1", "Font\\One");
  ini.WriteKey("PointSize1", "11");
  ASSERT_TRUE(ini.Save());

  RtfWriter writer;
  struct Expected {
    int bold, italic, underline;
  };
  // Letters count in whatever order they stand, so "iub" sets all three flags. A capital "B" and
  // the unknown "x" set nothing.
  const Expected expected[] = {{1, 0, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}};
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(writer.Style(n).Bold, expected[n].bold);
    EXPECT_EQ(writer.Style(n).Italic, expected[n].italic);
    EXPECT_EQ(writer.Style(n).Underline, expected[n].underline);
  }
  EXPECT_EQ(writer.Style(0).PointSize, 11);
  EXPECT_EQ(writer.Style(1).PointSize, 0);  // a missing size reads as 0

  // Names from the settings are escaped like any text.
  auto document = MakeDocument({BlockContent({{"x"}})});
  const std::vector<RtfToken> tokens = Export(*document);
  const std::vector<StyleSheetEntry> sheet = StyleSheet(tokens);
  ASSERT_EQ(sheet.size(), 5u);
  EXPECT_EQ(sheet[0].name, "Odd {name};");
  const std::string all = DescribeTokens(tokens);
  // The backslash in the font name must come back as a symbol between two texts. Written raw, it
  // would start a control word \One and the name would be lost.
  EXPECT_NE(all.find("'Font' \\\\ 'One;'"), std::string::npos) << all;
}

TEST_F(RtfWriterTest, TextsComeBackAsTheyWere) {
  const std::vector<std::string> texts = {
      "Braces {x} and \\ back",
      "Tab\there",
      "Umlauts \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F",
      "Cyrillic \xD0\x96, euro \xE2\x82\xAC and \xF0\x9F\x98\x80",
      "1 Intro",
      " leading blank",
      "quote \"x\"",
      "line\nbreak",
      "form\ffeed",
      "tab\tafter and line\nafter",
  };
  std::vector<BlockContent> blocks;
  for (const std::string& t : texts) blocks.push_back(BlockContent({{t}}));
  // Latin-1 bytes, not valid UTF-8, come back as their letters.
  blocks.push_back(BlockContent({{"Latin \xE4\xE9"}}));
  blocks.push_back(BlockContent({{"a", "b"}, {"c", "{d}"}}, "Table 1"));
  auto document = MakeDocument(blocks);
  document->SetTitle("Title {with} braces");
  const std::vector<RtfToken> tokens = Export(*document);
  const RtfContent content = ReadRtfContent(tokens);

  std::vector<std::string> expected = texts;
  // A form feed is dropped from the text, unlike the tab and the line end, which survive.
  expected[8] = "formfeed";
  expected.push_back("Latin \xC3\xA4\xC3\xA9");
  // A block's heading comes before its cells, and the cells follow row by row.
  for (const char* s : {"Table 1", "a", "b", "c", "{d}"}) expected.push_back(s);
  EXPECT_EQ(content.paragraphs, expected);
  EXPECT_EQ(content.header, "Title {with} braces");
  EXPECT_EQ(content.footer, document->GetDateLine());
}

// Uses the writer without a document, so the bytes in the file come from its own head and this one
// text.
TEST_F(RtfWriterTest, ControlBytesAreEscapedNeverWrittenRaw) {
  struct Case {
    const char* what;
    std::string text;
    std::string back;  // the paragraph read back
  };
  // The text with NUL gives its length, as a plain literal would end at the NUL and test just "a".
  // CR LF must give one line end, not two.
  const Case cases[] = {
      {"NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"bell and escape", "x\x07y\x1Bz", "x\x07y\x1Bz"},
      {"unit separator and DEL", "\x1F-\x7F", "\x1F-\x7F"},
      {"vertical tab", "p\vq", "p\vq"},
      {"CR LF is one line end", "one\r\ntwo", "one\ntwo"},
      {"a lone CR ends a line", "one\rtwo", "one\ntwo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = home_.File("control.rtf");
    RtfWriter writer;
    ASSERT_TRUE(writer.Open(path));
    writer.Write(c.text, 4);
    ASSERT_TRUE(writer.Close());
    const std::string bytes = TempDir::Read(path);
    for (char b : bytes) {
      const auto byte = static_cast<unsigned char>(b);
      // The range is printable ASCII, so even line breaks between RTF words would fail here.
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "raw byte " << static_cast<int>(byte);
    }
    std::optional<std::vector<RtfToken>> tokens = ReadRtf(bytes);
    ASSERT_TRUE(tokens.has_value()) << bytes;
    const RtfContent content = ReadRtfContent(*tokens);
    ASSERT_FALSE(content.paragraphs.empty());
    EXPECT_EQ(content.paragraphs.back(), c.back);
  }
}

TEST_F(RtfWriterTest, CellBoundariesAndEdgeWidths) {
  struct Case {
    std::vector<int32_t> widths;
    std::vector<int64_t> boundaries;
  };
  // Each column's share of 9072 is cut to a whole number before the shares are added up. For 20
  // and 80 these are 1814 and 7257, so the last cell ends at 9071 and not at 9072.
  const Case cases[] = {
      {{1}, {9072}},
      {{20, 80}, {1814, 9071}},
      {{1, 3}, {2268, 9072}},
      {{1, 1, 1}, {3024, 6048, 9072}},
  };
  for (const Case& c : cases) {
    StringTable table(1, static_cast<int32_t>(c.widths.size()));
    for (size_t i = 0; i < c.widths.size(); ++i)
      table.ColumnWidth(static_cast<int32_t>(i)) = c.widths[i];
    std::vector<int64_t> boundaries;
    for (const RtfToken& t : ExportTable(table)) {
      if (t.text == "cellx") boundaries.push_back(*t.number);
    }
    EXPECT_EQ(boundaries, c.boundaries);
  }

  // 3 rows of 2: the outer edges are 30 wide, the inner ones 15, in the order top,
  // left, bottom, right of each cell.
  StringTable table(3, 2);
  std::vector<std::string> edges;
  std::string cell;
  for (const RtfToken& t : ExportTable(table)) {
    // The four edges of a cell come before its \cellx, so the letters gathered up to there
    // describe that cell. The first cell of the 3 by 2 table has top and left outside, bottom and
    // right inside: "OOii".
    if (t.text == "brdrw") cell += *t.number == 30 ? "O" : "i";
    if (t.text == "cellx") {
      edges.push_back(cell);
      cell.clear();
    }
  }
  EXPECT_EQ(edges, (std::vector<std::string>{"OOii", "OiiO", "iOii", "iiiO", "iOOi", "iiOO"}));
}

// With no blocks the head is followed directly by the closing brace, and no header group is
// written.
TEST_F(RtfWriterTest, ADocumentWithoutBlocksIsHeadAndCloseOnly) {
  auto document = MakeDocument({});
  const std::vector<RtfToken> tokens = Export(*document);
  ASSERT_GE(tokens.size(), 4u);
  EXPECT_EQ(DescribeTokens({tokens.end() - 3, tokens.end()}), "\\par \\pard }");
  for (const RtfToken& t : tokens) EXPECT_NE(t.text, "header");
}

}  // namespace
}  // namespace zuv
