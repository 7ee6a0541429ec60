/*
 * Shows the progress of a long operation in a modeless window with two lines and a cancel button.
 * QtProgressDialog passes calls on to the widget, which it holds through a QPointer because a
 * parent may delete it first; from then on the calls do nothing. The button, Escape and the title
 * bar all end in PressCancel, which runs the handler but leaves the window open.
 */
#include "platform/qt/qt_progress_dialog.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"

namespace zuv {

ProgressDialogWidget::ProgressDialogWidget(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ZUV/C++"));
  setModal(false);
  // The two lines (fixed texts 589 and 590) in group box 511.
  lines_ = new QGroupBox(this);
  lines_->setObjectName(QStringLiteral("lineGroup"));
  first_ = new QLabel(lines_);
  first_->setObjectName(QStringLiteral("firstLine"));
  second_ = new QLabel(lines_);
  second_->setObjectName(QStringLiteral("secondLine"));
  for (QLabel* label : {first_, second_}) {
    // Plain text keeps Qt from reading a line that contains tags as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(320);
  }
  auto* linesLayout = new QVBoxLayout(lines_);
  linesLayout->addWidget(first_);
  linesLayout->addWidget(second_);
  cancel_ = new QPushButton(MnemonicText("~Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  // Push buttons in a QDialog are auto-default, so without this Enter could press Cancel.
  cancel_->setAutoDefault(false);
  cancel_->setToolTip(QStringLiteral("Stop the operation"));
  cancel_->setStatusTip(QStringLiteral("Stop the operation"));
  connect(cancel_, &QPushButton::clicked, this, [this] { PressCancel(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lines_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addStretch();
  layout->addLayout(buttons);
}

void ProgressDialogWidget::PressCancel() {
  // isVisibleTo(this) tests the button's own setting, whether or not the window itself is on
  // screen.
  if (cancel_->isVisibleTo(this) && handler_) handler_();
}

void ProgressDialogWidget::changeEvent(QEvent* event) {
  // The operation disables the parent window, which takes its child windows along:
  // the progress window stays usable, so that its Cancel can be pressed.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) setEnabled(true);
  // Enabling the window sends a nested event of this type; isEnabled() is true by then, so it goes
  // no deeper.
  QDialog::changeEvent(event);
}

void ProgressDialogWidget::closeEvent(QCloseEvent* event) {
  PressCancel();
  // An accepted event would hide the window while the operation may still be running.
  event->ignore();
}

QtProgressDialog::QtProgressDialog(QWidget* parent) : widget_(new ProgressDialogWidget(parent)) {}

QtProgressDialog::~QtProgressDialog() {
  // Deleting null does nothing, which covers a widget already deleted by its parent.
  delete widget_.data();
}

void QtProgressDialog::SetFirstLine(const std::string& text) {
  if (widget_) widget_->FirstLine()->setText(ToQString(text));
}

void QtProgressDialog::SetSecondLine(const std::string& text) {
  if (widget_) widget_->SecondLine()->setText(ToQString(text));
}

void QtProgressDialog::SetCancelVisible(bool visible) {
  if (widget_) widget_->CancelButton()->setVisible(visible);
}

void QtProgressDialog::SetCancelHandler(std::function<void()> handler) {
  if (widget_) widget_->SetCancelHandler(std::move(handler));
}

void QtProgressDialog::Show() {
  if (!widget_) return;
  widget_->show();
  widget_->raise();
}

void QtProgressDialog::Update() {
  // repaint() draws at once, so new lines appear even while the operation keeps the event loop
  // waiting.
  if (widget_) widget_->repaint();
}

}  // namespace zuv
