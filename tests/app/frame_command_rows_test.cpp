// The frame's command table against the running program: each row's item stands in a
// bar with the row's words and runs, a busy application refuses just the rows that
// change an objectbase, each option switch shows its option as its check mark, and the
// Help popup's items show their topics.
#include <QKeySequence>

#include <set>

#include "app/frame_command_table.h"
#include "foundation/main_application.h"
#include "frame/application_help.h"
#include "frame/command_ids.h"
#include "frame/help_window.h"
#include "frame_test_fixture.h"

namespace zuv::frame_test {
namespace {

// The item of the bar shows the row's text, key and status-bar help. A key of the
// application's accelerator is shown after the text; any other is the item's shortcut.
bool ShowsTheRowsWords(const QAction& item, const FrameCommandRow& row) {
  const QString text = MenuText(row.item.text);
  const QString key = QString::fromLatin1(row.item.key);
  const bool words = key.isEmpty()
                         ? item.text() == text && item.shortcut().isEmpty()
                         : (item.text() == text && item.shortcut() == QKeySequence(key)) ||
                               item.text() == text + QLatin1Char('\t') + key;
  return words && item.statusTip().toStdString() == row.item.help;
}

TEST_F(FrameTest, EveryCommandRowStandsInABarWithItsWordsAndRuns) {
  GuiApplication& app = Start();
  std::set<uint16_t> ids;
  for (const FrameCommandRow& row : FrameCommandRows()) {
    SCOPED_TRACE(row.Id());
    EXPECT_TRUE(ids.insert(row.Id()).second) << "two rows";
    // Its handler here, or what its subsystem installed.
    EXPECT_NE(app.Commands().Find(row.Id()), nullptr);
    if (std::string(row.item.text).empty()) continue;  // an item added at run time
    int shown = 0;
    for (MenuBarKind kind : kAllMenuBarKinds) {
      if (QAction* item = app.GetMenuBar(kind).Item(row.Id())) {
        shown += ShowsTheRowsWords(*item, row);
      }
    }
    EXPECT_GT(shown, 0) << row.item.text;
  }
}

TEST_F(FrameTest, ABusyApplicationRefusesTheRowsThatChangeAnObjectbase) {
  GuiApplication& app = Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  const size_t objectbases = app.Core().Objectbases().size();
  {
    BusyGuard busy(app.Core());
    for (const FrameCommandRow& row : FrameCommandRows()) {
      SCOPED_TRACE(row.Id());
      // The main window refuses all but what leaves every objectbase as it is.
      size_t before = services_.StatusTexts().size();
      if (!row.runsWhileBusy) {
        EXPECT_TRUE(Window().ExecuteCommand(row.Id()));
        EXPECT_EQ(services_.StatusTexts().size(), before + 1);
      }
      // The dispatcher itself refuses what changes an objectbase, however it is reached.
      before = services_.StatusTexts().size();
      if (row.changesObjectbase) {
        EXPECT_TRUE(app.ExecuteFrameCommand(row.Id()));
        EXPECT_EQ(services_.StatusTexts().size(), before + 1);
      }
      // Only help, the windows' arrangement, QuickInfo and About leave every objectbase
      // as it is; About alone is still refused by the main window.
      const uint16_t id = row.Id();
      const bool harmless = row.helpTopic != 0 || (id >= kCmdCascade && id <= kCmdArrangeIcons) ||
                            id == kCmdQuickInfo || id == kCmdAbout;
      EXPECT_EQ(row.changesObjectbase, !harmless);
      EXPECT_EQ(row.runsWhileBusy, harmless && id != kCmdAbout);
    }
  }
  EXPECT_EQ(app.Core().Objectbases().size(), objectbases);
  EXPECT_FALSE(app.QuitRequested());
  // What runs while busy runs.
  BusyGuard busy(app.Core());
  const bool quickInfo = Item(kCmdQuickInfo)->isChecked();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdQuickInfo));
  EXPECT_NE(Item(kCmdQuickInfo)->isChecked(), quickInfo);
}

TEST_F(FrameTest, EveryOptionSwitchShowsItsOptionAsItsCheckMark) {
  GuiApplication& app = Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase& ob = *app.Core().GetCurrentObjectbase();
  int switches = 0;
  for (const FrameCommandRow& row : FrameCommandRows()) {
    if (!row.IsOptionSwitch()) continue;
    SCOPED_TRACE(row.Id());
    ++switches;
    for (int twice = 0; twice < 2; ++twice) {
      const bool was = row.option.isOn(ob);
      ASSERT_TRUE(Window().ExecuteCommand(row.Id()));
      EXPECT_NE(row.option.isOn(ob), was);
      // Every switch's mark follows its option, those the command switched off too.
      for (const FrameCommandRow& other : FrameCommandRows()) {
        if (!other.IsOptionSwitch()) continue;
        ASSERT_NE(Item(other.Id()), nullptr) << other.Id();
        EXPECT_TRUE(Item(other.Id())->isCheckable()) << other.Id();
        EXPECT_EQ(Item(other.Id())->isChecked(), other.option.isOn(ob)) << other.Id();
      }
    }
  }
  EXPECT_EQ(switches, 7);
  EXPECT_TRUE(ob.Document().IsModified());
  services_.QueueAnswer(Answer::No);  // leaving: do not save
}

TEST_F(FrameTest, HelpPopupCommandsShowTheirTopics) {
  GuiApplication& app = Start();
  ApplicationHelp help(std::string(ZUV_SOURCE_DIR) + "/resources/help");
  struct Case {
    uint16_t command;
    const char* file;
  } cases[] = {
      {kCmdHelpIndex, "index.md"},    {kCmdHelpOnHelp, "using_help.md"},
      {kCmdHelpTopic, "index.md"},    {kCmdHelpFile, "8853.md"},
      {kCmdHelpEdit, "8854.md"},      {kCmdHelpSource, "8855.md"},
      {kCmdHelpDatatypes, "8856.md"}, {kCmdHelpMake, "8857.md"},
      {kCmdHelpView, "8858.md"},      {kCmdHelpUser, "8859.md"},
      {kCmdHelpOptions, "8860.md"},   {kCmdHelpWindow, "8861.md"},
      {kCmdHelpKeyboard, "8862.md"},  {kCmdHelpMouse, "8863.md"},
      {kCmdHelpToolbar, "8864.md"},
  };
  size_t withTopic = 0;
  for (const FrameCommandRow& row : FrameCommandRows()) {
    if (row.helpTopic == 0) continue;
    ++withTopic;
    EXPECT_FALSE(app.IsCommandEnabled(row.Id())) << row.Id() << ": no help installed";
  }
  EXPECT_EQ(withTopic, std::size(cases)) << "a row with a topic and no case";
  services_.SetHelpViewer(&help);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const FrameCommandRow* row = FindFrameCommandRow(c.command);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->needsObjectbase);
    EXPECT_TRUE(app.IsCommandEnabled(c.command));
    ASSERT_TRUE(app.ExecuteFrameCommand(c.command));
    ASSERT_NE(help.Window(), nullptr);
    ASSERT_NE(help.Window()->CurrentTopic(), nullptr);
    EXPECT_EQ(help.Window()->CurrentTopic()->fileName, c.file);
  }
  services_.SetHelpViewer(nullptr);
}

}  // namespace
}  // namespace zuv::frame_test
