/*
 * Edits one user record, either an existing one or a new one that is not yet in the application's
 * list. The constructor saves a copy of the record and shows its values, limiting groups and
 * controls to what the current user may change. OnOk() then works in a fixed order: rights, field
 * checks, password hash, record, users file. The record is written only after the last possible
 * refusal, and reject() puts the saved copy back.
 */
#include "dialogs/edit_user_dialog.h"

#include "dialogs/user_administration.h"
#include "foundation/main_application.h"
#include "foundation/resource_text.h"
#include "foundation/user_list.h"
#include "foundation/users_file.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

// The second half of the text holds only because OnOk() hashes before it writes the first field.
constexpr char kHashFailedText[] = "The password could not be stored; the user is unchanged.";

// Covers the eight fields that OnOk() can write, and serves both to save and to restore. A further
// editable field must be added here, or Cancel would not bring it back.
void CopyRecord(const UserRecord& from, UserRecord& to) {
  to.Username = from.Username;
  to.Initials = from.Initials;
  to.Password = from.Password;
  to.Group = from.Group;
  to.Supervisor = from.Supervisor;
  to.CanAddUsers = from.CanAddUsers;
  to.CanChangePassword = from.CanChangePassword;
  to.Locked = from.Locked;
}

// Another user of the list whose field holds the text.
bool TakenByAnother(const ObjectListOf<UserRecord>& users, const UserRecord& self,
                    CharString UserRecord::*field, std::string_view text) {
  // The record itself is recognised by address, not by name, so keeping one's own name is no
  // conflict.
  for (const UserRecord* user : users) {
    if (user != &self && (user->*field).View() == text) return true;
  }
  return false;
}

}  // namespace

EditUserDialog::EditUserDialog(QWidget* parent, MainApplication& app, UserRecord& user,
                               bool newUser)
    : EditUserDialogLayout(parent), app_(app), user_(user), newUser_(newUser) {
  // Must come before anything can write to user_: the copy serves reject() and also tells OnOk()
  // which values have changed.
  CopyRecord(user_, savedUser_);
  name->setText(ToQString(user_.Username.View()));
  initials->setText(ToQString(user_.Initials.View()));
  // The stored password is a hash and never shown; an empty field keeps it.
  password->clear();
  password->setPlaceholderText(
      newUser_ || user_.Password.View().empty() ? QString() : QStringLiteral("(unchanged)"));
  canChangePassword->setChecked(user_.CanChangePassword);
  supervisor->setChecked(user_.Supervisor);
  canAddUsers->setChecked(user_.CanAddUsers);
  locked->setChecked(user_.Locked);

  int selected = -1;
  for (GroupRecord* record : app_.Groups()) {
    const bool own = record->Name.View() == user_.Group.View();
    // A group above the registrar's own is not his to hand out.
    if (!own && !MayAssignGroup(app_, *record)) continue;
    // Someone who may not choose a group sees just the user's present one.
    if (!MayChooseGroup(app_, newUser_) && !own) continue;
    // Taken before push_back, so it is the index the new entry will get: with two groups already
    // listed it is 2. If the user's group is not found, it stays -1 and nothing is selected.
    if (own && selected < 0) selected = static_cast<int>(groups_.size());
    // groups_ and the combo box grow together, because OnOk() uses the box's index to look up the
    // record.
    groups_.push_back(record);
    group->addItem(ToQString(GroupListText(*record)));
  }
  group->setCurrentIndex(selected);

  const bool rights = MayChangeRights(app_);
  for (QCheckBox* box : {canChangePassword, supervisor, canAddUsers, locked}) {
    box->setEnabled(rights);
  }
  group->setEnabled(MayChooseGroup(app_, newUser_));
  password->setEnabled(MayChangePassword(app_, user_, newUser_));

  // textEdited reports typing only, so the setText() calls above do not replace the stored
  // initials with proposed ones.
  connect(name, &QLineEdit::textEdited, this,
          [this](const QString& text) { OnNameModified(text); });
  connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  ConnectHelpButton(*help, HelpId());
}

int EditUserDialog::Execute() {
  name->setFocus();
  return ModalDialogBase::Execute();
}

// Every edit of the name replaces the initials, including ones typed by hand before.
void EditUserDialog::OnNameModified(const QString& text) {
  initials->setText(ToQString(ProposeInitials(FromQString(text))));
}

// Shows the message and puts the focus on the field concerned. It returns false every time; OnOk()
// ignores that and returns by itself.
bool EditUserDialog::Refuse(const std::string& text, QWidget* field) {
  app_.GetServices().ShowInfo(text, 0, this);
  field->setFocus();
  return false;
}

void EditUserDialog::OnOk() {
  // The rights are checked here again, whatever the buttons showed.
  if (newUser_ ? !MayAddUsers(app_) : !MayEditUser(app_, user_)) return;
  const std::string newName = FromQString(name->text());
  const std::string newInitials = FromQString(initials->text());
  const std::string newPassword = FromQString(password->text());

  if (auto message = CheckFieldText("user name", newName, kMaxUserNameLength, false)) {
    Refuse(*message, name);
    return;
  }
  // An unchanged name is not compared, so an existing user can be saved without renaming.
  if (newName != savedUser_.Username.View() &&
      TakenByAnother(app_.Users(), user_, &UserRecord::Username, newName)) {
    Refuse(LoadResourceString(kTextNameTaken), name);
    return;
  }
  if (auto message = CheckFieldText("initials", newInitials, kMaxInitialsLength, true)) {
    Refuse(*message, initials);
    return;
  }
  if (IsReservedInitials(newInitials)) {
    Refuse(kReservedInitialsText, initials);
    return;
  }
  // A new record's empty initials are no reason to skip the check.
  if ((newUser_ || newInitials != savedUser_.Initials.View()) &&
      TakenByAnother(app_.Users(), user_, &UserRecord::Initials, newInitials)) {
    Refuse(LoadResourceString(kTextInitialsTaken), initials);
    return;
  }
  // An empty field means that the stored hash stays, and the password checks are skipped.
  const bool passwordChanges = !newPassword.empty() && MayChangePassword(app_, user_, newUser_);
  if (passwordChanges) {
    if (auto message = CheckFieldText("password", newPassword, kMaxPasswordLength, true)) {
      Refuse(*message, password);
      return;
    }
  }
  // Stays null when the group may not be chosen; the record then keeps the group it came with.
  GroupRecord* chosen = nullptr;
  const bool groupChanges = MayChooseGroup(app_, newUser_);
  if (groupChanges) {
    const int index = group->currentIndex();
    if (index >= 0 && static_cast<size_t>(index) < groups_.size()) chosen = groups_[index];
    // The pointers were collected when the dialog opened, so the record is looked up again before
    // its name is read. An index of -1 also ends here, with chosen still null.
    if (!chosen || !app_.Groups().Find(chosen)) {
      Refuse(LoadResourceString(kTextNoGroupChosen), group);
      return;
    }
    // A group the current user may not assign passes only if the user already belonged to it.
    if (!MayAssignGroup(app_, *chosen) && chosen->Name.View() != savedUser_.Group.View()) {
      Refuse(LoadResourceString(kTextNoGroupChosen), group);
      return;
    }
  }

  // Tests the boxes and not the record, which still holds the old rights. A new user cannot take
  // away the last supervisor, so the check is left out for one.
  if (MayChangeRights(app_) && !newUser_ &&
      RemovesLastSupervisor(app_, user_, supervisor->isChecked(), locked->isChecked())) {
    Refuse(kLastSupervisorText, supervisor);
    return;
  }

  // Everything passed: the hash is made first, so a failure changes nothing.
  std::string hash;
  if (passwordChanges) {
    bool hashed = false;
    hash = HashPassword(newPassword, &hashed);
    if (!hashed) {
      Refuse(kHashFailedText, password);
      return;
    }
  }
  user_.Username = newName;
  user_.Initials = newInitials;
  if (passwordChanges) user_.Password = hash;
  if (chosen) user_.Group = chosen->Name;
  if (MayChangeRights(app_)) {
    user_.CanChangePassword = canChangePassword->isChecked();
    user_.Supervisor = supervisor->isChecked();
    user_.CanAddUsers = canAddUsers->isChecked();
    user_.Locked = locked->isChecked();
  } else if (newUser_) {
    // Registered by someone who is no supervisor: never a supervisor.
    user_.Supervisor = false;
    user_.CanAddUsers = false;
  }
  // The list gets the address of the caller's record, which therefore has to outlive the dialog. A
  // cancelled new user never reaches this line.
  if (newUser_) app_.Users().Append(&user_);
  // A file that cannot be written is reported; the record keeps the change and the
  // list's "~close" writes again.
  WriteUsersFileReporting(app_, this);
  EndDialog(1);
}

// Restores the saved fields, the password hash included, before the base class closes the dialog.
void EditUserDialog::reject() {
  CopyRecord(savedUser_, user_);
  EditUserDialogLayout::reject();
}

}  // namespace zuv
