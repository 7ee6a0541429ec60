/*
 * Builds the question, the check box and three buttons in code, and ends the dialog with a
 * separate result code for each button. The box's state is not part of that code: the caller reads
 * it through Confirm.
 */
#include "editor/ui/confirm_replace_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "editor/search_options.h"
#include "foundation/ui/dialog_helpers.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

ConfirmReplaceDialog::ConfirmReplaceDialog(QWidget* parent, const std::string& question,
                                           bool confirm)
    : QDialog(parent) {
  setObjectName(QStringLiteral("confirmReplaceDialog"));
  setWindowTitle(QStringLiteral("confirm replacement"));
  auto* text = new QLabel(ToQString(question), this);
  text->setObjectName(QStringLiteral("question"));
  // QLabel would otherwise guess the format, and a question quoting text that looks like HTML
  // could be shown as markup.
  text->setTextFormat(Qt::PlainText);
  confirmBox_ = new QCheckBox(MnemonicText("~Confirmation"), this);
  confirmBox_->setObjectName(QStringLiteral("confirmation"));
  confirmBox_->setChecked(confirm);
  yes_ = new QPushButton(MnemonicText("~Yes"), this);
  yes_->setObjectName(QStringLiteral("yesButton"));
  yes_->setDefault(true);
  no_ = new QPushButton(MnemonicText("~No"), this);
  no_->setObjectName(QStringLiteral("noButton"));
  // Push buttons in a dialog are auto-default from the start and become the default when they get
  // the focus. Turning this off here and for Cancel keeps Yes the default.
  no_->setAutoDefault(false);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  cancel_->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(confirmBox_);
  // Needs no parent, since addLayout hands the row to the outer layout, which then owns it.
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(yes_);
  buttons->addWidget(no_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(yes_, &QPushButton::clicked, this, [this] { done(kConfirmYes); });
  connect(no_, &QPushButton::clicked, this, [this] { done(kConfirmNo); });
  connect(cancel_, &QPushButton::clicked, this, [this] { done(kConfirmCancel); });
}

bool ConfirmReplaceDialog::Confirm() const {
  return confirmBox_->isChecked();
}

void ConfirmReplaceDialog::keyPressEvent(QKeyEvent* event) {
  // The help key comes first, and a key handled there goes no further.
  if (HandleHelpKey(this, *event, kResourceId)) return;
  // Escape must give the same code as Cancel; the base class would call reject and end with
  // QDialog's own Rejected code.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    done(kConfirmCancel);
    return;
  }
  QDialog::keyPressEvent(event);
}

void ConfirmReplaceDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterOnScreen(this);
}

}  // namespace zuv
