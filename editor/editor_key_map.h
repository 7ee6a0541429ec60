#pragma once
// The editor's key map: key codes (the key in the low 12 bits, the modifiers above) and the
// character a key produced, turned into editor commands. Two-key sequences start with
// Ctrl+K or Ctrl+Q.
#include <cstdint>
#include <string>

#include "editor/editor_command.h"

namespace zuv {

// Key names of the key code's low 12 bits.
enum class EditorKey : int32_t {
  Digit0 = 256,  // to Digit0 + 9
  A = 512,       // to A + 25
  F1 = 768,      // to F1 + 23
  Down = 1024,
  Up = 1025,
  Left = 1026,
  Right = 1027,
  Home = 1028,
  End = 1029,
  PageUp = 1030,
  PageDown = 1031,
  Return = 1280,
  Escape = 1281,
  Tab = 1282,
  Backspace = 1283,
  Space = 1284,
  Insert = 1285,
  Delete = 1286,
};

inline constexpr int32_t kEditorKeyMask = 0x0FFF;
inline constexpr int32_t kEditorShift = 0x1000;
inline constexpr int32_t kEditorCtrl = 0x2000;
inline constexpr int32_t kEditorAlt = 0x4000;
inline constexpr int32_t kEditorModifierMask = 0x7000;

constexpr int32_t KeyCode(EditorKey key, int32_t modifiers = 0) {
  return static_cast<int32_t>(key) | modifiers;
}
constexpr EditorKey LetterKey(char upper) {
  return static_cast<EditorKey>(static_cast<int32_t>(EditorKey::A) + (upper - 'A'));
}
constexpr EditorKey DigitKey(int digit) {
  return static_cast<EditorKey>(static_cast<int32_t>(EditorKey::Digit0) + digit);
}
constexpr EditorKey FunctionKey(int number) {
  return static_cast<EditorKey>(static_cast<int32_t>(EditorKey::F1) + number - 1);
}

// The pending first key of a two-key sequence: 'K', 'Q' or none.
struct EditorKeyPrefix {
  char letter = '\0';
  bool Pending() const { return letter != '\0'; }
};

// The command of a key event; NoCommand when the key is not in the map (the host's default
// handling then decides). A pending prefix is used up by any key; Ctrl+K and Ctrl+Q give
// PrefixKey and leave their prefix pending.
EditorCommand TranslateEditorKey(int32_t keyCode, int32_t character, EditorKeyPrefix& prefix);

// Whether a key event without a command types its character (a code point).
bool IsTypedCharacter(int32_t keyCode, int32_t character);

// A code point as UTF-8; empty for what is no code point.
std::string CodePointToUtf8(int32_t codePoint);

}  // namespace zuv
