// The progress window, the pointers and yielding, against the headless services.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "foundation/progress_window.h"
#include "foundation_fixture.h"

namespace zuv::found2_test {
namespace {

class FakeWindow : public PlatformWindow {
 public:
  void EnableInput(bool enable) override { enabled_ = enable; }
  bool IsInputEnabled() const override { return enabled_; }

 private:
  bool enabled_ = true;
};

class ProgressTest : public FoundationFixture {
 protected:
  ~ProgressTest() override { ProgressWindow::Close(); }
};

TEST_F(ProgressTest, OpenShowsTheWindowDisablesTheParentAndMakesBusy) {
  FakeWindow parent;
  bool cancel = true;
  ProgressWindow::Open(&parent, "Saving", true, &cancel);
  EXPECT_FALSE(cancel);
  ProgressRecord* dialog = services_.OpenProgressDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parent, &parent);
  EXPECT_EQ(dialog->firstLine, "Saving");
  EXPECT_EQ(dialog->secondLine, "");
  EXPECT_TRUE(dialog->cancelVisible);
  EXPECT_TRUE(dialog->shown);
  EXPECT_GE(dialog->updates, 1);
  EXPECT_FALSE(parent.IsInputEnabled());
  EXPECT_EQ(services_.CurrentPointer(), PointerShape::Wait);
  EXPECT_TRUE(app_.IsBusy());

  dialog->PressCancel();
  EXPECT_TRUE(cancel);

  ProgressWindow::Close();
  EXPECT_TRUE(parent.IsInputEnabled());
  EXPECT_EQ(services_.OpenProgressDialog(), nullptr);
  EXPECT_TRUE(services_.ProgressDialogs().back()->destroyed);
  EXPECT_EQ(services_.CurrentPointer(), PointerShape::Normal);
  EXPECT_FALSE(app_.IsBusy());
}

TEST_F(ProgressTest, SecondOpenReplacesTheFirstAndDisconnectsItsCancelFlag) {
  bool first = false, second = false;
  ProgressWindow::Open(nullptr, "One", true, &first);
  ProgressWindow::Open(nullptr, "Two", true, &second);
  ASSERT_EQ(services_.ProgressDialogs().size(), 2u);
  EXPECT_TRUE(services_.ProgressDialogs()[0]->destroyed);
  ProgressRecord* open = services_.OpenProgressDialog();
  ASSERT_EQ(open, services_.ProgressDialogs()[1].get());
  EXPECT_EQ(open->firstLine, "Two");
  open->PressCancel();
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  // One busy level for the one open window.
  ProgressWindow::Close();
  EXPECT_FALSE(app_.IsBusy());
}

TEST_F(ProgressTest, CancelHiddenOrWithoutFlagReportsNothing) {
  bool cancel = false;
  ProgressWindow::Open(nullptr, "Loading", false, &cancel);
  ProgressRecord* dialog = services_.OpenProgressDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->cancelVisible);
  ASSERT_TRUE(dialog->cancelHandler);
  dialog->cancelHandler();  // even a stray press does not report a cancel
  EXPECT_FALSE(cancel);

  ProgressWindow::Open(nullptr, "Generating", true, nullptr);
  services_.OpenProgressDialog()->PressCancel();  // nothing to report to, no crash
  EXPECT_TRUE(ProgressWindow::IsOpen());
}

TEST_F(ProgressTest, PrintedLines) {
  ProgressWindow::PrintFirstLine("%d", 7);  // no window: ignored
  EXPECT_TRUE(services_.ProgressDialogs().empty());

  ProgressWindow::Open(nullptr, "Title", true, nullptr);
  ProgressRecord* dialog = services_.OpenProgressDialog();
  ProgressWindow::PrintFirstLine("%d", 7);
  EXPECT_EQ(dialog->firstLine, "7");
  ProgressWindow::PrintSecondLine("Class %s of %d", "Point", 12);
  EXPECT_EQ(dialog->secondLine, "Class Point of 12");
  ProgressWindow::PrintFirstLine(nullptr);
  EXPECT_EQ(dialog->firstLine, "");

  // A line is cut at 199 bytes, never past its buffer; a UTF-8 character is not split.
  std::string longName(300, 'n');
  ProgressWindow::PrintSecondLine("%s", longName);
  EXPECT_EQ(dialog->secondLine, std::string(199, 'n'));
  std::string accented = std::string(198, 'a') + "\xC3\xA9" + "tail";
  ProgressWindow::PrintFirstLine("%s", accented);
  EXPECT_EQ(dialog->firstLine, std::string(198, 'a'));
  // A user text is data, never a format.
  ProgressWindow::PrintSecondLine("%s", "100% %s %n");
  EXPECT_EQ(dialog->secondLine, "100% %s %n");
}

// With a window system that repaints at a cost, a burst of lines shows its first at once and
// the latest when its time comes, at a yield; the lines read back are always the latest,
// and Cancel answers at every yield meanwhile.
TEST_F(ProgressTest, LinesChangeAtMostOnceAnInterval) {
  services_.SetProgressInterval(40);
  bool cancel = false;
  ProgressWindow::Open(nullptr, "Generating", true, &cancel);
  ProgressRecord* dialog = services_.OpenProgressDialog();
  ASSERT_NE(dialog, nullptr);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i) {
    ProgressWindow::SetSecondLineText("module " + std::to_string(i));
    YieldToApplication();
  }
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(ProgressWindow::SecondLine(), "module 999");
  // The empty line of the opening, the first change, then one an interval at most.
  ASSERT_GE(dialog->secondLines.size(), 2u);
  EXPECT_EQ(dialog->secondLines[1], "module 0");
  const auto intervals = std::chrono::duration_cast<std::chrono::milliseconds>(took).count() / 40;
  EXPECT_LE(static_cast<int64_t>(dialog->secondLines.size()), 2 + intervals + 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(45));
  dialog->PressCancel();
  YieldToApplication();
  EXPECT_TRUE(cancel);
  EXPECT_EQ(dialog->secondLine, "module 999");
}

TEST_F(ProgressTest, CloseWithoutWindowOnlyRestoresThePointer) {
  ProgressWindow::Close();
  ASSERT_FALSE(services_.PointerCalls().empty());
  EXPECT_EQ(services_.PointerCalls().back().call, PointerCall::Everywhere);
  EXPECT_EQ(services_.PointerCalls().back().shape, PointerShape::Normal);
  EXPECT_TRUE(services_.ProgressDialogs().empty());
  EXPECT_FALSE(app_.IsBusy());
}

TEST_F(ProgressTest, YieldRunsEventsWhileBusyAndCommandsAreRefused) {
  bool busyDuringYield = false;
  bool refusedDuringYield = false;
  services_.SetYieldHook([&] {
    busyDuringYield = app_.IsBusy();
    refusedDuringYield = RefuseIfBusy();
  });
  EXPECT_FALSE(RefuseIfBusy());
  YieldToApplication();
  EXPECT_EQ(services_.YieldCount(), 1);
  EXPECT_TRUE(busyDuringYield);
  EXPECT_TRUE(refusedDuringYield);
  ASSERT_FALSE(services_.StatusTexts().empty());
  EXPECT_EQ(services_.StatusTexts().back(), "Busy.");
  EXPECT_EQ(services_.CurrentPointer(), PointerShape::Wait);
  EXPECT_FALSE(app_.IsBusy());

  {
    BusyScope scope;
    EXPECT_TRUE(RefuseIfBusy());
  }
  EXPECT_FALSE(RefuseIfBusy());
}

TEST_F(ProgressTest, CustomPointer) {
  SetCustomPointer(PointerShape::Cross);
  EXPECT_EQ(services_.CurrentCustomPointer(), PointerShape::Cross);
  EXPECT_EQ(GetCustomPointer(), PointerShape::Cross);
  ResetCustomPointer();
  EXPECT_EQ(services_.CurrentCustomPointer(), PointerShape::Normal);
  EXPECT_EQ(GetCustomPointer(), PointerShape::Normal);
}

}  // namespace
}  // namespace zuv::found2_test
