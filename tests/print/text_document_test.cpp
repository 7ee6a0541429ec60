/*
 * Checks where a text document breaks its pages and what it draws on them, using a printer and
 * preview devices that record the calls. A document is formatted on the first question for a page,
 * then its page starts are found either by laying it out in one go or by drawing page after page,
 * and both ways must agree. PageExists comes before PrintPage in these tests, since it formats the
 * document and finds the start of the page asked for. PrintToPrinter runs the same pages as a
 * print job, whose events and pages the recording printer keeps.
 */
#include "print/text_document.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/model_object.h"
#include "foundation/resource_text.h"
#include "support/print_fixture.h"

namespace zuv {
namespace {

// Pages of 600 units: body height 207 (12 lines of 16 and a half), half height 135.
class TextDocumentTest : public PrintFixture {
 protected:
  // Set in the constructor, so the size holds before a test makes its document. A test that needs
  // another page sets it before MakeDocument.
  TextDocumentTest() { printer_.SetOutputSize({2000, 600}); }
};

std::vector<std::vector<std::string>> RowsOfOneLine(int count) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < count; ++i) rows.push_back({"row " + std::to_string(i)});
  return rows;
}

// Page n is expected to begin at starts[n - 1], given as block, row and line, each counted from 0.
// {0, 1, 11} is the twelfth line of the second row of the first block.
struct BreakCase {
  const char* what;
  std::vector<BlockContent> blocks;
  std::vector<PageStart> starts;
};

// The half height of 135 decides between splitting and moving. A row of 20 lines met at the top of
// a page is split after the 12 lines that fit. After 9 lines, at least 144 units down, a row of 5
// lines no longer fits and moves whole to the next page. Where a heading or head row moves along,
// the page starts at {1, 0, 0}; had the head row stayed behind, it would start at row 1.
std::vector<BreakCase> BreakCases() {
  return {
      {"no blocks: not even page 1", {}, {}},
      {"one short row", {{{RowOfLines("a", 1)}}}, {{0, 0, 0}}},
      {"a tall row met in the upper half is split by lines",
       {{{RowOfLines("a", 20)}}},
       {{0, 0, 0}, {0, 0, 12}}},
      {"a tall row met in the lower half moves whole",
       {{{RowOfLines("a", 9), RowOfLines("b", 5)}, "", false}},
       {{0, 0, 0}, {0, 1, 0}}},
      {"a heading moves with the first row",
       {{{RowOfLines("a", 9)}}, {{RowOfLines("b", 2)}, "Heading"}},
       {{0, 0, 0}, {1, 0, 0}}},
      {"a table's head row moves with its first row",
       {{{RowOfLines("a", 9)}}, {{{"head"}, RowOfLines("b", 5)}}},
       {{0, 0, 0}, {1, 0, 0}}},
      {"a head row on an empty page stays with what fits of its first row",
       {{{{"head"}, RowOfLines("b", 20)}}},
       {{0, 0, 0}, {0, 1, 11}}},
      {"a long table continues on the next page",
       {{RowsOfOneLine(13), "Classes"}},
       {{0, 0, 0}, {0, 8, 0}}},
      {"blank lines after a block end with the page",
       {{{RowOfLines("a", 9)}, "", true, 5}, {{RowOfLines("b", 1)}}},
       {{0, 0, 0}, {1, 0, 0}}},
  };
}

TEST_F(TextDocumentTest, GeometryOfTheTestPage) {
  auto document = MakeDocument({});
  EXPECT_EQ(document->GetLineHeight(), 16);
  EXPECT_EQ(document->GetBodySize().height, 207);
  EXPECT_EQ(document->GetHalfHeight(), 135);
}

TEST_F(TextDocumentTest, PageBreaksAreTheSameLaidOutAndDrawn) {
  for (const BreakCase& c : BreakCases()) {
    SCOPED_TRACE(c.what);
    auto laidOut = MakeDocument(c.blocks);
    EXPECT_EQ(LayOut(*laidOut), c.starts);
    // A document without blocks is let through here, as it has no page to lay out.
    EXPECT_TRUE(laidOut->IsLaidOut() || c.starts.empty());
    EXPECT_FALSE(laidOut->PageExists(static_cast<int32_t>(c.starts.size()) + 1));

    // Drawn page by page, each page records the next start itself.
    auto drawn = MakeDocument(c.blocks);
    std::vector<PageStart> starts;
    // The pages must be drawn in order, because drawing one page finds the start of the next,
    // which PageExists then needs.
    for (int32_t page = 1; drawn->PageExists(page); ++page) {
      RecordingOutputDevice preview;
      drawn->SetPreviewDevice(&preview);
      drawn->PrintPage(page);
      starts.push_back(drawn->GetPageStart(page));
      EXPECT_GE(drawn->GetPageCount(), page);
    }
    EXPECT_EQ(starts, c.starts);
    // Formatting happened once, although PageExists and PrintPage were called for each page.
    EXPECT_EQ(drawn->builds, 1);
  }
}

// Layout may widen a column that is too narrow for a word, but the table keeps its total width: 24
// + 900 = 924 before and after. What column 0 gains, column 1 has to give up.
TEST_F(TextDocumentTest, NarrowColumnsKeepTheirWordsWhole) {
  BlockContent block(std::vector<std::vector<std::string>>{
      {"Static", "Name"}, {"x", "a rather long text in the wide column"}});
  block.widths = {24, 900};
  auto document = MakeDocument({block});
  RecordingOutputDevice page;
  document->SetPreviewDevice(&page);
  ASSERT_TRUE(document->PageExists(1));
  document->PrintPage(1);
  std::vector<std::string> words;
  for (const DrawEntry& e : page.EntriesOf(DrawCall::Text)) words.push_back(e.text);
  EXPECT_NE(std::find(words.begin(), words.end(), "Static"), words.end());
  StringTable& table = *document->GetBlock(0).table;
  EXPECT_EQ(table.ColumnWidth(0) + table.ColumnWidth(1), 924);
}

TEST_F(TextDocumentTest, ASplitRowShowsEachLineOnce) {
  auto document = MakeDocument({{{RowOfLines("a", 20)}}});
  ASSERT_TRUE(document->PrintToPrinter());
  ASSERT_EQ(printer_.Pages().size(), 2u);
  std::vector<std::string> expected1, expected2;
  for (int i = 0; i < 12; ++i) expected1.push_back("a " + std::to_string(i));
  for (int i = 12; i < 20; ++i) expected2.push_back("a " + std::to_string(i));
  EXPECT_EQ(BodyTexts(*printer_.Pages()[0]), expected1);
  EXPECT_EQ(BodyTexts(*printer_.Pages()[1]), expected2);
}

// Page 2 is asked for directly, so its start must be found without page 1 appearing on the device.
// Both runs break after row 7, as the flag affects the continuation page and not the first one.
TEST_F(TextDocumentTest, HeadingAndRowZeroRepeatOnlyWithTheRepeatFlag) {
  const std::string continued = LoadResourceString(1050);
  for (bool repeat : {true, false}) {
    SCOPED_TRACE(repeat);
    auto document = MakeDocument({{RowsOfOneLine(13), "Classes", repeat}});
    RecordingOutputDevice page2;
    document->SetPreviewDevice(&page2);
    ASSERT_TRUE(document->PageExists(2));
    document->PrintPage(2);
    std::vector<std::string> expected;
    if (repeat) expected = {"Classes " + continued, "row 0"};
    for (int i = 8; i < 13; ++i) expected.push_back("row " + std::to_string(i));
    EXPECT_EQ(BodyTexts(page2), expected);
  }
}

TEST_F(TextDocumentTest, ABlockMovedToANewPageStartsAtItsTop) {
  auto document = MakeDocument({{{RowOfLines("a", 9)}, "", true, 5}, {{RowOfLines("b", 1)}}});
  RecordingOutputDevice page2;
  document->SetPreviewDevice(&page2);
  ASSERT_TRUE(document->PageExists(2));
  document->PrintPage(2);
  const std::vector<DrawEntry> texts = page2.EntriesOf(DrawCall::Text);
  ASSERT_FALSE(texts.empty());
  // Texts are recorded word by word. The last line, "b 0", gives the last two entries, so the one
  // before the last is its first word.
  const DrawEntry& first = texts[texts.size() - 2];
  EXPECT_EQ(first.text, "b");
  // Half the padding above the text: no blank line carried over.
  EXPECT_EQ(first.points[0].y, 4);
  EXPECT_EQ(first.origin.y, document->GetPrintableRect().top + 2 * 16);
}

// Page 5 is drawn first, then page 2, then page 5 again, so state left behind by another page
// would show up. The check for body texts keeps two blank pages from passing as alike, and the
// comparison with page 2 shows that the descriptions do tell pages apart.
TEST_F(TextDocumentTest, APageDrawnAgainIsDrawnAlike) {
  auto document = MakeDocument({{RowsOfOneLine(60), "Long"}});
  RecordingOutputDevice first, other, again;
  document->SetPreviewDevice(&first);
  ASSERT_TRUE(document->PageExists(5));
  document->PrintPage(5);
  document->SetPreviewDevice(&other);
  document->PrintPage(2);
  document->SetPreviewDevice(&again);
  document->PrintPage(5);
  EXPECT_FALSE(BodyTexts(first).empty());
  EXPECT_EQ(Describe(first), Describe(again));
  EXPECT_NE(Describe(first), Describe(other));
}

// Without pages the job is still started and ended, and the answer is true.
TEST_F(TextDocumentTest, APrinterJobOfNoPages) {
  auto document = MakeDocument({});
  EXPECT_TRUE(document->PrintToPrinter());
  EXPECT_TRUE(printer_.Pages().empty());
  EXPECT_EQ(printer_.Events(),
            (std::vector<PrinterEvent>{PrinterEvent::JobStarted, PrinterEvent::JobEnded}));
}

// The 36 rows fill five pages: 8 + 4 * 7. The hook aborts when page 2 has started but before its
// body is drawn, so that page is recorded without body texts. It is still ended, pages 3 to 5 are
// not started, and no JobEnded follows the abort.
TEST_F(TextDocumentTest, AnAbortedJobStopsAtItsPageAndAnswersFalse) {
  // 8 rows on page 1, then row 0 again and 7 more on each page.
  auto document = MakeDocument({{RowsOfOneLine(36)}});
  ASSERT_TRUE(document->PageExists(5));
  ASSERT_FALSE(document->PageExists(6));
  printer_.SetPageHook([this](int32_t page) {
    if (page == 2) printer_.AbortJob();
  });
  EXPECT_FALSE(document->PrintToPrinter());
  ASSERT_EQ(printer_.Pages().size(), 2u);
  EXPECT_FALSE(BodyTexts(*printer_.Pages()[0]).empty());
  EXPECT_TRUE(BodyTexts(*printer_.Pages()[1]).empty());
  EXPECT_EQ(printer_.Events(),
            (std::vector<PrinterEvent>{PrinterEvent::JobStarted, PrinterEvent::PageStarted,
                                       PrinterEvent::PageEnded, PrinterEvent::PageStarted,
                                       PrinterEvent::JobAborted, PrinterEvent::PageEnded}));
}

// The document stops after one page instead of going on with pages that take no row. The two
// PageExists calls and the print job together show one message, and the job still answers true.
TEST_F(TextDocumentTest, APageTooLowForOneLineStopsWithAMessage) {
  printer_.SetOutputSize({2000, 300});  // the body is lower than one line and a half
  auto document = MakeDocument({{RowsOfOneLine(3)}});
  ASSERT_LT(document->GetBodySize().height, 24);
  EXPECT_TRUE(document->PageExists(1));
  EXPECT_FALSE(document->PageExists(2));
  EXPECT_TRUE(document->PrintToPrinter());
  EXPECT_EQ(printer_.Pages().size(), 1u);
  ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
  EXPECT_EQ(services_.MessagesOf(MessageKind::Error)[0].text,
            LoadResourceString(print_text::kPageTooSmall));
}

// The clock moves on an hour between making the document and printing it, and the page must still
// carry the earlier date line. Twelve rows give a second page, whose title, page number and date
// are drawn ahead of its body.
TEST_F(TextDocumentTest, DecorationShowsTitlePageNumberAndTheDateOfConstruction) {
  clock_.Set(SettableClock::kDefaultTime);
  auto document = MakeDocument({{RowsOfOneLine(12)}});
  const std::string dateLine = document->GetDateLine();
  EXPECT_NE(dateLine.find(FormatFileDate(SettableClock::kDefaultTime)), std::string::npos);
  clock_.Advance(3600);
  ASSERT_TRUE(document->PrintToPrinter());
  ASSERT_EQ(printer_.Pages().size(), 2u);
  const std::vector<std::string> page2 = printer_.Pages()[1]->DrawnTexts();
  ASSERT_GE(page2.size(), 3u);
  EXPECT_EQ(page2[0], "Test document");
  EXPECT_EQ(page2[1], FormatResourceText(1033, 2));
  EXPECT_EQ(page2[2], dateLine);
}

// The first build presses Cancel, so PageExists answers false and the document stays unformatted.
// The next call builds again and succeeds, and the third uses that result, which makes two builds
// for three calls.
TEST_F(TextDocumentTest, FormattingRunsOnceUnderTheProgressWindowAndCanBeCancelled) {
  auto document = MakeDocument({{RowsOfOneLine(1)}});
  document->onBuild = [this](TableDocument& d) {
    ProgressRecord* progress = services_.OpenProgressDialog();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->firstLine, LoadResourceString(1531));
    if (d.builds == 1) progress->PressCancel();
  };
  EXPECT_FALSE(document->PageExists(1));
  EXPECT_FALSE(document->IsFormatted());
  EXPECT_TRUE(document->PageExists(1));
  EXPECT_TRUE(document->PageExists(1));
  EXPECT_EQ(document->builds, 2);
  EXPECT_EQ(services_.OpenProgressDialog(), nullptr);
}

}  // namespace
}  // namespace zuv
