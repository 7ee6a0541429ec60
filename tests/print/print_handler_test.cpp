/*
 * Tests of how a document works with its printer: page geometry, the font and setup dialogs, the
 * run of a job and its progress, and refused file targets. The fixture's printer_ is scripted
 * first, with queued dialog answers, a failing start or a page hook; the document is then driven,
 * and the test reads back what the printer and services_ recorded. Queued answers must therefore
 * come before the call that opens the dialog.
 */
#include "print/print_handler.h"
#include "print/print_hooks.h"

#include <gtest/gtest.h>

#include "foundation/resource_text.h"
#include "platform/paths.h"
#include "print/print_progress.h"
#include "support/print_fixture.h"

namespace zuv {
namespace {

class PrintHandlerTest : public PrintFixture {};

// A drawing of a given number of pages that records which pages it drew.
class StripDocument : public GraphicDocument {
 public:
  StripDocument(Printer& printer, int32_t pages)
      : GraphicDocument(nullptr, printer, GetServices()) {
    // Set directly in the constructor, so the page count needs no layout; 0 is allowed and is
    // tested below.
    pageCount_ = pages;
  }
  bool HasOptions() const override { return false; }
  void SetDeviceFont() override {}
  void DrawPage(int32_t page) override { drawn.push_back(page); }
  std::vector<int32_t> drawn;
};

TEST_F(PrintHandlerTest, ThePrintableAreaIsTheMarginsWithinWhatThePrinterReaches) {
  struct Case {
    Size size;
    Point offset;
    Rectangle printable;
  };
  // Margins 30, 15, 15 and 20 mm on a sheet of 2000 x 2800 units (1/240 inch).
  const Case cases[] = {
      {{2000, 2800}, {0, 0}, {283, 141, 1857, 2610}},
      {{2000, 2800}, {400, 200}, {400, 200, 1857, 2610}},
      {{1000, 1000}, {0, 0}, {283, 141, 857, 810}},
  };
  // In units, 30 mm is 30 / 25.4 * 240 = 283.46, cut to 283, and 15 mm is 141.7, cut to 141. The
  // far edges count from the last unit: 1999 - 141.7 gives 1857, and 2799 - 189 gives 2610. In the
  // second case the offset 400, 200 lies inside the left and top margins and replaces them; right
  // and bottom stay.
  for (const Case& c : cases) {
    RecordingPrinter printer(c.size, c.offset);
    auto document = std::make_unique<TableDocument>(printer, std::vector<BlockContent>{});
    document->PrepareDevice();
    EXPECT_EQ(document->GetPageSize(), c.size);
    EXPECT_EQ(document->GetPrintableRect(), c.printable);
    EXPECT_EQ(document->GetHalfHeight(), (c.printable.bottom - c.printable.top) / 2);
    EXPECT_EQ(document->GetBodySize(),
              (Size{c.printable.Width(), c.printable.Height() - 4 * document->GetLineHeight()}));
    // The text font is 33 units high: 10 points.
    EXPECT_EQ(printer.GetFont().height, 33);
  }
}

TEST_F(PrintHandlerTest, SelectFontShowsPointsAndInstallsPageUnits) {
  auto document = MakeDocument({});
  int changes = 0;
  // Cancelled: nothing changes.
  EXPECT_FALSE(document->SelectFont(nullptr));
  ASSERT_EQ(printer_.FontDialogFonts().size(), 1u);
  // The dialog is given points while the printer keeps page units: 10 / 72 * 240 = 33.3, cut to
  // 33.
  EXPECT_EQ(printer_.FontDialogFonts()[0].height, 10);
  EXPECT_EQ(printer_.GetFont().height, 33);

  StripDocument strips(printer_, 1);
  strips.SetFontChangeLink(Link([&changes](void*) {
    ++changes;
    return 0L;
  }));
  Font chosen;
  chosen.family = "Times";
  // In points, as the dialog answers; the printer must end up with page units instead.
  chosen.height = 12;
  printer_.QueueFontAnswer(chosen);
  EXPECT_TRUE(strips.SelectFont(nullptr));
  EXPECT_EQ(printer_.GetFont().height, 39);
  EXPECT_EQ(printer_.GetFont().family, "Times");
  EXPECT_EQ(changes, 1);
}

TEST_F(PrintHandlerTest, PrinterSetupRecomputesThePageOnlyWhenConfirmed) {
  auto document = MakeDocument({});
  const Rectangle before = document->GetPrintableRect();
  // The new size is in place before either dialog, so the unchanged rectangle after the first one
  // shows that cancelling really blocks the recomputation.
  printer_.SetOutputSize({1000, 1000});
  printer_.QueueSetupAnswer(false);
  EXPECT_FALSE(document->RunPrinterSetup(nullptr));
  EXPECT_EQ(document->GetPrintableRect(), before);
  printer_.QueueSetupAnswer(true);
  EXPECT_TRUE(document->RunPrinterSetup(nullptr));
  EXPECT_EQ(document->GetPrintableRect(), (Rectangle{283, 141, 857, 810}));
  // The cancelled dialog counts too.
  EXPECT_EQ(printer_.SetupDialogs(), 2);
}

TEST_F(PrintHandlerTest, AJobThatCannotStartIsReported) {
  auto document = MakeDocument({BlockContent({{"x"}})});
  printer_.SetStartFails(true);
  EXPECT_FALSE(document->PrintToPrinter());
  ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
  EXPECT_EQ(services_.MessagesOf(MessageKind::Error)[0].text, LoadResourceString(1423));
  EXPECT_TRUE(printer_.Pages().empty());
}

// The progress of each job lives exactly as long as the job.
struct CountingProgress : PrintProgress {
  // The counter is held by reference, so the test sees the object's life without owning it.
  explicit CountingProgress(int& alive) : alive_(alive) { ++alive_; }
  ~CountingProgress() override { --alive_; }
  int& alive_;
};

TEST_F(PrintHandlerTest, TheProgressOfAJobGoesWithTheJob) {
  int alive = 0;
  int made = 0;
  // Starts at a value the counter does not take, so a page hook that never ran fails the check for
  // 1.
  int aliveDuringJob = -1;
  printer_.SetPageHook([&](int32_t) { aliveDuringJob = alive; });
  auto document = MakeDocument({BlockContent({{"x"}})});
  document->SetProgressFactory([&](Printer&) {
    ++made;
    return std::make_unique<CountingProgress>(alive);
  });
  EXPECT_TRUE(document->PrintToPrinter());
  EXPECT_EQ(aliveDuringJob, 1);
  EXPECT_EQ(alive, 0);
  printer_.SetStartFails(true);
  EXPECT_FALSE(document->PrintToPrinter());
  EXPECT_EQ(alive, 0);
  // The job that failed to start had asked the factory as well, so its progress was both made and
  // destroyed.
  EXPECT_EQ(made, 2);
}

TEST_F(PrintHandlerTest, AGraphicDocumentOfNoPagesStillHasPageOne) {
  StripDocument document(printer_, 0);
  document.PrepareDevice();
  EXPECT_FALSE(document.PageExists(0));
  EXPECT_TRUE(document.PageExists(1));
  EXPECT_FALSE(document.PageExists(2));
  EXPECT_EQ(document.GetKindName(), LoadResourceString(1432));
  EXPECT_TRUE(document.PrintToPrinter());
  // The page count of 0 is treated as one page, and that page is really drawn.
  EXPECT_EQ(document.drawn, (std::vector<int32_t>{1}));
  // No page event is expected, because StripDocument::DrawPage only notes the number and never
  // touches the printer.
  EXPECT_EQ(printer_.Events(),
            (std::vector<PrinterEvent>{PrinterEvent::JobStarted, PrinterEvent::JobEnded}));

  StripDocument three(printer_, 3);
  three.PrintAllPages();
  EXPECT_EQ(three.drawn, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(PrintHandlerTest, GraphicGeometryAndRefusedFileTargets) {
  StripDocument document(printer_, 1);
  document.PrepareDevice();
  // Right and bottom are the last units of the 2000 x 2780 sheet, hence one less than its size; no
  // margins are taken off here.
  EXPECT_EQ(document.GetPrintableRect(), (Rectangle{0, 0, 1999, 2779}));
  EXPECT_EQ(document.GetBodySize(), (Size{2000 - 30, 2780 - 16 - 30}));
  EXPECT_FALSE(document.PrintToTextFile(home_.File("x.txt")));
  EXPECT_FALSE(document.PrintToRtfFile(home_.File("x.rtf")));
  // One error for each refused target; the ASSERT guards the indexing below.
  ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 2u);
  EXPECT_NE(services_.MessagesOf(MessageKind::Error)[0].text.find("IsRTFAllowed()"),
            std::string::npos);
  // The refusal must come before the file is opened, or an empty one would be left behind.
  EXPECT_FALSE(PathExists(home_.File("x.txt")));
}

}  // namespace
}  // namespace zuv
