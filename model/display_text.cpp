/*
 * Adds pieces to a display text under a fixed length limit and compares two texts byte by byte
 * without regard to case.
 */
#include "model/display_text.h"

#include <cctype>

namespace zuv {

void AppendDisplayPiece(CharString& text, std::string_view piece) {
  if (piece.empty()) return;
  // The sum is formed in 64 bits so that it cannot wrap around and let an oversized piece through.
  if (static_cast<uint64_t>(text.Length()) + piece.size() > kDisplayTextMax) return;
  text += piece;
}

void AppendDisplayPiece(CharString& text, char c) {
  if (text.Length() + 1 > kDisplayTextMax) return;
  text += c;
}

int CompareTextsFolded(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int ca = std::tolower(static_cast<unsigned char>(a[i]));
    int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca - cb;
  }
  // The shorter text ends with its NUL, which is below every character.
  if (a.size() == b.size()) return 0;
  // Comparing "ab" with "abc" gives minus the code of "c", -99; the other way round it gives 99.
  return a.size() < b.size() ? -std::tolower(static_cast<unsigned char>(b[n]))
                             : std::tolower(static_cast<unsigned char>(a[n]));
}

}  // namespace zuv
