#pragma once
// "Edit modules" (293): the modeless list of an objectbase's modules, kept by the
// objectbase. It creates, deletes and generates modules and opens "Edit module"; it is
// refilled whenever a module changes.
#include "dialogs/module_dialog_layouts.h"
#include "objectbase/objectbase_dialogs.h"

namespace zuv {

class Module;
class Objectbase;

inline constexpr int32_t kTextNewModuleName = 1132;
inline constexpr int32_t kTextGeneratingSources = 1109;

class EditModulesDialog : public EditModulesDialogLayout, public ObjectbaseListWindow {
 public:
  explicit EditModulesDialog(Objectbase& objectbase);
  ~EditModulesDialog() override;

  void Show() override { ObjectEditDialog::Show(); }
  // A module changed: the list is refilled and the module selected first stays selected.
  void Refill() override;
  void Fill() override;
  // The latest change among the modules.
  uint64_t GetObjectChangeTime() const override;

 protected:
  void ReleaseFromOwner() override;

 private:
  void FillList();
  Module* FirstSelectedModule() const;
  void OnSelect();
  void OnEdit();
  void OnNew();
  void OnDelete();
  void OnGenerate();
  void OnOk();

  Objectbase* objectbase_;
};

}  // namespace zuv
