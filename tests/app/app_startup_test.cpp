// Start-up of the frame: the default supervisor, the users file, the login, the
// command line and the shutdown.
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include "dialogs/login_dialog.h"
#include "dialogs/user_group_list_dialog.h"
#include "foundation/users_file.h"
#include "frame/command_ids.h"
#include "frame/command_images.h"
#include "frame/status_bar_clock.h"
#include "frame_test_fixture.h"
#include "model/modules/comment_generation_mode.h"
#include "platform/paths.h"
#include "platform/qt/qt_services.h"
#include "support/modal_script.h"

namespace zuv::frame_test {
namespace {

// Turns a tool bar into a list of strings that can be compared at once: "-" for a separator,
// otherwise the command id in decimal, in the order of the bar.
std::vector<std::string> ToolBarLayout(QToolBar& toolBar) {
  std::vector<std::string> layout;
  for (QAction* action : toolBar.actions()) {
    layout.push_back(action->isSeparator() ? "-" : std::to_string(action->data().toInt()));
  }
  return layout;
}

// What the start showed, less the framework names of the macro list that the generator's
// resource texts supply.
std::vector<std::string> ShownAtStart(const TestServices& services) {
  std::vector<std::string> texts;
  for (const std::string& text : services.Texts()) {
    // Drops just the texts that start with this prefix, as rfind at position 0 tests nothing but
    // the start. The others are kept in the order they were shown.
    if (text.rfind("DEZUZE1.DLL: String not found, ID=15", 0) != 0) texts.push_back(text);
  }
  return texts;
}

// Answers the login without a window. The tests set accept before the login runs and read the
// counters afterwards.
class ScriptedLogin : public UserDialogs {
 public:
  bool RunLogin(QWidget*, MainApplication& app) override {
    ++logins;
    // Noted before the login is decided, so a test can check that no file was opened ahead of it.
    openAtLogin = app.Objectbases().size();
    // A refused login returns before touching the current user.
    if (!accept) return false;
    // The list counts from 1, so this is its first user, "User0" in the files WriteUsers makes.
    // The list must not be empty here.
    app.SetCurrentUser(app.Users().ItemAt(1),
                       app.FindGroupByName(app.Users().ItemAt(1)->Group.View()));
    return true;
  }
  void EditUsers(QWidget*, MainApplication&) override { ++editUsers; }
  void EditGroups(QWidget*, MainApplication&) override {}
  bool accept = true;
  int logins = 0;
  int editUsers = 0;
  size_t openAtLogin = 0;
};

// Writes a users file with groups G0, G1 and so on and users User0, User1 and so on. Each user is
// put into G0 and is no supervisor, so a test that wants users asks for at least one group.
void WriteUsers(const std::string& path, int groups, int users) {
  // Both lists own their records, so the objects made with new below are freed when the lists go
  // out of scope.
  ObjectListOf<GroupRecord> g{Ownership::Owns};
  ObjectListOf<UserRecord> u{Ownership::Owns};
  for (int i = 0; i < groups; ++i) {
    auto* group = new GroupRecord;
    group->Name = "G" + std::to_string(i);
    g.Append(group);
  }
  for (int i = 0; i < users; ++i) {
    auto* user = new UserRecord;
    user->Username = "User" + std::to_string(i);
    user->Initials = "U" + std::to_string(i);
    user->Group = "G0";
    user->Supervisor = 0;
    u.Append(user);
  }
  std::string message;
  // A failed ASSERT leaves this helper but not the test that called it; the test goes on and is
  // reported as failed.
  ASSERT_TRUE(WriteUsersFile(path, g, u, message)) << message;
}

TEST_F(FrameTest, StartsWithoutUsersFileAsTheDefaultSupervisor) {
  GuiApplication& app = Start();
  // Start posts the login and the opening of files as events and returns before they run. This
  // call runs them, so what they lead to can be checked from here on.
  RunPosted();
  EXPECT_TRUE(ShownAtStart(services_).empty()) << ShownAtStart(services_).front();
  EXPECT_FALSE(app.QuitRequested());
  EXPECT_EQ(app.Core().CurrentUser().Username.Str(), "ZUV");
  EXPECT_EQ(app.Core().CurrentUser().Initials.Str(), "ZUV");
  EXPECT_TRUE(app.Core().CurrentUser().Supervisor);
  ASSERT_NE(app.Core().CurrentGroup(), nullptr);
  EXPECT_EQ(app.Core().CurrentGroup()->Name.Str(), "ZUV");
  EXPECT_EQ(app.Core().CurrentGroup()->Level, 0);
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("ZUV/C++ v1.3"));
  ASSERT_EQ(app.InstalledMenuBar(), &app.GetMenuBar(MenuBarKind::NoProject));
  EXPECT_EQ(Window().menuBar()->actions().size(), 3);
  // New, Open, Editor, Logout, a separator, Index, a separator.
  EXPECT_EQ(ToolBarLayout(*Window().ToolBar()),
            (std::vector<std::string>{"8609", "693", "682", "655", "-", "711", "-"}));
  // The first start opens maximized.
  EXPECT_TRUE(Window().isMaximized());
  EXPECT_FALSE(Item(691)->isEnabled());  // no groups, no user dialogs
  // Its status text says why, and what to do.
  EXPECT_TRUE(Item(691)->statusTip().contains(QStringLiteral("Edit groups")))
      << Item(691)->statusTip().toStdString();
}

TEST_F(FrameTest, GroupsWithoutUsersAskForNoLogin) {
  WriteUsers(File("users.zuv"), 2, 0);
  ScriptedLogin login;
  GuiApplication& app = Start();
  // Has to stand between Start, which creates the application, and RunPosted, which runs the login
  // that uses these dialogs.
  app.InstallUserDialogs(&login);
  RunPosted();
  EXPECT_EQ(login.logins, 0);
  EXPECT_FALSE(app.QuitRequested());
  EXPECT_EQ(app.Core().Groups().Count(), 2);
  // Groups alone are enough to make the item for editing users available, although the file holds
  // no user yet.
  EXPECT_TRUE(Item(691)->isEnabled());
  Item(691)->trigger();
  EXPECT_EQ(login.editUsers, 1);
}

// An empty users file of the user's own folder skips no login: the one beside the program
// counts.
TEST_F(FrameTest, TheUsersFileBesideTheProgramCountsOverTheUsersOwn) {
  const std::string program = File("program");
  std::filesystem::create_directories(program);
  // The program loads its resource texts from its own folder, so the temporary folder needs copies
  // before the application can start from it.
  for (const char* library : {"zuvres.txt", "dezuze1.txt"}) {
    std::filesystem::copy_file(FindProgramDirectory() + "/" + library, program + "/" + library);
  }
  // The two files disagree on purpose: two users beside the program, none in the user's own
  // folder. One login and a count of 2 show which one was read.
  WriteUsers(program + "/users.zuv", 1, 2);
  WriteUsers(File("users.zuv"), 0, 0);
  ScriptedLogin login;
  GuiApplication& app = Start({"zuv"}, program);
  app.InstallUserDialogs(&login);
  RunPosted();
  EXPECT_EQ(login.logins, 1);
  EXPECT_EQ(app.Core().Users().Count(), 2);
  EXPECT_EQ(app.Core().CurrentUser().Username.Str(), "User0");
  // Sets this user apart from the default supervisor, who would be current if the login had been
  // skipped.
  EXPECT_FALSE(app.Core().CurrentUser().Supervisor);
}

TEST_F(FrameTest, UsersWithoutALoginEndTheProgramWithAMessage) {
  WriteUsers(File("users.zuv"), 1, 1);
  GuiApplication& app = Start();
  // Takes the login away while the file does hold a user. As nobody can log in, the program must
  // quit with one error.
  app.InstallUserDialogs(nullptr);
  RunPosted();
  EXPECT_TRUE(app.QuitRequested());
  ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
  // Nobody was let in: the default supervisor is not what a user of the file gets.
}

TEST_F(FrameTest, ScriptedLoginThenQuitEndsTheLoopAndWritesTheGeometry) {
  WriteUsers(File("users.zuv"), 1, 2);
  ScriptedLogin login;
  GuiApplication& app = Start();
  app.InstallUserDialogs(&login);
  // Run blocks until the program quits, so the command that ends it has to be scheduled
  // beforehand. With the window as its context, the timer does nothing if the window is already
  // gone.
  QTimer::singleShot(50, &Window(), [&] { Window().ExecuteCommand(361); });
  const int code = app.Run();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(login.logins, 1);
  EXPECT_EQ(app.Core().CurrentUser().Username.Str(), "User0");
  EXPECT_TRUE(app.QuitRequested());
  IniFile ini = UserIni();
  ini.SetGroup("Desktop");
  // There was no saved geometry, so the window opened maximized, and that is the state written at
  // the end.
  EXPECT_EQ(ini.ReadKey("MWMaximized"), "1");
  EXPECT_TRUE(ini.HasKey("MWWidth"));
}

TEST_F(FrameTest, CancelledLoginQuitsAndStillWritesTheGeometry) {
  WriteUsers(File("users.zuv"), 1, 1);
  ScriptedLogin login;
  login.accept = false;
  GuiApplication& app = Start();
  app.InstallUserDialogs(&login);
  // Needs no timer to end it: the refused login asks to quit, and Run returns by itself.
  app.Run();
  EXPECT_TRUE(app.QuitRequested());
  IniFile ini = UserIni();
  ini.SetGroup("Desktop");
  EXPECT_TRUE(ini.HasKey("MWLeft"));
}

// Types the name into the editable part of the combo box and confirms with Return in the password
// field. The password stays empty because WriteUsers sets none.
void TypeLogin(LoginDialog& d, const char* name) {
  QTest::keyClicks(d.name->lineEdit(), QString::fromLatin1(name));
  QTest::keyClick(d.password, Qt::Key_Return);
}

TEST_F(FrameTest, TheLoginDialogRunsAtStartAndAfterLogout) {
  WriteUsers(File("users.zuv"), 1, 2);
  GuiApplication& app = Start();
  // The script must be started before the call that opens the dialog: a modal dialog blocks its
  // caller, so nothing after that call could operate it.
  ModalScript script;
  script.On<LoginDialog>([](LoginDialog& d) {
    EXPECT_EQ(d.name->count(), 2);
    TypeLogin(d, "User1");
  });
  script.Start();
  RunPosted();
  EXPECT_TRUE(script.Done());
  EXPECT_FALSE(app.QuitRequested());
  EXPECT_EQ(app.Core().CurrentUser().Username.Str(), "User1");
  ASSERT_NE(app.Core().CurrentGroup(), nullptr);
  EXPECT_EQ(app.Core().CurrentGroup()->Name.Str(), "G0");

  // Logout closes the document windows and asks again.
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  // Each login gets a script of its own, so Done tells whether this very dialog appeared and was
  // handled.
  ModalScript again;
  again.On<LoginDialog>([](LoginDialog& d) { TypeLogin(d, "User0"); });
  again.Start();
  // Returns after the new login is finished, so the user can be checked right away without
  // RunPosted.
  Item(655)->trigger();
  EXPECT_TRUE(again.Done());
  EXPECT_EQ(app.Core().CurrentUser().Username.Str(), "User0");
  EXPECT_FALSE(app.QuitRequested());

  // Quit ends the program after a logout too.
  ModalScript quit;
  // This time the dialog is left with its Quit button. After a logout that must end the program,
  // not return to the former user.
  quit.On<LoginDialog>([](LoginDialog& d) { QTest::mouseClick(d.quit, Qt::LeftButton); });
  quit.Start();
  Item(655)->trigger();
  EXPECT_TRUE(quit.Done());
  EXPECT_TRUE(app.QuitRequested());
  EXPECT_TRUE(ShownAtStart(services_).empty()) << ShownAtStart(services_).front();
}

TEST_F(FrameTest, QuitInTheStartLoginEndsTheProgram) {
  WriteUsers(File("users.zuv"), 1, 1);
  GuiApplication& app = Start();
  ModalScript script;
  // Escape in the login must have the same effect as its Quit button.
  script.On<LoginDialog>([](LoginDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  script.Start();
  RunPosted();
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(app.QuitRequested());
}

TEST_F(FrameTest, EditUsersAndEditGroupsOpenTheirLists) {
  WriteUsers(File("users.zuv"), 2, 0);
  GuiApplication& app = Start();
  RunPosted();
  ASSERT_TRUE(Item(691)->isEnabled());
  ASSERT_TRUE(Item(692)->isEnabled());
  std::vector<std::string> titles;
  ModalScript script;
  // Serves both lists. The title is added first, so its number tells which list is open: with one
  // title it must be the users, with two the groups.
  auto close = [&](UserGroupListDialog& d) {
    titles.push_back(d.windowTitle().toStdString());
    EXPECT_EQ(d.ShowsUsers(), titles.size() == 1);
    QTest::mouseClick(d.close, Qt::LeftButton);
  };
  // Registered twice because two dialogs open one after the other, and each registration handles
  // one of them.
  script.On<UserGroupListDialog>(close).On<UserGroupListDialog>(close);
  script.Start();
  Item(691)->trigger();
  Item(692)->trigger();
  EXPECT_TRUE(script.Done());
  // The titles come from the program's resource texts.
  EXPECT_EQ(titles, (std::vector<std::string>{"Users", "Groups"}));
  EXPECT_FALSE(app.QuitRequested());
}

TEST_F(FrameTest, DamagedUsersFileEndsTheProgramWithoutWritingIt) {
  // The length is given because the bytes contain a zero, at which a plain string literal would be
  // cut off after the first byte.
  WriteBytes(File("users.zuv"), std::string("\x01\x00\x05", 3));
  try {
    Start();
    // Reached only if Start did not throw, which would mean that the damaged file was accepted.
    ADD_FAILURE() << "went on with a damaged users file";
  } catch (const FatalError& e) {
    // The message must contain the full path, so that the user knows which file to look at.
    EXPECT_NE(std::string(e.what()).find(File("users.zuv")), std::string::npos);
  }
  // Reads the raw bytes back: the failed start must not have replaced the file with an empty or
  // repaired one.
  std::ifstream in(File("users.zuv"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("\x01\x00\x05", 3));
}

TEST_F(FrameTest, CommandLineOpensTheFilesThatCanBeOpened) {
  {
    // A first run serves to make two valid files. It is shut down and destroyed before the run
    // that is really tested starts.
    GuiApplication& app = Start();
    MakeObjectbaseFile(File("first.zuv"));
    MakeObjectbaseFile(File("third.zuv"));
    app.Shutdown();
    app_.reset();
  }
  WriteBytes(File("damaged.zuv"), "this is no objectbase");
  // Keeps anything the first run showed out of the error count below.
  services_.ClearMessages();
  // Two files that can be opened are mixed with a missing one, a damaged one and a directory, so
  // the test shows that a failure does not stop the files after it.
  GuiApplication& app = Start({"zuv", File("first.zuv"), File("missing.zuv"), File("third.zuv"),
                               File("damaged.zuv"), home_});
  // The recent files of the first run are there; clear them to see this run's order.
  RunPosted();
  EXPECT_EQ(app.Core().Objectbases().size(), 2u);
  const std::vector<ShownMessage> errors = services_.MessagesOf(MessageKind::Error);
  // One error for each argument that failed, in the order of the command line: missing at index 0,
  // damaged at 1 and the directory at 2.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].text.find("missing.zuv"), std::string::npos);
  EXPECT_NE(errors[2].text.find(home_), std::string::npos);  // a directory
  ASSERT_GE(app.History().Entries().size(), 2u);
  // The file opened last stands first, so third.zuv comes before first.zuv.
  EXPECT_EQ(app.History().Entries()[0], File("third.zuv"));
  EXPECT_EQ(app.History().Entries()[1], File("first.zuv"));
  // Files that failed on the command line do not enter the list, unlike a path chosen with the
  // Open command, which is entered before it is loaded.
  for (const std::string& entry : app.History().Entries()) {
    EXPECT_EQ(entry.find("damaged"), std::string::npos);
    EXPECT_EQ(entry.find("missing"), std::string::npos);
  }
  // The damaged file is as it was.
  std::ifstream in(File("damaged.zuv"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "this is no objectbase");
}

TEST_F(FrameTest, AFirstStartMakesTheUsersConfigurationFolderForItsSettings) {
  {
    GuiApplication& app = Start();
    MakeObjectbaseFile(File("first.zuv"));
    app.Shutdown();
    app_.reset();
  }
  services_.ClearMessages();
  // A user who never ran the program has no configuration folder yet.
  const std::string fresh = File("never/started");
  // Has to be set before Start, since the application takes its settings folder from here. Neither
  // of the two folder levels exists yet, so both must be created.
  setenv("ZUV_HOME", fresh.c_str(), 1);
  GuiApplication& app = Start({"zuv", File("first.zuv")});
  RunPosted();
  app.Shutdown();
  EXPECT_TRUE(services_.MessagesOf(MessageKind::Error).empty());
  ASSERT_TRUE(PathExists(fresh + "/zuv.ini"));
  // The next start finds the recent file there.
  app_.reset();
  // Starts with no file on its command line, so the entry found can only have come from the
  // settings the run before wrote.
  GuiApplication& second = Start();
  ASSERT_FALSE(second.History().Entries().empty());
  EXPECT_EQ(second.History().Entries()[0], File("first.zuv"));
}

TEST_F(FrameTest, CommandLineFilesOpenOnlyAfterASuccessfulLogin) {
  {
    GuiApplication& app = Start();
    MakeObjectbaseFile(File("shop.zuv"));
    app.Shutdown();
    app_.reset();
  }
  WriteUsers(File("users.zuv"), 1, 2);
  // Runs the same command line twice with the same users file, so the answer to the login is the
  // one difference between the passes.
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "logged in" : "quit");
    ScriptedLogin login;
    login.accept = accept;
    GuiApplication& app = Start({"zuv", File("shop.zuv")});
    app.InstallUserDialogs(&login);
    RunPosted();
    ASSERT_EQ(login.logins, 1);
    // Checked in both passes: at the moment of the login, the file from the command line must not
    // be open yet.
    EXPECT_EQ(login.openAtLogin, 0u);
    ASSERT_EQ(app.Core().Objectbases().size(), accept ? 1u : 0u);
    if (accept) {
      EXPECT_EQ(app.Core().GetCurrentObjectbase()->Document().GetFilePath(), File("shop.zuv"));
      EXPECT_EQ(app.Core().CurrentUser().Username.Str(), "User0");
    }
    EXPECT_EQ(app.QuitRequested(), !accept);
    // The next pass starts a new application, so this one is shut down and destroyed first.
    app.Shutdown();
    app_.reset();
  }
}

TEST_F(FrameTest, StatusBarClockFollowsShowSeconds) {
  // Of these three values just "0" switches the seconds off; the unreadable "junk" counts as on,
  // like "1".
  for (const char* value : {"0", "1", "junk"}) {
    SCOPED_TRACE(value);
    IniFile ini(File("zuv.ini"));
    ini.SetGroup("Speed Bar");
    ini.WriteKey("ShowSeconds", value);
    ASSERT_TRUE(ini.Save());
    GuiApplication& app = Start();
    const bool seconds = std::string(value) != "0";
    EXPECT_EQ(Window().Clock()->ShowsSeconds(), seconds);
    EXPECT_EQ(Window().Clock()->ClockInterval(), seconds ? 450 : 29000);
    EXPECT_FALSE(Window().Clock()->TimeText().isEmpty());
    // Counts the colons to see the format without knowing the time: two with hours, minutes and
    // seconds, one without the seconds.
    EXPECT_EQ(Window().Clock()->TimeText().count(QLatin1Char(':')), seconds ? 2 : 1);
    app.Shutdown();
    app_.reset();
  }
}

TEST_F(FrameTest, DesktopGeometryIsRestoredOnTheScreen) {
  IniFile ini(File("zuv.ini"));
  ini.SetGroup("Desktop");
  // Puts the saved position off the screen, too far right and above the top edge, with a size that
  // fits. The window must be moved back into view without being resized.
  ini.WriteKey("MWLeft", "30000");
  ini.WriteKey("MWTop", "-500");
  ini.WriteKey("MWWidth", "400");
  ini.WriteKey("MWHeight", "300");
  ASSERT_TRUE(ini.Save());
  Start();
  // A saved geometry takes the place of the maximized window that a first start shows.
  EXPECT_FALSE(Window().isMaximized());
  QScreen* screen = Window().screen();
  ASSERT_NE(screen, nullptr);
  // The whole window must lie in the usable area, not just a corner of it.
  EXPECT_TRUE(screen->availableGeometry().contains(Window().geometry()))
      << Window().geometry().x() << "," << Window().geometry().y();
  EXPECT_EQ(Window().width(), 400);
}

TEST_F(FrameTest, BitmapsAndCommandImages) {
  Start();
  const CommandImages& images = app_->Images();
  // Covers both ends of the range, so fourteen bitmaps must be there.
  for (uint16_t id = 8200; id <= 8213; ++id) EXPECT_FALSE(images.GetBitmap(id).isNull()) << id;
  EXPECT_FALSE(images.WindowIcon().isNull());
  // Equal cache keys mean that two pixmaps share the same image. Id 1 must give the image of 8211,
  // while the next check makes sure that 8200 has one of its own.
  EXPECT_EQ(images.GetBitmap(8211).cacheKey(), images.GetBitmap(1).cacheKey());
  EXPECT_NE(images.GetBitmap(8200).cacheKey(), images.GetBitmap(8211).cacheKey());
  // A command without a picture gives a null image and not some general one, so a caller can tell
  // the two cases apart.
  EXPECT_TRUE(images.FindCommandImage(361).isNull());
  EXPECT_FALSE(images.FindCommandImage(8609).isNull());
}

}  // namespace
}  // namespace zuv::frame_test

namespace zuv::frame_test {
namespace {

TEST(DeferredDeletion, RunsAfterTheHandlerAndSkipsWhatIsGone) {
  auto* first = new QObject;
  auto* second = new QObject;
  // Turns null by itself when the object is destroyed, so it shows the moment of deletion without
  // touching freed memory.
  QPointer<QObject> watch(first);
  PostQObjectDeletion(first);
  PostQObjectDeletion(second);
  EXPECT_FALSE(watch.isNull());  // not inside the caller
  delete second;                 // already gone when the event arrives
  // Delivers both posted deletions. The first one deletes its object; the second finds its object
  // gone and must not delete it again.
  QCoreApplication::processEvents();
  EXPECT_TRUE(watch.isNull());
}

TEST_F(FrameTest, CommentModeFollowsTheCurrentObjectbase) {
  GuiApplication& app = Start();
  ASSERT_TRUE(Window().ExecuteCommand(8609));
  Objectbase* a = app.Core().GetCurrentObjectbase();
  a->Modes().SetCommentMode(CommentGenerationMode::kFull);
  ASSERT_TRUE(Window().ExecuteCommand(8609));
  Objectbase* b = app.Core().GetCurrentObjectbase();
  b->Modes().SetCommentMode(CommentGenerationMode::kNone);
  // GetCommentGenerationMode takes no objectbase, so its answer has to change with the current
  // one. Giving the two objectbases different modes makes the switch visible in both directions.
  app.Core().SetCurrentObjectbase(a);
  EXPECT_EQ(GetCommentGenerationMode(), CommentGenerationMode::kFull);
  app.Core().SetCurrentObjectbase(b);
  EXPECT_EQ(GetCommentGenerationMode(), CommentGenerationMode::kNone);
  // An objectbase that goes is forgotten as the current one; the window of the other
  // becomes active and makes its objectbase current.
  delete b;
  // The deleted objectbase was the current one, so this also checks that no pointer to it is left
  // behind.
  EXPECT_EQ(app.Core().GetCurrentObjectbase(), a);
  EXPECT_EQ(app.Core().Objectbases().size(), 1u);
}

}  // namespace
}  // namespace zuv::frame_test
