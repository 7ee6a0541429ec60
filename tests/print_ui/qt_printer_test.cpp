/*
 * Prints through the Qt printer into PDF files in a temporary folder and examines the bytes
 * written. The tests cover a laid-out document from page size to page count, text measured before
 * and during a job, and a job that fails to start followed by one that works. A job runs as
 * StartJob, StartPage, drawing, EndPage and EndJob, and the file is read after that.
 */
#include "print/ui/qt_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/print_fixture.h"

namespace zuv {
namespace {

class QtPrinterTest : public PrintFixture {};

std::vector<BlockContent> RowsForPages(QtPrinter& printer, int pages) {
  // One row per page: each row taller than half the body, so the next one moves on.
  (void)printer;
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < pages; ++i) rows.push_back(RowOfLines("page " + std::to_string(i + 1), 40));
  return {BlockContent(rows, "", false)};
}

TEST_F(QtPrinterTest, ThreePagesMakeAPdfOfThreePages) {
  QtPrinter printer(services_);
  const std::string path = home_.File("out.pdf");
  printer.SetOutputFile(path);
  EXPECT_EQ(printer.GetName(), "PDF");
  EXPECT_EQ(printer.GetPort(), path);
  // A4 in 1/240 inch.
  EXPECT_NEAR(printer.GetOutputSize().width, 1984, 2);
  // 297 mm are 11.693 inches, times 240 gives 2806.3; the width of 210 mm gives 1984.3. The
  // tolerance of 2 leaves room for rounding.
  EXPECT_NEAR(printer.GetOutputSize().height, 2806, 2);

  TableDocument document(printer, RowsForPages(printer, 3));
  document.PrepareDevice();
  document.SetTitle("PDF test");
  EXPECT_GT(document.GetLineHeight(), 25);
  EXPECT_LT(document.GetLineHeight(), 50);
  ASSERT_EQ(LayOut(document).size(), 3u);
  ASSERT_TRUE(document.PrintToPrinter());
  EXPECT_FALSE(printer.IsJobRunning());

  const std::string pdf = TempDir::Read(path);
  // An ASSERT, because taking the last eight bytes below needs a file at least that long.
  ASSERT_GT(pdf.size(), 100u);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // Eight bytes hold the five of the end mark and up to three line-end characters, which the loop
  // strips.
  std::string tail = pdf.substr(pdf.size() - 8);
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
  EXPECT_EQ(tail.substr(tail.size() - 5), "%%EOF");
  // The lookahead rejects a further letter, so the "/Type /Pages" node of the page tree is not
  // counted as a page.
  const std::regex page("/Type\\s*/Page(?![s\\w])");
  const auto count =
      std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator());
  EXPECT_EQ(count, 3);
}

TEST_F(QtPrinterTest, MeasuresBetweenPagesAsOnThem) {
  QtPrinter printer(services_);
  printer.SetOutputFile(home_.File("m.pdf"));
  Font font;
  font.height = 33;
  printer.SetFont(font);
  // Measured before a job exists; the same text must keep its size once a page is open, or a
  // layout made beforehand would not fit the page.
  const Size between = printer.GetDevice().GetTextSize("Measured text");
  ASSERT_TRUE(printer.StartJob("m"));
  ASSERT_TRUE(printer.StartPage());
  EXPECT_EQ(printer.GetDevice().GetTextSize("Measured text"), between);
  EXPECT_EQ(printer.GetPageNumber(), 1);
  printer.EndPage();
  EXPECT_TRUE(printer.EndJob());
}

// A job that cannot start leaves the printer as it was: the next one, to another file,
// prints (PDF without a file, and a file in a folder that is not there).
TEST_F(QtPrinterTest, AFailedJobLeavesThePrinterUsable) {
  for (const std::string& bad : {std::string(), home_.File("missing/folder/x.pdf")}) {
    SCOPED_TRACE(bad);
    QtPrinter printer(services_);
    printer.SetOutputFile(home_.File("first.pdf"));
    // Set on the QPrinter directly, after SetOutputFile() has already given the wrapper another
    // path.
    printer.GetQPrinter().setOutputFileName(QString::fromStdString(bad));
    EXPECT_FALSE(printer.StartJob("fails"));
    EXPECT_FALSE(printer.IsJobRunning());
    const std::string path = home_.File("second.pdf");
    printer.SetOutputFile(path);
    EXPECT_EQ(printer.GetPort(), path);
    ASSERT_TRUE(printer.StartJob("works"));
    ASSERT_TRUE(printer.StartPage());
    printer.GetDevice().DrawLine({10, 10}, {200, 200});
    printer.EndPage();
    EXPECT_TRUE(printer.EndJob());
    EXPECT_EQ(TempDir::Read(path).substr(0, 5), "%PDF-");
    // Both passes write the same second file; removing it keeps the next pass from reading this
    // one's result.
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace zuv
