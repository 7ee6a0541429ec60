#pragma once
// "Edit Datatype": the modeless editor of one datatype, a typedef with its definition or
// an enumeration with its elements, with its module, library flag and comment. The
// datatype (or, for a slot's own datatype, the slot) makes it on first use and owns it
// until it closes.
#include <cstdint>
#include <string>

#include "dialogs/datatype_dialog_layouts.h"

namespace zuv {

class Datatype;
class Module;
class Objectbase;

// Resource texts of the datatype dialogs.
inline constexpr int32_t kTextDatatypeNameTaken = 962;
inline constexpr int32_t kTextRenameDatatypeEverywhere = 1420;

class EditDatatypeDialog : public EditDatatypeDialogLayout {
 public:
  explicit EditDatatypeDialog(Datatype& datatype);
  ~EditDatatypeDialog() override;

  void Fill() override;
  uint64_t GetObjectChangeTime() const override;

  // Writes the dialog's values; false when a check refused (nothing written).
  bool Apply();

  Datatype* GetDatatype() const { return datatype_; }

 protected:
  void ReleaseFromOwner() override;

 private:
  void OnOk();
  void OnDefault();
  void OnEnumeration();
  void OnTypedef();
  void OnModules();
  void OnSort();
  void OnElementEdited();
  void OnElementSelected();
  void SetModified();
  void ShowKind(bool enumeration);
  void FillElements();
  void FillModuleList();
  Module* SelectedModule() const;
  std::string ElementText() const;
  // The entry equal to the text, kListEnd when none.
  uint16_t FindElement(const std::string& text) const;
  // Takes the typed element into the box; false (message shown) when it is no element.
  bool AddTypedElement();

  Datatype* datatype_;
  Objectbase* objectbase_;
  // The entry the box's text matched at its last change, kListEnd for none.
  uint16_t rememberedPos_ = kListEnd;
  // The box's field holds text the user typed.
  bool typingElement_ = false;
  bool filling_ = false;
};

// Whether the text is an enumeration element: an identifier, optionally followed by "="
// and a value ("RED = 2").
bool IsEnumerationElement(std::string_view text);

}  // namespace zuv
