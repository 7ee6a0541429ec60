#pragma once
// "Edit module comment..." (295): the modeless editor of one module's comment; the
// default module's comment is the program-wide default module comment. It is never
// refilled, so OK writes the comment only when the user changed it there.
#include "dialogs/module_dialog_layouts.h"
#include "model/modules/module_editor.h"

namespace zuv {

class Module;

class EditModuleCommentDialog : public EditModuleCommentDialogLayout, public ModuleEditor {
 public:
  explicit EditModuleCommentDialog(Module& module);
  ~EditModuleCommentDialog() override;

  void Show() override { ObjectEditDialog::Show(); }
  void Fill() override;
  uint64_t GetObjectChangeTime() const override { return 0; }
  void Apply();

 protected:
  void ReleaseFromOwner() override;

 private:
  void OnOk();
  void OnDefault();
  Module* module_;
  bool filling_ = false;
  bool edited_ = false;
};

}  // namespace zuv
