#pragma once
// "Create relationship": chooses the class at the other end of a new relationship from
// a class. Cancel (or Escape) chooses none.
#include "dialogs/relationship_dialog_layouts.h"

namespace zuv {

class ModelClass;

class CreateRelationshipDialog : public CreateRelationshipDialogLayout {
 public:
  CreateRelationshipDialog(QWidget* parent, ModelClass& from);

  // The chosen class after an OK run, else null.
  ModelClass* GetTargetClass() const { return target_; }

 private:
  void Fill();
  void OnSelect();
  void OnCancel();

  ModelClass* fromClass_;
  ModelClass* target_ = nullptr;
};

// Runs the dialog; the chosen class, or null when it was cancelled.
ModelClass* RunCreateRelationshipDialog(QWidget* parent, ModelClass& from);

}  // namespace zuv
