#pragma once
// The line-end bytes ("\r" and "\n") of a block of text, in order: one pass for both bytes,
// found 64 bytes at a time (sixteen a step where the processor has SSE2), so a text of many
// short lines costs no test and branch of its own for every line.
#include <cstddef>
#include <cstdint>

namespace zuv {

class LineEndBytes {
 public:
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
  static constexpr size_t kWindow = 64;
  // A bit for every line-end byte of the window from offset on (less at the end).
  uint64_t Mask(size_t offset) const;

  const char* from_;
  size_t size_;
  size_t window_ = 0;  // the end of the window that mask_ covers
  uint64_t mask_ = 0;  // its line-end bytes not given yet
};

}  // namespace zuv
