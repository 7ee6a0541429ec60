// The help window on the program's topics: a topic by help id, the index for an id
// without one, links, back and forward, search, one window reused; the Help popup's
// commands and "Actual topic" on the active document window.
#include "frame/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include "frame/application_help.h"
#include "frame/child_window.h"
#include "frame/command_ids.h"
#include "frame/frame_services.h"
#include "frame/help_commands.h"
#include "frame/main_window.h"
#include "platform/testing/test_services.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

// The topics come from the source tree, so the ids, titles and file names expected below depend on
// the help texts there; renaming a heading or a file in resources/help can fail these tests.
const std::string kHelpDir = std::string(ZUV_SOURCE_DIR) + "/resources/help";

// The point of a link's text in the browser's viewport (scrolled into view).
QPoint LinkPoint(QTextBrowser& browser, const QString& href) {
  QTextDocument* document = browser.document();
  // A link is a character format on a piece of text, so the search goes through the fragments of
  // each block; the first one with this href in document order wins.
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().anchorHref() != href) continue;
      QTextCursor cursor(document);
      // The middle of the fragment, so that a click lands inside the link's text and not on its
      // edge: a fragment at 100 with length 9 gives position 104.
      cursor.setPosition(fragment.position() + fragment.length() / 2);
      browser.setTextCursor(cursor);
      // Scrolling must come before measuring, because cursorRect answers in viewport coordinates,
      // which change with the scroll position.
      browser.ensureCursorVisible();
      return browser.cursorRect(cursor).center();
    }
  }
  // No fragment has this href. The point lies outside the viewport, so a caller has to compare
  // with it before clicking.
  return {-1, -1};
}

// The heading the reader sees first.
QString ShownHeading(const HelpWindow& window) {
  // Works because the title line of a topic is the first block of the rendered document.
  return window.Browser()->document()->firstBlock().text();
}

// gtest builds a new fixture for each test, so each one starts with its own ApplicationHelp and no
// history from the test before.
class HelpWindowTest : public ::testing::Test {
 protected:
  // Shows the topic first and asks for the window afterwards. The reference is to the window help_
  // holds, so results of several calls name the same window as long as it is reused.
  HelpWindow& Show(int32_t helpId) {
    help_.ShowTopic(helpId);
    EXPECT_NE(help_.Window(), nullptr);
    return *help_.Window();
  }
  // No current topic gives an empty string, so a comparison with a file name fails plainly where a
  // null pointer would crash.
  static std::string Current(const HelpWindow& window) {
    return window.CurrentTopic() ? window.CurrentTopic()->fileName : "";
  }

  ApplicationHelp help_{kHelpDir};
};

TEST_F(HelpWindowTest, TopicOfAHelpIdAndTheIndexForAnIdWithout) {
  // Stops the test when no topics were read, since the checks below would then fail for that
  // reason alone; the message gives the directory.
  ASSERT_FALSE(help_.Topics().IsEmpty()) << kHelpDir;
  EXPECT_TRUE(help_.HasTopic(kHelpIdIndex));
  EXPECT_TRUE(help_.HasTopic(265));
  EXPECT_FALSE(help_.HasTopic(4711));
  EXPECT_FALSE(help_.HasTopic(0)) << "0 is no help id";

  HelpWindow& window = Show(265);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(Current(window), "265.md");
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ZUV/C++ Help - Edit slot"));
  EXPECT_EQ(ShownHeading(window), QStringLiteral("Edit slot"));
  EXPECT_FALSE(window.Browser()->toPlainText().contains(QStringLiteral("help id")))
      << "the id line is not for the reader";
  EXPECT_GE(window.width(), 600);
  EXPECT_GE(window.height(), 400);

  // HasTopic says no for 4711, but ShowTopic still shows something: the index, with the id quoted
  // in the note. The next topic found by its id must clear that note again.
  Show(4711);
  EXPECT_EQ(Current(window), "index.md");
  EXPECT_TRUE(window.Note().contains(QStringLiteral("4711"))) << window.Note().toStdString();
  Show(kHelpIdHelpOnHelp);
  EXPECT_EQ(ShownHeading(window), QStringLiteral("Using help"));
  EXPECT_TRUE(window.Note().isEmpty());

  // Looks through the top-level widgets of the whole application, so a second help window is found
  // even if help_ no longer knows it.
  int helpWindows = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (dynamic_cast<HelpWindow*>(top)) ++helpWindows;
  }
  EXPECT_EQ(helpWindows, 1) << "one help window, reused";

  // A directory that does not exist gives a help without topics, not even the index.
  ApplicationHelp none(kHelpDir + "/missing");
  EXPECT_FALSE(none.HasTopic(kHelpIdIndex));
}

// A topic file whose name is not UTF-8 (Latin-1 "\xE9t\xE9.md") is shown with its text
// and is the current topic, reached by its id and by a link.
TEST(HelpWindowFileNames, ATopicFileNamedInLatin1IsShown) {
  TempDir dir;
  // The byte E9 followed by "t" is not valid UTF-8, so a name sent through a UTF-8 conversion
  // would not come back with the same bytes. The escape ends before "t" because that is no hex
  // digit.
  const std::string latin1 = "\xE9t\xE9.md";
  dir.Write("index.md", "# Index\n<!-- help id: 0 -->\n\nSee [the summer](" + latin1 + ").\n");
  dir.Write(latin1, "# Summer\n<!-- help id: 4242 -->\n\nWarm days.\n");
  ApplicationHelp help(dir.Path());
  ASSERT_TRUE(help.HasTopic(4242));
  help.ShowTopic(4242);
  HelpWindow& window = *help.Window();
  ASSERT_NE(window.CurrentTopic(), nullptr);
  EXPECT_EQ(window.CurrentTopic()->fileName, latin1);
  EXPECT_EQ(ShownHeading(window), QStringLiteral("Summer"));
  EXPECT_TRUE(window.Browser()->toPlainText().contains(QStringLiteral("Warm days.")));
  help.ShowTopic(kHelpIdIndex);
  ASSERT_NE(window.CurrentTopic(), nullptr);
  EXPECT_EQ(window.CurrentTopic()->fileName, "index.md");
}

// The steps walked here are 8848, 265 by its link, back, forward, 265 shown again, back, the
// index, back. Each check depends on the history left by the steps before it.
TEST_F(HelpWindowTest, LinkClickBackAndForward) {
  HelpWindow& window = Show(8848);
  // The window has to be on screen and laid out before a link's position is measured and clicked.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_FALSE(window.BackButton()->isEnabled());
  const QPoint link = LinkPoint(*window.Browser(), QStringLiteral("265.md"));
  ASSERT_NE(link, QPoint(-1, -1)) << "the class window's topic links to Edit slot";
  // The viewport takes the mouse events of a scrolling widget, and LinkPoint's coordinates are
  // relative to it.
  QTest::mouseClick(window.Browser()->viewport(), Qt::LeftButton, {}, link);
  EXPECT_EQ(Current(window), "265.md");
  EXPECT_EQ(ShownHeading(window), QStringLiteral("Edit slot"));
  // An ASSERT, because a click on a disabled button does nothing and the checks after it would
  // then mislead.
  ASSERT_TRUE(window.BackButton()->isEnabled());
  EXPECT_FALSE(window.ForwardButton()->isEnabled());

  QTest::mouseClick(window.BackButton(), Qt::LeftButton);
  EXPECT_EQ(Current(window), "8848.md");
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ZUV/C++ Help - Class window"));
  ASSERT_TRUE(window.ForwardButton()->isEnabled());
  QTest::mouseClick(window.ForwardButton(), Qt::LeftButton);
  EXPECT_EQ(Current(window), "265.md");

  // Topic 265 is already current. Were it recorded again, the history would be 8848, 265, 265 and
  // one Back would stay on 265.
  Show(265);
  QTest::mouseClick(window.BackButton(), Qt::LeftButton);
  EXPECT_EQ(Current(window), "8848.md") << "the topic shown again is no new step";
  // The index is a new step taken from 8848, so Back leads to 8848 and not to 265, which lay ahead
  // before.
  QTest::mouseClick(window.IndexButton(), Qt::LeftButton);
  EXPECT_EQ(Current(window), "index.md");
  QTest::mouseClick(window.BackButton(), Qt::LeftButton);
  EXPECT_EQ(Current(window), "8848.md");
}

TEST_F(HelpWindowTest, SearchListsTheTopicsAndChoosingOneOpensIt) {
  HelpWindow& window = Show(kHelpIdIndex);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_FALSE(window.Results()->isVisible());
  QTest::keyClicks(window.SearchField(), QStringLiteral("Backward"));
  QTest::keyClick(window.SearchField(), Qt::Key_Return);
  ASSERT_TRUE(window.Results()->isVisible());
  // The count rests on the help texts: the word may occur in one topic only, and using it in
  // another breaks this check.
  ASSERT_EQ(window.Results()->count(), 1);
  EXPECT_EQ(window.Results()->item(0)->text(), QStringLiteral("find text"));
  EXPECT_EQ(window.Note(), QStringLiteral("1 topic found."));
  // The row is clicked where it is drawn, in the list's viewport coordinates; a single click has
  // to open the topic.
  const QRect row = window.Results()->visualItemRect(window.Results()->item(0));
  QTest::mouseClick(window.Results()->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(Current(window), "4103.md");

  // Typed keys are added to the text already in the field; without clearing, the search would be
  // for "Backwardslot".
  window.SearchField()->clear();
  QTest::keyClicks(window.SearchField(), QStringLiteral("slot"));
  QTest::mouseClick(window.SearchButton(), Qt::LeftButton);
  ASSERT_GT(window.Results()->count(), 3);
  for (int i = 0; i < window.Results()->count(); ++i) {
    const std::string title = window.Results()->item(i)->text().toStdString();
    const HelpTopic* topic = nullptr;
    // The list gives only titles, so each hit is led back to its topic by title. With two topics
    // of one title the last would be taken.
    for (const HelpTopic& t : help_.Topics().Topics()) {
      if (t.title == title) topic = &t;
    }
    ASSERT_NE(topic, nullptr) << title;
    EXPECT_NE(topic->plainText.find("slot"), std::string::npos) << title;
  }
  // A search without a hit must empty the list of the search before and name the word in the note.
  window.SearchField()->setText(QStringLiteral("nosuchwordanywhere"));
  QTest::keyClick(window.SearchField(), Qt::Key_Return);
  EXPECT_EQ(window.Results()->count(), 0);
  EXPECT_TRUE(window.Note().contains(QStringLiteral("nosuchwordanywhere")));
}

// A child window that does nothing but report the help id given to it, so that the test decides
// what "Actual topic" finds.
class HelpIdWindow : public ChildWindow {
 public:
  explicit HelpIdWindow(int32_t helpId) : helpId_(helpId) {}
  bool ExecuteCommand(uint16_t) override { return false; }
  MenuBarKind MenuKind() const override { return MenuBarKind::ClassTree; }
  int32_t HelpId() const override { return helpId_; }

 private:
  int32_t helpId_;
};

TEST_F(HelpWindowTest, HelpPopupCommandsShowTheirTopics) {
  // Declared before the scope and the frame, so it is destroyed after both.
  TestServices services;
  ScopedServices scoped(services);
  MainWindow frame;
  frame.show();
  FrameCommands commands;
  InstallHelpCommands(commands, services);
  ASSERT_NE(commands.Find(kCmdHelpIndex), nullptr);
  // Installing registers the commands, but whether they are available depends on the help viewer
  // at the time of asking: the same commands become available after SetHelpViewer.
  EXPECT_FALSE(commands.IsAvailable(kCmdHelpIndex)) << "no help installed";
  services.SetHelpViewer(&help_);
  // The topic command is expected to give the index here because no document window is open yet;
  // its other outcomes follow after the loop.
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
  for (const Case& c : cases) {
    const FrameCommand* command = commands.Find(c.command);
    ASSERT_NE(command, nullptr) << c.command;
    EXPECT_TRUE(commands.IsAvailable(c.command)) << c.command;
    // Help must work while no objectbase is open; accordingly run gets null as its first argument.
    EXPECT_FALSE(command->needsObjectbase) << c.command;
    command->run(nullptr, &frame);
    ASSERT_NE(help_.Window(), nullptr);
    EXPECT_EQ(Current(*help_.Window()), c.file) << c.command;
  }

  // "Actual topic": the active document window's help id; a window without one, the index.
  auto* window = new HelpIdWindow(8850);
  window->AddToMdiArea(*frame.MdiArea());
  window->ShowWindow();
  // The command looks at the active child, so the window is activated explicitly and the ASSERT
  // confirms it before the command runs.
  frame.MdiArea()->setActiveSubWindow(window->SubWindow());
  ASSERT_EQ(frame.ActiveChild(), window);
  commands.Find(kCmdHelpTopic)->run(nullptr, &frame);
  EXPECT_EQ(Current(*help_.Window()), "8850.md");
  // Id 0 counts as no help id, so the command falls back to the index. The id is asked for
  // directly, without showing a topic.
  auto* plain = new HelpIdWindow(0);
  plain->AddToMdiArea(*frame.MdiArea());
  plain->ShowWindow();
  frame.MdiArea()->setActiveSubWindow(plain->SubWindow());
  EXPECT_EQ(HelpIdOfCommand(kCmdHelpTopic, &frame), kHelpIdIndex);
}

}  // namespace
}  // namespace zuv
