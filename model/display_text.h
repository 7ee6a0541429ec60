#pragma once
// Helpers for the texts the model builds for display: pieces appended under the display
// length limit, and the case-folding comparison of display orderings.
#include <cstdint>
#include <string_view>

#include "foundation/char_string.h"

namespace zuv {

// A display text never grows beyond this many characters.
inline constexpr uint32_t kDisplayTextMax = 65532;

// Appends the piece unless the text would then be longer than kDisplayTextMax; a piece
// left out does not stop the pieces that follow.
void AppendDisplayPiece(CharString& text, std::string_view piece);
void AppendDisplayPiece(CharString& text, char c);

// Compares without regard to case (each byte folded by the C library's tolower): the
// difference of the first two folded bytes that differ, 0 when equal.
int CompareTextsFolded(std::string_view a, std::string_view b);

}  // namespace zuv
