#pragma once
// The editor's case folding: A to Z and the capitals 192 to 222 of the character set,
// except 208 and 215. In a UTF-8 text the same capitals are the characters U+00C0 to
// U+00DE, whose second byte is folded instead of the lead byte.
#include <string>

namespace zuv {

inline unsigned char ToLowerChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 192 && c <= 222 && c != 208 && c != 215)) return c + 32;
  return c;
}

// Second byte of a two-byte UTF-8 capital after the lead byte 0xC3, folded.
inline unsigned char ToLowerUtf8Trail(unsigned char c) {
  return (c >= 0x80 && c <= 0x9E && c != 0x90 && c != 0x97) ? c + 0x20 : c;
}

inline bool CharsEqual(unsigned char a, unsigned char b, bool ignoreCase) {
  return a == b || (ignoreCase && ToLowerChar(a) == ToLowerChar(b));
}

// Lower-cases a text in place: by characters when it is valid UTF-8, else byte by byte.
void ToLowerString(std::string& text);

}  // namespace zuv
