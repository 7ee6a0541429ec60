/*
 * Exercises the test doubles for the platform layer: services with scripted answers, a drawing
 * device that logs its calls, and a clock set by hand. Each double is driven through its interface
 * and then asked what it recorded. ScopedServices and ScopedClock put a double behind the global
 * GetServices and CurrentTime, so the double is declared before its scope and outlives it. The
 * first test opens no scope and so meets the default services.
 */
#include "platform/testing/test_services.h"

#include <gtest/gtest.h>

#include "platform/testing/recording_output_device.h"
#include "platform/testing/settable_clock.h"

namespace zuv {
namespace {

TEST(Services, SilentDefaultAnswersCancelAndShowsNothing) {
  Services& s = GetServices();
  EXPECT_EQ(s.AskYesNoCancel("q"), Answer::Cancel);
  EXPECT_EQ(s.AskYesNo("q"), Answer::Cancel);
  s.ShowError("nobody sees this");
  // The default stores nothing, so the size stays 0 and a read gives no value at all, not an empty
  // block.
  EXPECT_FALSE(s.PutClipboard(ClipboardFormat::Classes, {1, 2}));
  EXPECT_EQ(s.ClipboardSize(ClipboardFormat::Classes), 0);
  EXPECT_FALSE(s.GetClipboard(ClipboardFormat::Classes).has_value());
  auto dialog = s.CreateProgressDialog(nullptr);
  ASSERT_NE(dialog, nullptr);
  dialog->SetFirstLine("x");
  dialog->Show();
}

TEST(TestServices, ScriptedAnswersAndRecordedTexts) {
  TestServices test;
  ScopedServices scope(test);
  ASSERT_EQ(&GetServices(), &test);
  // Answers are handed out in the order queued: Yes goes to "save?", No to "sure?". The third
  // question finds the queue empty, gets Cancel and is counted as unexpected.
  test.QueueAnswer(Answer::Yes);
  test.QueueAnswer(Answer::No);
  Services& s = GetServices();
  s.ShowInfo("info", 11);
  EXPECT_EQ(s.AskYesNoCancel("save?", 22), Answer::Yes);
  EXPECT_EQ(s.AskYesNo("sure?"), Answer::No);
  EXPECT_EQ(s.AskYesNoCancel("unexpected"), Answer::Cancel);
  s.ShowError("error");
  s.ShowWarning("warning", 33);
  EXPECT_EQ(test.UnexpectedQuestions(), 1);
  EXPECT_EQ(test.PendingAnswers(), 0u);

  // One info, three questions, one error and one warning make six. This is an ASSERT because the
  // lines below index into the list.
  ASSERT_EQ(test.Messages().size(), 6u);
  EXPECT_EQ(test.Texts(),
            (std::vector<std::string>{"info", "save?", "sure?", "unexpected", "error", "warning"}));
  const ShownMessage& q = test.Messages()[1];
  EXPECT_EQ(q.kind, MessageKind::YesNoCancel);
  EXPECT_EQ(q.helpId, 22);
  EXPECT_EQ(q.answer, Answer::Yes);
  EXPECT_EQ(test.Messages()[2].kind, MessageKind::YesNo);
  ASSERT_EQ(test.MessagesOf(MessageKind::Warning).size(), 1u);
  EXPECT_EQ(test.LastMessage()->helpId, 33);

  // Fatal leaves by an exception, yet its message is recorded first, so it is the last message
  // once the throw has been caught.
  EXPECT_THROW(s.Fatal("Resource not loaded."), FatalError);
  EXPECT_EQ(test.LastMessage()->kind, MessageKind::Fatal);
  test.ClearMessages();
  EXPECT_EQ(test.LastMessage(), nullptr);
}

TEST(TestServices, ProgressDialogIsRecorded) {
  TestServices test;
  bool cancelled = false;
  {
    // The dialog lives only in this inner block, so that its record can be checked again after its
    // destruction.
    auto dialog = test.CreateProgressDialog(nullptr);
    dialog->SetCancelHandler([&] { cancelled = true; });
    dialog->SetFirstLine("Loading");
    dialog->SetSecondLine("class A");
    dialog->SetSecondLine("class B");
    dialog->Show();
    dialog->Update();
    ProgressRecord* open = test.OpenProgressDialog();
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->shown);
    EXPECT_EQ(open->firstLine, "Loading");
    // Second lines are kept as a history in call order, so an earlier one is not lost when the
    // next replaces it.
    EXPECT_EQ(open->secondLines, (std::vector<std::string>{"class A", "class B"}));
    EXPECT_EQ(open->updates, 1);
    dialog->SetCancelVisible(false);
    open->PressCancel();  // hidden button: nothing
    EXPECT_FALSE(cancelled);
    dialog->SetCancelVisible(true);
    open->PressCancel();
    EXPECT_TRUE(cancelled);
  }
  // No dialog is open any more, but its record stays in the list, marked as destroyed.
  EXPECT_EQ(test.OpenProgressDialog(), nullptr);
  ASSERT_EQ(test.ProgressDialogs().size(), 1u);
  EXPECT_TRUE(test.ProgressDialogs()[0]->destroyed);
}

TEST(TestServices, PointersYieldsStatusDeletionsClipboard) {
  TestServices test;
  test.SetPointerEverywhere(PointerShape::Wait);
  test.SetCustomPointer(PointerShape::Cross);
  test.SetPointerEverywhere(PointerShape::Normal);
  // Both kinds of pointer call share one log, so the custom call sits at index 1. The current
  // shapes are kept apart: Normal everywhere leaves the custom Cross in place.
  ASSERT_EQ(test.PointerCalls().size(), 3u);
  EXPECT_EQ(test.PointerCalls()[1].call, PointerCall::Custom);
  EXPECT_EQ(test.CurrentPointer(), PointerShape::Normal);
  EXPECT_EQ(test.CurrentCustomPointer(), PointerShape::Cross);

  int hooked = 0;
  test.SetYieldHook([&] { ++hooked; });
  test.Yield();
  test.Yield();
  EXPECT_EQ(test.YieldCount(), 2);
  EXPECT_EQ(hooked, 2);

  test.ShowStatusText("Ready");
  EXPECT_EQ(test.StatusTexts(), (std::vector<std::string>{"Ready"}));

  // Deletions wait for the event loop; one may post another.
  std::vector<int> ran;
  test.PostDeletion([&] {
    ran.push_back(1);
    test.PostDeletion([&] { ran.push_back(2); });
  });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(test.PendingDeletions(), 1u);
  // One run also takes what is posted while it runs: the first deletion posts the second, and both
  // have run when the call returns.
  test.RunPostedDeletions();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));

  std::vector<uint8_t> bytes{0, 1, 255};
  ASSERT_TRUE(test.PutClipboard(ClipboardFormat::Slots, bytes));
  EXPECT_EQ(test.ClipboardSize(ClipboardFormat::Slots), 3);
  EXPECT_EQ(test.GetClipboard(ClipboardFormat::Slots), bytes);
  EXPECT_FALSE(test.GetClipboard(ClipboardFormat::Classes).has_value());
  // New contents replace every format.
  ASSERT_TRUE(test.PutClipboard(ClipboardFormat::Datatypes, {7}));
  EXPECT_EQ(test.ClipboardSize(ClipboardFormat::Slots), 0);
  // A put that fails leaves the old contents alone, so the single Datatypes byte is still there.
  test.SetClipboardFails(true);
  EXPECT_FALSE(test.PutClipboard(ClipboardFormat::Classes, {1}));
  EXPECT_EQ(test.ClipboardSize(ClipboardFormat::Datatypes), 1);
}

TEST(RecordingOutputDevice, RecordsCallsWithFixedMetrics) {
  RecordingOutputDevice dev;
  // Text is measured at 8 units a character and 16 high: three characters give 24 by 16, and an
  // empty text keeps its height.
  EXPECT_EQ(dev.GetTextSize("abc"), (Size{24, 16}));
  EXPECT_EQ(dev.GetTextSize(""), (Size{0, 16}));
  EXPECT_EQ(dev.GetFontMetrics().Height(), 16);
  EXPECT_EQ(dev.GetOutputSize(), (Size{640, 480}));

  Pen red{Color::Red(), 2, PenStyle::Dash};
  dev.SetPen(red);
  dev.DrawLine({1, 2}, {3, 4});
  dev.DrawRect(Rectangle(0, 0, 9, 9));
  dev.SetTextColor(Color::Blue());
  dev.DrawText({5, 6}, "Class");
  dev.SetClipRect(Rectangle(0, 0, 99, 99));
  EXPECT_TRUE(dev.HasClip());
  dev.ClearClip();
  EXPECT_FALSE(dev.HasClip());

  // State changes count as entries too: pen, line, rectangle, text color, text, clip and its
  // clearing make seven. The measuring calls above add none.
  EXPECT_EQ(dev.Entries().size(), 7u);
  EXPECT_EQ(dev.Count(DrawCall::Line), 1u);
  auto lines = dev.EntriesOf(DrawCall::Line);
  EXPECT_EQ(lines[0].points, (std::vector<Point>{{1, 2}, {3, 4}}));
  // An entry carries the drawing state in force at its call, here the pen, and for the text below
  // its color.
  EXPECT_EQ(lines[0].currentPen, red);
  auto texts = dev.EntriesOf(DrawCall::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].points[0], (Point{5, 6}));
  EXPECT_EQ(texts[0].color, Color::Blue());
  EXPECT_EQ(dev.DrawnTexts(), (std::vector<std::string>{"Class"}));
  dev.Clear();
  EXPECT_TRUE(dev.Entries().empty());
  EXPECT_EQ(dev.GetPen(), red);  // state survives Clear
}

TEST(SettableClock, SetAndAdvance) {
  SettableClock clock;
  ScopedClock scope(clock);
  EXPECT_EQ(CurrentTime(), SettableClock::kDefaultTime);
  clock.Advance(5);
  EXPECT_EQ(CurrentTime(), SettableClock::kDefaultTime + 5);
  clock.Set(100);
  EXPECT_EQ(CurrentTime(), 100);
}

}  // namespace
}  // namespace zuv
