#pragma once
// UTF-8 helpers of the editor. Texts are byte strings; a text that is valid UTF-8 is
// stepped by whole characters, any other text one byte a character.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zuv {

// Length of the sequence that a lead byte starts (1 for ASCII and for bytes that cannot
// start a sequence).
inline int Utf8SequenceLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  return 1;
}

// True when the whole text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

// Length of the well-formed sequence at a position, 0 when none starts there.
int Utf8ValidSequenceAt(std::string_view text, size_t index);

// Byte index of the character after the one at index (index < text.size()).
inline size_t NextCharIndex(std::string_view text, size_t index, bool utf8) {
  if (!utf8) return index + 1;
  size_t next =
      index + static_cast<size_t>(Utf8SequenceLength(static_cast<unsigned char>(text[index])));
  return next > text.size() ? text.size() : next;
}

// Byte index of the character before index (index > 0).
inline size_t PrevCharIndex(std::string_view text, size_t index, bool utf8) {
  if (!utf8) return index - 1;
  --index;
  while (index > 0 && (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80) --index;
  return index;
}

// The character at index: its code point in a UTF-8 text, else the byte.
inline int32_t CharAt(std::string_view text, size_t index, bool utf8) {
  unsigned char b = static_cast<unsigned char>(text[index]);
  if (!utf8 || b < 0x80) return b;
  int n = Utf8SequenceLength(b);
  if (index + static_cast<size_t>(n) > text.size()) return b;
  int32_t cp = n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[index + k]) & 0x3F);
  return cp;
}

// Index of the start of the character that holds index (index itself when it starts one).
inline size_t CharStartIndex(std::string_view text, size_t index, bool utf8) {
  if (!utf8) return index;
  while (index > 0 && index < text.size() &&
         (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80)
    --index;
  return index;
}

}  // namespace zuv
