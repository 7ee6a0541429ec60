#pragma once
// Qt key events as the editor's key events: the key code (key name and the Shift, Ctrl and
// Alt bits) and the character as a code point; Ctrl with a letter gives its control
// character, taken from the key, not from the event's text.
#include <cstdint>

class QKeyEvent;

namespace zuv {

struct EditorKeyEvent {
  int32_t code = 0;
  int32_t character = 0;
};

EditorKeyEvent ToEditorKeyEvent(const QKeyEvent& event);

// Whether the editor handles the key itself (a command of its map or a typed character), so
// that its ShortcutOverride must be accepted before a menu or the application takes it.
bool EditorHandlesKey(const QKeyEvent& event, char pendingPrefix);

}  // namespace zuv
