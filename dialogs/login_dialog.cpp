/*
 * Runs a modal login against the application's user list and makes the chosen user current. The
 * constructor fills the name box, Execute skips the dialog when no users exist, and the Login
 * button leads through OnLogin to Validate. Validate sets the current user itself, while OnLogin
 * only closes the dialog on success, so a failed attempt leaves it open for another try.
 */
#include "dialogs/login_dialog.h"

#include "dialogs/user_administration.h"
#include "foundation/main_application.h"
#include "foundation/user_list.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

constexpr char kNoUserText[] = "No user";
constexpr char kInvalidUserText[] = "Invalid user";
constexpr char kWrongPasswordText[] = "Wrong password";

}  // namespace

LoginDialog::LoginDialog(QWidget* parent, MainApplication& app)
    : LoginDialogLayout(parent), app_(app) {
  connect(login, &QPushButton::clicked, this, [this] { OnLogin(); });
  connect(quit, &QPushButton::clicked, this, [this] { EndDialog(0); });
  ConnectHelpButton(*help, HelpId());
  // The slots are connected before the names are added, so filling the box can already enable
  // Login. Disabling the button must therefore stay the last step.
  auto enableLogin = [this] { login->setEnabled(true); };
  connect(password, &QLineEdit::textEdited, this, enableLogin);
  connect(name, &QComboBox::editTextChanged, this, enableLogin);
  connect(name, &QComboBox::activated, this, enableLogin);
  for (UserRecord* user : app_.Users()) name->addItem(ToQString(user->Username.View()));
  name->setCurrentIndex(-1);
  name->setEditText(QString());
  login->setEnabled(false);
}

int LoginDialog::Execute() {
  if (app_.Users().IsEmpty()) {
    app_.ResetToDefaultUser();
    ReleaseRetiredRecords();
    return 1;
  }
  name->setFocus();
  return ModalDialogBase::Execute();
}

int LoginDialog::Validate() {
  Services& services = app_.GetServices();
  const std::string typed = FromQString(name->currentText());
  if (typed.empty()) {
    services.ShowError(kNoUserText, 0, this);
    name->setFocus();
    return kNoName;
  }
  // An unknown name and a locked user give the same message and result, -2, before the password is
  // looked at.
  UserRecord* user = FindUserByName(app_.Users(), typed);
  if (!user || user->Locked) {
    services.ShowError(kInvalidUserText, 0, this);
    name->setFocus();
    return kInvalidUser;
  }
  if (!user->PasswordEquals(FromQString(password->text()))) {
    services.ShowError(kWrongPasswordText, 0, this);
    password->setFocus();
    password->selectAll();
    return kWrongPassword;
  }
  // A user whose group is gone logs in without one; the rights rule then lets him
  // change nothing that is not his group's.
  app_.SetCurrentUser(user, app_.FindGroupByName(user->Group.View()));
  ReleaseRetiredRecords();
  return kLoggedIn;
}

void LoginDialog::OnLogin() {
  // Success is 0 and failures are negative, so the result must be compared with kLoggedIn, not
  // tested as a truth value.
  if (Validate() == kLoggedIn) EndDialog(1);
}

}  // namespace zuv
