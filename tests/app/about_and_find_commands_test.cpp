// The frame's "~About..." and Find/Replace: each runs its dialog over the main window.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/about_dialog.h"
#include "dialogs/find_replace_dialog.h"
#include "frame/command_ids.h"
#include "frame_test_fixture.h"
#include "model/model_class.h"
#include "support/modal_script.h"

namespace zuv::frame_test {
namespace {

TEST_F(FrameTest, AboutRunsTheAboutBoxOverTheMainWindow) {
  Start();
  ASSERT_TRUE(Item(kCmdAbout)->isEnabled()) << "also without an objectbase";
  ModalScript script;
  QWidget* parent = nullptr;
  // The handler must be in place before the trigger, because the modal dialog holds up trigger()
  // until the click on button "1" closes it. The parent is noted while the dialog is still there
  // to be asked.
  script.On<AboutDialog>([&](AboutDialog& d) {
    parent = d.parentWidget();
    QTest::mouseClick(d.findChild<QPushButton*>("1"), Qt::LeftButton);
  });
  script.Start();
  Item(kCmdAbout)->trigger();
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(parent, &Window());
}

TEST_F(FrameTest, FindReplaceSearchesTheCurrentObjectbaseAndRemembersItsTexts) {
  GuiApplication& app = Start();
  // Without an objectbase the command is off; kCmdNew then supplies an empty one, which is why the
  // search can find nothing.
  EXPECT_FALSE(app.IsCommandEnabled(kCmdFindReplace)) << "nothing to search";
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase* ob = app.Core().GetCurrentObjectbase();
  ASSERT_NE(ob, nullptr);
  ASSERT_NE(Item(kCmdFindReplace), nullptr);
  ASSERT_TRUE(Item(kCmdFindReplace)->isEnabled());

  // The second run shows that the text outlives its dialog: the first finds an empty list and
  // enters "nowhere", the second finds just that entry.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ModalScript script;
    std::vector<std::string> history;
    script.On<FindReplaceDialog>([&](FindReplaceDialog& d) {
      auto* find = d.findChild<QComboBox*>("8701");
      // The list is copied before typing, so it holds only what earlier runs left.
      for (int i = 0; i < find->count(); ++i) history.push_back(find->itemText(i).toStdString());
      find->setFocus();
      QTest::keyClicks(find->lineEdit(), "nowhere");
      QTest::keyClick(find->lineEdit(), Qt::Key_Return);
    });
    script.Start();
    Item(kCmdFindReplace)->trigger();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(history, run == 0 ? std::vector<std::string>{} : std::vector<std::string>{"nowhere"});
    // Stops the test here if there is no status text, as back() on an empty list is undefined.
    ASSERT_FALSE(services_.StatusTexts().empty());
    EXPECT_EQ(services_.StatusTexts().back(), "0 replacements.");
  }
}

}  // namespace
}  // namespace zuv::frame_test
