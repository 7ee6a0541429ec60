/*
 * Builds the controls of the slot editor and arranges them, leaving values and signals to the
 * derived EditSlotDialog, which declares Fill() and ConnectLinks(). The constructor does all the
 * work, and its steps depend on each other: list controls first, then the widgets over them, then
 * ids, labels and layouts, which use the widget pointers. The order in which widgets are created
 * is part of the behaviour, so a new control belongs at its Tab position and not at the end.
 */
#include "dialogs/edit_slot_dialog_layout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

EditSlotDialogLayout::EditSlotDialogLayout() : ObjectEditDialog(kEditSlotDialogId) {
  setWindowTitle(QStringLiteral("Edit slot"));
  // Both list controls must exist before the ListBoxWidget lines below, which dereference
  // GetControl(). The name and type lists are passed to their combo boxes directly.
  accessList_.CreateListBox();
  moduleList_.CreateListBox();

  // Template order, which is also the Tab order.
  name_ = new ComboBoxWidget(nameList_, this);
  SetHelpText(*name_, "Name of the slot");
  type_ = new ComboBoxWidget(typeList_, this);
  SetHelpText(*type_, "Type of the slot");
  access_ = new ListBoxWidget(*accessList_.GetControl(), this);
  SetHelpText(*access_, "Access of the slot: public, protected or private");
  static_ = MakeCheckBox(this, "static",
                         "Defines a slot as static. Static slots exists exactly once per class");
  module_ = new ListBoxWidget(*moduleList_.GetControl(), this);
  SetHelpText(*module_, "Module where the slot is generated in");
  default_ = MakePushButton(this, "~Default", "Sets the default comment");
  // Constructed directly and not through MakePushButton, so the "~" text is run through
  // MnemonicText here.
  editor_ = new EditorButton(MnemonicText("~Editor..."), this);
  SetHelpText(*editor_, "Opens the fullscreen editor for the comment");
  comment_ = new SourceEditControl(this);
  SetHelpText(*comment_,
              "Description of the slot. Right mouse button for popup menu. F11 for query in the "
              "objectbase.");
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  more_ = MakePushButton(this, "Mo~re...",
                         "Opens a dialog to edit the type-dependant properties of the slot");
  types_ = MakePushButton(this, "~Types...", "Edit the global datatypes");
  modules_ = MakePushButton(this, "~Modules...", "Edit modules");
  help_ = MakeHelpButton(this, kEditSlotDialogId);
  SetControlId(*name_, kNameId);
  SetControlId(*type_, kTypeId);
  SetControlId(*access_, kAccessId);
  SetControlId(*static_, kStaticId);
  SetControlId(*module_, kModuleId);
  SetControlId(*default_, kDefaultId);
  SetControlId(*editor_, kEditorId);
  SetControlId(*comment_, kCommentId);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  SetControlId(*more_, kMoreId);
  SetControlId(*types_, kTypesId);
  SetControlId(*modules_, kModulesId);
  SetControlId(*help_, kHelpButtonId);
  // Labels come after the controls because each takes the pointer of the control it names; the
  // members have no initial value before their assignment above.
  QLabel* nameLabel = MakeLabel(this, "Slotname", name_);
  QLabel* typeLabel = MakeLabel(this, "Type", type_);
  QLabel* accessLabel = MakeLabel(this, "Access", access_);
  QLabel* moduleLabel = MakeLabel(this, "Module", module_);
  created_ = MakeLabel(this, "Created by");
  changed_ = MakeLabel(this, "last change by");
  SetControlId(*created_, kCreatedId);
  SetControlId(*changed_, kChangedId);
  QGroupBox* fields = MakeGroupBox(this, "");
  QGroupBox* commentBox = MakeGroupBox(this, "Comment");

  access_->setMinimumHeight(56);
  module_->setMinimumHeight(56);
  // Qt moves a widget to the parent of the layout it is added to, so these controls end up as
  // children of the group box although they were created on the dialog.
  auto* grid = new QGridLayout(fields);
  grid->addWidget(nameLabel, 0, 0);
  // The last two numbers are row and column span: the name covers columns 1 and 2, which leaves
  // row 2 free to hold the access list and "static" side by side.
  grid->addWidget(name_, 0, 1, 1, 2);
  grid->addWidget(typeLabel, 1, 0);
  grid->addWidget(type_, 1, 1, 1, 2);
  grid->addWidget(accessLabel, 2, 0);
  grid->addWidget(access_, 2, 1);
  grid->addWidget(static_, 2, 2);
  grid->addWidget(moduleLabel, 3, 0);
  grid->addWidget(module_, 3, 1, 1, 2);
  auto* commentLayout = new QGridLayout(commentBox);
  commentLayout->addWidget(comment_, 0, 0, 3, 1);
  commentLayout->addWidget(default_, 0, 1);
  commentLayout->addWidget(editor_, 1, 1);
  auto* buttons = new QVBoxLayout;
  // The column repeats the creation order of the six buttons, so Tab walks it from top to bottom.
  for (QPushButton* b : {ok_, cancel_, more_, types_, modules_, help_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QGridLayout(this);
  top->addWidget(fields, 0, 0);
  // Spans rows 0 and 1, beside both group boxes; the two change labels below take the full width.
  top->addLayout(buttons, 0, 1, 2, 1);
  top->addWidget(commentBox, 1, 0);
  top->addWidget(created_, 2, 0, 1, 2);
  top->addWidget(changed_, 3, 0, 1, 2);
}

// The widgets need no delete, as Qt destroys them with the dialog. The list members are destroyed
// before that, in this class's own teardown.
EditSlotDialogLayout::~EditSlotDialogLayout() = default;

}  // namespace zuv
