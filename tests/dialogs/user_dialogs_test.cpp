// The login, the list of users or groups, "Edit user" and "Edit group", driven through
// their modal runs with real key and mouse events.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "dialogs/edit_group_dialog.h"
#include "dialogs/edit_user_dialog.h"
#include "dialogs/login_dialog.h"
#include "dialogs/user_administration.h"
#include "dialogs/user_group_list_dialog.h"
#include "foundation/user_list.h"
#include "foundation/users_file.h"
#include "frame/object_edit_dialog.h"
#include "platform/qt/qt_text.h"
#include "support/app_fixture.h"
#include "support/modal_script.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

// Each password is hashed once for the whole run.
std::string Hash(const std::string& plain) {
  // Keyed by the plain text and kept for the life of the process. The fixture is constructed anew
  // for every test and asks for the same three hashes each time; after the first test they come
  // from here.
  static std::map<std::string, std::string> hashes;
  auto found = hashes.find(plain);
  if (found == hashes.end()) found = hashes.emplace(plain, HashPassword(plain)).first;
  return found->second;
}

// Replaces the field's text as a person would: select all, erase, type.
void Retype(QLineEdit* edit, const QString& text) {
  // The extra "x" makes sure that there is something to erase. Without it, retyping an empty text
  // into an empty field would change nothing, and a dialog that waits for an edit would not
  // notice; the first login case depends on this.
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, QStringLiteral("x"));
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

// Sends a real mouse click, which a disabled button ignores, so a test that wants a handler to run
// regardless calls it directly.
void Click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
}

void ClickRow(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  // ASSERT leaves just this helper, not the test that called it; the failure is still recorded.
  ASSERT_NE(item, nullptr);
  // visualItemRect is in viewport coordinates, so the click has to go to the viewport and not to
  // the list widget.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// The fields of a user record, to compare before and after.
std::string Snapshot(const UserRecord& u) {
  // Holds the password as stored, that is, its hash, so a changed password shows up without the
  // plain text being known.
  return u.Username.Str() + "|" + u.Initials.Str() + "|" + u.Password.Str() + "|" + u.Group.Str() +
         "|" + std::to_string(u.Supervisor) + std::to_string(u.CanAddUsers) +
         std::to_string(u.CanChangePassword) + std::to_string(u.Locked);
}

// Sets up three groups and four users that differ in rights, with the users file in a temporary
// folder. A test logs one of them in with LogInAs, or through the login dialog, and drives dialogs
// with Run and a ModalScript. It then checks the records in app_, the messages kept by services_
// and, where it matters, the file on disk.
class UserDialogsTest : public AppFixture {
 protected:
  UserDialogsTest() {
    // The users file is looked for below this folder, so the tests do not touch the one of the
    // person running them. The 1 replaces a value already set.
    setenv("ZUV_HOME", dir_.Path().c_str(), 1);
    ObjectEditDialog::MarkApplicationWindow(mainWindow_);
    // One text per line: its number, a tab, the text. The tests compare the messages shown with
    // these short texts.
    LoadMainTexts(
        "959\tGroups\n961\tDelete group?\n962\tName taken\n963\tLevel range\n994\tUsers\n"
        "996\tDelete user?\n997\tInitials taken\n998\tNo group\n");
    LoadSecondTexts("1532\tGroup in use\n");
    // The levels decide whom a registrar may put where: Staff at 10 is below Admins and above
    // Guests. The order of these calls is also the order of the rows in the group list.
    admins = AddGroup("Admins", 50);
    staff = AddGroup("Staff", 10);
    guests = AddGroup("Guests", -10);
    // The order of the four AddUser calls fixes the rows used below: Boss 0, Clerk 1, Plain 2,
    // Gone 3.
    boss = AddUser("Boss", "BO", "Admins", true);
    boss->Password = Hash("secret");
    clerk = AddUser("Clerk", "CL", "Staff");
    // Clerk may register users without being a supervisor, the middle case between Boss and Plain.
    clerk->CanAddUsers = 1;
    clerk->Password = Hash("pw");
    // Gets no password, so an empty one logs him in and any text is wrong.
    plain = AddUser("Plain", "PL", "Staff");
    plain->CanChangePassword = 0;
    gone = AddUser("Gone", "GO", "Guests");
    // Gone has a valid password as well, so a refused login can come only from the lock.
    gone->Locked = 1;
    gone->Password = Hash("x");
  }
  ~UserDialogsTest() override {
    // The order matters: a deleted user may still be the current one, so the application must let
    // go of him before the retired records are freed.
    app_.ResetToDefaultUser();
    ReleaseRetiredRecords();
    unsetenv("ZUV_HOME");
  }
  // Skips the dialog and its checks. The group is looked up by name, as a user record stores the
  // name and no pointer.
  void LogInAs(UserRecord* user) {
    app_.SetCurrentUser(user, app_.FindGroupByName(user->Group.View()));
  }
  // Runs the dialog's modal loop with the script driving it.
  template <class D>
  int Run(D& dialog, ModalScript& script) {
    // Started first because Execute returns only once the dialog has ended; the script has to be
    // waiting by then.
    script.Start();
    const int code = dialog.Execute();
    EXPECT_FALSE(script.TimedOut()) << "stuck at: " << script.Stuck();
    EXPECT_TRUE(script.Done());
    return code;
  }
  std::string UsersFile() const { return dir_.File("users.zuv"); }
  // Gives an empty text when no message was shown, so that it can be compared or printed without a
  // check.
  std::string LastText() const {
    return services_.LastMessage() ? services_.LastMessage()->text : std::string();
  }

  TempDir dir_;
  QWidget mainWindow_;
  // Shortcuts to records that the lists of app_ hold. Once a test deletes a user or logs in after
  // that, the pointer to that user must no longer be used.
  GroupRecord* admins;
  GroupRecord* staff;
  GroupRecord* guests;
  UserRecord* boss;
  UserRecord* clerk;
  UserRecord* plain;
  UserRecord* gone;
};

// ------------------------------------------------------------------ login

TEST_F(UserDialogsTest, LoginChecksNameLockAndPassword) {
  // The last two fields name the current user and group after the attempt; after a refusal these
  // are still the built-in "ZUV". "boss" fails because case counts, and Gone fails with his
  // correct password because he is locked, with the same message as an unknown name.
  struct Case {
    const char* name;
    const char* password;
    int code;
    const char* message;  // null: logged in
    const char* current;
    const char* group;
  } cases[] = {
      {"", "", LoginDialog::kNoName, "No user", "ZUV", "ZUV"},
      {"Nobody", "", LoginDialog::kInvalidUser, "Invalid user", "ZUV", "ZUV"},
      {"Gone", "x", LoginDialog::kInvalidUser, "Invalid user", "ZUV", "ZUV"},
      {"boss", "secret", LoginDialog::kInvalidUser, "Invalid user", "ZUV", "ZUV"},
      {"Boss", "Secret", LoginDialog::kWrongPassword, "Wrong password", "ZUV", "ZUV"},
      {"Plain", "x", LoginDialog::kWrongPassword, "Wrong password", "ZUV", "ZUV"},
      {"Boss", "secret", LoginDialog::kLoggedIn, nullptr, "Boss", "Admins"},
      {"Plain", "", LoginDialog::kLoggedIn, nullptr, "Plain", "Staff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.password);
    // A case that logs in leaves its user current, so the loop returns to the built-in one before
    // each attempt.
    app_.ResetToDefaultUser();
    services_.ClearMessages();
    LoginDialog dialog(nullptr, app_);
    int validated = 99;
    ModalScript script;
    script.On<LoginDialog>([&](LoginDialog& d) {
      EXPECT_FALSE(d.login->isEnabled()) << "nothing typed yet";
      Retype(d.name->lineEdit(), QString::fromUtf8(c.name));
      // Leaving the name keeps it as typed: names compare exactly.
      d.activateWindow();
      // Tab moves the keyboard focus, which needs an active window, so the test waits for that
      // before sending the key.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
      d.name->lineEdit()->setFocus();
      QTest::keyClick(d.name->lineEdit(), Qt::Key_Tab);
      EXPECT_TRUE(d.password->hasFocus());
      EXPECT_EQ(d.name->currentText().toStdString(), c.name);
      Retype(d.password, QString::fromUtf8(c.password));
      EXPECT_TRUE(d.login->isEnabled());
      // Called once directly to see the exact code. The Return key below then goes through the
      // button, so a failing case reports its error twice.
      validated = d.Validate();
      // The button does the same; an error leaves the dialog open, so Quit follows.
      QTest::keyClick(d.password, Qt::Key_Return);
      // A failed login leaves the dialog open, and without this the modal loop would not end.
      // Leaving through Quit gives code 0.
      if (d.isVisible()) Click(d.quit);
    });
    const int code = Run(dialog, script);
    EXPECT_EQ(validated, c.code);
    EXPECT_EQ(code, c.message ? 0 : 1);
    if (c.message) {
      // One error from the direct Validate and one from the Return key.
      ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 2u);
      EXPECT_EQ(LastText(), c.message);
      // The cast yields the address of the base part, which is what the message stores as its
      // parent and need not equal the address of the dialog.
      EXPECT_EQ(services_.LastMessage()->parent, static_cast<PlatformWindow*>(&dialog));
    } else {
      EXPECT_TRUE(services_.Messages().empty());
    }
    EXPECT_EQ(app_.CurrentUser().Username.Str(), c.current);
    ASSERT_NE(app_.CurrentGroup(), nullptr);
    EXPECT_EQ(app_.CurrentGroup()->Name.Str(), c.group);
  }
}

TEST_F(UserDialogsTest, LoginEndsWithZeroOnQuitEscapeAndCloseBoxAndHasHelp) {
  services_.SetHasHelp(true);
  for (const char* how : {"quit", "escape", "close box"}) {
    SCOPED_TRACE(how);
    LoginDialog dialog(nullptr, app_);
    ModalScript script;
    script.On<LoginDialog>([&](LoginDialog& d) {
      EXPECT_EQ(d.password->echoMode(), QLineEdit::Password);
      // Counts Gone too: a locked user is offered in the list and refused only when he tries to
      // log in.
      EXPECT_EQ(d.name->count(), 4);
      EXPECT_EQ(d.version->text(), QStringLiteral("Version: 1.3.2    March 1994"));
      EXPECT_FALSE(d.logo->pixmap().isNull());
      QTest::keyClick(&d, Qt::Key_F1);
      // Made a std::string so that == compares the text; two const char pointers would be compared
      // by address.
      const std::string h = how;
      if (h == "quit") Click(d.quit);
      if (h == "escape") QTest::keyClick(&d, Qt::Key_Escape);
      if (h == "close box") d.close();
    });
    EXPECT_EQ(Run(dialog, script), 0);
    EXPECT_EQ(&app_.CurrentUser(), &app_.CurrentUser());
    EXPECT_EQ(app_.CurrentUser().Username.Str(), "ZUV");
  }
  EXPECT_EQ(services_.HelpShown(), (std::vector<int32_t>{281, 281, 281}));
}

TEST_F(UserDialogsTest, EmptyUserListLogsInTheDefaultSupervisorAtOnce) {
  LogInAs(clerk);
  app_.Users().Remove(clerk);
  // Removing a record from the list and retiring it go together: the record leaves the list but
  // stays allocated, because the application still refers to it as the current user.
  RetireUser(clerk);  // a deleted record that is still current
  app_.Users().DeleteAll();
  ASSERT_EQ(RetiredRecordCount(), 1u);
  LoginDialog dialog(nullptr, app_);
  // No script is needed: with no users there is nobody to choose, so Execute returns 1 without
  // waiting for input.
  EXPECT_EQ(dialog.Execute(), 1);
  // The login replaced the current user, so nothing refers to the retired record any more and it
  // could be freed.
  EXPECT_EQ(RetiredRecordCount(), 0u);
  const UserRecord& user = app_.CurrentUser();
  EXPECT_EQ(user.Username.Str(), "ZUV");
  EXPECT_EQ(user.Initials.Str(), "ZUV");
  EXPECT_TRUE(user.Supervisor);
  ASSERT_NE(app_.CurrentGroup(), nullptr);
  EXPECT_EQ(app_.CurrentGroup()->Name.Str(), "ZUV");
  EXPECT_EQ(app_.CurrentGroup()->Level, 0);
  EXPECT_TRUE(services_.Messages().empty());
}

TEST_F(UserDialogsTest, UserWhoseGroupIsMissingLogsInWithoutGroup) {
  // No group has this name. The login must still succeed, and the current group is then null,
  // which code that reads it has to allow for.
  AddUser("Lost", "LO", "Missing");
  LoginDialog dialog(nullptr, app_);
  ModalScript script;
  script.On<LoginDialog>([&](LoginDialog& d) {
    Retype(d.name->lineEdit(), QStringLiteral("Lost"));
    Click(d.login);
  });
  EXPECT_EQ(Run(dialog, script), 1);
  EXPECT_EQ(app_.CurrentUser().Username.Str(), "Lost");
  EXPECT_EQ(app_.CurrentGroup(), nullptr);
}

// ------------------------------------------------------------------ rights

TEST_F(UserDialogsTest, RightsOfTheListButtonsAndHandlers) {
  // mayNew covers creating users, editOther covers editing and deleting somebody else, and groups
  // covers changes to groups. One's own record is open to everyone and needs no field.
  struct Case {
    const char* who;
    bool mayNew;
    bool editOther;
    bool groups;
  } cases[] = {
      {"Boss", true, true, true}, {"Clerk", true, false, false}, {"Plain", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    UserRecord* me = FindUserByName(app_.Users(), c.who);
    LogInAs(me);
    int opened = 0;
    {
      UserGroupListDialog users(nullptr, app_, true);
      users.show();
      EXPECT_EQ(users.windowTitle(), QStringLiteral("Users"));
      EXPECT_EQ(users.list->item(1)->text(), QStringLiteral("Clerk [Staff]"));
      EXPECT_EQ(users.create->isEnabled(), c.mayNew);
      EXPECT_FALSE(users.edit->isEnabled());
      // IndexOf counts from 1 and the rows from 0, so Boss, first in the list, gives row 0.
      const int own = static_cast<int>(app_.Users().IndexOf(me)) - 1;
      ClickRow(users.list, own);
      EXPECT_EQ(users.SelectedPos(), own);
      EXPECT_TRUE(users.edit->isEnabled()) << "everybody edits his own record";
      const int other = own == 3 ? 0 : 3;  // Gone, or Boss for Gone
      ClickRow(users.list, other);
      EXPECT_EQ(users.edit->isEnabled(), c.editOther);
      EXPECT_EQ(users.remove->isEnabled(), c.editOther);
      // The handlers ask the rights themselves.
      ModalScript script;
      script.On<EditUserDialog>([&](EditUserDialog& d) {
        ++opened;
        Click(d.cancel);
      });
      // The list is only shown here, not executed, so Run cannot be used. The script waits for the
      // modal editor that OnEdit may open.
      script.Start();
      users.OnEdit();
      // A supervisor gets the delete question and answers Cancel, which keeps the count at 4. The
      // others must be refused before any question, so no answer is queued for them.
      if (c.editOther) services_.QueueAnswer(Answer::Cancel);
      users.OnDelete();
      EXPECT_EQ(app_.Users().Count(), 4);
      EXPECT_EQ(services_.UnexpectedQuestions(), 0) << "a refused delete asks nothing";
      // Tried only without the right to add users. With it, a second editor would open that the
      // script has no step for.
      if (!c.mayNew) users.OnNew();
      EXPECT_EQ(opened, c.editOther ? 1 : 0);
    }
    {
      UserGroupListDialog groups(nullptr, app_, false);
      groups.show();
      EXPECT_EQ(groups.windowTitle(), QStringLiteral("Groups"));
      EXPECT_EQ(groups.list->item(2)->text(), QStringLiteral("Guests (-10)"));
      EXPECT_EQ(groups.create->isEnabled(), c.groups);
      ClickRow(groups.list, 2);
      EXPECT_EQ(groups.edit->isEnabled(), c.groups);
      EXPECT_EQ(groups.remove->isEnabled(), c.groups);
      // For those without the right, the three handlers are called past their disabled buttons.
      // The script would count an editor if one opened, and opened must stay 0.
      if (!c.groups) {
        ModalScript script;
        script.On<EditGroupDialog>([&](EditGroupDialog& d) {
          ++opened;
          Click(d.cancel);
        });
        script.Start();
        groups.OnNew();
        groups.OnEdit();
        groups.OnDelete();
        EXPECT_EQ(app_.Groups().Count(), 3);
        EXPECT_EQ(opened, 0);
      }
    }
  }
}

TEST_F(UserDialogsTest, RightsInsideEditUser) {
  // boxes stands for the four check boxes together. Only a supervisor may use them or change the
  // group, even on one's own record; the password field also opens to a user who may change his
  // own password.
  struct Case {
    const char* who;
    const char* edited;
    bool boxes;
    bool group;
    bool password;
  } cases[] = {
      {"Boss", "Boss", true, true, true},
      {"Boss", "Plain", true, true, true},
      {"Clerk", "Clerk", false, false, true},
      {"Plain", "Plain", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.who) + " on " + c.edited);
    LogInAs(FindUserByName(app_.Users(), c.who));
    UserRecord* edited = FindUserByName(app_.Users(), c.edited);
    // The last argument tells whether the record is new; false edits an existing one.
    EditUserDialog dialog(nullptr, app_, *edited, false);
    for (QCheckBox* box :
         {dialog.canChangePassword, dialog.supervisor, dialog.canAddUsers, dialog.locked}) {
      EXPECT_EQ(box->isEnabled(), c.boxes);
    }
    EXPECT_EQ(dialog.group->isEnabled(), c.group);
    EXPECT_EQ(dialog.password->isEnabled(), c.password);
    EXPECT_TRUE(dialog.password->text().isEmpty()) << "a stored password is never shown";
    // The combo box shows the group with its level, so Boss gives "Admins (50)" and the other two
    // "Staff (10)".
    EXPECT_EQ(dialog.group->currentText(),
              ToQString(edited->Group.Str() + (edited == boss ? " (50)" : " (10)")));
  }
}

TEST_F(UserDialogsTest, NonSupervisorRegistersOnlyPlainUsersOfGroupsNotAboveHis) {
  LogInAs(clerk);
  UserGroupListDialog list(nullptr, app_, true);
  ModalScript script;
  // The steps follow the dialogs as they come up: the list opens the editor, and once that has
  // closed the list is driven again.
  script.On<UserGroupListDialog>([&](UserGroupListDialog& d) { Click(d.create); })
      .On<EditUserDialog>([&](EditUserDialog& d) {
        EXPECT_FALSE(d.supervisor->isChecked());
        EXPECT_FALSE(d.supervisor->isEnabled());
        // Admins at level 50 is above Clerk's 10 and is left out. ASSERT stops the script here,
        // since the key press further down relies on Staff being the first entry.
        ASSERT_EQ(d.OfferedGroups(), (std::vector<GroupRecord*>{staff, guests}));
        EXPECT_TRUE(d.group->isEnabled());
        Retype(d.name, QStringLiteral("New Hire"));
        Retype(d.password, QStringLiteral("hire"));
        Click(d.ok);  // no group yet
        EXPECT_EQ(LastText(), "No group");
        // No group was chosen yet, so one step down selects the first offered group, Staff.
        QTest::keyClick(d.group, Qt::Key_Down);
        Click(d.ok);
      })
      .On<UserGroupListDialog>([&](UserGroupListDialog& d) {
        EXPECT_EQ(d.list->count(), 5);
        EXPECT_EQ(d.list->item(4)->text(), QStringLiteral("New Hire [Staff]"));
        Click(d.close);
      });
  Run(list, script);
  UserRecord* hire = FindUserByName(app_.Users(), "New Hire");
  ASSERT_NE(hire, nullptr);
  // Nobody typed the initials: they were proposed from the name "New Hire".
  EXPECT_EQ(hire->Initials.Str(), "NH");
  EXPECT_FALSE(hire->Supervisor);
  EXPECT_FALSE(hire->CanAddUsers);
  EXPECT_TRUE(hire->PasswordEquals("hire"));
  // Written by the editor's OK and read back whole.
  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  // Separate lists that own their records, so reading the file cannot change those of app_.
  ObjectListOf<UserRecord> users{Ownership::Owns};
  ASSERT_EQ(ReadUsersFile(UsersFile(), groups, users).status, UsersFileStatus::Read);
  ASSERT_EQ(users.Count(), 5);
  // Items count from 1, so this is the fifth and last user, the new one.
  EXPECT_EQ(users.ItemAt(5)->Group.Str(), "Staff");
  EXPECT_TRUE(users.ItemAt(5)->PasswordEquals("hire"));
}

TEST_F(UserDialogsTest, RegistrarOffersOnlyGroupsWhoseObjectsHeMayChange) {
  GroupRecord* side = AddGroup("Side", 10);  // Staff's level, another group
  struct Case {
    GroupRecord* group;
    bool offered;
  } cases[] = {{admins, false}, {staff, true}, {side, false}, {guests, true}};
  LogInAs(clerk);
  for (const Case& c : cases) {
    // Side has the same level as Staff but is refused: a group has to be the registrar's own or
    // lie below it. An equal level is not enough.
    EXPECT_EQ(MayAssignGroup(app_, *c.group), c.offered) << c.group->Name.Str();
  }
  LogInAs(boss);
  EXPECT_TRUE(MayAssignGroup(app_, *side));

  LogInAs(clerk);
  UserGroupListDialog list(nullptr, app_, true);
  ModalScript script;
  script.On<UserGroupListDialog>([&](UserGroupListDialog& d) { Click(d.create); })
      .On<EditUserDialog>([&](EditUserDialog& d) {
        EXPECT_EQ(d.OfferedGroups(), (std::vector<GroupRecord*>{staff, guests}));
        EXPECT_EQ(d.group->count(), 2);
        Click(d.cancel);
      })
      .On<UserGroupListDialog>([&](UserGroupListDialog& d) { Click(d.close); });
  Run(list, script);
  EXPECT_EQ(app_.Users().Count(), 4);
}

// Without an unlocked supervisor in the list nobody could administer the users again.
TEST_F(UserDialogsTest, TheLastSupervisorStaysOne) {
  LogInAs(boss);
  // A pointer to member picks the check box, so one script serves both ways in which the last
  // supervisor could be lost.
  struct Case {
    const char* what;
    QCheckBox* EditUserDialog::*box;
  } cases[] = {{"supervisor flag cleared", &EditUserDialog::supervisor},
               {"locked", &EditUserDialog::locked}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services_.ClearMessages();
    const std::string before = Snapshot(*boss);
    EditUserDialog dialog(nullptr, app_, *boss, false);
    ModalScript script;
    script.On<EditUserDialog>([&](EditUserDialog& d) {
      // By key: a click at the middle of the wide "Locked" box misses its label.
      (d.*c.box)->setFocus();
      QTest::keyClick(d.*c.box, Qt::Key_Space);
      Click(d.ok);
      // The refusal leaves the dialog open for a correction, and the record is still untouched
      // when Cancel ends it.
      EXPECT_TRUE(d.isVisible());
      Click(d.cancel);
    });
    EXPECT_EQ(Run(dialog, script), 0);
    EXPECT_EQ(services_.Texts(), (std::vector<std::string>{kLastSupervisorText}));
    EXPECT_EQ(Snapshot(*boss), before);
  }
  services_.ClearMessages();
  {
    // Deleting is the third way to lose the last supervisor. Boss tries it on himself, and his row
    // must stay in the list.
    UserGroupListDialog list(nullptr, app_, true);
    ModalScript script;
    script.On<UserGroupListDialog>([&](UserGroupListDialog& d) {
      ClickRow(d.list, 0);  // himself
      Click(d.remove);
      EXPECT_EQ(d.list->count(), 4);
      Click(d.close);
    });
    Run(list, script);
  }
  EXPECT_EQ(services_.Texts(), (std::vector<std::string>{kLastSupervisorText}));
  EXPECT_EQ(services_.UnexpectedQuestions(), 0) << "refused before the question";
  EXPECT_EQ(FindUserByName(app_.Users(), "Boss"), boss);

  // A locked supervisor administers nothing; an unlocked second one lets the first go.
  UserRecord* deputy = AddUser("Deputy", "DE", "Admins", true);
  deputy->Locked = 1;
  // Deputy is a supervisor but locked, so he does not count and Boss is still the last one.
  // Unlocking him below turns the answer around.
  EXPECT_TRUE(RemovesLastSupervisor(app_, *boss, false, false));
  deputy->Locked = 0;
  EXPECT_FALSE(RemovesLastSupervisor(app_, *boss, false, false));
  // Clerk is no supervisor, so changing him cannot take the last one away.
  EXPECT_FALSE(RemovesLastSupervisor(app_, *clerk, false, false)) << "no supervisor";
  services_.ClearMessages();
  EditUserDialog dialog(nullptr, app_, *boss, false);
  ModalScript script;
  // The same change that was refused above is now accepted, because Deputy remains as an unlocked
  // supervisor.
  script.On<EditUserDialog>([&](EditUserDialog& d) {
    Click(d.supervisor);
    Click(d.ok);
  });
  EXPECT_EQ(Run(dialog, script), 1);
  EXPECT_TRUE(services_.Texts().empty()) << LastText();
  EXPECT_FALSE(boss->Supervisor);
}

// ------------------------------------------------------------------ Edit user

TEST_F(UserDialogsTest, EditUserRefusesBadInputAndChangesNothing) {
  UserRecord* lost = AddUser("Lost", "LO", "Missing");
  // Each case breaks one rule and keeps the rest valid, so exactly one message is expected. The
  // long values are one over their limits: 20 letters for a name of 19, 4 for initials of 3, 10
  // for a password of 9.
  struct Case {
    const char* what;
    UserRecord* edited;
    const char* name;      // null: as it is
    const char* initials;  // null: as proposed or as it is
    const char* password;
    bool paste;
    const char* message;
  } cases[] = {
      {"empty name", clerk, "", "CX", nullptr, false, "The user name must not be empty."},
      {"another's name", clerk, "Boss", "CX", nullptr, false, "Name taken"},
      {"long name pasted", clerk, "ABCDEFGHIJKLMNOPQRST", "CX", nullptr, true,
       "The user name may have at most 19 characters."},
      {"another's initials", clerk, nullptr, "BO", nullptr, false, "Initials taken"},
      {"the built-in supervisor's initials", clerk, nullptr, "ZUV", nullptr, false,
       kReservedInitialsText},
      {"long initials", clerk, nullptr, "ABCD", nullptr, false,
       "The initials may have at most 3 characters."},
      {"long password", clerk, nullptr, nullptr, "1234567890", false,
       "The password may have at most 9 characters."},
      {"no group", lost, nullptr, nullptr, nullptr, false, "No group"},
  };
  LogInAs(boss);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = Snapshot(*c.edited);
    services_.ClearMessages();
    EditUserDialog dialog(nullptr, app_, *c.edited, false);
    ModalScript script;
    script.On<EditUserDialog>([&](EditUserDialog& d) {
      // Pasting puts the long name in at one go. The field must keep its full length so that OK
      // can refuse it instead of storing a shortened name.
      if (c.name && c.paste) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.name));
        QTest::keyClick(d.name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(d.name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d.name->text(), QString::fromUtf8(c.name)) << "never cut";
      } else if (c.name) {
        Retype(d.name, QString::fromUtf8(c.name));
      }
      // Set after the name, because typing a name proposes new initials and would overwrite these.
      if (c.initials) Retype(d.initials, QString::fromUtf8(c.initials));
      if (c.password) Retype(d.password, QString::fromUtf8(c.password));
      Click(d.ok);
      EXPECT_TRUE(d.isVisible());
      Click(d.cancel);
    });
    EXPECT_EQ(Run(dialog, script), 0);
    EXPECT_EQ(services_.Texts(), (std::vector<std::string>{c.message}));
    EXPECT_EQ(Snapshot(*c.edited), before);
  }
  // The file is written when an edit is accepted; refused and cancelled ones leave it uncreated.
  EXPECT_FALSE(std::filesystem::exists(UsersFile()));
}

TEST_F(UserDialogsTest, EditUserAcceptsOwnNameAndInitialsAndKeepsAnEmptyPassword) {
  LogInAs(boss);
  // An empty password means "leave it": in the first two cases the old password must still match.
  // goodPassword is the one that has to work afterwards.
  struct Case {
    const char* what;
    UserRecord* edited;
    const char* name;
    const char* initials;
    const char* password;
    const char* expectName;
    const char* expectInitials;
    const char* goodPassword;
  } cases[] = {
      {"own name retyped", boss, "Boss", "BO", "", "Boss", "BO", "secret"},
      {"renamed", clerk, "Clara Lee", nullptr, "", "Clara Lee", "CL", "pw"},
      {"new password", plain, nullptr, nullptr, "fresh", "Plain", "PL", "fresh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditUserDialog dialog(nullptr, app_, *c.edited, false);
    ModalScript script;
    script.On<EditUserDialog>([&](EditUserDialog& d) {
      if (c.name) Retype(d.name, QString::fromUtf8(c.name));
      if (c.initials) Retype(d.initials, QString::fromUtf8(c.initials));
      // Tests the first character, so an empty string leaves the field alone.
      if (*c.password) Retype(d.password, QString::fromUtf8(c.password));
      QTest::keyClick(d.initials, Qt::Key_Return);  // the default button is OK
    });
    EXPECT_EQ(Run(dialog, script), 1);
    EXPECT_TRUE(services_.Messages().empty()) << LastText();
    EXPECT_EQ(c.edited->Username.Str(), c.expectName);
    EXPECT_EQ(c.edited->Initials.Str(), c.expectInitials);
    EXPECT_TRUE(c.edited->PasswordEquals(c.goodPassword));
  }
  // Here OK was accepted, and that alone wrote the file; no list dialog was involved.
  EXPECT_TRUE(std::filesystem::exists(UsersFile()));
}

TEST_F(UserDialogsTest, TypingANameProposesInitials) {
  // The first letters of up to three words, with their case kept. "Ann  Bo Cy Di" has a double
  // blank, which makes no empty word, and a fourth word, which is dropped: ABC.
  struct Case {
    const char* name;
    const char* initials;
  } cases[] = {{"Ann", "A"},
               {"Ann Bo", "AB"},
               {"Ann Bo Cy", "ABC"},
               {"Ann  Bo Cy Di", "ABC"},
               {"  ann", "a"}};
  for (const Case& c : cases) {
    UserRecord user;
    // true marks a new user. The record is a local one outside the lists, so nothing is
    // registered.
    EditUserDialog dialog(nullptr, app_, user, true);
    dialog.show();
    Retype(dialog.name, QString::fromUtf8(c.name));
    EXPECT_EQ(dialog.initials->text(), QString::fromUtf8(c.initials)) << c.name;
    EXPECT_TRUE(user.Username.View().empty()) << "the record waits for OK";
  }
}

TEST_F(UserDialogsTest, CancelEscapeAndCloseBoxLeaveTheRecord) {
  LogInAs(boss);
  for (const char* how : {"cancel", "escape", "close box"}) {
    SCOPED_TRACE(how);
    // The script changes the name, the password and two flags, fields that the snapshot covers, so
    // a single one written too early would be seen.
    const std::string before = Snapshot(*clerk);
    EditUserDialog dialog(nullptr, app_, *clerk, false);
    ModalScript script;
    script.On<EditUserDialog>([&](EditUserDialog& d) {
      Retype(d.name, QStringLiteral("Changed Name"));
      Retype(d.password, QStringLiteral("zzz"));
      Click(d.supervisor);
      Click(d.locked);
      const std::string h = how;
      if (h == "cancel") Click(d.cancel);
      if (h == "escape") QTest::keyClick(d.name, Qt::Key_Escape);
      if (h == "close box") d.close();
    });
    EXPECT_EQ(Run(dialog, script), 0);
    EXPECT_EQ(Snapshot(*clerk), before);
  }
  EXPECT_FALSE(std::filesystem::exists(UsersFile()));
}

// ------------------------------------------------------------------ the list

TEST_F(UserDialogsTest, CancelledEditStillRewritesTheEntryAndTheFileOnClose) {
  LogInAs(boss);
  {
    // First the counterpart: a list that is opened and closed without an edit must not create the
    // file.
    UserGroupListDialog list(nullptr, app_, true);
    ModalScript script;
    script.On<UserGroupListDialog>([&](UserGroupListDialog& d) { Click(d.close); });
    Run(list, script);
    EXPECT_FALSE(std::filesystem::exists(UsersFile())) << "nothing changed";
  }
  UserGroupListDialog list(nullptr, app_, true);
  ModalScript script;
  script
      .On<UserGroupListDialog>([&](UserGroupListDialog& d) {
        ClickRow(d.list, 1);
        // A planted wrong text shows whether the row is written again after the cancelled edit.
        // Without it the old and the new text would be alike.
        d.list->item(1)->setText(QStringLiteral("stale"));
        // A double click opens the editor just as the Edit button does.
        QTest::mouseDClick(d.list->viewport(), Qt::LeftButton, {},
                           d.list->visualItemRect(d.list->item(1)).center());
      })
      .On<EditUserDialog>([&](EditUserDialog& d) { Click(d.cancel); })
      .On<UserGroupListDialog>([&](UserGroupListDialog& d) {
        EXPECT_EQ(d.list->item(1)->text(), QStringLiteral("Clerk [Staff]"));
        // Opening the editor is enough to mark the list as changed, even if it is cancelled, and
        // so Close writes the file.
        EXPECT_TRUE(d.ListChanged());
        Click(d.close);
      });
  EXPECT_EQ(Run(list, script), 0);
  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  ObjectListOf<UserRecord> users{Ownership::Owns};
  ASSERT_EQ(ReadUsersFile(UsersFile(), groups, users).status, UsersFileStatus::Read);
  EXPECT_EQ(users.Count(), 4);
  EXPECT_EQ(groups.Count(), 3);
}

TEST_F(UserDialogsTest, UnwritableUsersFileIsReportedAndCloseTriesAgain) {
  // No folder can be made below a plain file, so writing fails for any account, which file
  // permissions alone would not ensure.
  dir_.Write("blocker", "a file where a folder should be");
  const std::string home = dir_.File("blocker/home");
  // Replaces the folder set by the fixture, and has to come before the first write.
  setenv("ZUV_HOME", home.c_str(), 1);
  LogInAs(boss);
  UserGroupListDialog list(nullptr, app_, true);
  ModalScript script;
  script
      .On<UserGroupListDialog>([&](UserGroupListDialog& d) {
        ClickRow(d.list, 1);
        Click(d.edit);
      })
      .On<EditUserDialog>([&](EditUserDialog& d) {
        Retype(d.name, QStringLiteral("Clerk Two"));
        Click(d.ok);
      })
      .On<UserGroupListDialog>([&](UserGroupListDialog& d) {
        EXPECT_EQ(d.list->item(1)->text(), QStringLiteral("Clerk Two [Staff]"));
        // This write fails as well, and Close keeps the dialog open so that the change is not lost
        // unnoticed. Escape, below, ends the dialog in spite of a failed write.
        Click(d.close);
        EXPECT_TRUE(d.isVisible()) << "the change is not yet stored";
        QTest::keyClick(&d, Qt::Key_Escape);
      });
  Run(list, script);
  const std::vector<ShownMessage> errors = services_.MessagesOf(MessageKind::Error);
  // One error each from OK in the editor, from Close and from Escape, which shows that the write
  // is tried again each time.
  ASSERT_EQ(errors.size(), 3u);
  for (const ShownMessage& error : errors) {
    EXPECT_NE(error.text.find(home + "/users.zuv"), std::string::npos) << error.text;
  }
  // A failed write does not undo the edit in memory.
  EXPECT_EQ(clerk->Username.Str(), "Clerk Two") << "the record keeps the change";
}

TEST_F(UserDialogsTest, DeletingUsersAndTheCurrentOneStaysValidUntilTheNextLogin) {
  // Boss may go himself while another supervisor stays.
  AddUser("Deputy", "DE", "Admins", true);
  LogInAs(boss);
  UserGroupListDialog list(nullptr, app_, true);
  ModalScript script;
  script.On<UserGroupListDialog>([&](UserGroupListDialog& d) {
    ClickRow(d.list, 2);
    // Cancel first: the same delete must leave the five rows alone, and the selection stays for
    // the second try.
    services_.QueueAnswer(Answer::Cancel);
    Click(d.remove);
    EXPECT_EQ(d.list->count(), 5);
    services_.QueueAnswer(Answer::Ok);
    Click(d.remove);
    EXPECT_EQ(d.list->count(), 4);
    // The deleted row takes the selection with it, so Edit and Delete go off until another row is
    // clicked.
    EXPECT_EQ(d.SelectedPos(), UserGroupListDialog::kNoSelection);
    EXPECT_FALSE(d.edit->isEnabled());
    EXPECT_FALSE(d.remove->isEnabled());
    ClickRow(d.list, 0);  // himself
    // He is no longer the last supervisor, so this time the question is asked and needs an answer.
    services_.QueueAnswer(Answer::Ok);
    Click(d.remove);
    Click(d.close);
  });
  Run(list, script);
  EXPECT_EQ(FindUserByName(app_.Users(), "Plain"), nullptr);
  EXPECT_EQ(FindUserByName(app_.Users(), "Boss"), nullptr);
  EXPECT_EQ(app_.Users().Count(), 3);
  // Still readable (ASan would see a freed record).
  EXPECT_EQ(app_.CurrentUser().Username.Str(), "Boss");
  // Plain and Boss. Deleted users are kept until the next login because one of them may be the
  // current user, as Boss is here.
  EXPECT_EQ(RetiredRecordCount(), 2u);
  LoginDialog login(nullptr, app_);
  ModalScript loginScript;
  loginScript.On<LoginDialog>([&](LoginDialog& d) {
    Retype(d.name->lineEdit(), QStringLiteral("Clerk"));
    Retype(d.password, QStringLiteral("pw"));
    Click(d.login);
  });
  // With Clerk logged in, nothing refers to Boss any more, and both retired records are freed.
  EXPECT_EQ(Run(login, loginScript), 1);
  EXPECT_EQ(RetiredRecordCount(), 0u);
  EXPECT_EQ(&app_.CurrentUser(), clerk);
}

// ------------------------------------------------------------------ groups

TEST_F(UserDialogsTest, SpinButtonStepsByTenAndStopsAt990) {
  // Steps are added to the value as it stands and not rounded: 5 becomes 15. The end values cut a
  // step short, so 985 gives 990 and not 995. Text that is no number counts as 0, so "x" gives 10.
  struct Case {
    const char* start;
    bool up;
    bool key;
    const char* result;
  } cases[] = {{"985", true, false, "990"},    {"990", true, false, "990"},
               {"-985", false, false, "-990"}, {"0", false, false, "-10"},
               {"x", true, false, "10"},       {"5", true, true, "15"}};
  LogInAs(boss);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    EditGroupDialog dialog(nullptr, app_, *staff, false);
    dialog.show();
    Retype(dialog.level, QString::fromUtf8(c.start));
    if (c.key) {
      QTest::keyClick(dialog.level, c.up ? Qt::Key_Up : Qt::Key_Down);
    } else {
      Click(c.up ? dialog.spinUp : dialog.spinDown);
    }
    EXPECT_EQ(dialog.level->text(), QString::fromUtf8(c.result));
    // The buttons and keys change just the field; the record waits for OK.
    EXPECT_EQ(staff->Level, 10);
  }
}

TEST_F(UserDialogsTest, EditGroupChecksNameAndLevel) {
  struct Case {
    const char* name;
    const char* level;
    const char* message;  // null: accepted
    int32_t stored;
  } cases[] = {
      {"Staff", "999", nullptr, 999},
      {"Staff", "-999", nullptr, -999},
      {"Staff", "1000", "Level range", 10},
      {"Staff", "x", "Level range", 10},
      {"Staff", "", "Level range", 10},
      {"", "10", "The group name must not be empty.", 10},
      {"Admins", "10", "Name taken", 10},
      {"ABCDEFGHIJKLMNOPQRST", "10", "The group name may have at most 19 characters.", 10},
  };
  LogInAs(boss);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.level);
    // The accepted cases store their level in the shared record, so it is put back before each
    // run.
    staff->Level = 10;
    services_.ClearMessages();
    EditGroupDialog dialog(nullptr, app_, *staff, false);
    ModalScript script;
    script.On<EditGroupDialog>([&](EditGroupDialog& d) {
      Retype(d.name, QString::fromUtf8(c.name));
      Retype(d.level, QString::fromUtf8(c.level));
      Click(d.ok);
      // Only a refused input leaves the dialog open; an accepted one has ended it already.
      if (d.isVisible()) QTest::keyClick(d.level, Qt::Key_Escape);
    });
    EXPECT_EQ(Run(dialog, script), c.message ? 0 : 1);
    if (c.message) {
      EXPECT_EQ(services_.Texts(), (std::vector<std::string>{c.message}));
    } else {
      EXPECT_TRUE(services_.Messages().empty());
    }
    // Holds for each case: the accepted ones retype the same name and the others store nothing.
    EXPECT_EQ(staff->Name.Str(), "Staff");
    EXPECT_EQ(staff->Level, c.stored);
  }
}

TEST_F(UserDialogsTest, DeletingAGroupInUseIsRefused) {
  LogInAs(boss);
  AddGroup("Empty", 0);
  UserGroupListDialog list(nullptr, app_, false);
  ModalScript script;
  script.On<UserGroupListDialog>([&](UserGroupListDialog& d) {
    // Clerk and Plain belong to Staff, and their records refer to it by name, so deleting it would
    // leave them without a group.
    ClickRow(d.list, 1);  // Staff
    services_.QueueAnswer(Answer::Ok);
    Click(d.remove);
    EXPECT_EQ(LastText(), "Group in use");
    EXPECT_EQ(d.list->count(), 4);
    ClickRow(d.list, 3);  // Empty
    services_.QueueAnswer(Answer::Ok);
    Click(d.remove);
    // An unused group goes without complaint, so the refusal above comes from the users in Staff.
    EXPECT_EQ(d.list->count(), 3);
    Click(d.close);
  });
  Run(list, script);
  EXPECT_EQ(app_.Groups().Count(), 3);
  EXPECT_NE(app_.FindGroupByName("Staff"), nullptr);
  EXPECT_EQ(app_.FindGroupByName("Empty"), nullptr);
  EXPECT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
}

TEST_F(UserDialogsTest, RenamedGroupKeepsItsUsersAndTheirRightsAtTheNextLogin) {
  LogInAs(boss);
  UserGroupListDialog list(nullptr, app_, false);
  ModalScript script;
  script
      .On<UserGroupListDialog>([&](UserGroupListDialog& d) {
        ClickRow(d.list, 1);
        Click(d.edit);
      })
      .On<EditGroupDialog>([&](EditGroupDialog& d) {
        Retype(d.name, QStringLiteral("Team"));
        Click(d.ok);
      })
      .On<UserGroupListDialog>([&](UserGroupListDialog& d) {
        EXPECT_EQ(d.list->item(1)->text(), QStringLiteral("Team (10)"));
        // Creating a group in the same session puts both a changed and a new one into the file.
        Click(d.create);
      })
      .On<EditGroupDialog>([&](EditGroupDialog& d) {
        Retype(d.name, QStringLiteral("Interns"));
        Retype(d.level, QStringLiteral("-20"));
        Click(d.ok);
      })
      .On<UserGroupListDialog>([&](UserGroupListDialog& d) { Click(d.close); });
  Run(list, script);
  // Users store the name of their group, so a rename has to be carried into each of their records,
  // or the next login would find no group.
  EXPECT_EQ(clerk->Group.Str(), "Team");
  EXPECT_EQ(plain->Group.Str(), "Team");
  ASSERT_NE(app_.FindGroupByName("Interns"), nullptr);
  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  ObjectListOf<UserRecord> users{Ownership::Owns};
  ASSERT_EQ(ReadUsersFile(UsersFile(), groups, users).status, UsersFileStatus::Read);
  // Admins, Team, Guests and Interns: Staff must not remain beside its new name.
  EXPECT_EQ(groups.Count(), 4);
  EXPECT_EQ(FindUserByName(users, "Clerk")->Group.Str(), "Team");
  LoginDialog login(nullptr, app_);
  ModalScript loginScript;
  loginScript.On<LoginDialog>([&](LoginDialog& d) {
    Retype(d.name->lineEdit(), QStringLiteral("Clerk"));
    Retype(d.password, QStringLiteral("pw"));
    Click(d.login);
  });
  // The login looks the group up by the name in the user record, so it passes only if both sides
  // were renamed.
  EXPECT_EQ(Run(login, loginScript), 1);
  ASSERT_NE(app_.CurrentGroup(), nullptr);
  EXPECT_EQ(app_.CurrentGroup()->Name.Str(), "Team");
  EXPECT_EQ(app_.CurrentGroup()->Level, 10);
}

// ------------------------------------------------------------------ shared users file

TEST_F(UserDialogsTest, TwoInstancesWritingTheUsersFileKeepEachOthersUsers) {
  LogInAs(boss);
  // Writes the common starting point that both instances then change in their own way.
  ASSERT_TRUE(WriteUsersFileReporting(app_, nullptr));
  // Holds the password hashes: for its owner alone.
  EXPECT_EQ(std::filesystem::status(UsersFile()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // Another instance adds carol and locks Plain meanwhile.
  {
    // Plays the other instance: its own lists, read from the file and written back, with no link
    // to app_.
    ObjectListOf<GroupRecord> groups{Ownership::Owns};
    ObjectListOf<UserRecord> users{Ownership::Owns};
    ASSERT_EQ(ReadUsersFile(UsersFile(), groups, users).status, UsersFileStatus::Read);
    // Handed over to the list, which owns its records and frees them.
    auto* carol = new UserRecord;
    carol->Username = "carol";
    carol->Initials = "CA";
    carol->Group = "Staff";
    users.Append(carol);
    FindUserByName(users, "Plain")->Locked = 1;
    std::string message;
    ASSERT_TRUE(WriteUsersFile(UsersFile(), groups, users, message)) << message;
  }

  // This one adds dave, deletes Gone and changes Plain's initials.
  UserRecord* dave = AddUser("dave", "DA", "Staff");
  UserRecord* old = FindUserByName(app_.Users(), "Gone");
  // Removed and then retired, as the dialog does on deletion; the write must carry this over and
  // not bring Gone back from the file.
  app_.Users().Remove(old);
  RetireUser(old);
  plain->Initials = "PX";
  // The file has changed since this instance last wrote it, so this write has to merge with it
  // instead of replacing it.
  ASSERT_TRUE(WriteUsersFileReporting(app_, nullptr)) << LastText();

  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  ObjectListOf<UserRecord> users{Ownership::Owns};
  ASSERT_EQ(ReadUsersFile(UsersFile(), groups, users).status, UsersFileStatus::Read);
  std::vector<std::string> names;
  for (const UserRecord* user : users) names.push_back(user->Username.Str());
  // Users already in the file keep their order and the new one follows. Gone is absent although
  // the other instance wrote him back unchanged.
  EXPECT_EQ(names, (std::vector<std::string>{"Boss", "Clerk", "Plain", "carol", "dave"}));
  // The merge works field by field: Plain keeps the lock from the other instance and takes the new
  // initials from this one.
  EXPECT_EQ(FindUserByName(users, "Plain")->Locked, 1);
  EXPECT_EQ(FindUserByName(users, "Plain")->Initials.Str(), "PX");
  // This instance's lists follow the file; its own records stay the same objects.
  EXPECT_NE(FindUserByName(app_.Users(), "carol"), nullptr);
  // Compared by address: other code may hold pointers to these records, as the current user does,
  // so the merge updates them in place.
  EXPECT_EQ(FindUserByName(app_.Users(), "dave"), dave);
  EXPECT_EQ(FindUserByName(app_.Users(), "Plain"), plain);
  EXPECT_EQ(plain->Locked, 1);
  EXPECT_EQ(&app_.CurrentUser(), boss);
}

TEST_F(UserDialogsTest, AChangeTheFileNoLongerAllowsIsRefusedWithTheUserNamed) {
  LogInAs(boss);
  ASSERT_TRUE(WriteUsersFileReporting(app_, nullptr));
  // Another instance's supervisor takes Clerk's right to add users meanwhile.
  {
    ObjectListOf<GroupRecord> groups{Ownership::Owns};
    ObjectListOf<UserRecord> users{Ownership::Owns};
    ASSERT_EQ(ReadUsersFile(UsersFile(), groups, users).status, UsersFileStatus::Read);
    // Changed only in the file. Clerk's record in app_ still has the right, so this instance does
    // not know of the loss when it adds a user.
    FindUserByName(users, "Clerk")->CanAddUsers = 0;
    std::string message;
    ASSERT_TRUE(WriteUsersFile(UsersFile(), groups, users, message)) << message;
  }
  LogInAs(clerk);
  // Put straight into the list, past the dialogs, so that the check during the write is the one
  // that refuses it.
  AddUser("newbie", "NE", "Staff");
  services_.ClearMessages();
  // The write as a whole succeeds. The change that is no longer allowed is dropped, and the
  // message names the user it concerned.
  EXPECT_TRUE(WriteUsersFileReporting(app_, nullptr));
  EXPECT_NE(LastText().find("User newbie: you may not add users any more."), std::string::npos)
      << LastText();
  // The refused user disappears from memory as well; otherwise the lists would differ from the
  // file and the next write would try to add him again.
  EXPECT_EQ(FindUserByName(app_.Users(), "newbie"), nullptr);
  EXPECT_EQ(clerk->CanAddUsers, 0);  // the lists hold the file as written
  ObjectListOf<GroupRecord> groups{Ownership::Owns};
  ObjectListOf<UserRecord> users{Ownership::Owns};
  ASSERT_EQ(ReadUsersFile(UsersFile(), groups, users).status, UsersFileStatus::Read);
  EXPECT_EQ(FindUserByName(users, "newbie"), nullptr);
}

}  // namespace
}  // namespace zuv
