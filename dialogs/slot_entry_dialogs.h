#pragma once
// The editors of the slots that stand for plain text in a class: an include of a module
// (kind 23), a preprocessor statement (22) and a user entry (24). Each writes all its
// values on OK; the slot keeps it as its kind editor until it closes.
#include "dialogs/slot_entry_dialog_layouts.h"

namespace zuv {

class Objectbase;
class Slot;

inline constexpr int32_t kTextChooseIncludedModule = 1408;

class EditIncludeSlotDialog : public EditIncludeSlotDialogLayout {
 public:
  explicit EditIncludeSlotDialog(Slot& slot);
  ~EditIncludeSlotDialog() override;

  void Fill() override;
  uint64_t GetObjectChangeTime() const override;
  void Apply();

 protected:
  void ReleaseFromOwner() override;

 private:
  void OnOk();
  Slot* slot_;
  bool filling_ = false;
};

// 8614 and 8615: one text, written whole.
class SlotTextDialog : public SlotTextDialogLayout {
 public:
  ~SlotTextDialog() override;

  void Fill() override;
  uint64_t GetObjectChangeTime() const override;
  void Apply();

 protected:
  SlotTextDialog(Slot& slot, const SlotTextLayoutTexts& texts);
  // The last step of a derived constructor: fill, OK off, the focus on the text.
  void Start();
  void ReleaseFromOwner() override;
  // The slot's text, its setter, how a user without rights sees the control, and the
  // rules flag of the change notification.
  virtual std::string_view Text(const Slot& slot) const = 0;
  virtual void SetText(Slot& slot, std::string_view text) const = 0;
  virtual void ShowWithoutRights() = 0;
  virtual bool RunsRules() const = 0;

  Slot* slot_;

 private:
  void OnOk();
};

class EditPreprocessorSlotDialog : public SlotTextDialog {
 public:
  explicit EditPreprocessorSlotDialog(Slot& slot);

 protected:
  std::string_view Text(const Slot& slot) const override;
  void SetText(Slot& slot, std::string_view text) const override;
  void ShowWithoutRights() override;
  bool RunsRules() const override { return false; }
};

class EditUserEntrySlotDialog : public SlotTextDialog {
 public:
  explicit EditUserEntrySlotDialog(Slot& slot);

 protected:
  std::string_view Text(const Slot& slot) const override;
  void SetText(Slot& slot, std::string_view text) const override;
  void ShowWithoutRights() override;
  bool RunsRules() const override { return true; }
};

}  // namespace zuv
