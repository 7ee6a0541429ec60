#include "editor/editor_key_map.h"

namespace zuv {

namespace {

using C = EditorCommand;
using K = EditorKey;

struct KeyEntry {
  EditorKey key;
  int command;
};

constexpr KeyEntry kPlain[] = {
    {K::Left, 0},    {K::Right, 1},      {K::Up, 4},           {K::Down, 5},
    {K::PageUp, 6},  {K::PageDown, 7},   {K::Home, 8},         {K::End, 9},
    {K::Insert, 54}, {K::Backspace, 56}, {FunctionKey(3), 72}, {FunctionKey(11), 74},
    {K::Delete, 84},
};
constexpr KeyEntry kShift[] = {
    {K::Left, 26},   {K::Right, 27},    {K::Up, 30},   {K::Down, 31},
    {K::PageUp, 32}, {K::PageDown, 33}, {K::Home, 34}, {K::End, 35},
    {K::Delete, 46}, {K::Insert, 48},   {K::Tab, 56},
};
constexpr KeyEntry kCtrl[] = {
    {K::Left, 2},      {K::Right, 3},   {K::Home, 10},     {K::End, 11},    {K::PageUp, 12},
    {K::PageDown, 13}, {K::Insert, 47}, {DigitKey(5), 82}, {K::Delete, 84},
};
constexpr KeyEntry kCtrlShift[] = {
    {K::Left, 28},        {K::Right, 29},       {K::Home, 36},
    {K::End, 37},         {K::PageUp, 38},      {K::PageDown, 39},
    {LetterKey('I'), 50}, {LetterKey('U'), 51}, {LetterKey('Y'), 58},
};
constexpr KeyEntry kAlt[] = {
    {K::Up, 20},   {K::Down, 21}, {K::PageUp, 22}, {K::PageDown, 23},  {K::Right, 76},
    {K::Left, 77}, {K::Home, 78}, {K::End, 79},    {K::Backspace, 65},
};
constexpr KeyEntry kShiftAlt[] = {{K::Right, 50}, {K::Left, 51}, {K::Backspace, 66}};
constexpr KeyEntry kCtrlAlt[] = {{K::PageUp, 24}, {K::PageDown, 25}};

// Ctrl by the character when the key code is not in the table: index = character.
constexpr int kCtrlCharacters[27] = {
    75, 2,  75, 7,  1, 4, 3,  84, 56, 75, 75, 88, 72, 75,
    55, 75, 75, 88, 6, 0, 59, 75, 54, 20, 5,  57, 21,
};

struct CharEntry {
  char upper;
  int command;
};
constexpr CharEntry kPrefixK[] = {
    {'B', 41}, {'C', 47}, {'D', 43}, {'H', 44}, {'I', 50}, {'K', 42}, {'L', 90},
    {'P', 45}, {'R', 52}, {'T', 89}, {'U', 51}, {'V', 49}, {'W', 53}, {'Y', 85},
};
constexpr CharEntry kPrefixQ[] = {
    {'A', 71}, {'B', 15}, {'C', 13}, {'D', 9},  {'E', 10}, {'F', 70},
    {'K', 16}, {'R', 12}, {'S', 8},  {'X', 11}, {'Y', 58},
};

template <size_t N>
EditorCommand Lookup(const KeyEntry (&table)[N], int32_t key) {
  for (const KeyEntry& entry : table)
    if (static_cast<int32_t>(entry.key) == key) return static_cast<EditorCommand>(entry.command);
  return C::NoCommand;
}

template <size_t N>
EditorCommand LookupChar(const CharEntry (&table)[N], int32_t character) {
  if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
  for (const CharEntry& entry : table)
    if (entry.upper == character) return static_cast<EditorCommand>(entry.command);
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
      return static_cast<EditorCommand>(kCtrlCharacters[character]);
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
