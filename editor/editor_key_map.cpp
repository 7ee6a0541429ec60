#include "editor/editor_key_map.h"

namespace zuv {

namespace {

using C = EditorCommand;
using K = EditorKey;

// Keys that give a command number the editor has no action for (^K D, ^K P, ^K V).
constexpr EditorCommand NoAction(uint8_t number) {
  return static_cast<EditorCommand>(number);
}

struct KeyEntry {
  EditorKey key;
  EditorCommand command;
};

constexpr KeyEntry kPlain[] = {
    {K::Left, C::CursorLeft},
    {K::Right, C::CursorRight},
    {K::Up, C::LineUp},
    {K::Down, C::LineDown},
    {K::PageUp, C::PageUp},
    {K::PageDown, C::PageDown},
    {K::Home, C::LineStart},
    {K::End, C::LineEnd},
    {K::Insert, C::ToggleInsertMode},
    {K::Backspace, C::Backspace},
    {FunctionKey(3), C::FindNext},
    {FunctionKey(11), C::QueryWordAtCursor},
    {K::Delete, C::DeleteCharacter},
};
constexpr KeyEntry kShift[] = {
    {K::Left, ExtendedMove(C::CursorLeft)},
    {K::Right, ExtendedMove(C::CursorRight)},
    {K::Up, ExtendedMove(C::LineUp)},
    {K::Down, ExtendedMove(C::LineDown)},
    {K::PageUp, ExtendedMove(C::PageUp)},
    {K::PageDown, ExtendedMove(C::PageDown)},
    {K::Home, ExtendedMove(C::LineStart)},
    {K::End, ExtendedMove(C::LineEnd)},
    {K::Delete, C::CutBlock},
    {K::Insert, C::InsertText},
    {K::Tab, C::Backspace},
};
constexpr KeyEntry kCtrl[] = {
    {K::Left, C::WordLeft},    {K::Right, C::WordRight},  {K::Home, C::WindowTop},
    {K::End, C::WindowBottom}, {K::PageUp, C::TextStart}, {K::PageDown, C::TextEnd},
    {K::Insert, C::CopyBlock}, {DigitKey(5), C::MarkAll}, {K::Delete, C::DeleteCharacter},
};
constexpr KeyEntry kCtrlShift[] = {
    {K::Left, ExtendedMove(C::WordLeft)},    {K::Right, ExtendedMove(C::WordRight)},
    {K::Home, ExtendedMove(C::WindowTop)},   {K::End, ExtendedMove(C::WindowBottom)},
    {K::PageUp, ExtendedMove(C::TextStart)}, {K::PageDown, ExtendedMove(C::TextEnd)},
    {LetterKey('I'), C::IndentBlock},        {LetterKey('U'), C::UnindentBlock},
    {LetterKey('Y'), C::DeleteToLineEnd},
};
constexpr KeyEntry kAlt[] = {
    {K::Up, C::ScrollUp},
    {K::Down, C::ScrollDown},
    {K::PageUp, C::ScrollPageUp},
    {K::PageDown, C::ScrollPageDown},
    {K::Right, C::ScrollRightQuarter},
    {K::Left, C::ScrollLeftQuarter},
    {K::Home, C::ScrollToLeftEdge},
    {K::End, C::ScrollToRightEdge},
    {K::Backspace, C::Undo},
};
constexpr KeyEntry kShiftAlt[] = {
    {K::Right, C::IndentBlock}, {K::Left, C::UnindentBlock}, {K::Backspace, C::Redo}};
constexpr KeyEntry kCtrlAlt[] = {{K::PageUp, C::ScrollToTop}, {K::PageDown, C::ScrollToBottom}};

// Ctrl by the character when the key code is not in the table: index = character.
constexpr EditorCommand kCtrlCharacters[27] = {
    C::NoCommand,  C::WordLeft,   C::NoCommand,        C::PageDown,  C::CursorRight,
    C::LineUp,     C::WordRight,  C::DeleteCharacter,  C::Backspace, C::NoCommand,
    C::NoCommand,  C::PrefixKey,  C::FindNext,         C::NoCommand, C::InsertLineBreak,
    C::NoCommand,  C::NoCommand,  C::PrefixKey,        C::PageUp,    C::CursorLeft,
    C::DeleteWord, C::NoCommand,  C::ToggleInsertMode, C::ScrollUp,  C::LineDown,
    C::DeleteLine, C::ScrollDown,
};

struct CharEntry {
  char upper;
  EditorCommand command;
};
constexpr CharEntry kPrefixK[] = {
    {'B', C::MarkBlockBegin},     {'C', C::CopyBlock},     {'D', NoAction(43)},
    {'H', C::ToggleBlockVisible}, {'I', C::IndentBlock},   {'K', C::MarkBlockEnd},
    {'L', C::MarkLine},           {'P', NoAction(45)},     {'R', C::InsertFile},
    {'T', C::MarkWord},           {'U', C::UnindentBlock}, {'V', NoAction(49)},
    {'W', C::SaveBlockAs},        {'Y', C::DeleteBlock},
};
constexpr CharEntry kPrefixQ[] = {
    {'A', C::Replace},   {'B', C::GoToBlockBegin}, {'C', C::TextEnd},         {'D', C::LineEnd},
    {'E', C::WindowTop}, {'F', C::Find},           {'K', C::GoToBlockEnd},    {'R', C::TextStart},
    {'S', C::LineStart}, {'X', C::WindowBottom},   {'Y', C::DeleteToLineEnd},
};

template <size_t N>
EditorCommand Lookup(const KeyEntry (&table)[N], int32_t key) {
  for (const KeyEntry& entry : table)
    if (static_cast<int32_t>(entry.key) == key) return entry.command;
  return C::NoCommand;
}

template <size_t N>
EditorCommand LookupChar(const CharEntry (&table)[N], int32_t character) {
  if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
  for (const CharEntry& entry : table)
    if (entry.upper == character) return entry.command;
  return C::NoCommand;
}

EditorCommand SecondKey(char letter, int32_t character) {
  const bool digit = character >= '0' && character <= '9';
  if (letter == 'K') return digit ? C::SetMarker : LookupChar(kPrefixK, character);
  if (letter == 'Q') {
    if (digit) return C::GoToMarker;
    if (character == '[' || character == ']') return C::GoToMatchingBrace;
    return LookupChar(kPrefixQ, character);
  }
  return C::NoCommand;
}

}  // namespace

EditorCommand TranslateEditorKey(int32_t keyCode, int32_t character, EditorKeyPrefix& prefix) {
  if (prefix.Pending()) {
    const char letter = prefix.letter;
    prefix.letter = '\0';
    return SecondKey(letter, character);
  }
  const int32_t key = keyCode & kEditorKeyMask;
  switch (keyCode & kEditorModifierMask) {
    case 0:
      return Lookup(kPlain, key);
    case kEditorShift:
      return Lookup(kShift, key);
    case kEditorCtrl: {
      const EditorCommand byKey = Lookup(kCtrl, key);
      if (byKey != C::NoCommand || character < 1 || character > 26) return byKey;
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
    default:
      return C::NoCommand;
  }
}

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
      return !alt;
    default:
      break;
  }
  if ((c >= 32 && c <= 47) || (c >= 58 && c <= 63)) return !alt;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
    return !ctrl && !alt;
  // Any other printable character, stored as UTF-8; AltGr arrives without Alt.
  const bool printable = c > 32 && c != 127 && !(c >= 128 && c < 160) &&
                         !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
  return printable && !ctrl && !alt;
}

std::string CodePointToUtf8(int32_t c) {
  std::string out;
  if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return out;
  const auto u = static_cast<uint32_t>(c);
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

}  // namespace zuv
