#include "editor/line_end_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zuv {

uint64_t LineEndBytes::Mask(size_t offset) const {
  const char* p = from_ + offset;
  uint64_t mask = 0;
#if defined(__SSE2__)
  if (size_ - offset >= kWindow) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (size_t k = 0; k < kWindow; k += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
      const int found =
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
      mask |= static_cast<uint64_t>(static_cast<uint32_t>(found)) << k;
    }
    return mask;
  }
#endif
  const size_t count = size_ - offset < kWindow ? size_ - offset : kWindow;
  for (size_t k = 0; k < count; ++k) {
    if (p[k] == '\n' || p[k] == '\r') mask |= uint64_t{1} << k;
  }
  return mask;
}

}  // namespace zuv
