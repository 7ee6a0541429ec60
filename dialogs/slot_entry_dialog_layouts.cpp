/*
 * Builds the controls of the small slot editors, with one constructor for the include editor and
 * one shared by the two text editors. Each creates its controls, assigns their ids and then sets a
 * group box on the left beside a column of buttons. What differs between the text editors comes
 * from a SlotTextLayoutTexts.
 */
#include "dialogs/slot_entry_dialog_layouts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

// The values are positional: id, title, group, textHelp, editorHelp. Neighbouring literals without
// a comma join into one help text.
const SlotTextLayoutTexts kPreprocessorSlotTexts = {
    kEditPreprocessorSlotDialogId, "Edit preprocessor statement", "Preprocessor statement",
    "Preprocessor statement without #. Right mouse button for popup menu. F11 for query in the "
    "objectbase.",
    "Opens the fullscreen editor for the preprocessor statement"};
const SlotTextLayoutTexts kUserEntrySlotTexts = {
    kEditUserEntrySlotDialogId, "Edit userdefined entry", "Userdefined entry",
    "The Userdefined entry is generated into the source without change. Right mouse button for "
    "popup menu. F11 for query in the objectbase.",
    "Opens the fullscreen editor for the userdefined entry"};

EditIncludeSlotDialogLayout::EditIncludeSlotDialogLayout(int32_t id, const char* title)
    : ObjectEditDialog(id) {
  // The title arrives as a pointer at run time, so QStringLiteral, which needs a literal, cannot
  // be used.
  setWindowTitle(QString::fromUtf8(title));
  // Must come before GetControl() is dereferenced for the list widget below.
  moduleList_.CreateListBox();
  QGroupBox* group = MakeGroupBox(this, "");
  module_ = new ListBoxWidget(*moduleList_.GetControl(), this);
  SetHelpText(*module_, "Name of the included module");
  library_ =
      MakeCheckBox(this, "include as library ( <...> )", "Generates the include with < and >");
  QLabel* label = MakeLabel(this, "include module", module_);
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  // The help button receives the id passed in, so an editor built with 8000 uses 8000 here too.
  help_ = MakeHelpButton(this, id);

  SetControlId(*module_, kModuleId);
  SetControlId(*library_, kLibraryId);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  SetControlId(*help_, kHelpButtonId);
  module_->setMinimumHeight(80);
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(label);
  inner->addWidget(module_);
  // The left alignment keeps the check box at its own width instead of stretching it across the
  // group.
  inner->addWidget(library_, 0, Qt::AlignLeft);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok_, cancel_, help_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QGridLayout(this);
  top->addWidget(group, 0, 0);
  top->addLayout(buttons, 0, 1);
}

EditIncludeSlotDialogLayout::~EditIncludeSlotDialogLayout() = default;

SlotTextDialogLayout::SlotTextDialogLayout(const SlotTextLayoutTexts& texts)
    : ObjectEditDialog(texts.id) {
  setWindowTitle(QString::fromUtf8(texts.title));
  text_ = new SourceEditControl(this);
  SetHelpText(*text_, texts.textHelp);
  editor_ = new EditorButton(MnemonicText("Editor"), this);
  SetHelpText(*editor_, texts.editorHelp);
  // Made after the text control, which becomes a child of the box only when the inner grid adds
  // it.
  group_ = MakeGroupBox(this, texts.group);
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  help_ = MakeHelpButton(this, texts.id);

  SetControlId(*text_, kTextId);
  SetControlId(*editor_, kEditorId);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  SetControlId(*help_, kHelpButtonId);
  auto* inner = new QGridLayout(group_);
  inner->addWidget(text_, 0, 0);
  auto* buttons = new QVBoxLayout;
  // The cast is needed because a braced list in a range-for must have a single element type, and
  // editor_ is an EditorButton pointer.
  for (QPushButton* b : {ok_, cancel_, help_, static_cast<QPushButton*>(editor_)}) {
    buttons->addWidget(b);
  }
  buttons->addStretch();
  auto* top = new QGridLayout(this);
  top->addWidget(group_, 0, 0);
  top->addLayout(buttons, 0, 1);
  // Only a starting size; the user can still resize the dialog.
  resize(520, 300);
}

SlotTextDialogLayout::~SlotTextDialogLayout() = default;

}  // namespace zuv
