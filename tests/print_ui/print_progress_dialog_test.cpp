#include "print/ui/print_progress_dialog.h"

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
    services_.SetYieldHook([] { QApplication::processEvents(); });
    InstallPrintProgressFactory([this](Printer& printer) -> std::unique_ptr<PrintProgress> {
      auto made = std::make_unique<PrintProgressDialog>(printer, &mainWindow_);
      dialog_ = made.get();
      return made;
    });
  }
  ~PrintProgressDialogTest() override { InstallPrintProgressFactory(nullptr); }

  std::unique_ptr<TableDocument> FivePages() {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 36; ++i) rows.push_back({"row " + std::to_string(i)});
    auto document = MakeDocument({BlockSpec(rows)});
    EXPECT_TRUE(document->PageExists(5));
    EXPECT_FALSE(document->PageExists(6));
    return document;
  }
  QString Text(int id) const {
    auto* label = dialog_->findChild<QLabel*>(QStringLiteral("control%1").arg(id));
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
  EXPECT_EQ(ownStarts, 0);
  ASSERT_TRUE(printer_.StartJob("again"));
  printer_.EndJob();
  EXPECT_EQ(ownStarts, 1);
}

TEST_F(PrintProgressDialogTest, CancelDuringPageTwoOfFiveStopsTheJob) {
  auto document = FivePages();
  printer_.SetPageHook([this](int32_t page) {
    if (page != 2) return;
    auto* cancel = dialog_->findChild<QPushButton*>(QStringLiteral("control2"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isEnabled());
    // Pressed while the page is drawn: seen when the page loop lets events run.
    QTimer::singleShot(0, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
  });
  EXPECT_FALSE(document->PrintToPrinter());
  ASSERT_EQ(printer_.Pages().size(), 2u);
  EXPECT_FALSE(BodyTexts(*printer_.Pages()[1]).empty());
  EXPECT_EQ(printer_.Events().back(), PrinterEvent::JobAborted);
  EXPECT_TRUE(dialog_.isNull());
}

}  // namespace
}  // namespace zuv
