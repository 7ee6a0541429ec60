#pragma once
// The login and the user and group lists as the frame runs them (start-up, "Logout",
// "Edit users", "Edit groups"); the objectbase's group administration runs the list too.
#include "frame/frame_services.h"

class QWidget;

namespace zuv {

class FrameUserDialogs : public UserDialogs {
 public:
  bool RunLogin(QWidget* parent, MainApplication& app) override;
  void EditUsers(QWidget* parent, MainApplication& app) override;
  void EditGroups(QWidget* parent, MainApplication& app) override;
};

// Builds "List of groups / users" over the parent, runs it and deletes it.
void RunUserGroupListDialog(QWidget* parent, MainApplication& app, bool showsUsers);

}  // namespace zuv
