#pragma once
// "Edit instance": the modeless editor of an instance's name, template and constructor
// parameters, comment and the two modules its declaration and definition are generated
// into. The instance makes it on first use and owns it until it closes.
#include "dialogs/instance_dialog_layouts.h"

namespace zuv {

class Instance;
class Module;
class Objectbase;

class EditInstanceDialog : public EditInstanceDialogLayout {
 public:
  explicit EditInstanceDialog(Instance& instance);
  ~EditInstanceDialog() override;

  void Fill() override;
  uint64_t GetObjectChangeTime() const override;

  // Writes what changed; false when a check refused (nothing written).
  bool Apply();

  Instance* GetInstance() const { return instance_; }

 protected:
  void ReleaseFromOwner() override;

 private:
  void OnOk();
  void OnModules();
  void SetModified();
  // Both lists: the modules the user may change, the instance's two selected.
  void FillModuleLists();
  static Module* SelectedModule(const ControlHolder& list);
  // Another instance of the objectbase with the name, or null.
  Instance* FindOtherInstance(std::string_view name) const;

  Instance* instance_;
  Objectbase* objectbase_;
  bool filling_ = false;
};

}  // namespace zuv
