/*
 * Lets the user edit a copy of a slot's implementation comment in a modal dialog and writes it
 * back after OK. The constructor wires the buttons and loads the text; RunEditCommentDialog runs
 * the dialog, reads the text from it and is the one place that touches the slot. OK becomes
 * available with the first modification.
 */
#include "dialogs/edit_comment_dialog.h"

#include <QPushButton>

#include "dialogs/dialog_rules.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/resource_text.h"
#include "frame/objectbase_query_link.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase_of.h"
#include "platform/qt/qt_text.h"

namespace zuv {

EditCommentDialog::EditCommentDialog(QWidget* parent, std::string_view text,
                                     std::string defaultText, bool readOnly)
    : EditCommentDialogLayout(parent), defaultText_(std::move(defaultText)) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  connect(default_, &QPushButton::clicked, this, [this] {
    if (text_->IsReadOnly()) return;
    text_->ReplaceTextAsUser(defaultText_);
    ok_->setEnabled(true);
  });
  text_->SetModifyLink(Link([this](void*) -> long {
    ok_->setEnabled(true);
    return 0;
  }));
  editor_->SetControl(text_);
  text_->SetText(text);
  text_->SetReadOnly(readOnly);
  // Comes after SetText, so that OK starts disabled even if loading the text called the modify
  // link.
  ok_->setEnabled(false);
  text_->setFocus(Qt::OtherFocusReason);
}

EditCommentDialog::~EditCommentDialog() = default;

std::string EditCommentDialog::GetText() const {
  return text_->GetText();
}

void EditCommentDialog::SetQueryLink(Link link) {
  text_->SetQueryLink(std::move(link));
}

void EditCommentDialog::OnOk() {
  // An inner editor that does not close keeps the dialog open, with no result set.
  if (!editor_->CloseEditor()) return;
  EndDialog(1);
}

bool RunEditCommentDialog(Slot& slot, QWidget* parent) {
  const bool may = slot.MayCurrentUserChange();
  EditCommentDialog dialog(parent, slot.GetImplementationComment().View(),
                           Slot::GetDefaultImplementationComment().Str(), !may);
  dialog.setWindowTitle(
      ToQString(LoadResourceString(kTextEditCommentTitle) + " " + slot.GetQualifiedName().Str()));
  if (auto* objectbase = ObjectbaseOfContext(slot.GetObjectbase())) {
    dialog.SetQueryLink(ObjectbaseQueryLink(*objectbase));
  }
  // 1 is the result OnOk passes to EndDialog. The right was read before the dialog opened; the
  // busy test waits until it has closed, just before the write.
  if (dialog.Execute() != 1 || !may || RefuseApplyIfBusy()) return false;
  const std::string text = dialog.GetText();
  // An unchanged text returns early so that neither the module nor the objectbase is marked
  // changed.
  if (text == slot.GetImplementationComment().View()) return false;
  slot.SetImplementationComment(text);
  // The comment is written with the member definition.
  if (Module* module = slot.GetDefinitionModule(true)) MarkModelObjectChanged(module, false);
  if (ModelContext* objectbase = slot.GetObjectbase()) objectbase->SetModified();
  return true;
}

}  // namespace zuv
