#pragma once
// "Edit slot": the modeless editor of what every slot has (name, type, access, static,
// the module of its member definition, its comment). The slot makes it on first use and
// owns it until it closes; "~More..." opens the slot's kind editor.
#include "dialogs/edit_slot_dialog_layout.h"

namespace zuv {

class Objectbase;
class Slot;

class EditSlotDialog : public EditSlotDialogLayout {
 public:
  explicit EditSlotDialog(Slot& slot);
  ~EditSlotDialog() override;

  void Fill() override;
  uint64_t GetObjectChangeTime() const override;
  void OnActivate() override;

  // Writes the controls' values; false when a check refused them (nothing written).
  bool Apply();
  // Whether the slot, as the controls now describe it, needs a member definition.
  bool NeedsDefinitionModule() const;

  Slot* GetSlot() const { return slot_; }

 protected:
  void ReleaseFromOwner() override;

 private:
  void OnOk();
  void OnMore();
  void OnNameChanged();
  void OnTypeChanged();
  void OnStaticClicked();
  void SetModified();
  // The kind code the type text names (-1 for a datatype or a text that is no entry;
  // matched is false for the latter).
  int TypeKindOfText(bool& matched) const;
  void SelectAccess(int32_t access);
  // The names of the suggestions (all entries but the first, the slot's own name).
  std::vector<std::string> Suggestions() const;
  bool CheckName(int newKind) const;
  void ConnectLinks();

  Slot* slot_;
  Objectbase* objectbase_;
  bool filling_ = false;
};

}  // namespace zuv
