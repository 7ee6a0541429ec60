/*
 * Checks how Qt key events become the editor's own codes and characters, and which keys the editor
 * claims before the host sees them. Each row of a table builds one QKeyEvent; ToEditorKeyEvent
 * must give its code and character, and EditorHandlesKey must say whether it is taken with no
 * prefix key pending. Two more events then ask the same with Ctrl+K pending.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QString>

#include "editor/editor_key_map.h"
#include "editor/ui/editor_key_event.h"

namespace zuv {
namespace {

// The code has the modifier flags or-ed into it. It is 0 for a key known just by its character,
// such as "@", and the character is 0 for a key that types none, such as F3.
struct QtKeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  int32_t code;
  int32_t character;
  bool handled;  // the editor takes the shortcut
};

TEST(EditorKeyEventTest, QtKeysBecomeEditorKeys) {
  // Letter codes follow one another from A, so K is A + 10. With Ctrl the character is the
  // letter's place in the alphabet, 11 for K, even when the event carries no text.
  const int32_t A = static_cast<int32_t>(EditorKey::A);
  const std::vector<QtKeyCase> cases = {
      {"plain letter", Qt::Key_A, Qt::NoModifier, "a", A, 'a', true},
      {"shift letter", Qt::Key_A, Qt::ShiftModifier, "A", A | kEditorShift, 'A', true},
      {"ctrl+k from the key", Qt::Key_K, Qt::ControlModifier, "\x0b", (A + 10) | kEditorCtrl, 11,
       true},
      {"ctrl+s whatever the text", Qt::Key_S, Qt::ControlModifier, "", (A + 18) | kEditorCtrl, 19,
       true},
      {"ctrl+c, ctrl+x, ctrl+v are the editor's", Qt::Key_V, Qt::ControlModifier, "",
       (A + 21) | kEditorCtrl, 22, true},
      {"ctrl+b goes on", Qt::Key_B, Qt::ControlModifier, "", (A + 1) | kEditorCtrl, 2, false},
      {"alt+a goes on", Qt::Key_A, Qt::AltModifier, "a", A | kEditorAlt, 'a', false},
      {"digit", Qt::Key_5, Qt::ControlModifier, "", 261 | kEditorCtrl, '5', true},
      {"F3", Qt::Key_F3, Qt::NoModifier, "", 770, 0, true},
      {"page down", Qt::Key_PageDown, Qt::NoModifier, "", 1031, 0, true},
      {"return", Qt::Key_Return, Qt::NoModifier, "\r", 0x500, 13, true},
      {"backtab is shift+tab", Qt::Key_Backtab, Qt::NoModifier, "", 1282 | kEditorShift, 9, true},
      {"delete", Qt::Key_Delete, Qt::NoModifier, "", 1286, 0, true},
      {"insert", Qt::Key_Insert, Qt::ShiftModifier, "", 1285 | kEditorShift, 0, true},
      {"altgr @ has no alt", Qt::Key_At, Qt::GroupSwitchModifier, "@", 0, '@', true},
      {"a non-ascii letter", Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"), 0, 0xE9,
       true},
      {"a letter outside latin-1", 0x436, Qt::NoModifier, QString::fromUtf8("\xD0\xB6"), 0, 0x436,
       true},
      {"escape goes on", Qt::Key_Escape, Qt::NoModifier, "\x1b", 1281, 27, false},
  };
  for (const QtKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    const EditorKeyEvent key = ToEditorKeyEvent(event);
    EXPECT_EQ(key.code, c.code);
    EXPECT_EQ(key.character, c.character);
    EXPECT_EQ(EditorHandlesKey(event, '\0'), c.handled);
  }
  // After Ctrl+K a key outside the prefix table is left to the host.
  QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  EXPECT_FALSE(EditorHandlesKey(x, 'K'));
  QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
  // The table leaves Ctrl+B to the host, but as the second key after Ctrl+K the letter is the
  // editor's.
  EXPECT_TRUE(EditorHandlesKey(b, 'K'));
}

}  // namespace
}  // namespace zuv
