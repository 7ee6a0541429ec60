/*
 * Lower-cases a text in place, never changing its length, by one of two byte walks chosen by
 * whether the whole text is valid UTF-8.
 */
#include "editor/char_folding.h"

#include "editor/utf8_text.h"

namespace zuv {

void ToLowerString(std::string& text) {
  if (IsValidUtf8(text)) {
    for (size_t i = 0; i < text.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 'A' && c <= 'Z') {
        text[i] = static_cast<char>(c + 32);
      } else if (c == 0xC3 && i + 1 < text.size()) {
        // É is C3 89: the trail byte 89 becomes A9 (é).
        text[i + 1] = static_cast<char>(ToLowerUtf8Trail(static_cast<unsigned char>(text[i + 1])));
        ++i;
      }
    }
    return;
  }
  for (char& c : text) c = static_cast<char>(ToLowerChar(static_cast<unsigned char>(c)));
}

}  // namespace zuv
