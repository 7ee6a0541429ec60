/*
 * Runs the login and the user and group lists, each as a local dialog that is destroyed when its
 * modal run returns.
 */
#include "dialogs/frame_user_dialogs.h"

#include "dialogs/login_dialog.h"
#include "dialogs/user_group_list_dialog.h"

namespace zuv {

bool FrameUserDialogs::RunLogin(QWidget* parent, MainApplication& app) {
  LoginDialog dialog(parent, app);
  // Only end code 1 counts as logged in; any other result gives false.
  return dialog.Execute() == 1;
}

void FrameUserDialogs::EditUsers(QWidget* parent, MainApplication& app) {
  RunUserGroupListDialog(parent, app, true);
}

void FrameUserDialogs::EditGroups(QWidget* parent, MainApplication& app) {
  RunUserGroupListDialog(parent, app, false);
}

void RunUserGroupListDialog(QWidget* parent, MainApplication& app, bool showsUsers) {
  UserGroupListDialog dialog(parent, app, showsUsers);
  dialog.Execute();
}

}  // namespace zuv
