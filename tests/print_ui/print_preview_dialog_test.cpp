/*
 * Drives a print preview dialog by mouse clicks on its buttons and reads back its labels, scroll
 * bars and view. Each test builds a bar document on the fixture's printer, prepares its device,
 * then makes and shows a dialog on it, in that order. From there the tests follow zooming,
 * scrolling, page stepping and a cancelled search for the last page, and compare rendered images
 * pixel by pixel.
 */
#include "print/ui/print_preview_dialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include <vector>

#include "foundation/resource_text.h"
#include "support/print_fixture.h"

namespace zuv {
namespace {

// A graphic document of n pages; page p draws p bars.
class BarsDocument : public GraphicDocument {
 public:
  BarsDocument(Printer& printer, int32_t pages) : GraphicDocument(nullptr, printer, GetServices()) {
    pageCount_ = pages;
  }
  bool HasOptions() const override { return false; }
  void SetDeviceFont() override {}
  std::string GetDocumentName() const override { return "Bars"; }
  bool PageExists(int32_t page) override {
    ++existsAsked;
    return GraphicDocument::PageExists(page);
  }
  // Bars are 100 wide and start 150 apart: page 2 covers x 100 to 200 and 250 to 350, both from y
  // 200 to 1500. The pixel checks below rely on these numbers.
  void DrawPage(int32_t page) override {
    OutputDevice& device = Device();
    device.SetBrush({Color::Black(), BrushStyle::Solid});
    for (int32_t i = 0; i < page; ++i) device.DrawRect({100 + 150 * i, 200, 200 + 150 * i, 1500});
  }
  int existsAsked = 0;
};

class PrintPreviewTest : public PrintFixture {
 protected:
  static void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  // The zoom values shown after each click of a button.
  static std::vector<int> Clicks(PrintPreviewDialog& dialog, QPushButton* button, int times) {
    std::vector<int> shown;
    for (int i = 0; i < times; ++i) {
      Click(button);
      shown.push_back(dialog.zoomValue->text().toInt());
    }
    return shown;
  }
  // White must be opaque to count, and an image without pixels counts as blank, so an empty
  // rendering cannot pass as a drawn page.
  static bool IsBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != QColor(Qt::white).rgb()) return false;
      }
    }
    return true;
  }
};

TEST_F(PrintPreviewTest, ZoomStepsByHalvesAndThirdsWithinItsLimits) {
  BarsDocument document(printer_, 3);
  document.PrepareDevice();
  PrintPreviewDialog dialog(document);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QString::fromStdString("Bars" + LoadResourceString(1540)));
  EXPECT_EQ(dialog.zoomValue->text(), "0");
  // The whole page shows as 0 and the first step goes to 25. Each further step multiplies by 1.5;
  // the display drops the fraction, but the next step still uses it: 37 is really 37.5, so 56
  // follows (56.25), not 55. After 1441 the upper limit of 1600 cuts the step and holds.
  EXPECT_EQ(Clicks(dialog, dialog.zoomIn, 13),
            (std::vector<int>{25, 37, 56, 84, 126, 189, 284, 427, 640, 961, 1441, 1600, 1600}));
  Click(dialog.actualSize);
  EXPECT_EQ(dialog.zoomValue->text(), "100");
  EXPECT_EQ(Clicks(dialog, dialog.zoomIn, 8),
            (std::vector<int>{150, 225, 337, 506, 759, 1139, 1600, 1600}));
  Click(dialog.wholePage);
  // From the whole page, zooming out also begins at 25, then takes two thirds each time: 16.67,
  // 11.1 and 7.4 are shown without their fractions. The next value, 4.9, would be below the lower
  // limit, so 6 stays.
  EXPECT_EQ(Clicks(dialog, dialog.zoomOut, 6), (std::vector<int>{25, 16, 11, 7, 6, 6}));
}

TEST_F(PrintPreviewTest, TheScrollBarsShowWhereThePageDoesNotFit) {
  // A narrow page: zoomed in, it grows out of the area's height first.
  printer_.SetOutputSize({1000, 2800});
  BarsDocument document(printer_, 1);
  document.PrepareDevice();
  PrintPreviewDialog dialog(document);
  dialog.show();
  EXPECT_FALSE(dialog.verticalBar->isVisible());
  EXPECT_FALSE(dialog.horizontalBar->isVisible());
  // The whole page is centred in the page area on the axis where it is smaller.
  const QRect area = dialog.pageArea->rect();
  const QRect view = dialog.View()->geometry();
  // One pixel of play covers an odd remainder: 201 spare pixels cannot be split evenly.
  EXPECT_LE(std::abs((area.width() - view.width()) / 2 - view.left()), 1);
  EXPECT_LE(std::abs((area.height() - view.height()) / 2 - view.top()), 1);
  // Zooming in until the page is higher than the area but still narrower.
  bool onlyVertical = false;
  // Twelve clicks are enough to reach the 1600 limit, and the bound ends the loop even if the
  // state sought does not come.
  for (int i = 0; i < 12 && !onlyVertical; ++i) {
    Click(dialog.zoomIn);
    onlyVertical = dialog.verticalBar->isVisible() && !dialog.horizontalBar->isVisible();
  }
  ASSERT_TRUE(onlyVertical);
  const Size visible = dialog.View()->GetVisibleSize();
  // With a page 900 high and 600 of it visible, the bar would end at 300 and step by 60 and 200.
  EXPECT_EQ(dialog.verticalBar->maximum(), dialog.View()->GetPageSize().height - visible.height);
  EXPECT_EQ(dialog.verticalBar->singleStep(), visible.height / 10);
  EXPECT_EQ(dialog.verticalBar->pageStep(), visible.height / 3);
  // Scrolling moves the page part shown.
  dialog.verticalBar->setValue(120);
  // setValue() clamps to the bar's maximum, so 120 arrives only when at least that much of the
  // page is hidden.
  EXPECT_EQ(dialog.View()->GetPageOffset(), (Point{0, 120}));
  Click(dialog.wholePage);
  EXPECT_FALSE(dialog.verticalBar->isVisible());
  EXPECT_EQ(dialog.View()->GetPageOffset(), (Point{0, 0}));
}

TEST_F(PrintPreviewTest, PagesStepWithinTheDocument) {
  BarsDocument document(printer_, 3);
  document.PrepareDevice();
  PrintPreviewDialog dialog(document);
  dialog.show();
  EXPECT_EQ(dialog.pageValue->text(), "1");
  Click(dialog.previousPage);
  EXPECT_EQ(dialog.pageValue->text(), "1");
  Click(dialog.nextPage);
  Click(dialog.nextPage);
  EXPECT_EQ(dialog.pageValue->text(), "3");
  Click(dialog.nextPage);
  EXPECT_EQ(dialog.pageValue->text(), "3");
  Click(dialog.firstPage);
  EXPECT_EQ(dialog.pageValue->text(), "1");
  Click(dialog.lastPage);
  EXPECT_EQ(dialog.pageValue->text(), "3");
  Click(dialog.previousPage);
  EXPECT_EQ(dialog.pageValue->text(), "2");
}

TEST_F(PrintPreviewTest, ACancelledLastPageSearchShowsThePageReached) {
  BarsDocument document(printer_, 20);
  document.PrepareDevice();
  PrintPreviewDialog dialog(document);
  dialog.show();
  services_.SetYieldHook([this] {
    if (ProgressRecord* progress = services_.OpenProgressDialog()) {
      if (progress->secondLine == "7") progress->PressCancel();
    }
  });
  Click(dialog.lastPage);
  // Without the hook nothing presses Cancel, so the second search below can run through to page
  // 20.
  services_.SetYieldHook(nullptr);
  EXPECT_EQ(dialog.pageValue->text(), "7");
  ASSERT_FALSE(services_.ProgressDialogs().empty());
  EXPECT_EQ(services_.ProgressDialogs().back()->firstLine, "searching last page...");
  Click(dialog.nextPage);
  EXPECT_EQ(dialog.pageValue->text(), "8");
  Click(dialog.lastPage);
  EXPECT_EQ(dialog.pageValue->text(), "20");
}

TEST_F(PrintPreviewTest, PagesAreDrawnIntoTheViewAndDifferFromPageToPage) {
  BarsDocument document(printer_, 2);
  document.PrepareDevice();
  {
    // The inner scope ends the dialog before the document, so the last check can see that the
    // preview device is gone with it.
    PrintPreviewDialog dialog(document);
    dialog.show();
    const Size size{dialog.View()->width(), dialog.View()->height()};
    const QImage first = dialog.View()->RenderPage(1, size);
    const QImage second = dialog.View()->RenderPage(2, size);
    EXPECT_FALSE(IsBlank(first));
    EXPECT_NE(first, second);
    // The first bar lies at x 100 to 200 of the page, scaled into the view.
    const double scale =
        dialog.View()->ScaleFor({dialog.pageArea->width(), dialog.pageArea->height()});
    const int x = static_cast<int>(150 * scale);
    const int y = static_cast<int>(800 * scale);
    // x 150 is the middle of the first bar and y 800 lies well between its ends at 200 and 1500,
    // so rounding after scaling does not leave the bar. x 50, checked next, is left of it.
    EXPECT_EQ(QColor(first.pixel(x, y)), QColor(Qt::black));
    EXPECT_EQ(QColor(first.pixel(static_cast<int>(50 * scale), y)), QColor(Qt::white));
    // Nothing reached the printer.
    EXPECT_TRUE(printer_.Pages().empty());
  }
  EXPECT_EQ(document.GetPreviewDevice(), nullptr);
}

}  // namespace
}  // namespace zuv
