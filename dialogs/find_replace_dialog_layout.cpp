/*
 * Builds the window of the find and replace dialog and arranges it, without connecting signals or
 * filling in values. The constructor first creates the controls with their help texts, then gives
 * them ids, and at last sorts them into three boxes with a column of buttons beside them. The
 * combo boxes and the item list are built on list objects held as members, and the derived dialog
 * works through those lists and the protected pointers.
 */
#include "dialogs/find_replace_dialog_layout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

// MakeRadioButton sets the caption and the help text; the id is given later, together with those
// of the other controls.
QRadioButton* MakeRadioButton(QWidget* parent, const char* text, const char* helpText) {
  auto* button = new QRadioButton(MnemonicText(text), parent);
  SetHelpText(*button, helpText);
  return button;
}

}  // namespace

FindReplaceDialogLayout::FindReplaceDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kFindReplaceDialogId) {
  setWindowTitle(QStringLiteral("Find and Replace"));
  // The order of creation matters: Qt's default tab order follows it, so moving a line here also
  // moves the control in the tab sequence.
  findLabel_ = MakeLabel(this, "Find");
  find_ = new ComboBoxWidget(findList_, this);
  SetHelpText(*find_, "Text to find");
  findLabel_->setBuddy(find_);
  replaceLabel_ = MakeLabel(this, "Replace");
  replace_ = new ComboBoxWidget(replaceList_, this);
  SetHelpText(*replace_, "Text to replace");
  replaceLabel_->setBuddy(replace_);
  findOnly_ = MakeCheckBox(this, "Find only", "Find only, don't replace");
  queryReplace_ = MakeCheckBox(this, "Query replace", "Ask user to replace the found text");
  matchCase_ = MakeCheckBox(this, "Match case", "Don't ignore letter case");
  wholeWord_ = MakeCheckBox(this, "Find whole word", "Find the text as a whole word");
  modules_ = MakeRadioButton(this, "Modules", "Search in the selected Modules");
  classes_ = MakeRadioButton(this, "Classes", "Search in the selected classes");
  items_ = CreateMultiListBox(itemList_, this);
  SetHelpText(*items_, "Modules/classes to search");
  all_ = MakePushButton(this, "All", "Select all modules/classes");
  start_ = MakeOkButton(this, "Start", "Activate changes and close dialog");
  cancel_ = MakeCancelButton(this, "~Cancel", "");
  help_ = MakeHelpButton(this, kFindReplaceDialogId);
  textsBox_ = MakeGroupBox(this, "");
  optionsBox_ = MakeGroupBox(this, "");
  scopeBox_ = MakeGroupBox(this, "Scope");

  SetControlId(*findLabel_, 1);
  SetControlId(*find_, kFindId);
  SetControlId(*replaceLabel_, 2);
  SetControlId(*replace_, kReplaceId);
  SetControlId(*findOnly_, kFindOnlyId);
  SetControlId(*queryReplace_, kQueryReplaceId);
  SetControlId(*matchCase_, kMatchCaseId);
  SetControlId(*wholeWord_, kWholeWordId);
  SetControlId(*modules_, kModulesId);
  SetControlId(*classes_, kClassesId);
  SetControlId(*items_, kItemsId);
  SetControlId(*all_, kAllId);
  // Ids 1 and 2 occur twice in this dialog, on the two text labels and on Start and Cancel, so the
  // number alone does not identify a control.
  SetControlId(*start_, 1);
  SetControlId(*cancel_, 2);
  SetControlId(*help_, kHelpButtonId);

  // The two radio buttons sit in one box; a group keeps them exclusive.
  auto* scopeGroup = new QButtonGroup(this);
  // A QButtonGroup is exclusive by default; adding the buttons is enough.
  scopeGroup->addButton(modules_);
  scopeGroup->addButton(classes_);

  // What is typed is searched as typed: no completion from the history (it would turn
  // "Sha" into "Shape", or "Fresh" into "fresh").
  find_->setCompleter(nullptr);
  replace_->setCompleter(nullptr);
  find_->setMinimumWidth(260);
  items_->setMinimumHeight(120);
  // Adding a control to a box's layout also makes it a child of that box, although it was created
  // with the dialog as its parent.
  auto* texts = new QGridLayout(textsBox_);
  texts->addWidget(findLabel_, 0, 0);
  texts->addWidget(find_, 0, 1);
  texts->addWidget(replaceLabel_, 1, 0);
  texts->addWidget(replace_, 1, 1);
  auto* options = new QGridLayout(optionsBox_);
  options->addWidget(findOnly_, 0, 0);
  options->addWidget(queryReplace_, 0, 1);
  options->addWidget(matchCase_, 1, 0);
  options->addWidget(wholeWord_, 1, 1);
  auto* scope = new QGridLayout(scopeBox_);
  auto* radios = new QHBoxLayout;
  radios->addWidget(modules_);
  radios->addWidget(classes_);
  radios->addStretch();
  // Added behind the stretch, so "All" stays at the right edge while the radio buttons keep to the
  // left.
  radios->addWidget(all_);
  scope->addLayout(radios, 0, 0);
  scope->addWidget(items_, 1, 0);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {start_, cancel_, help_}) buttons->addWidget(b);
  // Takes up the spare height, which keeps the buttons together at the top.
  buttons->addStretch();
  auto* top = new QGridLayout(this);
  top->addWidget(textsBox_, 0, 0);
  top->addWidget(optionsBox_, 1, 0);
  top->addWidget(scopeBox_, 2, 0);
  // Row 0, column 1, three rows high and one column wide: the buttons stand beside all three
  // boxes.
  top->addLayout(buttons, 0, 1, 3, 1);
}

// Nothing is deleted by hand, because the controls are Qt children of the dialog or of its boxes.
FindReplaceDialogLayout::~FindReplaceDialogLayout() = default;

}  // namespace zuv
