/*
 * Builds a dialog with a message count, a read-only text of the messages joined by line breaks,
 * and two buttons. The count is that of the vector's elements, so a message with a line break
 * inside takes several rows but counts once. The widgets are children of the dialog and go with
 * it.
 */
#include "platform/qt/qt_message_list_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"

namespace zuv {

MessageListDialog::MessageListDialog(QWidget* parent, const std::string& title,
                                     const std::vector<std::string>& lines)
    : QDialog(parent) {
  setObjectName(QStringLiteral("messageListDialog"));
  setWindowTitle(ToQString(title) + QStringLiteral(": messages"));
  auto* count =
      new QLabel(QString::number(lines.size()) +
                     (lines.size() == 1 ? QStringLiteral(" message") : QStringLiteral(" messages")),
                 this);
  list_ = new QPlainTextEdit(this);
  list_->setObjectName(QStringLiteral("messageList"));
  list_->setReadOnly(true);
  list_->setLineWrapMode(QPlainTextEdit::NoWrap);
  list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  QStringList shown;
  for (const std::string& line : lines) shown.append(ToQString(line));
  list_->setPlainText(shown.join(QLatin1Char('\n')));
  copy_ = new QPushButton(MnemonicText("~Copy"), this);
  copy_->setObjectName(QStringLiteral("copyButton"));
  // An auto-default button becomes the dialog's default when it gets the focus; switched off here,
  // so that Enter goes on closing the dialog after a click on Copy.
  copy_->setAutoDefault(false);
  copy_->setStatusTip(QStringLiteral("Copy every message to the clipboard"));
  close_ = new QPushButton(MnemonicText("C~lose"), this);
  close_->setObjectName(QStringLiteral("closeButton"));
  close_->setDefault(true);
  connect(copy_, &QPushButton::clicked, this, [this] {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
      // Takes the whole text, whatever part of it is selected.
      clipboard->setText(list_->toPlainText());
    }
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(count);
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(copy_);
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  resize(820, 420);
  // With the focus here and not in the text, Space closes the dialog as well as Enter.
  close_->setFocus();
}

}  // namespace zuv
