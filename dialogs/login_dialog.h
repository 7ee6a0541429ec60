#pragma once
// "Login": chooses the current user. Execute answers 1 once a user is logged in and 0
// after "~Quit" (Escape and the close box too). With no users it answers 1 at once and
// the built-in default supervisor is current.
#include <vector>

#include "dialogs/user_dialog_layouts.h"

namespace zuv {

class MainApplication;
class UserRecord;

class LoginDialog : public LoginDialogLayout {
 public:
  enum ValidateResult { kLoggedIn = 0, kNoName = -1, kInvalidUser = -2, kWrongPassword = -3 };

  LoginDialog(QWidget* parent, MainApplication& app);

  int Execute();
  // Checks the name and the password; on success the user and his group are current.
  int Validate();

 private:
  void OnLogin();
  MainApplication& app_;
};

}  // namespace zuv
