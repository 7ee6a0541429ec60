/*
 * Checks byte strings for well-formed UTF-8: one function judges the sequence at a position, the
 * other steps through a whole text with it after skipping plain ASCII in blocks.
 */
#include "editor/utf8_text.h"

#include <cstring>

namespace zuv {

int Utf8ValidSequenceAt(std::string_view text, size_t index) {
  if (index >= text.size()) return 0;
  unsigned char b = static_cast<unsigned char>(text[index]);
  if (b < 0x80) return 1;
  int n;
  uint32_t cp;
  // C0 and C1 could only start overlong forms of ASCII, so the two-byte leads begin at C2.
  if (b >= 0xC2 && b < 0xE0) {
    n = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b < 0xF0) {
    n = 3;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b < 0xF5) {
    n = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  if (index + static_cast<size_t>(n) > text.size()) return 0;
  for (int k = 1; k < n; ++k) {
    unsigned char c = static_cast<unsigned char>(text[index + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // E0 80 80 passes the continuation test but yields 0, below 0x800, and is refused as overlong.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  return n;
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    // Fast path over ASCII, eight bytes at a time.
    while (i + 8 <= n) {
      uint64_t word;
      std::memcpy(&word, text.data() + i, sizeof word);
      // One of these eight bytes is not ASCII; the steps below walk up to it.
      if (word & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= n) break;
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    int len = Utf8ValidSequenceAt(text, i);
    if (len == 0) return false;
    i += static_cast<size_t>(len);
  }
  return true;
}

}  // namespace zuv
