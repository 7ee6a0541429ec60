/*
 * Edits the comment of one module. Fill loads the text with filling_ set, so loading does not
 * count as an edit; typing or the default button sets edited_, and Apply writes nothing without
 * it. The module keeps a reference to the window, which ReleaseFromOwner takes back before
 * dropping its own pointer.
 */
#include "dialogs/edit_module_comment_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "dialogs/dialog_rules.h"
#include "dialogs/module_objectbase.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/ui/creation_info.h"
#include "frame/objectbase_query_link.h"
#include "model/modules/module.h"

namespace zuv {

EditModuleCommentDialog::EditModuleCommentDialog(Module& module) : module_(&module) {
  editor_->SetControl(comment_);
  editor_->SetTitle(module.GetName().Str());
  comment_->SetModifyLink(Link([this](void*) -> long {
    if (filling_) return 0;
    edited_ = true;
    // The edit is recorded in any case, but OK is enabled only for a user with the right to change
    // the module.
    if (module_ && module_->MayCurrentUserChange()) ok_->setEnabled(true);
    return 0;
  }));
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  connect(default_, &QPushButton::clicked, this, [this] { OnDefault(); });
  if (Objectbase* objectbase = ObjectbaseOfModule(module)) {
    comment_->SetQueryLink(ObjectbaseQueryLink(*objectbase));
  }
  ok_->setEnabled(false);
  Fill();
  comment_->setFocus(Qt::OtherFocusReason);
}

EditModuleCommentDialog::~EditModuleCommentDialog() {
  ReleaseFromOwner();
}

// Also called by the destructor; a second call finds a null module and does nothing.
void EditModuleCommentDialog::ReleaseFromOwner() {
  if (module_ && module_->GetCommentDialog() == this) module_->ForgetCommentDialog();
  module_ = nullptr;
}

void EditModuleCommentDialog::Fill() {
  if (!module_) return;
  ShowCreationInfo(*module_, *created_, *changed_);
  filling_ = true;
  comment_->SetText(module_->GetComment().View());
  filling_ = false;
  if (!module_->MayCurrentUserChange()) {
    default_->setEnabled(false);
    comment_->SetReadOnly(true);
  }
  MarkShown();
}

void EditModuleCommentDialog::OnDefault() {
  if (!module_ || !module_->MayCurrentUserChange()) return;
  comment_->ReplaceTextAsUser(GetDefaultModuleComment().View());
  // Set here directly, so the default text is written on OK without depending on the modify link.
  edited_ = true;
  ok_->setEnabled(true);
}

void EditModuleCommentDialog::OnOk() {
  if (!module_) return;
  // The editor must agree to close before anything is written; if it refuses, the window stays
  // open. A user without the right skips the write and just closes.
  if (!editor_->CloseEditor()) return;
  if (module_->MayCurrentUserChange()) {
    if (RefuseApplyIfBusy()) return;
    Apply();
  }
  Close();
}

void EditModuleCommentDialog::Apply() {
  if (!module_ || !edited_ || !MayApply(*module_)) return;
  module_->SetComment(comment_->GetText());
  MarkModelObjectChanged(module_, false);
  SetModuleObjectbaseModified(module_);
}

}  // namespace zuv
