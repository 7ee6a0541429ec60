/*
 * Creates the controls of the query result dialog and stacks them: prompt, list, then a row of
 * buttons. They are made in the order prompt, list, OK, Cancel, Help, which Qt also takes as the
 * tab order. Derived dialogs fill the list and connect the buttons.
 */
#include "windows/ui/query_result_dialog_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ui/selection_list_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"

namespace zuv {

QueryResultDialogLayout::QueryResultDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kQueryResultDialogId) {
  prompt_ = MakeLabel(this, "Select unambiguous definition");
  results_ = new SelectionListWidget(this);
  SetHelpText(*results_, "Result of the query");
  prompt_->setBuddy(results_);
  ok_ = MakeOkButton(this, "~OK", "Edit selected Element");
  cancel_ = MakeCancelButton(this);
  help_ = MakeHelpButton(this, kQueryResultDialogId);
  SetControlId(*prompt_, 1);
  SetControlId(*results_, kResultsId);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  SetControlId(*help_, kHelpButtonId);

  results_->setMinimumSize(320, 160);
  // Made without a parent; addLayout below hands it to the column, which then owns it.
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {ok_, cancel_, help_}) buttons->addWidget(b);
  // Takes up the spare width, so the buttons stay together at the left.
  buttons->addStretch();
  auto* top = new QVBoxLayout(this);
  top->addWidget(prompt_);
  top->addWidget(results_);
  top->addLayout(buttons);
}

QueryResultDialogLayout::~QueryResultDialogLayout() = default;

}  // namespace zuv
