/*
 * Adds the behaviour to the class and inheritance dialogs. A constructor connects the buttons and
 * loads the starting values; where OK waits for a change, it is disabled as the last step and
 * enabled again by user input. OK then checks or collects the input and ends the dialog with 1,
 * after which the caller reads the choices through the getters. Most getters read the live
 * controls, so the dialog object must still exist at that point.
 */
#include "dialogs/class_creation_dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/dialog_rules.h"
#include "foundation/resource_text.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/objectbase_list_fillers.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "objectbase/document_state.h"
#include "objectbase/names_text.h"
#include "objectbase/objectbase_of.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

constexpr std::string_view kNewClassField = "Name of new class";

// Makes a click on any of the four mode controls enable OK. It listens to clicked and not toggled,
// because Qt emits toggled for setChecked() too, and loading the defaults would then count as a
// change. The receiver is the context object, so the connections end with the dialog.
void ConnectModeClicks(const InheritanceModeControls& mode, QPushButton* ok, QObject* receiver) {
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
           mode.isVirtual, mode.isPublic, mode.isProtected, mode.isPrivate}) {
    QObject::connect(button, &QAbstractButton::clicked, receiver, [ok] { ok->setEnabled(true); });
  }
}

}  // namespace

bool CheckClassNames(QWidget* field, std::string_view fieldName, std::string_view names) {
  // The parts are used only before this function returns, so a caller may pass a temporary string,
  // as the OnOk() methods do.
  const std::vector<std::string_view> split = SplitNamesText(names);
  // Nothing to loop over would otherwise count as success; the empty name is handed to the check
  // for a missing name instead.
  if (split.empty()) return CheckNameGiven(field, fieldName, "");
  for (std::string_view name : split) {
    // Stops at the first bad name, so the user gets one message at a time: if the second of three
    // names fails, the third is not looked at.
    if (!CheckIdentifier(field, fieldName, name)) return false;
  }
  return true;
}

// ------------------------------------------------------------------ add new class

AddNewClassDialog::AddNewClassDialog(QWidget* parent) : AddNewClassDialogLayout(parent) {
  // OK stays enabled from the start here, so an empty field is caught by the check in OnOk().
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  names_->setFocus(Qt::OtherFocusReason);
}

std::string AddNewClassDialog::GetName() const {
  return FromQString(names_->text());
}

void AddNewClassDialog::OnOk() {
  if (!CheckClassNames(names_, kNewClassField, GetName())) return;
  EndDialog(1);
}

// ------------------------------------------------------------------ add new subclass

AddNewSubclassDialog::AddNewSubclassDialog(QWidget* parent, bool superclass,
                                           const Objectbase& objectbase)
    : AddNewSubclassDialogLayout(parent) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  // textEdited reports typing only, not setText(), so filling the field from code would not enable
  // OK.
  connect(names_, &QLineEdit::textEdited, this, [this] { ok_->setEnabled(true); });
  ConnectModeClicks(mode_, ok_, this);
  setWindowTitle(ToQString(
      LoadResourceString(superclass ? kTextAddNewSuperclassTitle : kTextAddNewSubclassTitle)));
  // The dialog starts from the document's default mode, so a user who leaves the mode alone gets
  // that default.
  mode_.Show(DocumentOf(objectbase).GetDefaultInheritanceVirtual(),
             DocumentOf(objectbase).GetDefaultInheritanceAccess());
  names_->setFocus(Qt::OtherFocusReason);
  // Has to stay after the set-up above, so that nothing done there can leave OK enabled.
  ok_->setEnabled(false);
}

std::string AddNewSubclassDialog::GetClassNames() const {
  return FromQString(names_->text());
}

bool AddNewSubclassDialog::IsVirtualChecked() const {
  return mode_.isVirtual->isChecked();
}

bool AddNewSubclassDialog::IsSetDefaultChecked() const {
  return setDefault_->isChecked();
}

void AddNewSubclassDialog::OnOk() {
  // A mode click also enables OK while the field is still empty, so the names must be checked
  // here. On failure the dialog stays open.
  if (!CheckClassNames(names_, kNewClassField, GetClassNames())) return;
  EndDialog(1);
}

// ------------------------------------------------------------------ add existing subclass

AddExistingSubclassDialog::AddExistingSubclassDialog(QWidget* parent, Objectbase& objectbase,
                                                     bool superclass)
    : AddExistingSubclassDialogLayout(parent) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  classList_.SetSelectHandler(Link([this](void*) -> long {
    ok_->setEnabled(true);
    return 0;
  }));
  ConnectModeClicks(mode_, ok_, this);
  setWindowTitle(ToQString(LoadResourceString(superclass ? kTextAddExistingSuperclassTitle
                                                         : kTextAddExistingSubclassTitle)));
  // Only the classes the user may change can gain a link.
  FillClassListBox(ModelStoreOf(objectbase), classList_, true);
  mode_.Show(DocumentOf(objectbase).GetDefaultInheritanceVirtual(),
             DocumentOf(objectbase).GetDefaultInheritanceAccess());
  classes_->setFocus(Qt::OtherFocusReason);
  // Comes last because the select handler is already installed while the list is filled and would
  // enable OK if it ran.
  ok_->setEnabled(false);
}

bool AddExistingSubclassDialog::IsVirtualChecked() const {
  return mode_.isVirtual->isChecked();
}

bool AddExistingSubclassDialog::IsSetDefaultChecked() const {
  return setDefault_->isChecked();
}

// Copies the qualified names of the selected classes as strings, so the result no longer depends
// on the list. With A, B and C listed and A and C selected, chosen_ becomes A, C. It can be empty
// although the dialog ends with 1, since a mode click alone enables OK.
void AddExistingSubclassDialog::OnOk() {
  chosen_.clear();
  const uint16_t count = classList_.GetEntryCount();
  for (uint16_t pos = 0; pos < count; ++pos) {
    if (!classList_.IsEntryPosSelected(pos)) continue;
    // Entries whose object is not a ModelClass are skipped, even when selected.
    if (auto* cls = dynamic_cast<ModelClass*>(classList_.GetObjectAt(pos))) {
      chosen_.push_back(cls->GetQualifiedName().Str());
    }
  }
  EndDialog(1);
}

// ------------------------------------------------------------------ default inheritance mode

DefaultInheritanceModeDialog::DefaultInheritanceModeDialog(QWidget* parent, Objectbase& objectbase)
    : DefaultInheritanceModeDialogLayout(parent), objectbase_(&objectbase) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  ConnectModeClicks(mode_, ok_, this);
  mode_.Show(DocumentOf(objectbase).GetDefaultInheritanceVirtual(),
             DocumentOf(objectbase).GetDefaultInheritanceAccess());
  ok_->setEnabled(false);
}

void DefaultInheritanceModeDialog::OnOk() {
  // Must precede the write: when it returns true, the document stays unchanged and the dialog
  // stays open.
  if (RefuseApplyIfBusy()) return;
  DocumentOf(*objectbase_).SetDefaultInheritance(mode_.isVirtual->isChecked(), mode_.ReadAccess());
  // Marks the model as changed after the new defaults are stored; the caller gets only the result
  // 1 and no values to apply.
  ContextOf(*objectbase_).SetModified();
  EndDialog(1);
}

// ------------------------------------------------------------------ duplicate class names

DuplicateClassNamesDialog::DuplicateClassNamesDialog(QWidget* parent, const std::string& oldName,
                                                     const std::string& proposedName)
    : DuplicateClassNamesDialogLayout(parent) {
  connect(yes_, &QPushButton::clicked, this, [this] { OnYes(); });
  connect(renameAll_, &QPushButton::clicked, this,
          [this] { EndWith(DuplicateNameAnswer::kRenameAll); });
  // "No" does not cancel: it answers that the two classes are to be merged.
  connect(no_, &QPushButton::clicked, this, [this] { EndWith(DuplicateNameAnswer::kMerge); });
  connect(mergeAll_, &QPushButton::clicked, this,
          [this] { EndWith(DuplicateNameAnswer::kMergeAll); });
  connect(newName_, &QLineEdit::textChanged, this, [this] { OnNewNameModified(); });
  oldName_->setText(ToQString(oldName));
  newName_->setText(ToQString(proposedName));
  // Needed when the proposed name is empty: setting an empty text on an empty field emits no
  // textChanged, so the buttons would keep their initial state.
  OnNewNameModified();
  newName_->setFocus(Qt::OtherFocusReason);
  // With the whole proposal selected, the first key typed replaces it.
  newName_->selectAll();
}

std::string DuplicateClassNamesDialog::GetNewName() const {
  return FromQString(newName_->text());
}

// An empty new name disables all four answers, including the two merge ones. Only emptiness is
// tested here; whether the text is an identifier is checked in OnYes().
void DuplicateClassNamesDialog::OnNewNameModified() {
  const bool given = !newName_->text().isEmpty();
  for (QPushButton* button : {yes_, renameAll_, no_, mergeAll_}) button->setEnabled(given);
}

void DuplicateClassNamesDialog::OnYes() {
  if (!CheckIdentifier(newName_, "New Class name", GetNewName())) return;
  EndWith(DuplicateNameAnswer::kRename);
}

}  // namespace zuv
