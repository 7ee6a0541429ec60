#include "dialogs/frame_user_dialogs.h"

#include "dialogs/login_dialog.h"
#include "dialogs/user_group_list_dialog.h"

namespace zuv {

bool FrameUserDialogs::RunLogin(QWidget* parent, MainApplication& /*app*/) {
  LoginDialog dialog(parent);
  return dialog.Execute() == 1;
}

void FrameUserDialogs::EditUsers(QWidget* parent, MainApplication& /*app*/) {
  RunUserGroupListDialog(parent, true);
}

void FrameUserDialogs::EditGroups(QWidget* parent, MainApplication& /*app*/) {
  RunUserGroupListDialog(parent, false);
}

void RunUserGroupListDialog(QWidget* parent, bool showsUsers) {
  UserGroupListDialog dialog(parent, showsUsers);
  dialog.Execute();
}

}  // namespace zuv
