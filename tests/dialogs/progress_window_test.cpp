// The progress window under long operations that end by an error: the parent that the
// window disabled is enabled again, and no window is left open.
#include <gtest/gtest.h>

#include "dialogs/dialog_fixture.h"
#include "foundation/progress_window.h"
#include "generator/makefile_writer.h"
#include "platform/file_handle.h"
#include "support/stored_settings_setup.h"

namespace zuv {
namespace {

// A window that records whether its input is enabled.
class RecordingParent : public PlatformWindow {
 public:
  void EnableInput(bool enable) override {
    enabled = enable;
    // The history is needed because the final state alone cannot tell a parent that was disabled
    // and enabled again from one that was never touched.
    changes.push_back(enable);
  }
  bool IsInputEnabled() const override { return enabled; }
  bool enabled = true;
  std::vector<bool> changes;
};

using ProgressWindowTest = DialogFixture;

TEST_F(ProgressWindowTest, TheParentIsEnabledAgainWhenTheOperationEndsByAnError) {
  WriteBytes(Path("damaged.zuv"), std::string("\x67\x12garbage", 9));
  const struct {
    const char* what;
    std::function<bool(RecordingParent&)> run;
  } cases[] = {
      {"loading a damaged file",
       [&](RecordingParent& parent) {
         Objectbase other;
         return other.Load(Path("damaged.zuv"), &parent);
       }},
      {"a makefile whose name is a folder",
       [&](RecordingParent& parent) {
         // The folder of the test exists, so a makefile of that name cannot be opened for writing
         // and the generator ends by an error.
         SetUpSettings(ob_, [&](StoredSettings& s) { s.makefile = dir_.c_str(); });
         return GenerateMakefile(GeneratorContextOf(ob_), &parent);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingParent parent;
    // The list of progress windows grows over the rows. The count taken before the run is the
    // index of the first window that this run opens.
    const size_t opened = services_.ProgressDialogs().size();
    services_.ClearMessages();
    EXPECT_FALSE(c.run(parent));
    EXPECT_FALSE(services_.Messages().empty()) << "the error is reported";
    ASSERT_GT(services_.ProgressDialogs().size(), opened) << "the window was open";
    EXPECT_EQ(services_.ProgressDialogs()[opened]->parent, &parent);
    // front() needs an element, so an empty history ends the test here.
    ASSERT_FALSE(parent.changes.empty());
    EXPECT_FALSE(parent.changes.front()) << "disabled while the window was open";
    EXPECT_TRUE(parent.enabled);
    EXPECT_FALSE(ProgressWindow::IsOpen());
  }
}

TEST_F(ProgressWindowTest, CancelTwiceLeavesTheFlagSetAndTheWindowOpen) {
  RecordingParent parent;
  // Starts as true so that the check after Open proves that opening clears it.
  bool flag = true;
  ProgressWindow::Open(&parent, "Generating", true, &flag);
  EXPECT_FALSE(flag);
  ProgressRecord* window = services_.OpenProgressDialog();
  ASSERT_NE(window, nullptr);
  window->PressCancel();
  window->PressCancel();
  EXPECT_TRUE(flag);
  // Cancel only sets the flag. The window stays open and the parent disabled until Close is
  // called.
  EXPECT_TRUE(ProgressWindow::IsOpen());
  EXPECT_FALSE(parent.enabled);
  ProgressWindow::Close();
  EXPECT_TRUE(parent.enabled);

  // Without permission there is no Cancel, and nothing sets the flag.
  ProgressWindow::Open(&parent, "Saving", false, &flag);
  // Fetched again because the earlier record belongs to the window that was closed.
  window = services_.OpenProgressDialog();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->cancelVisible);
  window->PressCancel();
  EXPECT_FALSE(flag);
  ProgressWindow::Close();
}

}  // namespace
}  // namespace zuv
