/*
 * Builds the controls of five dialogs for creating classes and choosing inheritance: new class,
 * new subclass, existing subclass, default mode and duplicate names. The helpers at the top make
 * the shared pieces, so the mode group and the button column look alike wherever they appear. The
 * constructors create controls, give them ids and arrange them; no signal is connected here.
 * InheritanceModeControls also converts between its radio buttons and an AccessKind.
 */
#include "dialogs/class_creation_dialog_layouts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

// Shared by the new-class and new-subclass dialogs, so its wording has to fit both.
constexpr const char* kNamesHelp =
    "Name of the new super- / subclass. You can enter multiple names separated by comma";

QRadioButton* MakeRadioButton(QWidget* parent, const char* text, int32_t id) {
  auto* button = new QRadioButton(MnemonicText(text), parent);
  SetControlId(*button, id);
  return button;
}

// The mode controls inside their group box, with "set default" when given.
InheritanceModeControls MakeModeControls(QWidget* parent, QGroupBox* group, QCheckBox* setDefault) {
  InheritanceModeControls mode;
  mode.isVirtual = MakeCheckBox(parent, "virtual", "");
  SetControlId(*mode.isVirtual, kVirtualBoxId);
  mode.isPublic = MakeRadioButton(parent, "public", kPublicButtonId);
  mode.isProtected = MakeRadioButton(parent, "protected", kProtectedButtonId);
  mode.isPrivate = MakeRadioButton(parent, "private", kPrivateButtonId);
  auto* inner = new QGridLayout(group);
  inner->addWidget(mode.isVirtual, 0, 0);
  // Without the box, row 1 of the left column stays empty and the radio buttons keep their places.
  if (setDefault) inner->addWidget(setDefault, 1, 0);
  inner->addWidget(mode.isPublic, 0, 1);
  inner->addWidget(mode.isProtected, 1, 1);
  inner->addWidget(mode.isPrivate, 2, 1);
  return mode;
}

QCheckBox* MakeSetDefaultBox(QWidget* parent) {
  QCheckBox* box = MakeCheckBox(parent, "set default",
                                "Sets the inheritance settings as defaults for new inheritances");
  SetControlId(*box, kSetDefaultBoxId);
  return box;
}

QLineEdit* MakeEdit(QWidget* parent, int32_t id, const char* helpText) {
  auto* edit = new QLineEdit(parent);
  SetControlId(*edit, id);
  SetHelpText(*edit, helpText);
  return edit;
}

// OK, Help and Cancel with their ids, in a column beside the content.
QVBoxLayout* ButtonColumn(QPushButton* ok, QPushButton* help, QPushButton* cancel) {
  SetControlId(*ok, 1);
  SetControlId(*help, kHelpButtonId);
  SetControlId(*cancel, 2);
  auto* column = new QVBoxLayout;
  for (QPushButton* b : {ok, cancel, help}) column->addWidget(b);
  // The stretch takes the spare height, so the buttons stay at the top when the dialog grows.
  column->addStretch();
  return column;
}

}  // namespace

// Checking one radio button clears the other two, so no button has to be unchecked here. A value
// other than public or protected is shown as private.
void InheritanceModeControls::Show(bool virtualFlag, AccessKind access) {
  isVirtual->setChecked(virtualFlag);
  if (access == AccessKind::kPublic) {
    isPublic->setChecked(true);
  } else if (access == AccessKind::kProtected) {
    isProtected->setChecked(true);
  } else {
    isPrivate->setChecked(true);
  }
}

// The inverse of Show: kProtected shown and read back is kProtected again. If no button is
// checked, the answer is private, so call Show first when another start value is wanted.
AccessKind InheritanceModeControls::ReadAccess() const {
  if (isPublic->isChecked()) return AccessKind::kPublic;
  if (isProtected->isChecked()) return AccessKind::kProtected;
  return AccessKind::kPrivate;
}

AddNewClassDialogLayout::AddNewClassDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kAddNewClassDialogId) {
  setWindowTitle(QStringLiteral("Add new class"));
  names_ = MakeEdit(this, kClassNamesEditId, kNamesHelp);
  // The label differs from the usual OK, but ButtonColumn still gives the button id 1, the same as
  // the OK button of the other dialogs here.
  ok_ = MakeOkButton(this, "~Add");
  help_ = MakeHelpButton(this, kAddNewClassDialogId);
  cancel_ = MakeCancelButton(this);
  group_ = MakeGroupBox(this, "Name of new class");
  SetControlId(*group_, 326);
  auto* inner = new QVBoxLayout(group_);
  inner->addWidget(names_);
  // The group has stretch 1 and the button column none, so extra width goes to the name field.
  auto* top = new QHBoxLayout(this);
  top->addWidget(group_, 1);
  top->addLayout(ButtonColumn(ok_, help_, cancel_));
  resize(420, 120);
}

AddNewSubclassDialogLayout::AddNewSubclassDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kAddNewSubclassDialogId) {
  setWindowTitle(QStringLiteral("Add new subclass"));
  names_ = MakeEdit(this, kClassNamesEditId, kNamesHelp);
  modeGroup_ = MakeGroupBox(this, "Inheritance mode");
  SetControlId(*modeGroup_, 105);
  // Made before the mode controls, because MakeModeControls places it in the group's grid under
  // "virtual".
  setDefault_ = MakeSetDefaultBox(this);
  mode_ = MakeModeControls(this, modeGroup_, setDefault_);
  ok_ = MakeOkButton(this, "~Add");
  help_ = MakeHelpButton(this, kAddNewSubclassDialogId);
  cancel_ = MakeCancelButton(this);
  namesGroup_ = MakeGroupBox(this, "Name of new class(es)");
  SetControlId(*namesGroup_, 345);
  auto* inner = new QVBoxLayout(namesGroup_);
  inner->addWidget(names_);
  // The two groups are stacked in a layout of their own, so the button column stands beside both
  // of them.
  auto* content = new QVBoxLayout;
  content->addWidget(namesGroup_);
  content->addWidget(modeGroup_);
  auto* top = new QHBoxLayout(this);
  top->addLayout(content, 1);
  top->addLayout(ButtonColumn(ok_, help_, cancel_));
  resize(440, 200);
}

AddExistingSubclassDialogLayout::AddExistingSubclassDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kAddExistingSubclassDialogId) {
  setWindowTitle(QStringLiteral("Add existing subclass"));
  modeGroup_ = MakeGroupBox(this, "Inheritance mode");
  SetControlId(*modeGroup_, 106);
  // A list with multiple selection, so several existing classes can be chosen at once and share
  // the one inheritance mode below.
  classes_ = CreateMultiListBox(classList_, this);
  SetControlId(*classes_, kClassListId);
  SetHelpText(*classes_, "List of all Classes. Select the classes to be super- / subclasses");
  setDefault_ = MakeSetDefaultBox(this);
  mode_ = MakeModeControls(this, modeGroup_, setDefault_);
  ok_ = MakeOkButton(this, "~Add");
  help_ = MakeHelpButton(this, kAddExistingSubclassDialogId);
  cancel_ = MakeCancelButton(this);
  classGroup_ = MakeGroupBox(this, "Classes");
  SetControlId(*classGroup_, 345);
  classes_->setMinimumHeight(160);
  auto* inner = new QVBoxLayout(classGroup_);
  inner->addWidget(classes_);
  auto* content = new QVBoxLayout;
  // Only the class list has a stretch here: when the dialog grows in height, the list gets the
  // room and the mode group keeps its size.
  content->addWidget(classGroup_, 1);
  content->addWidget(modeGroup_);
  auto* top = new QHBoxLayout(this);
  top->addLayout(content, 1);
  top->addLayout(ButtonColumn(ok_, help_, cancel_));
  resize(440, 360);
}

AddExistingSubclassDialogLayout::~AddExistingSubclassDialogLayout() = default;

DefaultInheritanceModeDialogLayout::DefaultInheritanceModeDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kDefaultInheritanceModeDialogId) {
  setWindowTitle(QStringLiteral("Default inheritance mode"));
  group_ = MakeGroupBox(this, "Inheritance mode");
  SetControlId(*group_, 343);
  // This dialog edits the default itself, so it passes no "set default" box.
  mode_ = MakeModeControls(this, group_, nullptr);
  ok_ = MakeOkButton(this);
  help_ = MakeHelpButton(this, kDefaultInheritanceModeDialogId);
  cancel_ = MakeCancelButton(this);
  auto* top = new QHBoxLayout(this);
  top->addWidget(group_, 1);
  top->addLayout(ButtonColumn(ok_, help_, cancel_));
}

// Asks what to do when a new class has the name of an existing one. By their help texts, Yes and
// No decide for the class shown, while the two Replace buttons decide for all new classes.
DuplicateClassNamesDialogLayout::DuplicateClassNamesDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kDuplicateClassNamesDialogId) {
  setWindowTitle(QStringLiteral("Duplicate class names"));
  question_ = MakeLabel(this, "This class name already exists.\nDo you want to change the name?");
  SetControlId(*question_, 332);
  oldName_ = MakeEdit(this, kClassNamesEditId, "Old name of the class");
  // The old name is there for comparison only; the user types into the new name field.
  oldName_->setReadOnly(true);
  newName_ = MakeEdit(this, kNewNameId, "New name of the class if you choose Yes");
  // The label takes its edit field as an argument, so the fields have to be created before the
  // labels.
  oldLabel_ = MakeLabel(this, "Old Class name", oldName_);
  SetControlId(*oldLabel_, 333);
  newLabel_ = MakeLabel(this, "New Class name", newName_);
  SetControlId(*newLabel_, 335);
  yes_ = MakePushButton(this, "~Yes", "Rename the new class");
  renameAll_ = MakePushButton(this, "Replace ~All",
                              "Rename all new classes. The new classname is generated by ZUV");
  no_ = MakePushButton(this, "~No",
                       "Do not rename the class. The contents of the existing class are "
                       "overwritten with the new class");
  mergeAll_ = MakePushButton(this, "Replace N~one",
                             "Always replace the existing class with the "
                             "new class");
  SetControlId(*yes_, kYesId);
  SetControlId(*renameAll_, kRenameAllId);
  SetControlId(*no_, kNoId);
  SetControlId(*mergeAll_, kMergeAllId);
  // Return answers Yes, the answer the question proposes.
  yes_->setAutoDefault(true);
  yes_->setDefault(true);
  nameGroup_ = MakeGroupBox(this, "");
  SetControlId(*nameGroup_, 345);
  buttonGroup_ = MakeGroupBox(this, "");
  SetControlId(*buttonGroup_, 346);

  auto* names = new QGridLayout(nameGroup_);
  // The question spans both columns, above the label and field pairs.
  names->addWidget(question_, 0, 0, 1, 2);
  names->addWidget(oldLabel_, 1, 0);
  names->addWidget(oldName_, 1, 1);
  names->addWidget(newLabel_, 2, 0);
  names->addWidget(newName_, 2, 1);
  // The left column holds the answers for one class and the right column those for all: Yes beside
  // Replace All, No beside Replace None.
  auto* buttons = new QGridLayout(buttonGroup_);
  buttons->addWidget(yes_, 0, 0);
  buttons->addWidget(renameAll_, 0, 1);
  buttons->addWidget(no_, 1, 0);
  buttons->addWidget(mergeAll_, 1, 1);
  auto* top = new QVBoxLayout(this);
  top->addWidget(nameGroup_);
  top->addWidget(buttonGroup_);
}

}  // namespace zuv
