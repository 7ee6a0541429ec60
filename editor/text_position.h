#pragma once
// A position in a source buffer: a byte column within a line and a line index, both
// from 0. The column equal to the line's length is the end of the line.
#include <cstdint>

namespace zuv {

struct TextPosition {
  int32_t column = 0;
  int32_t line = 0;

  constexpr TextPosition() = default;
  constexpr TextPosition(int32_t c, int32_t l) : column(c), line(l) {}

  friend constexpr bool operator==(TextPosition a, TextPosition b) {
    return a.column == b.column && a.line == b.line;
  }
  friend constexpr bool operator<(TextPosition a, TextPosition b) {
    return a.line < b.line || (a.line == b.line && a.column < b.column);
  }
  friend constexpr bool operator<=(TextPosition a, TextPosition b) { return !(b < a); }
  friend constexpr bool operator>(TextPosition a, TextPosition b) { return b < a; }
  friend constexpr bool operator>=(TextPosition a, TextPosition b) { return !(a < b); }
};

// A position that was not given.
inline constexpr TextPosition kNoPosition{-1, -1};

}  // namespace zuv
