/*
 * Presents an EditorWidget to assistive technology through Qt's accessibility interfaces. The
 * widget counts in bytes and Qt in UTF-16 units, so queries with offsets go through a ShownText
 * built afresh from the widget's current text. Changes travel the other way: TellTextChanged and
 * TellCursorMoved compare the present state with what was last told, which the caller keeps, and
 * send an event only for a difference. The factory ties the two sides together and must be
 * installed before Qt can find the interface.
 */
#include "editor/ui/editor_accessible.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <string>

#include "editor/ui/editor_widget.h"
#include "platform/qt/qt_text.h"

namespace zuv {
namespace {

// The text as shown, with the way between its byte offsets and its character offsets.
class ShownText {
 public:
  // text_ is built from bytes_, which works because bytes_ is declared first and so initialised
  // first.
  explicit ShownText(std::string bytes) : bytes_(std::move(bytes)), text_(ToQString(bytes_)) {
    // When the shown text is not the plain UTF-8 decoding of the bytes, both conversions take one
    // byte as one character.
    utf8_ = text_ == QString::fromUtf8(bytes_.data(), static_cast<qsizetype>(bytes_.size()));
  }
  const QString& Text() const { return text_; }
  // Decodes the bytes before the offset and counts the result. With a two-byte letter followed by
  // "x", byte 2 is character 1. Offsets outside the text are clamped to its ends.
  int CharOffset(int64_t byteOffset) const {
    const size_t at =
        std::min(static_cast<size_t>(std::max<int64_t>(byteOffset, 0)), bytes_.size());
    if (!utf8_) return static_cast<int>(at);
    return static_cast<int>(QString::fromUtf8(bytes_.data(), static_cast<qsizetype>(at)).size());
  }
  int64_t ByteOffset(int charOffset) const {
    const qsizetype at = std::clamp<qsizetype>(charOffset, 0, text_.size());
    if (!utf8_) return at;
    // The reverse way: encodes the characters before the offset again, so character 1 of that
    // example is byte 2.
    return text_.left(at).toUtf8().size();
  }

 private:
  std::string bytes_;
  QString text_;
  bool utf8_ = true;
};

class EditorAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit EditorAccessible(EditorWidget* editor)
      : QAccessibleWidget(editor, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast is needed because the result is a void pointer: it must point to the text
    // interface's part of the object, which is not where the object itself begins.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiLine = true;
    s.selectableText = true;
    s.readOnly = Editor().IsReadOnly();
    s.editable = !s.readOnly;
    return s;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Shown().Text();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& value) override {
    if (t != QAccessible::Value || Editor().IsReadOnly()) return;
    Editor().ReplaceTextAsUser(FromQString(value));
  }

  // ---- QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    // Both ends are already 0, which is the answer for a wrong index or an empty selection.
    const EditorSelection marked = Editor().GetSelection();
    if (selectionIndex != 0 || marked.begin == marked.end) return;
    const ShownText shown = Shown();
    *startOffset = shown.CharOffset(marked.begin);
    *endOffset = shown.CharOffset(marked.end);
  }
  int selectionCount() const override {
    const EditorSelection marked = Editor().GetSelection();
    return marked.begin == marked.end ? 0 : 1;
  }
  void addSelection(int startOffset, int endOffset) override {
    // The editor has a single selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex != 0) return;
    const int64_t at = Editor().GetCursorOffset();
    // An empty range at the cursor drops the selection and leaves the cursor where it is.
    Editor().SelectRange({at, at});
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0) return;
    const ShownText shown = Shown();
    Editor().SelectRange({shown.ByteOffset(startOffset), shown.ByteOffset(endOffset)});
  }
  int cursorPosition() const override { return Shown().CharOffset(Editor().GetCursorOffset()); }
  void setCursorPosition(int position) override {
    const int64_t at = Shown().ByteOffset(position);
    Editor().SelectRange({at, at});
  }
  QString text(int startOffset, int endOffset) const override {
    const QString shown = Shown().Text();
    const int from = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
    // The lower bound is from, so an end before the start gives an empty text and never a negative
    // length.
    const int to = std::clamp(endOffset, from, static_cast<int>(shown.size()));
    return shown.mid(from, to - from);
  }
  int characterCount() const override { return static_cast<int>(Shown().Text().size()); }
  // Only the cursor's place is known outside painting.
  QRect characterRect(int offset) const override {
    if (offset != cursorPosition()) return QRect();
    const QRect caret = Editor().CaretRect();
    return QRect(Editor().mapToGlobal(caret.topLeft()), caret.size());
  }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int startIndex, int) override { setCursorPosition(startIndex); }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return QString();
  }

 private:
  // The cast holds because EditorFactory creates this object for an EditorWidget only.
  EditorWidget& Editor() const { return *static_cast<EditorWidget*>(widget()); }
  ShownText Shown() const { return ShownText(Editor().GetText()); }
};

QAccessibleInterface* EditorFactory(const QString&, QObject* object) {
  if (auto* editor = dynamic_cast<EditorWidget*>(object)) return new EditorAccessible(editor);
  // Null tells Qt that this factory does not serve the object, and it goes on to others.
  return nullptr;
}

}  // namespace

// Finds the one replaced stretch by cutting off the common start and then the common end. From
// "abc" to "axc" both are 1 long, leaving "b" removed and "x" inserted at 1.
ShownTextChange ChangeBetween(const QString& before, const QString& after) {
  const qsizetype most = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < most && before[head] == after[head]) ++head;
  qsizetype tail = 0;
  // The end may not reach into the start already matched. From "aa" to "aaa" the start takes 2, so
  // the end gets 0 and one "a" is inserted at 2.
  while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  return {static_cast<int>(head), before.mid(head, before.size() - head - tail),
          after.mid(head, after.size() - head - tail)};
}

void TellTextChanged(EditorWidget& editor, QString& told) {
  // While accessibility is inactive told is not updated, so the first call afterwards reports all
  // that changed in between as one stretch.
  if (!QAccessible::isActive()) return;
  QString now = ShownText(editor.GetText()).Text();
  const ShownTextChange change = ChangeBetween(told, now);
  // The change holds its own copies of the pieces, so the old text can be replaced before the
  // event is sent.
  told = std::move(now);
  if (change.removed.isEmpty() && change.inserted.isEmpty()) return;
  QAccessibleTextUpdateEvent event(&editor, change.position, change.removed, change.inserted);
  QAccessible::updateAccessibility(&event);
}

void TellCursorMoved(EditorWidget& editor, int& told) {
  if (!QAccessible::isActive()) return;
  const int now = ShownText(editor.GetText()).CharOffset(editor.GetCursorOffset());
  // Also stays silent when the cursor's byte offset differs but its character offset does not.
  if (now == told) return;
  told = now;
  QAccessibleTextCursorEvent event(&editor, now);
  QAccessible::updateAccessibility(&event);
}

void InstallEditorAccessibility() {
  // A static local is initialised once, so repeated calls install the factory a single time; the
  // comma expression only supplies a value for it.
  static const bool installed = (QAccessible::installFactory(&EditorFactory), true);
  (void)installed;
}

}  // namespace zuv
