/*
 * Asks for the names of new instances and returns those that are C++ identifiers as one joined
 * string. OnOk splits the typed text, reports each bad name and closes the dialog only if a good
 * one remains. The Run functions copy the result out after an OK.
 */
#include "dialogs/add_instance_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "dialogs/dialog_rules.h"
#include "foundation/resource_text.h"
#include "objectbase/document_window.h"
#include "objectbase/names_text.h"
#include "platform/qt/qt_text.h"
#include "platform/services.h"

namespace zuv {

namespace {

constexpr char kFieldName[] = "Name of new instance";

}  // namespace

AddInstanceDialog::AddInstanceDialog(QWidget* parent) : AddInstanceDialogLayout(parent) {
  // textEdited fires for the user's typing and not for setText. OK stays enabled when the text is
  // cleared again, so OnOk still has to handle an empty list.
  connect(name_, &QLineEdit::textEdited, this, [this] { ok_->setEnabled(true); });
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { EndDialog(0); });
  ok_->setEnabled(false);
  name_->setFocus(Qt::OtherFocusReason);
}

void AddInstanceDialog::OnOk() {
  const std::string text = FromQString(name_->text());
  // The pieces are views into text, which must stay alive and unchanged while they are used.
  const std::vector<std::string_view> typed = SplitNamesText(text);
  if (typed.empty()) {
    ShowFieldError(name_, FormatResourceText(kTextEnterName, kFieldName));
    return;
  }
  std::string accepted;
  // With "a, 1b, c" the message appears for 1b, accepted becomes "a, c" and the dialog closes.
  for (std::string_view name : typed) {
    if (!IsCppIdentifier(name)) {
      ShowFieldError(name_,
                     FormatResourceText(kTextNoIdentifier, kFieldName, std::string(name).c_str()));
      continue;
    }
    if (!accepted.empty()) accepted += ", ";
    accepted += name;
  }
  // Nothing left to make: the dialog stays for the user to correct the names.
  if (accepted.empty()) return;
  names_ = accepted;
  EndDialog(1);
}

bool RunAddInstanceDialog(QWidget* parent, std::string& names) {
  AddInstanceDialog dialog(parent);
  // On cancel the caller's string is left untouched.
  if (dialog.Execute() != 1) return false;
  names = dialog.GetNames();
  return true;
}

bool RunAddInstanceDialog(DocumentWindow* window, std::string& names) {
  PlatformWindow* platform = window ? window->GetPlatformWindow() : nullptr;
  // A null window gives a null platform, and dynamic_cast of null is null, so the dialog then runs
  // without a parent.
  return RunAddInstanceDialog(dynamic_cast<QWidget*>(platform), names);
}

}  // namespace zuv
