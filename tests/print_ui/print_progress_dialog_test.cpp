/*
 * Prints whole jobs to a recording printer with the progress dialog showing, and checks the dialog
 * from inside the job. The document's progress factory makes the dialog when a job needs it, the
 * page hook looks at it while pages are printed, and the yield hook lets Qt events run in between.
 * One test follows an undisturbed job to its end, the other cancels on page two by button, key and
 * window close.
 */
#include "print/ui/print_progress_dialog.h"
#include "print/print_hooks.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/print_fixture.h"

namespace zuv {
namespace {

// A text document of five pages printed with the progress dialog, events running
// whenever the document yields.
class PrintProgressDialogTest : public PrintFixture {
 protected:
  PrintProgressDialogTest() {
    printer_.SetOutputSize({2000, 600});
    // Printing runs inside the test's own call, so timers, clicks and keys are handled during a
    // job only when this hook processes events.
    services_.SetYieldHook([] { QApplication::processEvents(); });
    ObjectEditDialog::MarkApplicationWindow(mainWindow_);
  }

  std::unique_ptr<TableDocument> FivePages() {
    // On sheets of 2000 by 600 the 36 rows take five pages, which the checks for pages 5 and 6
    // confirm before a test relies on it.
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 36; ++i) rows.push_back({"row " + std::to_string(i)});
    auto document = MakeDocument({BlockContent(rows)});
    HandProgressDialog(*document);
    EXPECT_TRUE(document->PageExists(5));
    EXPECT_FALSE(document->PageExists(6));
    return document;
  }
  // The document's jobs show the progress dialog, which the test then finds.
  void HandProgressDialog(PrintHandler& document) {
    // The job receives the owning pointer. The test keeps a QPointer, which turns null when the
    // dialog is deleted, and finds the dialog as a child of the main window.
    document.SetProgressFactory([this](Printer& printer) {
      std::unique_ptr<PrintProgress> made = PrintProgressDialog::Create(printer);
      dialog_ = mainWindow_.findChild<PrintProgressDialog*>();
      return made;
    });
  }
  QString Text(int id) const {
    auto* label = dialog_->findChild<QLabel*>(QStringLiteral("control%1").arg(id));
    // A missing label gives a text that no check expects, so the comparison fails instead of a
    // null pointer being read. The dialog itself must still exist.
    return label ? label->text() : QStringLiteral("<none>");
  }

  QWidget mainWindow_;
  QPointer<PrintProgressDialog> dialog_;
};

TEST_F(PrintProgressDialogTest, ShowsTheJobWhileItRunsAndGoesWithIt) {
  auto document = FivePages();
  int ownStarts = 0;
  printer_.SetJobStartLink(Link([&ownStarts](void*) {
    ++ownStarts;
    return 0L;
  }));
  std::vector<QString> pages;
  bool visible = true;
  printer_.SetPageHook([&](int32_t) {
    // Once false this stays false, so the single check after the job covers the pages before it.
    visible = visible && dialog_ && dialog_->isVisible();
    pages.push_back(Text(print_progress_control::kPageNumber));
    EXPECT_EQ(Text(print_progress_control::kDocument), "Test document");
    EXPECT_EQ(Text(print_progress_control::kTarget), "Recorder");
    EXPECT_EQ(Text(print_progress_control::kDevice), "memory");
  });
  EXPECT_TRUE(document->PrintToPrinter());
  EXPECT_TRUE(visible);
  EXPECT_EQ(pages, (std::vector<QString>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(printer_.Pages().size(), 5u);
  // The dialog is gone and the printer has its own handler back.
  EXPECT_TRUE(dialog_.isNull());
  // The printer's own start link was not called for the job with the dialog; the plain job below
  // calls it once.
  EXPECT_EQ(ownStarts, 0);
  ASSERT_TRUE(printer_.StartJob("again"));
  printer_.EndJob();
  EXPECT_EQ(ownStarts, 1);
}

TEST_F(PrintProgressDialogTest, CancelDuringPageTwoOfFiveStopsTheJob) {
  enum class Way { CancelButton, Escape, CloseBox };
  for (Way way : {Way::CancelButton, Way::Escape, Way::CloseBox}) {
    SCOPED_TRACE(static_cast<int>(way));
    // A new printer for each way of cancelling, so its pages and events belong to one job.
    RecordingPrinter printer({2000, 600});
    app_.SetPrinter(&printer);
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 36; ++i) rows.push_back({"row " + std::to_string(i)});
    auto document =
        std::make_unique<TableDocument>(printer, std::vector<BlockContent>{BlockContent(rows)});
    HandProgressDialog(*document);
    document->PrepareDevice();
    ASSERT_TRUE(document->PageExists(5));
    printer.SetPageHook([this, way](int32_t page) {
      if (page != 2) return;
      QPointer<PrintProgressDialog> dialog = dialog_;
      auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("control2"));
      // A failed ASSERT leaves only this hook, and the job goes on.
      ASSERT_NE(cancel, nullptr);
      EXPECT_TRUE(cancel->isEnabled());
      // Pressed while the page is drawn: seen when the page loop lets events run.
      QTimer::singleShot(0, cancel, [dialog, cancel, way] {
        switch (way) {
          case Way::CancelButton:
            QTest::mouseClick(cancel, Qt::LeftButton);
            break;
          case Way::Escape:
            QTest::keyClick(dialog.data(), Qt::Key_Escape);
            break;
          case Way::CloseBox:
            dialog->close();
            break;
        }
      });
    });
    EXPECT_FALSE(document->PrintToPrinter());
    // Page 2 was already being drawn when the cancel came, so it is still recorded; page 3 is not
    // begun.
    ASSERT_EQ(printer.Pages().size(), 2u);
    EXPECT_FALSE(BodyTexts(*printer.Pages()[1]).empty());
    EXPECT_EQ(printer.Events().back(), PrinterEvent::JobAborted);
    EXPECT_TRUE(dialog_.isNull());
    // Nothing posted is left to delete the dialog a second time.
    services_.RunPostedDeletions();
    // The local printer ends with this pass, so the application must get the fixture's printer
    // back first.
    app_.SetPrinter(&printer_);
  }
}

}  // namespace
}  // namespace zuv
