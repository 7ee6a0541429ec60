/*
 * Stores a line's text and attributes in one block, the attributes starting at capacity_, so
 * neither shortening nor appending within the capacity moves them.
 */
#include "editor/line_bytes.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace zuv {

size_t LineBytes::Oversize() {
  throw std::bad_alloc();
}

void LineBytes::Truncate(size_t size) {
  if (size < size_) size_ = static_cast<uint32_t>(size);
}

void LineBytes::Append(std::string_view bytes, const char* lentAttributes) {
  if (bytes.empty()) return;
  // Subtracting first keeps the sum from overflowing, as size_ is at most kMaxSize.
  if (bytes.size() > kMaxSize - size_) throw std::bad_alloc();
  const size_t size = size_ + bytes.size();
  if (size <= capacity_) {
    std::memmove(text_ + size_, bytes.data(), bytes.size());
  } else {
    // Grows by half, at least to 16: capacity 16 needing 20 bytes becomes 24. Lent bytes have
    // capacity_ 0 and so come here on their first append.
    const size_t capacity =
        std::min(std::max({size, size_t{capacity_} + capacity_ / 2, size_t{16}}), kMaxSize);
    char* block = new char[2 * capacity];
    // The old block goes only after the new bytes were copied: they may lie in it.
    if (size_ > 0) {
      std::memcpy(block, text_, size_);
      if (const char* attributes = AttributesAt(lentAttributes))
        std::memcpy(block + capacity, attributes, size_);
      else
        std::memset(block + capacity, 0, size_);
    }
    std::memcpy(block + size_, bytes.data(), bytes.size());
    if (capacity_ > 0) delete[] text_;
    text_ = block;
    capacity_ = static_cast<uint32_t>(capacity);
  }
  std::memset(text_ + capacity_ + size_, 0, bytes.size());
  size_ = static_cast<uint32_t>(size);
}

void LineBytes::FreeBlock() {
  delete[] text_;
}

}  // namespace zuv
