#pragma once
// The modal dialogs that make classes and inheritance links: each collects what the user
// chose, and the objectbase command that ran it changes the model. "Default inheritance
// mode" stores its two values itself.
#include <string>
#include <vector>

#include "dialogs/class_creation_dialog_layouts.h"
#include "objectbase/class_operation_dialogs.h"

namespace zuv {

class Objectbase;

// Titles of the two directions of the add dialogs.
inline constexpr int32_t kTextAddNewSubclassTitle = 965;
inline constexpr int32_t kTextAddNewSuperclassTitle = 966;
inline constexpr int32_t kTextAddExistingSubclassTitle = 970;
inline constexpr int32_t kTextAddExistingSuperclassTitle = 971;

// True when the comma-separated names hold at least one name and each is an identifier;
// otherwise the message is shown with the focus on the field.
bool CheckClassNames(QWidget* field, std::string_view fieldName, std::string_view names);

class AddNewClassDialog : public AddNewClassDialogLayout {
 public:
  explicit AddNewClassDialog(QWidget* parent);
  // The names typed, separated by commas.
  std::string GetName() const;

 private:
  void OnOk();
};

class AddNewSubclassDialog : public AddNewSubclassDialogLayout {
 public:
  // superclass: the new classes become superclasses of the class (else subclasses).
  AddNewSubclassDialog(QWidget* parent, bool superclass, const Objectbase& objectbase);

  std::string GetClassNames() const;
  bool IsVirtualChecked() const;
  bool IsSetDefaultChecked() const;
  AccessKind GetInheritanceAccess() const { return mode_.ReadAccess(); }

 private:
  void OnOk();
};

class AddExistingSubclassDialog : public AddExistingSubclassDialogLayout {
 public:
  AddExistingSubclassDialog(QWidget* parent, Objectbase& objectbase, bool superclass);

  // The qualified names of the classes chosen, in list order (after OK).
  const std::vector<std::string>& GetChosenNames() const { return chosen_; }
  bool IsVirtualChecked() const;
  bool IsSetDefaultChecked() const;
  AccessKind GetInheritanceAccess() const { return mode_.ReadAccess(); }

 private:
  void OnOk();
  std::vector<std::string> chosen_;
};

class DefaultInheritanceModeDialog : public DefaultInheritanceModeDialogLayout {
 public:
  DefaultInheritanceModeDialog(QWidget* parent, Objectbase& objectbase);

 private:
  void OnOk();
  Objectbase* objectbase_;
};

class DuplicateClassNamesDialog : public DuplicateClassNamesDialogLayout {
 public:
  DuplicateClassNamesDialog(QWidget* parent, const std::string& oldName,
                            const std::string& proposedName);
  // The new name as it stands in the field.
  std::string GetNewName() const;

 private:
  void OnNewNameModified();
  void OnYes();
  void EndWith(DuplicateNameAnswer answer) { EndDialog(static_cast<int32_t>(answer)); }
};

}  // namespace zuv
