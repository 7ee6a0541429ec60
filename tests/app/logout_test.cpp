// Logout with several objectbases open: each is closed (asking about its changes), and the
// login follows once every window has gone; a refusal keeps the session.
#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "frame/command_ids.h"
#include "frame_test_fixture.h"
#include "model/model_class.h"
#include "objectbase/objectbase_kept_windows.h"
#include "platform/qt/qt_services.h"
#include "support/modal_script.h"
#include "windows/ui/diagram_window.h"

namespace zuv::frame_test {
namespace {

// Takes the place of the login dialogs: RunLogin accepts at once, counts the call and notes how
// many objectbases were open then. The tests read both to see whether the login came, and whether
// it came late enough.
class CountingLogin : public UserDialogs {
 public:
  bool RunLogin(QWidget*, MainApplication& app) override {
    ++logins;
    // Taken at the moment of the login. A count made after the logout would not show whether the
    // objectbases were closed before or after the question for the user.
    openAtLogin = app.Objectbases().size();
    return true;
  }
  void EditUsers(QWidget*, MainApplication&) override {}
  void EditGroups(QWidget*, MainApplication&) override {}
  int logins = 0;
  // Starts at a number no case opens, so an expected 0 can only have been written by RunLogin.
  size_t openAtLogin = 99;
};

// The extra windows an objectbase may have open when the user logs out.
enum class Extras { kNone, kListAndOverview, kQueryAndQuickRef, kQrvWindow };

TEST_F(FrameTest, LogoutClosesEveryObjectbaseAndThenAsksForTheNextUser) {
  struct Case {
    const char* what;
    Extras extras;
    Answer answer;  // for the changed objectbase
    bool loggedOut;
  };
  const Case cases[] = {
      {"answered No", Extras::kNone, Answer::No, true},
      {"No, with list and overview windows", Extras::kListAndOverview, Answer::No, true},
      {"No, with query and quick-reference windows", Extras::kQueryAndQuickRef, Answer::No, true},
      // The class tree closes first and goes only when its deletion runs.
      {"No, with a QRV window beside the class tree", Extras::kQrvWindow, Answer::No, true},
      {"Cancel keeps the session", Extras::kQueryAndQuickRef, Answer::Cancel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The application keeps this address, so the login object must outlive it; app_.reset() at the
    // end of each round ends the application first.
    CountingLogin login;
    GuiApplication& app = Start();
    app.InstallUserDialogs(&login);
    RunPosted();
    Window().resize(1000, 800);
    Window().show();
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
      Objectbase& ob = *app.Core().GetCurrentObjectbase();
      if (c.extras == Extras::kListAndOverview) {
        for (DocumentWindow* window : ob.GetWindowRegistry().Windows()) {
          // The registry also holds windows that are not diagrams; the cast passes over these, as
          // only a diagram window is asked for a class list and an overview.
          if (auto* diagram = dynamic_cast<DiagramWindow*>(window)) {
            diagram->ShowClassList(true);
            diagram->ShowOverview(true);
          }
        }
      } else if (c.extras == Extras::kQueryAndQuickRef) {
        ShowQueryWindow(ob);
        ShowQuickRefWindow(ob);
      } else if (c.extras == Extras::kQrvWindow) {
        ASSERT_TRUE(Window().ExecuteCommand(kCmdNewQrvWindow));
      }
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(app.Core().Objectbases().size(), 3u);
    // The second of three, so an unchanged objectbase stands on either side of the one that asks.
    Objectbase* changed = app.Core().Objectbases()[1];
    changed->SetModified();
    // One answer for the one changed objectbase. PendingAnswers() being 0 afterwards shows that
    // the question was really put.
    services_.QueueAnswer(c.answer);
    // A login may already have been counted since the dialogs were installed, so the check
    // compares with this value and not with a fixed number.
    const int loginsBefore = login.logins;
    Item(kCmdLogout)->trigger();
    // Work that the logout posts, such as the deletion of closed windows, has to run before the
    // results are read.
    RunPosted();
    EXPECT_EQ(services_.PendingAnswers(), 0u);
    if (c.loggedOut) {
      EXPECT_EQ(login.logins, loginsBefore + 1);
      EXPECT_EQ(login.openAtLogin, 0u);
      EXPECT_TRUE(app.Core().Objectbases().empty());
      EXPECT_TRUE(Window().MdiArea()->subWindowList().isEmpty());
    } else {
      EXPECT_EQ(login.logins, loginsBefore);
      // Asks only that something is still open. How many objectbases were closed before the
      // refusal is left free.
      EXPECT_FALSE(app.Core().Objectbases().empty());
    }
    EXPECT_FALSE(app.QuitRequested());
    app_.reset();
  }
}

// The titles of the document windows shown, sorted.
std::vector<std::string> ShownTitles(MainWindow& window) {
  std::vector<std::string> titles;
  for (QMdiSubWindow* sub : window.MdiArea()->subWindowList()) {
    // Hidden windows are left out because a diagram window keeps its class list even while it is
    // not shown. Sorting makes the result independent of the order in which the MDI area lists its
    // windows.
    if (sub->isVisible()) titles.push_back(sub->windowTitle().toStdString());
  }
  std::sort(titles.begin(), titles.end());
  return titles;
}

// The layout written when the session ends is the one the user had: every window of the
// objectbase comes back at the next open, after Logout and after Shutdown alike.
TEST_F(FrameTest, LogoutAndShutdownKeepTheWindowLayoutTheUserHad) {
  for (uint16_t command : {kCmdLogout, kCmdShutdown}) {
    SCOPED_TRACE(command);
    CountingLogin login;
    GuiApplication& app = StartShown();
    app.InstallUserDialogs(&login);
    MakeObjectbaseFile(File("shop.zuv"));
    Objectbase* shop = app.OpenObjectbase(File("shop.zuv"), false);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Window().ExecuteCommand(kCmdNewQrvWindow));
    for (DocumentWindow* window : shop->GetWindowRegistry().Windows()) {
      if (auto* diagram = dynamic_cast<DiagramWindow*>(window)) {
        // Only the class tree shows its list and overview; the QRV window's stay hidden, which the
        // count below relies on.
        if (diagram->GetWindowType() != DocumentWindow::kClassTree) continue;
        diagram->ShowClassList(true);
        diagram->ShowOverview(true);
      }
    }
    ShowQuickRefWindow(*shop);
    QCoreApplication::processEvents();
    const std::vector<std::string> had = ShownTitles(Window());
    // The five are the class tree, its class list, its overview, the QRV window and the
    // quick-reference window. A fixed count also keeps the later comparison from passing on two
    // empty lists.
    ASSERT_EQ(had.size(), 5u);
    ASSERT_TRUE(Window().ExecuteCommand(command));
    RunPosted();
    ASSERT_TRUE(app.Core().Objectbases().empty());
    // The first application is gone before the second opens the same file, so the windows compared
    // below can come only from what was saved.
    app_.reset();

    GuiApplication& again = StartShown();
    ASSERT_NE(again.OpenObjectbase(File("shop.zuv"), false), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownTitles(Window()), had);
    app_.reset();
  }
}

// The same through the real question box, whose modal loop runs what was posted meanwhile.
TEST_F(FrameTest, LogoutAnsweredNoInTheQuestionBoxStillAsksForTheNextUser) {
  // Uses Qt services in place of the fixture's scripted ones, so the question appears as a real
  // QMessageBox. They are declared before the application, which is handed a reference to them,
  // and so outlive it.
  QtServices qt;
  ScopedServices scoped(qt);
  CountingLogin login;
  auto app = std::make_unique<GuiApplication>(qt, FindProgramDirectory());
  app->Start({"zuv"});
  // Answers each New in place of a dialog: it asks for a class tree window and returns true to go
  // on.
  app->SetNewObjectbaseRunner([](Objectbase&, QWidget*, NewObjectbaseWindows& windows) {
    windows.classTree = true;
    return true;
  });
  app->InstallUserDialogs(&login);
  RunPosted();
  MainWindow& main = *app->GetMainWindow();
  // Possible only now, because the main window is taken from the application after its start.
  qt.SetMainWindow(&main);
  main.resize(1000, 800);
  main.show();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(main.ExecuteCommand(kCmdNew));
    Objectbase& ob = *app->Core().GetCurrentObjectbase();
    ShowQueryWindow(ob);
    ShowQuickRefWindow(ob);
    QCoreApplication::processEvents();
  }
  ASSERT_EQ(app->Core().Objectbases().size(), 3u);
  app->Core().Objectbases()[1]->SetModified();
  ModalScript script;
  script.On<QMessageBox>(
      [](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton); });
  // Must be started before the command, which does not return until the question box has been
  // answered.
  script.Start();
  const int loginsBefore = login.logins;
  ASSERT_TRUE(main.ExecuteCommand(kCmdLogout));
  RunPosted();
  // Shows that a message box did appear and was answered; without this, a logout that never asked
  // could pass the checks below.
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(login.logins, loginsBefore + 1);
  EXPECT_EQ(login.openAtLogin, 0u);
  EXPECT_TRUE(app->Core().Objectbases().empty());
  app.reset();
}

}  // namespace
}  // namespace zuv::frame_test
