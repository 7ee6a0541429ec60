#pragma once
// The line-end bytes ("\r" and "\n") of a block of text, in order: one pass for both bytes,
// found 64 bytes at a time (sixteen a step where the processor has SSE2), so a text of many
// short lines costs no test and branch of its own for every line.
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zuv {

class LineEndBytes {
 public:
  static constexpr size_t kWindow = 64;

  // A bit for every line-end byte of the kWindow bytes at p: for a caller that takes the
  // line ends of a whole window at once.
  static uint64_t WindowMask(const char* p) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    uint64_t mask = 0;
    for (size_t k = 0; k < kWindow; k += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
      const int found =
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
      mask |= static_cast<uint64_t>(static_cast<uint32_t>(found)) << k;
    }
    return mask;
#else
    uint64_t mask = 0;
    for (size_t k = 0; k < kWindow; ++k) {
      if (p[k] == '\n' || p[k] == '\r') mask |= uint64_t{1} << k;
    }
    return mask;
#endif
  }

  // The line-end bytes of [from, stop).
  LineEndBytes(const char* from, const char* stop)
      : from_(from), size_(static_cast<size_t>(stop - from)) {}

  // The next line-end byte; stop when there is none left.
  const char* Next() {
    while (mask_ == 0) {
      if (window_ >= size_) return from_ + size_;
      window_ += kWindow;
      mask_ = Mask(window_ - kWindow);
    }
    const size_t at = window_ - kWindow + static_cast<size_t>(__builtin_ctzll(mask_));
    mask_ &= mask_ - 1;
    return from_ + at;
  }

 private:
  // A bit for every line-end byte of the window from offset on (less at the end).
  uint64_t Mask(size_t offset) const;

  const char* from_;
  size_t size_;
  size_t window_ = 0;  // the end of the window that mask_ covers
  uint64_t mask_ = 0;  // its line-end bytes not given yet
};

}  // namespace zuv
