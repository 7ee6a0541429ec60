#include "editor/line_end_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zuv {

const char* FindLineEndByte(const char* from, const char* stop) {
  const char* p = from;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  while (stop - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int found =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
    if (found != 0) return p + __builtin_ctz(static_cast<unsigned>(found));
    p += 16;
  }
#endif
  while (p < stop && *p != '\n' && *p != '\r') ++p;
  return p;
}

}  // namespace zuv
