// Showing a file in a text control, and the editors' stale refresh and deferred close.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "foundation/load_file_into_control.h"
#include "foundation/main_application.h"
#include "foundation/object_edit_dialog_base.h"
#include "platform/file_handle.h"
#include "platform/testing/test_services.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

// Keeps at most `holds` bytes of what it is given and answers how many it kept, so a cut text
// shows as an answer smaller than the size passed in. `limit` is only reported by GetTextLimit and
// never applied here, which lets a test set up "too large" and "cut" separately.
class FakeTextControl : public TextControl {
 public:
  uint64_t SetTextBytes(std::string_view t) override {
    ++sets;
    text = std::string(t.substr(0, std::min<size_t>(t.size(), holds)));
    return text.size();
  }
  uint64_t GetTextLimit() const override { return limit; }
  PlatformWindow* GetParentWindow() override { return &window; }

  // Only its address matters: the failure test compares it with the parent of the reported
  // messages.
  struct Window : PlatformWindow {
    void EnableInput(bool) override {}
    bool IsInputEnabled() const override { return true; }
  } window;
  std::string text;
  uint64_t limit = std::numeric_limits<uint64_t>::max();
  size_t holds = std::numeric_limits<size_t>::max();
  int sets = 0;
};

class LoadFileTest : public AppFixture {
 protected:
  // A reported failure is one of these texts, a blank and the path, which the expected messages
  // below spell out.
  LoadFileTest() {
    LoadSecondTexts("1860\tToo large:\n1861\tNot shown completely:\n1862\tNot read:\n");
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    return dir_.Write(name, bytes);
  }

  TempDir dir_;
};

TEST_F(LoadFileTest, WholeFileBecomesTheTextWithLineEndsRead) {
  // The length is passed because the text holds a NUL, at which a plain C string would end. Of the
  // 19 bytes the two CRs go, leaving 17; the lone LF, the NUL and the byte 0xE9 stay as they are.
  std::string path = Write("a.txt", std::string("one\r\ntwo\nthree\r\n\0x\xe9", 19));
  FakeTextControl control;
  EXPECT_EQ(LoadFileIntoControl(control, path, services_), 1);
  EXPECT_EQ(control.text, std::string("one\ntwo\nthree\n\0x\xe9", 17));
  EXPECT_TRUE(services_.Messages().empty());
}

TEST_F(LoadFileTest, MissingFileAnswers0AndLeavesTheControl) {
  FakeTextControl control;
  control.text = "before";
  EXPECT_EQ(LoadFileIntoControl(control, dir_.File("missing.txt"), services_), 0);
  EXPECT_EQ(control.text, "before");
  // An unchanged text alone would not rule out that the same text was set again; the counter does.
  EXPECT_EQ(control.sets, 0);
}

TEST_F(LoadFileTest, FailuresAreReportedWithTheirTextAndPath) {
  std::string path = Write("big.txt", std::string(100, 'x'));
  struct Case {
    uint64_t limit;
    size_t holds;
    std::vector<std::string> messages;
  };
  // The file has 100 bytes. Limit 50 with room for 100 gives only the size message, limit 50 with
  // room for 50 gives both in this order, and limit 1000 with room for 10 gives only the cut
  // message.
  const Case cases[] = {
      {50, 100, {"Too large: " + path}},                                  // larger, all shown
      {50, 50, {"Too large: " + path, "Not shown completely: " + path}},  // and cut
      {1000, 10, {"Not shown completely: " + path}},
  };
  for (const Case& c : cases) {
    services_.ClearMessages();
    FakeTextControl control;
    control.limit = c.limit;
    control.holds = c.holds;
    EXPECT_EQ(LoadFileIntoControl(control, path, services_), 0);
    EXPECT_EQ(control.text.size(), std::min<size_t>(100, c.holds)) << "the file is still shown";
    ASSERT_EQ(services_.Messages().size(), c.messages.size());
    for (size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(services_.Messages()[i].kind, MessageKind::Error);
      EXPECT_EQ(services_.Messages()[i].text, c.messages[i]);
      EXPECT_EQ(services_.Messages()[i].parent, &control.window);
    }
  }
}

TEST_F(LoadFileTest, OpensReadOnly) {
  std::string path = Write("ro.txt", "read only");
  // Without write permission, an open that also asked for writing would fail for an ordinary user.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  FakeTextControl control;
  EXPECT_EQ(LoadFileIntoControl(control, path, services_), 1);
  EXPECT_EQ(control.text, "read only");
}

// Stands for an editor whose object changed at `stamp`. The destructor writes through `deleted_`,
// so the flag must outlive the editor.
class Editor : public ObjectEditDialogBase {
 public:
  Editor(Services& services, bool* deleted) : services_(services), deleted_(deleted) {}
  ~Editor() override { *deleted_ = true; }
  uint64_t GetObjectChangeTime() const override { return stamp; }
  void Fill() override {
    ++fills;
    // Records the stamp just filled in; without it the next RefreshIfStale would find the editor
    // stale again and refill.
    MarkShown();
  }
  void HideDialog() override { hidden = true; }
  Services& EditorServices() const override { return services_; }
  Services& services_;
  uint64_t stamp = 0;
  int fills = 0;
  bool hidden = false;
  bool* deleted_;
};

TEST_F(LoadFileTest, EditorRefillsOnlyWhenTheObjectChangedSinceShown) {
  bool deleted = false;
  // Allocated with new and not deleted here, because Close posts the deletion to the services.
  // Shown at stamp 5 it does not refill; at 6 it refills once, and the repeated call finds nothing
  // newer.
  auto* editor = new Editor(services_, &deleted);
  editor->stamp = 5;
  editor->MarkShown();
  editor->RefreshIfStale();
  EXPECT_EQ(editor->fills, 0);
  editor->stamp = 6;
  editor->RefreshIfStale();
  EXPECT_EQ(editor->fills, 1);
  editor->RefreshIfStale();
  EXPECT_EQ(editor->fills, 1);

  EXPECT_EQ(editor->Close(), 1);
  EXPECT_TRUE(editor->hidden);
  EXPECT_FALSE(deleted) << "deleted later, outside its own handler";
  EXPECT_EQ(services_.PendingDeletions(), 1u);
  // The editor is gone after this call, so only the flag outside it may be read.
  services_.RunPostedDeletions();
  EXPECT_TRUE(deleted);
}

TEST_F(LoadFileTest, HelpTextGoesToTheStatusLine) {
  ShowControlHelpText(services_, "Name of the class");
  // A null help text clears the line: it arrives as an empty string.
  ShowControlHelpText(services_, nullptr);
  EXPECT_EQ(services_.StatusTexts(), (std::vector<std::string>{"Name of the class", ""}));
}

TEST(CenteredPositionTest, CentresAndPinsOversizedDimensionsToZero) {
  // Half the space left over: (1000 - 200) / 2 = 400 and (800 - 100) / 2 = 350. A width of 1200
  // would give -100 and becomes 0, while the other dimension is still centred.
  EXPECT_EQ(CenteredPosition({200, 100}, {1000, 800}), (Point{400, 350}));
  EXPECT_EQ(CenteredPosition({1200, 100}, {1000, 800}), (Point{0, 350}));
  EXPECT_EQ(CenteredPosition({100, 900}, {1000, 800}), (Point{450, 0}));
}

}  // namespace
}  // namespace zuv
