/*
 * Creates the controls of the dialog that shows a hit, gives them their ids and places the context
 * line and the text in a box with the buttons to its right. No signals are connected here: the
 * derived dialog does that, makes the context line read-only and hides the replace buttons when
 * they are not wanted.
 */
#include "dialogs/found_dialog_layout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/source_edit_control.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"

namespace zuv {

FoundDialogLayout::FoundDialogLayout(QWidget* parent) : ModalDialogBase(parent, kFoundDialogId) {
  setWindowTitle(QStringLiteral("Found..."));
  context_ = new QLineEdit(this);
  SetHelpText(*context_, "Context where the text has been found");
  text_ = new SourceEditControl(this);
  SetHelpText(*text_, "Text where the searchtext has been found");
  findNext_ = MakePushButton(this, "Find Next", "Find next occurence of the searchtext");
  replace_ = MakePushButton(
      this, "Replace", "Replace the selected text with the replacetext an find next occurence");
  replaceAll_ = MakePushButton(this, "Replace all",
                               "Replace the selected text and all other occurences without query");
  cancel_ = MakeCancelButton(this, "~Cancel", "Quit search");
  help_ = MakeHelpButton(this, kFoundDialogId);
  group_ = MakeGroupBox(this, "");

  // The ids come from the class constants because the derived dialog uses three of them as its end
  // codes.
  SetControlId(*context_, kContextId);
  SetControlId(*text_, kTextId);
  SetControlId(*findNext_, kFindNextId);
  SetControlId(*replace_, kReplaceId);
  SetControlId(*replaceAll_, kReplaceAllId);
  SetControlId(*cancel_, 2);
  SetControlId(*help_, kHelpButtonId);
  SetControlId(*group_, 1);

  text_->setMinimumSize(420, 180);
  auto* texts = new QVBoxLayout(group_);
  texts->addWidget(context_);
  texts->addWidget(text_);
  auto* buttons = new QVBoxLayout;
  // A layout leaves out hidden widgets, so the column closes up when the replace buttons are
  // hidden.
  for (QPushButton* b : {findNext_, replace_, replaceAll_, cancel_, help_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QGridLayout(this);
  top->addWidget(group_, 0, 0);
  top->addLayout(buttons, 0, 1);
}

FoundDialogLayout::~FoundDialogLayout() = default;

}  // namespace zuv
