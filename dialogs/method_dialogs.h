#pragma once
// The kind editors of a method: "Edit method" and its OWL and MFC editions, "Edit
// constructor" and "Edit destructor", all on one base. OK writes the values that differ
// and stamps what the generator must write again; "Co~mment..." runs "Edit comment".
#include "dialogs/method_dialog_layouts.h"

namespace zuv {

class Objectbase;
class Slot;

class MethodEditorDialog : public MethodEditorLayout {
 public:
  ~MethodEditorDialog() override;

  void Fill() override;
  uint64_t GetObjectChangeTime() const override;
  void OnActivate() override;
  // Writes what differs; nothing for a user without the right to change the slot.
  void Apply();

  Slot* GetSlot() const { return slot_; }

 protected:
  MethodEditorDialog(Slot& slot, MethodEdition edition);
  void ReleaseFromOwner() override;

 private:
  void OnOk();
  void OnComment();
  void SetModified();

  Slot* slot_;
  bool filling_ = false;
};

class EditMethodDialog : public MethodEditorDialog {
 public:
  explicit EditMethodDialog(Slot& slot) : MethodEditorDialog(slot, MethodEdition::kPlain) {}
};

class EditOwlMethodDialog : public MethodEditorDialog {
 public:
  explicit EditOwlMethodDialog(Slot& slot) : MethodEditorDialog(slot, MethodEdition::kOwl) {}
};

class EditMfcMethodDialog : public MethodEditorDialog {
 public:
  explicit EditMfcMethodDialog(Slot& slot) : MethodEditorDialog(slot, MethodEdition::kMfc) {}
};

class EditConstructorDialog : public MethodEditorDialog {
 public:
  explicit EditConstructorDialog(Slot& slot)
      : MethodEditorDialog(slot, MethodEdition::kConstructor) {}
};

class EditDestructorDialog : public MethodEditorDialog {
 public:
  explicit EditDestructorDialog(Slot& slot)
      : MethodEditorDialog(slot, MethodEdition::kDestructor) {}
};

}  // namespace zuv
