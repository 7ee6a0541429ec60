#include "editor/ui/source_edit_control.h"

#include <QKeyEvent>
#include <QTextBlock>

#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

bool IsWordChar(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('_');
}

}  // namespace

SourceEditControl::SourceEditControl(QWidget* parent) : QPlainTextEdit(parent) {
  // Tab walks the dialog; a tab character comes with Ctrl+Tab.
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!filling_) modifyLink_.Call(this);
  });
}

void SourceEditControl::SetText(std::string_view text) {
  filling_ = true;
  setBytes_.assign(text);
  setShown_ = ToQString(text);
  setPlainText(setShown_);
  filling_ = false;
}

std::string SourceEditControl::GetText() const {
  QString shown = toPlainText();
  // Bytes that are no UTF-8 come back unchanged while the user left them alone.
  if (shown == setShown_) return setBytes_;
  return FromQString(shown);
}

void SourceEditControl::ReplaceTextAsUser(std::string_view text) {
  if (GetText() == text) return;
  setPlainText(ToQString(text));
}

std::string SourceEditControl::WordAtCursor() const {
  QTextCursor cursor = textCursor();
  const QString line = cursor.block().text();
  int pos = cursor.positionInBlock();
  int start = pos;
  while (start > 0 && IsWordChar(line[start - 1])) --start;
  int end = pos;
  while (end < line.size() && IsWordChar(line[end])) ++end;
  return FromQString(line.mid(start, end - start));
}

void SourceEditControl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
    std::string word = WordAtCursor();
    if (queryLink_ && !word.empty()) queryLink_.Call(&word);
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
    if (!isReadOnly()) insertPlainText(QStringLiteral("\t"));
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Escape) {
    event->ignore();  // the dialog's help and cancel
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

}  // namespace zuv
