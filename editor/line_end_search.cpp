/*
 * Masks one window of text, testing a short last window byte by byte to stay within the text.
 */
#include "editor/line_end_search.h"

namespace zuv {

uint64_t LineEndBytes::Mask(size_t offset) const {
  const char* p = from_ + offset;
  if (size_ - offset >= kWindow) return WindowMask(p);
  uint64_t mask = 0;
  for (size_t k = 0; k < size_ - offset; ++k) {
    if (p[k] == '\n' || p[k] == '\r') mask |= uint64_t{1} << k;
  }
  return mask;
}

}  // namespace zuv
