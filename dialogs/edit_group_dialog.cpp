/*
 * Lets the user work on a copy of a group's name and level held in the input fields, and writes
 * the record only when OK passes. OnOk checks the name, then whether another group has it, then
 * the level; each refusal leaves the record untouched and the dialog open. Spin buttons and arrow
 * keys both go through OnSpin, which changes only the field's text. The right to administer groups
 * is read for enabling the fields and again in OnOk.
 */
#include "dialogs/edit_group_dialog.h"

#include <QKeyEvent>

#include <algorithm>

#include "dialogs/user_administration.h"
#include "foundation/main_application.h"
#include "foundation/resource_text.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

EditGroupDialog::EditGroupDialog(QWidget* parent, MainApplication& app, GroupRecord& group,
                                 bool newGroup)
    : EditGroupDialogLayout(parent),
      app_(app),
      group_(group),
      newGroup_(newGroup),
      savedName_(group.Name.Str()),
      savedLevel_(group.Level) {
  name->setText(ToQString(group_.Name.View()));
  level->setText(QString::number(group_.Level));
  const bool may = MayAdministerGroups(app_);
  name->setEnabled(may);
  level->setEnabled(may);
  spin->setEnabled(may);
  connect(spinUp, &QToolButton::clicked, this, [this] { OnSpin(true); });
  connect(spinDown, &QToolButton::clicked, this, [this] { OnSpin(false); });
  connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  ConnectHelpButton(*help, HelpId());
  // The arrow keys in the level field work the spin button.
  level->installEventFilter(this);
}

int EditGroupDialog::Execute() {
  name->setFocus();
  return ModalDialogBase::Execute();
}

// Only the bound in the direction of the step applies: 985 up gives 990 and -985 down gives -990,
// while a typed 1200 goes down to 1190. The sum is made in 64 bits, so a number at the edge of
// int32_t cannot overflow.
void EditGroupDialog::OnSpin(bool up) {
  // A text that is no number counts as 0.
  const int32_t current = ParseWholeNumber(FromQString(level->text())).value_or(0);
  const int64_t next = static_cast<int64_t>(current) + (up ? kSpinStep : -kSpinStep);
  const int64_t bounded =
      up ? std::min<int64_t>(next, kSpinLimit) : std::max<int64_t>(next, -kSpinLimit);
  level->setText(QString::number(bounded));
}

bool EditGroupDialog::eventFilter(QObject* watched, QEvent* event) {
  // A disabled spin button leaves the arrow keys to the field, so they cannot change the level
  // without the right.
  if (watched == level && event->type() == QEvent::KeyPress && spin->isEnabled()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier &&
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      OnSpin(key->key() == Qt::Key_Up);
      // True ends the event here; the line edit does not see the key as well.
      return true;
    }
  }
  return EditGroupDialogLayout::eventFilter(watched, event);
}

// Selecting the text lets the user type over the refused value at once.
void EditGroupDialog::Refuse(const std::string& text, QWidget* field) {
  app_.GetServices().ShowInfo(text, 0, this);
  field->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

void EditGroupDialog::OnOk() {
  if (!MayAdministerGroups(app_)) return;
  const std::string newName = FromQString(name->text());
  if (auto message = CheckFieldText("group name", newName, kMaxGroupNameLength, false)) {
    Refuse(*message, name);
    return;
  }
  // An unchanged name skips the search. The group itself may be what the search finds, which is no
  // clash.
  if (newName != savedName_) {
    GroupRecord* other = app_.FindGroupByName(newName);
    if (other && other != &group_) {
      Refuse(LoadResourceString(kTextNameTaken), name);
      return;
    }
  }
  const std::optional<int32_t> newLevel = ParseWholeNumber(FromQString(level->text()));
  if (!newLevel || *newLevel < kMinGroupLevel || *newLevel > kMaxGroupLevel) {
    Refuse(LoadResourceString(kTextLevelOutOfRange), level);
    return;
  }
  // Users refer to their group by name, so the records still holding savedName_ are changed
  // together with the group. This comes after the last check, since a later refusal would leave
  // users under a name the group does not have.
  if (!newGroup_ && newName != savedName_) {
    // Its users follow the new name, so they keep their group and their rights.
    for (UserRecord* user : app_.Users()) {
      if (user->Group.View() == savedName_) user->Group = newName;
    }
    UserRecord& current = app_.CurrentUser();
    // The current user's record may stand outside the user list, where the loop does not reach it.
    if (!app_.Users().Find(&current) && app_.CurrentGroup() == &group_) current.Group = newName;
  }
  group_.Name = newName;
  group_.Level = *newLevel;
  EndDialog(1);
}

void EditGroupDialog::reject() {
  group_.Name = savedName_;
  group_.Level = savedLevel_;
  EditGroupDialogLayout::reject();
}

}  // namespace zuv
