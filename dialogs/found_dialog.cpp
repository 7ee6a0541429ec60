#include "dialogs/found_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>

#include <string>

#include "editor/ui/source_edit_control.h"
#include "editor/utf8_text.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

// Byte positions against the control's character positions: a UTF-8 text is shown
// decoded, any other text one byte a character.
int ShownPos(std::string_view bytes, size_t byte) {
  if (byte > bytes.size()) byte = bytes.size();
  if (!IsValidUtf8(bytes)) return static_cast<int>(byte);
  int pos = 0;
  for (size_t i = 0; i < byte;) {
    const int n = Utf8SequenceLength(static_cast<unsigned char>(bytes[i]));
    pos += n == 4 ? 2 : 1;  // beyond the BMP a character takes two UTF-16 units
    i += static_cast<size_t>(n);
  }
  return pos;
}

size_t BytePos(const SourceEditControl& control, std::string_view bytes, int pos) {
  if (!IsValidUtf8(bytes)) return static_cast<size_t>(pos);
  return static_cast<size_t>(control.toPlainText().left(pos).toUtf8().size());
}

}  // namespace

FoundDialog::FoundDialog(QWidget* parent, bool findOnly) : FoundDialogLayout(parent) {
  context_->setReadOnly(true);
  if (findOnly) {
    replace_->hide();
    replaceAll_->hide();
  }
  connect(findNext_, &QPushButton::clicked, this, [this] { EndDialog(kFindNextId); });
  connect(replace_, &QPushButton::clicked, this, [this] { EndDialog(kReplaceId); });
  connect(replaceAll_, &QPushButton::clicked, this, [this] { EndDialog(kReplaceAllId); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  // Return goes on with the next hit rather than replacing.
  findNext_->setDefault(true);
}

FoundDialog::~FoundDialog() = default;

FoundAnswer FoundDialog::AnswerOf(int endCode) {
  switch (endCode) {
    case kFindNextId:
      return FoundAnswer::kFindNext;
    case kReplaceId:
      return FoundAnswer::kReplace;
    case kReplaceAllId:
      return FoundAnswer::kReplaceAll;
    default:
      return FoundAnswer::kQuit;
  }
}

FoundAnswer FoundDialog::Run(std::string_view context, FoundText& text) {
  context_->setText(ToQString(context));
  const std::string& bytes = text.GetText();
  text_->SetText(bytes);
  const FoundRange marked = text.GetMarked();
  QTextCursor cursor(text_->document());
  cursor.setPosition(ShownPos(bytes, marked.start));
  cursor.setPosition(ShownPos(bytes, marked.end), QTextCursor::KeepAnchor);
  text_->setTextCursor(cursor);
  text_->ensureCursorVisible();
  text_->setFocus(Qt::OtherFocusReason);

  const FoundAnswer answer = AnswerOf(Execute());

  const std::string now = text_->GetText();
  if (now != bytes) text.EditText(now);
  const QTextCursor after = text_->textCursor();
  text.Mark(
      {BytePos(*text_, now, after.selectionStart()), BytePos(*text_, now, after.selectionEnd())});
  return answer;
}

}  // namespace zuv
