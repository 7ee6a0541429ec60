/*
 * Asks for a line number and ends accepted only when CheckGotoLine passes the text against the
 * highest line. A refused entry shows its message and leaves the dialog open with closeAllowed_
 * cleared, which closeEvent then obeys until CancelClicked sets it again.
 */
#include "editor/ui/goto_line_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "editor/goto_line_input.h"
#include "foundation/ui/dialog_helpers.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

GotoLineDialog::GotoLineDialog(QWidget* parent, int32_t highestLine, Services& services)
    : QDialog(parent), services_(services), highestLine_(highestLine) {
  setObjectName(QStringLiteral("gotoLineDialog"));
  setWindowTitle(QStringLiteral("Goto line"));
  auto* layout = new QGridLayout(this);
  auto* label = new QLabel(QStringLiteral("line number"), this);
  field_ = new QLineEdit(this);
  field_->setObjectName(QStringLiteral("lineField"));
  label->setBuddy(field_);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  cancel_->setAutoDefault(false);
  layout->addWidget(label, 0, 0);
  layout->addWidget(field_, 0, 1, 1, 2);
  layout->addWidget(ok_, 1, 1);
  layout->addWidget(cancel_, 1, 2);
  connect(ok_, &QPushButton::clicked, this, [this] { OkClicked(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { CancelClicked(); });
}

// With a highest line of 120, "80" stores 80 and ends the dialog; "500" leaves line_ at 0, shows
// the message and returns the focus to the field.
void GotoLineDialog::OkClicked() {
  // Cleared first so that a refused entry cannot leave an older number for GetLine.
  line_ = 0;
  const GotoLineInput input = CheckGotoLine(FromQString(field_->text()), highestLine_);
  if (input.Accepted()) {
    line_ = input.line;
    done(QDialog::Accepted);
    return;
  }
  services_.ShowInfo(input.message, 0, this);
  closeAllowed_ = false;
  field_->setFocus();
}

// Restores closeAllowed_ before ending, so an earlier refusal cannot hold the dialog open.
void GotoLineDialog::CancelClicked() {
  closeAllowed_ = true;
  done(QDialog::Rejected);
}

void GotoLineDialog::closeEvent(QCloseEvent* event) {
  if (!closeAllowed_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Help is tried first. Escape is caught here because QDialog's own handling would call reject()
// directly and bypass CancelClicked.
void GotoLineDialog::keyPressEvent(QKeyEvent* event) {
  if (HandleHelpKey(this, *event, kResourceId)) return;
  // Escape is the Cancel button.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CancelClicked();
    return;
  }
  QDialog::keyPressEvent(event);
}

void GotoLineDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterOnScreen(this);
}

}  // namespace zuv
