/*
 * Turns a Qt key event into the editor's key code and character, and tells whether the editor
 * would use that key. KeyName translates the key alone, ToEditorKeyEvent adds the modifier bits
 * and finds the character, and EditorHandlesKey runs the result through the editor's key map
 * without carrying the command out.
 */
#include "editor/ui/editor_key_event.h"

#include <QKeyEvent>

#include "editor/editor_key_map.h"

namespace zuv {

namespace {

int32_t KeyName(int key) {
  // These three ranges need EditorKey to number digits, letters and F keys in unbroken runs, as Qt
  // does: Key_C becomes EditorKey::A + 2.
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return static_cast<int32_t>(EditorKey::Digit0) + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return static_cast<int32_t>(EditorKey::A) + (key - Qt::Key_A);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return static_cast<int32_t>(EditorKey::F1) + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Down:
      return static_cast<int32_t>(EditorKey::Down);
    case Qt::Key_Up:
      return static_cast<int32_t>(EditorKey::Up);
    case Qt::Key_Left:
      return static_cast<int32_t>(EditorKey::Left);
    case Qt::Key_Right:
      return static_cast<int32_t>(EditorKey::Right);
    case Qt::Key_Home:
      return static_cast<int32_t>(EditorKey::Home);
    case Qt::Key_End:
      return static_cast<int32_t>(EditorKey::End);
    case Qt::Key_PageUp:
      return static_cast<int32_t>(EditorKey::PageUp);
    case Qt::Key_PageDown:
      return static_cast<int32_t>(EditorKey::PageDown);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return static_cast<int32_t>(EditorKey::Return);
    case Qt::Key_Escape:
      return static_cast<int32_t>(EditorKey::Escape);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return static_cast<int32_t>(EditorKey::Tab);
    case Qt::Key_Backspace:
      return static_cast<int32_t>(EditorKey::Backspace);
    case Qt::Key_Space:
      return static_cast<int32_t>(EditorKey::Space);
    case Qt::Key_Insert:
      return static_cast<int32_t>(EditorKey::Insert);
    case Qt::Key_Delete:
      return static_cast<int32_t>(EditorKey::Delete);
    default:
      // A key without a name here leaves just the modifier bits in the code; its character can
      // still come from the event's text.
      return 0;
  }
}

}  // namespace

EditorKeyEvent ToEditorKeyEvent(const QKeyEvent& event) {
  EditorKeyEvent out;
  const int key = event.key();
  const Qt::KeyboardModifiers mods = event.modifiers();
  out.code = KeyName(key);
  // Backtab is Shift+Tab, whether or not Qt still reports the Shift.
  if ((mods & Qt::ShiftModifier) || key == Qt::Key_Backtab) out.code |= kEditorShift;
  if (mods & Qt::ControlModifier) out.code |= kEditorCtrl;
  if (mods & Qt::AltModifier) out.code |= kEditorAlt;

  if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
    // Ctrl+C gives 3, the distance from A plus 1.
    out.character = key - Qt::Key_A + 1;
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    out.character = 13;
  } else if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    out.character = 9;
  } else {
    // As UCS-4, a character that takes two UTF-16 units stays one code point.
    const QList<uint> text = event.text().toUcs4();
    if (!text.isEmpty()) out.character = static_cast<int32_t>(text.front());
    // A letter with Ctrl or Alt may come without text: the key names it.
    if (out.character == 0 && key >= Qt::Key_A && key <= Qt::Key_Z)
      out.character = (mods & Qt::ShiftModifier) ? key : key - Qt::Key_A + 'a';
    // Qt's digit keys have the values of the ASCII digits, so Alt+5 without text gives 53, the
    // character 5.
    if (out.character == 0 && key >= Qt::Key_0 && key <= Qt::Key_9) out.character = key;
  }
  return out;
}

bool EditorHandlesKey(const QKeyEvent& event, char pendingPrefix) {
  const EditorKeyEvent key = ToEditorKeyEvent(event);
  // A local copy of the prefix: asking about a key must not use up the prefix the editor is
  // waiting on.
  EditorKeyPrefix prefix{pendingPrefix};
  const EditorCommand command = TranslateEditorKey(key.code, key.character, prefix);
  if (command != EditorCommand::NoCommand) return true;
  // While a prefix is pending, a plain character is not claimed as typing; the key has to complete
  // a command.
  return pendingPrefix == '\0' && IsTypedCharacter(key.code, key.character);
}

}  // namespace zuv
