/*
 * Extends the shared search dialog with a replacement text, a confirmation box and a second way to
 * end. Both OK and "replace all" pass through Confirm, which stores the replacement and hands it
 * to the base class's Finish; that calls back into ReadControls here to collect the options. The
 * two buttons differ only in the end code the caller receives.
 */
#include "editor/ui/replace_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "foundation/ui/editable_combo.h"
#include "frame/dialog_help.h"
#include "frame/tab_chain.h"
#include "platform/qt/qt_text.h"

namespace zuv {

ReplaceDialog::ReplaceDialog(QWidget* parent, SearchOptions& options, Services& services)
    : SearchDialog(parent, options, services) {
  setObjectName(QStringLiteral("replaceDialog"));
  SetHelpId(*this, kResourceId);
  setWindowTitle(QStringLiteral("replace text"));
  replacementBox_ = new QComboBox(this);
  replacementBox_->setObjectName(QStringLiteral("replacementText"));
  MakeEditableCombo(*replacementBox_);
  confirmBox_ = new QCheckBox(QStringLiteral("confirmation"), this);
  confirmBox_->setObjectName(QStringLiteral("confirmation"));

  auto* searchLabel = new QLabel(QStringLiteral("search for"), this);
  searchLabel->setBuddy(searchBox_);
  auto* replaceLabel = new QLabel(QStringLiteral("replace with"), this);
  replaceLabel->setBuddy(replacementBox_);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  all_ = new QPushButton(MnemonicText("replace ~all"), this);
  all_->setObjectName(QStringLiteral("replaceAllButton"));
  all_->setAutoDefault(false);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  cancel_->setAutoDefault(false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(searchLabel, 0, 0);
  layout->addWidget(searchBox_, 0, 1);
  layout->addWidget(replaceLabel, 1, 0);
  layout->addWidget(replacementBox_, 1, 1);
  auto* groups = new QGridLayout;
  // The confirmation box goes in as the extra control, so the layout moves it from the dialog into
  // the options group.
  groups->addWidget(MakeOptionsGroup(confirmBox_), 0, 0);
  groups->addWidget(MakeDirectionGroup("forward", "backward"), 0, 1);
  groups->addWidget(MakeScopeGroup("whole text", "marked text"), 1, 0);
  groups->addWidget(MakeStartGroup(), 1, 1);
  layout->addLayout(groups, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(all_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons, 3, 0, 1, 2);

  // Tab follows the dialog's order, not the order the shared controls were made in.
  SetTabChain({searchBox_, replacementBox_, caseBox_, wordsBox_, regexBox_, confirmBox_, forward_,
               backward_, wholeText_, markedText_, fromCursor_, fromTop_, ok_, all_, cancel_});
  // Needs the groups built above, since it checks radio buttons they create. It knows nothing of
  // the controls added here, so confirmation is loaded separately.
  Fill();
  confirmBox_->setChecked(options.confirmation);
  replacementBox_->clearEditText();
  connect(ok_, &QPushButton::clicked, this, [this] { Confirm(kSearchOk); });
  connect(all_, &QPushButton::clicked, this, [this] { Confirm(kSearchReplaceAll); });
  connect(cancel_, &QPushButton::clicked, this, [this] { CancelClicked(); });
}

// Finish calls this on a copy of the options, so a changed confirmation box reaches the caller's
// options only if the input check passes.
void ReplaceDialog::ReadControls(SearchOptions& options) const {
  SearchDialog::ReadControls(options);
  options.confirmation = confirmBox_->isChecked();
}

// The replacement is stored before the check, so it changes even when Finish keeps the dialog
// open. Its address is passed rather than null, which keeps an empty replacement distinct from a
// plain search.
void ReplaceDialog::Confirm(int end) {
  // Read only when the dialog ended with OK or "replace all".
  replacement_ = FromQString(replacementBox_->currentText());
  Finish(end, &replacement_);
}

}  // namespace zuv
