/*
 * Builds the controls of the dialog for several slots; EditSlotsDialog derives from it, fills them
 * and connects them. The constructor goes from list controls to widgets, ids, labels and layouts,
 * each step using the pointers of the one before. Creation order and visible order differ here:
 * the grid and the button column decide where a control appears, while Qt's default Tab order
 * follows creation.
 */
#include "dialogs/edit_slots_dialog_layout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"

namespace zuv {

EditSlotsDialogLayout::EditSlotsDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kEditSlotsDialogId) {
  setWindowTitle(QStringLiteral("Edit slots"));
  // Needed before the ListBoxWidget lines, which dereference GetControl(). The four combo box
  // lists are passed as they are.
  slotList_.CreateMultiListBox();
  moduleList_.CreateListBox();

  slots_ = new ListBoxWidget(*slotList_.GetControl(), this);
  SetHelpText(*slots_, "List of slots to edit");
  static_ = MakeCheckBox(this, "static", "Defines a slot as static");
  // Lets the user click back to partially checked, the state that Apply() reads as "do not change
  // static". With two states, one click would commit every slot to a value.
  static_->setTristate(true);
  type_ = new ComboBoxWidget(typeList_, this);
  SetHelpText(*type_, "Type of the slots");
  access_ = new ComboBoxWidget(accessList_, this);
  SetHelpText(*access_, "Access of the slots");
  cardMin_ = new ComboBoxWidget(cardMinList_, this);
  SetHelpText(*cardMin_, "Minimum cardinality of the slots. For documentaition only.");
  cardMax_ = new ComboBoxWidget(cardMaxList_, this);
  SetHelpText(*cardMax_, "Maximum cardinality of the slots.");
  initialValue_ = new QLineEdit(this);
  SetHelpText(*initialValue_,
              "Initial value of the slots. Is generated into the constructor or the definition "
              "of the slot");
  ok_ = MakeOkButton(this);
  types_ = MakePushButton(this, "Types...", "Edit global datatypes");
  help_ = MakeHelpButton(this, kEditSlotsDialogId);
  cancel_ = MakeCancelButton(this);
  // Created last, so by default Tab reaches it after the buttons although it is shown in the
  // bottom row of the value fields.
  module_ = new ListBoxWidget(*moduleList_.GetControl(), this);
  SetHelpText(*module_, "Module, where the slots are defined in");
  SetControlId(*slots_, kSlotsId);
  SetControlId(*static_, kStaticId);
  SetControlId(*type_, kTypeId);
  SetControlId(*access_, kAccessId);
  SetControlId(*cardMin_, kCardMinId);
  SetControlId(*cardMax_, kCardMaxId);
  SetControlId(*initialValue_, kInitialValueId);
  SetControlId(*ok_, 1);
  SetControlId(*types_, kTypesId);
  SetControlId(*help_, kHelpButtonId);
  SetControlId(*cancel_, 2);
  SetControlId(*module_, kModuleId);
  QGroupBox* values = MakeGroupBox(this, "");
  QGroupBox* slotsBox = MakeGroupBox(this, "Slots");
  // Made after the controls, since each label is given the pointer of its field.
  QLabel* initialLabel = MakeLabel(this, "Initial Value", initialValue_);
  QLabel* moduleLabel = MakeLabel(this, "Modules", module_);
  QLabel* typeLabel = MakeLabel(this, "Type", type_);
  QLabel* accessLabel = MakeLabel(this, "Access", access_);
  QLabel* minLabel = MakeLabel(this, "Card. min.", cardMin_);
  QLabel* maxLabel = MakeLabel(this, "Card. max.", cardMax_);

  slots_->setMinimumHeight(80);
  module_->setMinimumHeight(56);
  auto* slotsLayout = new QVBoxLayout(slotsBox);
  slotsLayout->addWidget(slots_);
  auto* grid = new QGridLayout(values);
  // The check box carries its own text, so column 0 of this row stays empty.
  grid->addWidget(static_, 0, 1);
  grid->addWidget(typeLabel, 1, 0);
  grid->addWidget(type_, 1, 1);
  grid->addWidget(accessLabel, 2, 0);
  grid->addWidget(access_, 2, 1);
  grid->addWidget(minLabel, 3, 0);
  grid->addWidget(cardMin_, 3, 1);
  grid->addWidget(maxLabel, 4, 0);
  grid->addWidget(cardMax_, 4, 1);
  grid->addWidget(initialLabel, 5, 0);
  grid->addWidget(initialValue_, 5, 1);
  grid->addWidget(moduleLabel, 6, 0);
  grid->addWidget(module_, 6, 1);
  auto* buttons = new QVBoxLayout;
  // Cancel is shown second but was created after "Types..." and Help, so the column does not
  // follow the Tab order.
  for (QPushButton* b : {ok_, cancel_, types_, help_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QGridLayout(this);
  top->addWidget(slotsBox, 0, 0);
  top->addWidget(values, 1, 0);
  // The column spans both rows, beside the slot list and the value fields. Adding it to the
  // dialog's layout also gives its buttons their place in the dialog.
  top->addLayout(buttons, 0, 1, 2, 1);
}

// Qt deletes the widgets as children of the dialog, after the list members of this class are gone.
EditSlotsDialogLayout::~EditSlotsDialogLayout() = default;

}  // namespace zuv
