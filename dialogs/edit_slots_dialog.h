#pragma once
// "Edit slots": changes several slots of one class at once. It shows the values the
// chosen slots share and on OK writes to every slot the values the user filled in.
#include <vector>

#include "dialogs/edit_slots_dialog_layout.h"

namespace zuv {

class ModelClass;
class Objectbase;
class Slot;

class EditSlotsDialog : public EditSlotsDialogLayout {
 public:
  EditSlotsDialog(QWidget* parent, const std::vector<Slot*>& chosen, ModelClass& cls);
  ~EditSlotsDialog() override;

  // Writes the values filled in; false when a check refused them (nothing written).
  bool Apply();
  // The slots the dialog works on (those the user may change).
  const std::vector<Slot*>& WorkingSlots() const { return working_; }

 private:
  void Fill();
  void OnOk();
  void SetModified();

  std::vector<Slot*> working_;
  ModelClass* class_;
  Objectbase* objectbase_;
  bool filling_ = false;
  bool moduleChanged_ = false;
};

// Runs "Edit slots" over the slots of an object list; the end code (1 after OK).
int RunEditSlotsDialog(ModelClass& cls, ObjectList& chosen, QWidget* parent);

}  // namespace zuv
