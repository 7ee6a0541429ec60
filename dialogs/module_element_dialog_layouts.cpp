/*
 * Supplies the texts for two editors that share the slot text layout, and builds the controls for
 * the comment and the meta command editors. The texts are plain data, handed to the shared layout
 * by the dialogs that use them. The two constructors only create, number and arrange controls;
 * filling them and reacting to clicks is left to the derived dialogs.
 */
#include "dialogs/module_element_dialog_layouts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

// The values are assigned by position, starting with the dialog id, so their order must match the
// members of SlotTextLayoutTexts. The extern declaration in the header is needed too: a const
// object at namespace scope would otherwise be invisible to other source files.
const SlotTextLayoutTexts kPreprocessorElementTexts = {
    kEditPreprocessorElementDialogId, "Edit preprocessor statement", "Preprocessor statement",
    "Preprocessor statement without #. Right mouse button for popup menu. F11 for query in the "
    "objectbase.",
    "Opens the fullscreen editor for the preprocessor statement"};
const SlotTextLayoutTexts kUserEntryElementTexts = {
    kEditUserEntryElementDialogId, "Edit userdefined entry", "Userdefined entry",
    "The Userdefined entry is generated into the source without change. Right mouse button for "
    "popup menu. F11 for query in the objectbase.",
    "Opens the fullscreen editor for the userdefined entry"};

// ------------------------------------------------------------------ 8101

EditCommentElementDialogLayout::EditCommentElementDialogLayout()
    : ObjectEditDialog(kEditCommentElementDialogId) {
  setWindowTitle(QStringLiteral("Edit comment"));
  QGroupBox* group = MakeGroupBox(this, "");
  text_ = new SourceEditControl(this);
  SetHelpText(*text_,
              "Comment to generat into the source. Right mouse button for popup menu. F11 for "
              "query in the objectbase.");
  singleLine_ = MakeCheckBox(this, "generate single line comments ( //... )",
                             "Generates the comment as a single line comment");
  editor_ = new EditorButton(MnemonicText("~Editor..."), this);
  SetHelpText(*editor_, "Opens the fullscreen editor for the comment");
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  // The text has the same id, 481, as in the module comment dialog, but the editor button is 532
  // here and 383 there.
  SetControlId(*text_, kTextId);
  SetControlId(*singleLine_, kSingleLineId);
  SetControlId(*editor_, kEditorId);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(text_, 1);
  inner->addWidget(singleLine_, 0, Qt::AlignLeft);
  auto* top = new QHBoxLayout(this);
  top->addWidget(group, 1);
  top->addLayout(MakeButtonColumn({ok_, cancel_, static_cast<QPushButton*>(editor_)}));
  resize(520, 300);
}

EditCommentElementDialogLayout::~EditCommentElementDialogLayout() = default;

// ------------------------------------------------------------------ 8020

EditMetaCommandDialogLayout::EditMetaCommandDialogLayout()
    : ObjectEditDialog(kEditMetaCommandDialogId) {
  setWindowTitle(QStringLiteral("Edit meta command"));
  QGroupBox* group = MakeGroupBox(this, "Command");
  // The position in this table is the number of the type. Index 3, for instance, joins "Forward
  // declarations" with the id 8818 from kTypeIds, and EditMetaCommandDialog checks and reads
  // types_[3] for it. Reordering the rows alone would make a button store a different command than
  // its text says.
  const struct {
    const char* text;
    const char* help;
  } buttons[4] = {
      {"Module comment", "Generates the module comment"},
      {"Includes", "Generates the automatically recognized #inlcudes"},
      {"Datatype include", "Generates an include to the global datatype module"},
      {"Forward declarations", "Generates forward declarations for all classes"},
  };
  auto* inner = new QVBoxLayout(group);
  // The bound must agree with the table, kTypeIds and types_, each with four entries. A further
  // type means extending all three, as well as the loop and the selection in
  // EditMetaCommandDialog.
  for (int i = 0; i < 4; ++i) {
    types_[i] = new QRadioButton(MnemonicText(buttons[i].text), this);
    SetHelpText(*types_[i], buttons[i].help);
    SetControlId(*types_[i], kTypeIds[i]);
    // Adding a button to this layout makes it a child of the group box. All four end up with the
    // same parent, so they stay exclusive.
    inner->addWidget(types_[i], 0, Qt::AlignLeft);
  }
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  help_ = MakeHelpButton(this, kEditMetaCommandDialogId);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  SetControlId(*help_, kHelpButtonId);
  // No size is set for this dialog, so it opens at the size its layout asks for.
  auto* top = new QHBoxLayout(this);
  top->addWidget(group, 1);
  top->addLayout(MakeButtonColumn({ok_, cancel_, help_}));
}

EditMetaCommandDialogLayout::~EditMetaCommandDialogLayout() = default;

}  // namespace zuv
