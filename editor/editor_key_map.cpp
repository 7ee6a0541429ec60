/*
 * Turns a key event into an editor command, or decides that its character is to be typed, and
 * encodes that character. The modifier bits pick one of the key tables, which is searched in order
 * for the key's low bits. Ctrl alone has a second stage, where the control character 1 to 26
 * indexes another table. Ctrl+K and Ctrl+Q leave a letter in the caller's EditorKeyPrefix, so the
 * same object must be passed with the next key, which is then looked up by character alone. A
 * caller tries TranslateEditorKey first and asks IsTypedCharacter when no command came back.
 */
#include "editor/editor_key_map.h"

namespace zuv {

namespace {

using K = EditorKey;

// Keys that give a command number the editor has no action for (^K D, ^K P, ^K V).
constexpr EditorCommand NoAction(uint8_t number) {
  // The enum has a fixed underlying type, so a number without an enumerator is still a valid
  // value. It differs from NoCommand, so the key counts as mapped.
  return static_cast<EditorCommand>(number);
}

struct KeyEntry {
  EditorKey key;
  EditorCommand command;
};

constexpr KeyEntry kPlain[] = {
    {K::Left, EditorCommand::CursorLeft},
    {K::Right, EditorCommand::CursorRight},
    {K::Up, EditorCommand::LineUp},
    {K::Down, EditorCommand::LineDown},
    {K::PageUp, EditorCommand::PageUp},
    {K::PageDown, EditorCommand::PageDown},
    {K::Home, EditorCommand::LineStart},
    {K::End, EditorCommand::LineEnd},
    {K::Insert, EditorCommand::ToggleInsertMode},
    {K::Backspace, EditorCommand::Backspace},
    {FunctionKey(3), EditorCommand::FindNext},
    {FunctionKey(11), EditorCommand::QueryWordAtCursor},
    {K::Delete, EditorCommand::DeleteCharacter},
};
// ExtendedMove adds 26 to the plain move, so Shift+End gives 9 + 26 = 35. That works only while
// the moves keep the numbers 0 to 13.
constexpr KeyEntry kShift[] = {
    {K::Left, ExtendedMove(EditorCommand::CursorLeft)},
    {K::Right, ExtendedMove(EditorCommand::CursorRight)},
    {K::Up, ExtendedMove(EditorCommand::LineUp)},
    {K::Down, ExtendedMove(EditorCommand::LineDown)},
    {K::PageUp, ExtendedMove(EditorCommand::PageUp)},
    {K::PageDown, ExtendedMove(EditorCommand::PageDown)},
    {K::Home, ExtendedMove(EditorCommand::LineStart)},
    {K::End, ExtendedMove(EditorCommand::LineEnd)},
    {K::Delete, EditorCommand::CutBlock},
    {K::Insert, EditorCommand::InsertText},
    {K::Tab, EditorCommand::Backspace},
};
// A key found here wins over the character it produced; letters are absent, so they fall through
// to kCtrlCharacters.
constexpr KeyEntry kCtrl[] = {
    {K::Left, EditorCommand::WordLeft},          {K::Right, EditorCommand::WordRight},
    {K::Home, EditorCommand::WindowTop},         {K::End, EditorCommand::WindowBottom},
    {K::PageUp, EditorCommand::TextStart},       {K::PageDown, EditorCommand::TextEnd},
    {K::Insert, EditorCommand::CopyBlock},       {DigitKey(5), EditorCommand::MarkAll},
    {K::Delete, EditorCommand::DeleteCharacter},
};
constexpr KeyEntry kCtrlShift[] = {
    {K::Left, ExtendedMove(EditorCommand::WordLeft)},
    {K::Right, ExtendedMove(EditorCommand::WordRight)},
    {K::Home, ExtendedMove(EditorCommand::WindowTop)},
    {K::End, ExtendedMove(EditorCommand::WindowBottom)},
    {K::PageUp, ExtendedMove(EditorCommand::TextStart)},
    {K::PageDown, ExtendedMove(EditorCommand::TextEnd)},
    {LetterKey('I'), EditorCommand::IndentBlock},
    {LetterKey('U'), EditorCommand::UnindentBlock},
    {LetterKey('Y'), EditorCommand::DeleteToLineEnd},
};
constexpr KeyEntry kAlt[] = {
    {K::Up, EditorCommand::ScrollUp},
    {K::Down, EditorCommand::ScrollDown},
    {K::PageUp, EditorCommand::ScrollPageUp},
    {K::PageDown, EditorCommand::ScrollPageDown},
    {K::Right, EditorCommand::ScrollRightQuarter},
    {K::Left, EditorCommand::ScrollLeftQuarter},
    {K::Home, EditorCommand::ScrollToLeftEdge},
    {K::End, EditorCommand::ScrollToRightEdge},
    {K::Backspace, EditorCommand::Undo},
};
constexpr KeyEntry kShiftAlt[] = {{K::Right, EditorCommand::IndentBlock},
                                  {K::Left, EditorCommand::UnindentBlock},
                                  {K::Backspace, EditorCommand::Redo}};
constexpr KeyEntry kCtrlAlt[] = {{K::PageUp, EditorCommand::ScrollToTop},
                                 {K::PageDown, EditorCommand::ScrollToBottom}};

// Ctrl by the character when the key code is not in the table: index = character.
constexpr EditorCommand kCtrlCharacters[27] = {
    EditorCommand::NoCommand, EditorCommand::WordLeft,         EditorCommand::NoCommand,
    EditorCommand::PageDown,  EditorCommand::CursorRight,      EditorCommand::LineUp,
    EditorCommand::WordRight, EditorCommand::DeleteCharacter,  EditorCommand::Backspace,
    EditorCommand::NoCommand, EditorCommand::NoCommand,        EditorCommand::PrefixKey,
    EditorCommand::FindNext,  EditorCommand::NoCommand,        EditorCommand::InsertLineBreak,
    EditorCommand::NoCommand, EditorCommand::NoCommand,        EditorCommand::PrefixKey,
    EditorCommand::PageUp,    EditorCommand::CursorLeft,       EditorCommand::DeleteWord,
    EditorCommand::NoCommand, EditorCommand::ToggleInsertMode, EditorCommand::ScrollUp,
    EditorCommand::LineDown,  EditorCommand::DeleteLine,       EditorCommand::ScrollDown,
};

// The letter must be stored in upper case, because LookupChar folds the typed character before it
// compares.
struct CharEntry {
  char upper;
  EditorCommand command;
};
constexpr CharEntry kPrefixK[] = {
    {'B', EditorCommand::MarkBlockBegin},
    {'C', EditorCommand::CopyBlock},
    {'D', NoAction(43)},
    {'H', EditorCommand::ToggleBlockVisible},
    {'I', EditorCommand::IndentBlock},
    {'K', EditorCommand::MarkBlockEnd},
    {'L', EditorCommand::MarkLine},
    {'P', NoAction(45)},
    {'R', EditorCommand::InsertFile},
    {'T', EditorCommand::MarkWord},
    {'U', EditorCommand::UnindentBlock},
    {'V', NoAction(49)},
    {'W', EditorCommand::SaveBlockAs},
    {'Y', EditorCommand::DeleteBlock},
};
constexpr CharEntry kPrefixQ[] = {
    {'A', EditorCommand::Replace},         {'B', EditorCommand::GoToBlockBegin},
    {'C', EditorCommand::TextEnd},         {'D', EditorCommand::LineEnd},
    {'E', EditorCommand::WindowTop},       {'F', EditorCommand::Find},
    {'K', EditorCommand::GoToBlockEnd},    {'R', EditorCommand::TextStart},
    {'S', EditorCommand::LineStart},       {'X', EditorCommand::WindowBottom},
    {'Y', EditorCommand::DeleteToLineEnd},
};

// Linear search where the first match wins; NoCommand doubles as "not found", so no entry should
// map to it. The array reference lets N follow the table's length.
template <size_t N>
EditorCommand Lookup(const KeyEntry (&table)[N], int32_t key) {
  for (const KeyEntry& entry : table)
    if (static_cast<int32_t>(entry.key) == key) return entry.command;
  return EditorCommand::NoCommand;
}

template <size_t N>
EditorCommand LookupChar(const CharEntry (&table)[N], int32_t character) {
  // Makes the second key independent of Shift: 'k' (107) becomes 'K' (75). Control characters are
  // not folded, so Ctrl held on the second key finds nothing if it yields a control character.
  if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
  for (const CharEntry& entry : table)
    if (entry.upper == character) return entry.command;
  return EditorCommand::NoCommand;
}

// Resolves the key after a prefix. Digits give the same command whichever digit was pressed, so
// the caller has to take the marker number from the character itself.
EditorCommand SecondKey(char letter, int32_t character) {
  const bool digit = character >= '0' && character <= '9';
  if (letter == 'K') return digit ? EditorCommand::SetMarker : LookupChar(kPrefixK, character);
  if (letter == 'Q') {
    if (digit) return EditorCommand::GoToMarker;
    if (character == '[' || character == ']') return EditorCommand::GoToMatchingBrace;
    return LookupChar(kPrefixQ, character);
  }
  return EditorCommand::NoCommand;
}

}  // namespace

EditorCommand TranslateEditorKey(int32_t keyCode, int32_t character, EditorKeyPrefix& prefix) {
  if (prefix.Pending()) {
    const char letter = prefix.letter;
    // Cleared before the lookup, so an unknown second key also ends the sequence instead of
    // leaving the editor waiting; the letter is copied first for that reason.
    prefix.letter = '\0';
    return SecondKey(letter, character);
  }
  // Splits the code: Ctrl+Left is 0x2000 | 1026, giving key 1026 and modifiers 0x2000.
  const int32_t key = keyCode & kEditorKeyMask;
  switch (keyCode & kEditorModifierMask) {
    case 0:
      return Lookup(kPlain, key);
    case kEditorShift:
      return Lookup(kShift, key);
    case kEditorCtrl: {
      const EditorCommand byKey = Lookup(kCtrl, key);
      // The range test also guards the index into the 27-entry table. Ctrl+A arrives as character
      // 1 and gives WordLeft; index 0 is just padding.
      if (byKey != EditorCommand::NoCommand || character < 1 || character > 26) return byKey;
      // Characters 11 and 17 are Ctrl+K and Ctrl+Q. Their table entries are PrefixKey, so the
      // letter set here and the returned command must stay in step.
      if (character == 11) prefix.letter = 'K';
      if (character == 17) prefix.letter = 'Q';
      return kCtrlCharacters[character];
    }
    case kEditorCtrl | kEditorShift:
      return Lookup(kCtrlShift, key);
    case kEditorAlt:
      return Lookup(kAlt, key);
    case kEditorShift | kEditorAlt:
      return Lookup(kShiftAlt, key);
    case kEditorCtrl | kEditorAlt:
      return Lookup(kCtrlAlt, key);
    // Reached with Shift, Ctrl and Alt all held, the one combination without a table.
    default:
      return EditorCommand::NoCommand;
  }
}

// Sorts characters into groups by the modifiers they tolerate; the order matters, since the switch
// settles its characters before the range tests see them.
bool IsTypedCharacter(int32_t keyCode, int32_t c) {
  const bool ctrl = (keyCode & kEditorCtrl) != 0;
  const bool alt = (keyCode & kEditorAlt) != 0;
  switch (c) {
    case '@':
    case '[':
    case '\\':
    case ']':
    case '{':
    case '|':
    case '}':
    case '~':
    case 178:
    case 179:
    case 181:
      // These are typed whatever modifiers are held, so a keyboard layout that needs Ctrl+Alt to
      // reach them still works.
      return true;
    case 9:
    case 13:
    case 94:
    case 95:
    case 167:
    case 176:
    case 196:
    case 214:
    case 220:
    case 223:
    case 228:
    case 246:
    case 252:
      // Tab, Return, ^, _, §, ° and the German letters tolerate Ctrl but not Alt.
      return !alt;
    default:
      break;
  }
  // Space, punctuation and ? follow the same rule; the digits 48 to 57 are left out because they
  // are stricter.
  if ((c >= 32 && c <= 47) || (c >= 58 && c <= 63)) return !alt;
  // Ctrl or Alt with a letter or digit is treated as a shortcut, not as text, even when no command
  // was found for it.
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
    return !ctrl && !alt;
  // Any other printable character, stored as UTF-8; AltGr arrives without Alt.
  const bool printable = c > 32 && c != 127 && !(c >= 128 && c < 160) &&
                         !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
  return printable && !ctrl && !alt;
}

std::string CodePointToUtf8(int32_t c) {
  std::string out;
  // Surrogates (D800 to DFFF) have no UTF-8 form of their own, so they are refused like numbers
  // out of range.
  if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return out;
  const auto u = static_cast<uint32_t>(c);
  // Zero lands here too and gives a string of one NUL byte, not an empty one.
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    // The lead byte holds the top bits and each following byte six more: ä (E4) becomes C3 A4.
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    // Three bytes carry 4 + 6 + 6 bits: U+20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    // Four bytes carry 3 + 6 + 6 + 6 bits: U+1F600 becomes F0 9F 98 80.
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

}  // namespace zuv
