#pragma once
// "Move out" (8030) and "Move in" (8040): the modal dialogs with which "Edit module"
// picks the module its selected elements go to, or the module and the elements it takes
// in. They only choose; "Edit module" moves.
#include <vector>

#include "dialogs/module_dialog_layouts.h"

namespace zuv {

class Module;
class ModuleElement;

class MoveOutDialog : public MoveOutDialogLayout {
 public:
  // The destinations are the modules the current user may change.
  MoveOutDialog(QWidget* parent, Module& source);
  ~MoveOutDialog() override;

  Module* GetTargetModule() const { return targetModule_; }

 private:
  void OnSelect();
  Module* targetModule_ = nullptr;
};

class MoveInDialog : public MoveInDialogLayout {
 public:
  MoveInDialog(QWidget* parent, Module& destination);
  ~MoveInDialog() override;

  Module* GetSourceModule() const { return sourceModule_; }
  // The chosen elements in list order (not owned).
  const std::vector<ModuleElement*>& GetChosenElements() const { return chosenElements_; }
  // True: move; false: copy.
  bool MovesElements() const { return moveElements_; }

 private:
  void OnSourceSelect();
  void OnElementSelect();
  void OnOk();
  Module* sourceModule_ = nullptr;
  std::vector<ModuleElement*> chosenElements_;
  bool moveElements_ = true;
};

}  // namespace zuv
