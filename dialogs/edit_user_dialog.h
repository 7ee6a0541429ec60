#pragma once
// "Edit user": one user's name, initials, password, group and rights. The record is
// changed only by OK (a new one then joins the user list) and the users file is written;
// Cancel, Escape and the close box leave it as it was.
#include <vector>

#include "dialogs/user_dialog_layouts.h"
#include "foundation/user_record.h"

namespace zuv {

class MainApplication;

class EditUserDialog : public EditUserDialogLayout {
 public:
  // newUser: the record is not yet in the user list (the dialog does not own it).
  EditUserDialog(QWidget* parent, MainApplication& app, UserRecord& user, bool newUser);

  int Execute();
  // The groups offered, entry for entry.
  const std::vector<GroupRecord*>& OfferedGroups() const { return groups_; }

 protected:
  void reject() override;

 private:
  void OnNameModified(const QString& text);
  void OnOk();
  // The message of the first field that is refused, with the focus there.
  bool Refuse(const std::string& text, QWidget* field);

  MainApplication& app_;
  UserRecord& user_;
  bool newUser_;
  UserRecord savedUser_;
  std::vector<GroupRecord*> groups_;
};

}  // namespace zuv
