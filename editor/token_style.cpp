/*
 * Turns a stored style text into the seven style bytes: Parse cuts it at blanks and LeadingNumber
 * reads each piece, so a malformed piece yields a number and not an error.
 */
#include "editor/token_style.h"

#include <cstdint>

namespace zuv {

namespace {

// The number at the start of a piece, as the C library's atoi reads it.
int64_t LeadingNumber(std::string_view piece) {
  size_t i = 0;
  bool negative = false;
  if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) {
    negative = piece[i] == '-';
    ++i;
  }
  int64_t value = 0;
  for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) {
    // Further digits are passed over once the value reaches 2 to the 40th, which keeps a long run
    // of digits from overflowing.
    if (value < (int64_t{1} << 40)) value = value * 10 + (piece[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

TokenStyle TokenStyle::Parse(std::string_view text) {
  TokenStyle style;
  size_t pos = 0;
  for (int piece = 0; piece < kByteCount; ++piece) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) break;
    size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    const int64_t value = LeadingNumber(text.substr(pos, end - pos));
    pos = end;
    if (piece < kTextColor) {
      style.bytes[static_cast<size_t>(piece)] = value != 0 ? 1 : 0;
    } else {
      // 260 gives colour 4; -1 gives 255, which is above the limit and so becomes 0.
      const uint8_t low = static_cast<uint8_t>(static_cast<uint64_t>(value) & 0xFF);
      style.bytes[static_cast<size_t>(piece)] = low > kMaxColorValue ? 0 : low;
    }
  }
  return style;
}

}  // namespace zuv
