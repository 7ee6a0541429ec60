#pragma once
// "Edit module" (7911): the modeless editor of one module's name, file name, flags,
// include blocker and its element rows. "New", "Delete", "Move out", "Move in" and
// "Sort" change the model at once (and set the modified flag); OK checks the fields and
// writes them with the element order of the rows; Cancel leaves the fields unwritten.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "dialogs/module_dialog_layouts.h"
#include "model/modules/module_editor.h"

namespace zuv {

class Module;
class ModuleElement;

inline constexpr int32_t kTextModuleNameTaken = 1225;

class EditModuleDialog : public EditModuleDialogLayout, public ModuleEditor {
 public:
  explicit EditModuleDialog(Module& module);
  ~EditModuleDialog() override;

  void Show() override { ObjectEditDialog::Show(); }
  void Fill() override;
  uint64_t GetObjectChangeTime() const override;
  // The row of the element shows its current text and icon at the same place, or goes
  // (remove); nothing when the element has no row.
  void RefreshElementRow(ModuleElement& element, bool remove) override;
  // Writes the fields and the rows' order; nothing for a user without the right.
  void Apply();

  Module* GetModule() const { return module_; }
  // The elements of the rows, in row order.
  std::vector<ModuleElement*> RowElements() const;

 protected:
  void ReleaseFromOwner() override;

 private:
  bool MayChange() const;
  void FillRows();
  // New rows for the elements from the row on (kNoRow: at the end), in one step.
  void InsertRows(uint16_t row, const std::vector<ModuleElement*>& elements);
  void RemoveRowOf(ModuleElement* element);
  // The module's element list takes the order of the rows.
  void ApplyRowOrder();
  std::vector<ModuleElement*> SelectedElements() const;
  uint16_t FirstSelectedRow() const;
  // The fields' checks (each shows its message and focuses its field).
  bool Check();
  void ChangedAtOnce();

  void OnSelectionChanged();
  void OnEdit();
  void OnNew(int32_t itemId);
  void OnDelete();
  void OnMoveOut();
  void OnMoveIn();
  void OnSort();
  void OnComment();
  void OnDefault();
  void OnOk();

  Module* module_;
  // The elements that have a row: found without a walk of the rows.
  std::unordered_set<const ModuleElement*> rowElements_;
};

}  // namespace zuv
