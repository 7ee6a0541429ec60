/*
 * Runs the list of users or groups; showsUsers_ decides the record type for the whole dialog. The
 * vector entries_ and the list widget are kept row for row alike, so selectedPos_ indexes both. A
 * click reaches OnSelect, which stores the position and lets UpdateButtons set the buttons by the
 * user's rights. OnEdit, OnNew and OnDelete check those rights again, change the application's
 * records at once and set listChanged_, which WriteIfChanged tests before it writes the users
 * file.
 */
#include "dialogs/user_group_list_dialog.h"

#include <memory>

#include "dialogs/edit_group_dialog.h"
#include "dialogs/edit_user_dialog.h"
#include "dialogs/user_administration.h"
#include "foundation/main_application.h"
#include "foundation/resource_text.h"
#include "foundation/user_list.h"
#include "foundation/users_file.h"
#include "platform/qt/qt_text.h"

namespace zuv {

UserGroupListDialog::UserGroupListDialog(QWidget* parent, MainApplication& app, bool showsUsers)
    : UserGroupListDialogLayout(parent), app_(app), showsUsers_(showsUsers) {
  setWindowTitle(ToQString(LoadResourceString(showsUsers ? kTextUsersTitle : kTextGroupsTitle)));
  connect(close, &QPushButton::clicked, this, [this] { OnClose(); });
  connect(create, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(edit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(list, &QListWidget::itemSelectionChanged, this, [this] { OnSelect(); });
  // The selection is read again first, so OnEdit works on the row that is selected at the double
  // click.
  connect(list, &QListWidget::itemDoubleClicked, this, [this] {
    OnSelect();
    OnEdit();
  });
  if (showsUsers_) {
    for (UserRecord* user : app_.Users()) entries_.push_back(user);
  } else {
    for (GroupRecord* group : app_.Groups()) entries_.push_back(group);
  }
  for (ListObject* record : entries_) list->addItem(EntryText(record));
  UpdateButtons();
}

// The casts hold because showsUsers_ also decided which record type the constructor and OnNew put
// into entries_.
QString UserGroupListDialog::EntryText(ListObject* record) const {
  if (showsUsers_) return ToQString(UserListText(*static_cast<UserRecord*>(record)));
  return ToQString(GroupListText(*static_cast<GroupRecord*>(record)));
}

void UserGroupListDialog::UpdateButtons() {
  // kNoSelection is 0xFFFF, so with 3 entries the test 65535 < 3 fails and selected becomes null,
  // which turns edit and remove off.
  ListObject* selected = selectedPos_ < entries_.size() ? entries_[selectedPos_] : nullptr;
  if (showsUsers_) {
    create->setEnabled(MayAddUsers(app_));
    auto* user = static_cast<UserRecord*>(selected);
    edit->setEnabled(user && MayEditUser(app_, *user));
    remove->setEnabled(user && MayDeleteUser(app_, *user));
  } else {
    const bool may = MayAdministerGroups(app_);
    create->setEnabled(may);
    edit->setEnabled(selected && may);
    remove->setEnabled(selected && may);
  }
}

void UserGroupListDialog::OnSelect() {
  const QList<QListWidgetItem*> chosen = list->selectedItems();
  // Asks for the selected items, not the current row, because Qt can keep a row current after the
  // selection was cleared.
  selectedPos_ = chosen.isEmpty() ? kNoSelection : static_cast<uint16_t>(list->row(chosen.front()));
  UpdateButtons();
}

void UserGroupListDialog::OnEdit() {
  if (selectedPos_ >= entries_.size()) return;
  ListObject* record = entries_[selectedPos_];
  if (showsUsers_) {
    auto* user = static_cast<UserRecord*>(record);
    // A double click gets here without the edit button, so its disabled state alone would not stop
    // a user who lacks the right.
    if (!MayEditUser(app_, *user)) return;
    EditUserDialog dialog(this, app_, *user, false);
    dialog.Execute();
  } else {
    if (!MayAdministerGroups(app_)) return;
    EditGroupDialog dialog(this, app_, *static_cast<GroupRecord*>(record), false);
    dialog.Execute();
  }
  // Rewritten whatever the end: a cancelled edit shows the record as it is.
  list->item(selectedPos_)->setText(EntryText(record));
  listChanged_ = true;
}

void UserGroupListDialog::OnNew() {
  if (showsUsers_) {
    if (!MayAddUsers(app_)) return;
    // Owned here while the dialog runs, so a cancelled dialog frees the record on return.
    auto user = std::make_unique<UserRecord>();
    // Nobody hands out more than he has.
    if (!MayChangeRights(app_)) user->Supervisor = false;
    EditUserDialog dialog(this, app_, *user, true);
    if (dialog.Execute() != 1) return;
    // The dialog put the record into the user list, unless the users file refused it
    // (then the retired records own it).
    UserRecord* added = user.release();
    if (!app_.Users().Find(added)) return;
    entries_.push_back(added);
    list->addItem(EntryText(added));
  } else {
    if (!MayAdministerGroups(app_)) return;
    auto group = std::make_unique<GroupRecord>();
    EditGroupDialog dialog(this, app_, *group, true);
    if (dialog.Execute() != 1) return;
    GroupRecord* added = group.release();
    // A new group is appended here, whereas a new user was already put into the list by its
    // dialog.
    app_.Groups().Append(added);
    entries_.push_back(added);
    list->addItem(EntryText(added));
  }
  listChanged_ = true;
}

void UserGroupListDialog::OnDelete() {
  if (selectedPos_ >= entries_.size()) return;
  // One fixed position serves both the vector and the widget below.
  const uint16_t pos = selectedPos_;
  ListObject* record = entries_[pos];
  Services& services = app_.GetServices();
  if (showsUsers_) {
    auto* user = static_cast<UserRecord*>(record);
    if (!MayDeleteUser(app_, *user)) return;
    // Tested before the question, so nobody confirms a deletion that is then refused; for groups
    // the in-use test follows the question.
    if (RemovesLastSupervisor(app_, *user, false, false)) {
      services.ShowError(kLastSupervisorText, 0, this);
      return;
    }
    if (services.AskOkCancel(LoadResourceString(kTextConfirmDeleteUser), 0, this) != Answer::Ok) {
      return;
    }
    app_.Users().Remove(user);
    // The current user may be this one: he stays valid until the next login.
    RetireUser(user);
  } else {
    auto* group = static_cast<GroupRecord*>(record);
    if (!MayAdministerGroups(app_)) return;
    if (services.AskOkCancel(LoadResourceString(kTextConfirmDeleteGroup), 0, this) != Answer::Ok) {
      return;
    }
    if (IsGroupInUse(*group, app_.Users())) {
      services.ShowError(LoadResourceString(kTextGroupInUse), 0, this);
      return;
    }
    app_.Groups().Remove(group);
    RetireGroup(group);
  }
  entries_.erase(entries_.begin() + pos);
  {
    // Taking out a selected row would emit itemSelectionChanged and run OnSelect while entries_ is
    // already one shorter than the list. The signals stay blocked until both agree, and the
    // selection state is then reset by hand.
    const QSignalBlocker quiet(list);
    // takeItem hands the item over to the caller, hence the delete.
    delete list->takeItem(pos);
    list->clearSelection();
  }
  selectedPos_ = kNoSelection;
  listChanged_ = true;
  UpdateButtons();
}

bool UserGroupListDialog::WriteIfChanged() {
  if (!listChanged_) return true;
  if (!WriteUsersFileReporting(app_, this)) return false;
  // Cleared only after a successful write, so a failed one is tried again at the next close.
  listChanged_ = false;
  return true;
}

void UserGroupListDialog::OnClose() {
  // A file that cannot be written keeps the dialog open, so "~close" can try again.
  if (WriteIfChanged()) EndDialog(0);
}

void UserGroupListDialog::reject() {
  // The result is ignored: unlike OnClose, Escape and the close box go on closing even when the
  // write fails.
  WriteIfChanged();
  UserGroupListDialogLayout::reject();
}

}  // namespace zuv
