#pragma once
// "Edit datatypes": the modeless list of the objectbase's datatypes with new, edit, cut,
// copy, paste and delete, each acting at once. The objectbase keeps it from first use
// and refills it when a datatype changes or goes.
#include <cstdint>
#include <vector>

#include "dialogs/datatype_dialog_layouts.h"
#include "objectbase/objectbase_dialogs.h"

namespace zuv {

class Datatype;
class Objectbase;

inline constexpr int32_t kTextNoDatatypeSelected = 1980;
inline constexpr int32_t kTextClipboardRefused = 1981;
inline constexpr int32_t kTextDeleteDatatypes = 985;
inline constexpr int32_t kTextNewItemName = 1132;

class EditDatatypesDialog : public EditDatatypesDialogLayout, public ObjectbaseListWindow {
 public:
  explicit EditDatatypesDialog(Objectbase& objectbase);
  ~EditDatatypesDialog() override;

  // ObjectbaseListWindow
  void Show() override { ObjectEditDialog::Show(); }
  void Refill() override;

  void Fill() override;
  void OnActivate() override;
  uint64_t GetObjectChangeTime() const override;

  // The buttons by the selection, the rights and the clipboard.
  void UpdateButtons();
  Objectbase* GetObjectbase() const { return objectbase_; }

 protected:
  void ReleaseFromOwner() override;

 private:
  std::vector<Datatype*> SelectedDatatypes() const;
  bool MayChangeAll(const std::vector<Datatype*>& datatypes) const;
  void OnSelect();
  void OnNew();
  void OnEdit();
  void OnDelete();
  void OnCopy();
  void OnCut();
  void OnPaste();
  // Writes the selected datatypes to the clipboard; false when nothing was put there.
  bool CopySelected(const std::vector<Datatype*>& datatypes);
  void DeleteDatatypes(const std::vector<Datatype*>& datatypes);

  Objectbase* objectbase_;
  // Set while this dialog deletes datatypes: it refills once afterwards, not per datatype.
  bool changing_ = false;
};

// "Edit datatypes" as the objectbase's datatypes window and "Edit container classes" as
// its dialog.
void AddDatatypeDialogs(ObjectbaseDialogs& dialogs);

}  // namespace zuv
