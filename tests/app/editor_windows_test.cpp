// Editor windows in the application: "~Editor", the objectbase's editor opener, the
// editor's own menu bar while it is active, closing the last one, and the quit query.
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "editor/source_editor.h"
#include "editor/ui/application_editors.h"
#include "editor/ui/editor_widget.h"
#include "editor/ui/editor_window.h"
#include "frame/command_ids.h"
#include "frame_test_fixture.h"
#include "objectbase/editor_window_opener.h"
#include "support/temp_dir.h"

namespace zuv::frame_test {
namespace {

// Adds to the frame fixture what editor tests share: answering a dialog that blocks the caller,
// and reading the active editor and the titles of the bar in use.
class EditorWindowsTest : public FrameTest {
 protected:
  // Runs answer on the modal dialog of that name once its loop runs.
  static void WhenModal(const QString& name, std::function<void(QWidget*)> answer,
                        int tries = 400) {
    // Must be called before the action that opens the dialog, as that action does not return until
    // the dialog is closed. Each miss schedules another look 5 ms later, so 400 tries wait about
    // two seconds before the failure is recorded. Visibility is checked too, so the answer does
    // not act on a dialog still being set up.
    QTimer::singleShot(5, [name, answer = std::move(answer), tries] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->isVisible() && modal->objectName() == name) {
        answer(modal);
      } else if (tries > 0) {
        WhenModal(name, answer, tries - 1);
      } else {
        ADD_FAILURE() << "no dialog " << name.toStdString();
      }
    });
  }
  // Null when no window is active or the active one is of another kind.
  EditorWindow* ActiveEditor() { return dynamic_cast<EditorWindow*>(Window().ActiveChild()); }
  QStringList BarTitles() {
    QStringList titles;
    for (QAction* a : Window().menuBar()->actions()) titles << a->text();
    return titles;
  }
};

TEST_F(EditorWindowsTest, EditorCreateTypesAndSavesAFile) {
  GuiApplication& app = Start();
  ActivateWindow();
  const std::string path = File("hello.cpp");
  WhenModal("editorOpenDialog", [&](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
    dialog->findChild<QPushButton*>("createButton")->click();
  });
  // The window was activated first because a shortcut needs an active window. This call returns
  // after the scripted answer has closed the dialog, so the captured path is still alive when it
  // is used.
  QTest::keyClick(&Window(), Qt::Key_E, Qt::ControlModifier);  // "~Editor"
  EditorWindow* editor = ActiveEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Title(), path);
  EXPECT_EQ(editor->View().GetText(), "");
  // Its own bar is the frame's, the replaced bar kept whole.
  EXPECT_EQ(app.InstalledMenuBar(), editor->OwnMenuBar());
  EXPECT_EQ(BarTitles(),
            (QStringList{"&File", "&Edit", "&Search", "&Options", "&Window", "&Info"}));
  for (QMenu* popup : app.GetMenuBar(MenuBarKind::NoProject).TopPopups())
    EXPECT_FALSE(popup->actions().isEmpty());
  QTest::keyClicks(&editor->View(), "int main() {}");
  ASSERT_TRUE(Window().ExecuteCommand(3920));  // "~Save" through the dispatcher
  EXPECT_EQ(ReadText(path), "int main() {}");
  EXPECT_FALSE(Window().ExecuteCommand(3907)) << "not an editor item: the frame's";
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

TEST_F(EditorWindowsTest, TheOpenerShowsTheDefaultTextOfAMissingFileAndSavesThere) {
  Start();
  ActivateWindow();
  EditorWindowOpener* opener = HooksInUse<ObjectbaseHooks>::Current().editorWindows;
  ASSERT_NE(opener, nullptr);
  const std::string path = File("shapes.mtp");
  // The file does not exist yet, so the given default text is shown. Its CR LF line ends arrive in
  // the view as plain LF, as the comparison below expects.
  ASSERT_TRUE(
      opener->OpenEditorWindow(path, "Makefile scheme", "@@CompileRules\r\n\r\n@@LinkRules\r\n"));
  EditorWindow* editor = ActiveEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Title(), "Makefile scheme");
  EXPECT_EQ(editor->View().GetText(), "@@CompileRules\n\n@@LinkRules\n");
  ASSERT_TRUE(editor->ExecuteCommand(3920));
  EXPECT_TRUE(std::filesystem::exists(path));
  // Looks for a part of the text only, so the test does not fix which line ends the saved file
  // gets.
  EXPECT_NE(ReadText(path).find("@@LinkRules"), std::string::npos);

  // A file that cannot be read opens nothing and names its path.
  const std::string dir = File("adir");
  // A directory stands in for the unreadable file: the path exists, so it is not treated as
  // missing and given a default text.
  std::filesystem::create_directory(dir);
  const size_t windows = Window().MdiArea()->subWindowList().size();
  EXPECT_FALSE(opener->OpenEditorWindow(dir, "dir", ""));
  EXPECT_EQ(Window().MdiArea()->subWindowList().size(), windows);
  bool named = false;
  // One message containing the path is enough, whatever else was reported.
  for (const std::string& text : services_.Texts()) named |= text.find(dir) != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(EditorWindowsTest, CloseOfTheLastEditorSwitchesTheBarBackAnotherWindowKeepsIt) {
  GuiApplication& app = Start();
  ActivateWindow();
  ApplicationEditors* editors = app.Editors();
  ASSERT_NE(editors, nullptr);
  ASSERT_NE(EditorWindow::OpenInArea(*Window().MdiArea(), editors->Manager()), nullptr);
  EXPECT_EQ(app.InstalledMenuBar()->Kind(), MenuBarKind::Editor);
  ActiveEditor()->OwnMenuBar()->Item(3910)->trigger();  // "~Close", unchanged: no question
  // Closing finishes in posted events. Deferred deletions are not carried out by processEvents
  // when called outside a loop, so they are sent explicitly, and the further rounds handle what
  // the deletion itself posts.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(Window().MdiArea()->subWindowList().isEmpty());
  EXPECT_EQ(app.InstalledMenuBar(), &app.GetMenuBar(MenuBarKind::NoProject));

  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));  // a class-tree window
  // Taken as a baseline, so the check after the close does not depend on how many windows New
  // opens.
  const auto documents = Window().MdiArea()->subWindowList().size();
  ASSERT_NE(EditorWindow::OpenInArea(*Window().MdiArea(), editors->Manager()), nullptr);
  EXPECT_EQ(app.InstalledMenuBar()->Kind(), MenuBarKind::Editor);
  ActiveEditor()->OwnMenuBar()->Item(3910)->trigger();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(Window().MdiArea()->subWindowList().size(), documents);
  // With a document window left, the bar must be neither the one for no project nor the editor's.
  EXPECT_NE(app.InstalledMenuBar(), &app.GetMenuBar(MenuBarKind::NoProject));
  EXPECT_NE(app.InstalledMenuBar()->Kind(), MenuBarKind::Editor);
}

TEST_F(EditorWindowsTest, ClosingTheMainWindowAsksAboutAChangedEditorAndCancelKeepsRunning) {
  GuiApplication& app = Start();
  ActivateWindow();
  EditorWindow* editor = EditorWindow::OpenInArea(*Window().MdiArea(), app.Editors()->Manager());
  ASSERT_NE(editor, nullptr);
  // Typing marks the text as changed, without which closing would ask nothing and the queued
  // answer would stay unused.
  QTest::keyClicks(&editor->View(), "changed");
  services_.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(Window().close());
  EXPECT_FALSE(app.QuitRequested());
  EXPECT_EQ(Window().MdiArea()->subWindowList().size(), 1);
  // No answer left over proves that the question was really asked and that Cancel is what kept the
  // window open.
  EXPECT_EQ(services_.PendingAnswers(), 0u);
  // "~No" lets the program end.
  services_.QueueAnswer(Answer::No);
  editor->OwnMenuBar()->Item(3904)->trigger();  // "~Exit": the main window's close request
  EXPECT_TRUE(app.QuitRequested());
  // Both questions had a queued answer, so neither close request asked more than the one expected.
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

TEST_F(EditorWindowsTest, RightClickInAnEditorWindowAsksTheQueryLinkInsteadOfAPopup) {
  GuiApplication& app = Start();
  ActivateWindow();
  EditorWindow* editor = EditorWindow::OpenInArea(*Window().MdiArea(), app.Editors()->Manager());
  ASSERT_NE(editor, nullptr);
  editor->View().SetText("Shape here");
  std::string asked;
  // The link receives the word as an untyped pointer to a std::string. It is copied into asked, so
  // the check after the click does not rely on the caller's string.
  editor->View().SetQueryLink(Link([&](void* word) -> long {
    asked = *static_cast<std::string*>(word);
    return 0;
  }));
  bool popup = false;
  // Scheduled before the click, since a popup may run its own event loop and hold up the test. The
  // timer then closes it from inside and records that it appeared.
  QTimer::singleShot(50, [&] {
    if (QWidget* shown = QApplication::activePopupWidget()) {
      popup = true;
      shown->close();
    }
  });
  QTest::mouseClick(&editor->View(), Qt::RightButton, {}, QPoint(40, 10));
  // Waits longer than the 50 ms of the timer, so the popup check has run before its result is read
  // and while the captured flag still exists.
  QTest::qWait(80);
  EXPECT_FALSE(popup);
  EXPECT_EQ(asked, "Shape");
}

}  // namespace
}  // namespace zuv::frame_test
