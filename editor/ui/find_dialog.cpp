/*
 * Builds the find dialog on top of the shared search dialog, which makes the search box and option
 * controls and does the checking and write-back. The constructor arranges the groups, sets the tab
 * order, then loads the options. OK goes through Finish, which may refuse to close.
 */
#include "editor/ui/find_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "frame/dialog_help.h"
#include "frame/tab_chain.h"

namespace zuv {

FindDialog::FindDialog(QWidget* parent, SearchOptions& options, Services& services)
    : SearchDialog(parent, options, services) {
  setObjectName(QStringLiteral("findDialog"));
  SetHelpId(*this, kResourceId);
  setWindowTitle(QStringLiteral("find text"));
  auto* textGroup = new QGroupBox(this);
  auto* textLayout = new QHBoxLayout(textGroup);
  auto* label = new QLabel(QStringLiteral("search for"), textGroup);
  label->setBuddy(searchBox_);
  textLayout->addWidget(label);
  textLayout->addWidget(searchBox_, 1);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  // Qt makes dialog push buttons auto-default, so a focused Cancel would otherwise take over Enter
  // from OK.
  cancel_->setAutoDefault(false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(textGroup, 0, 0, 1, 2);
  layout->addWidget(MakeOptionsGroup(nullptr), 1, 0);
  layout->addWidget(MakeDirectionGroup("forward", "backward"), 1, 1);
  layout->addWidget(MakeScopeGroup("Whole Text", "Marked Text"), 2, 0);
  layout->addWidget(MakeStartGroup(), 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons, 3, 0, 1, 2);

  // Must follow the group calls: the direction and scope radio buttons are null until
  // MakeDirectionGroup and MakeScopeGroup create them. Fill dereferences them too.
  SetTabChain({searchBox_, caseBox_, wordsBox_, regexBox_, forward_, backward_, wholeText_,
               markedText_, fromCursor_, fromTop_, ok_, cancel_});
  Fill();
  // Without a marked block there is nothing to search in.
  markedText_->setEnabled(options.blockMarked);
  // The null replacement marks a plain search for the input check.
  connect(ok_, &QPushButton::clicked, this, [this] { Finish(kSearchOk, nullptr); });
  connect(cancel_, &QPushButton::clicked, this, [this] { CancelClicked(); });
}

}  // namespace zuv
