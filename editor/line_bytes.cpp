#include "editor/line_bytes.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace zuv {

void LineBytes::Lend(char* text, char* attributes, size_t size) {
  Release();
  text_ = text;
  attributes_ = attributes;
  size_ = size;
}

void LineBytes::Truncate(size_t size) {
  size_ = std::min(size_, size);
}

void LineBytes::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  const size_t size = size_ + bytes.size();
  if (size < size_) throw std::bad_alloc();
  if (size <= capacity_) {
    std::memmove(text_ + size_, bytes.data(), bytes.size());
  } else {
    const size_t capacity = std::max({size, capacity_ + capacity_ / 2, size_t{16}});
    if (capacity > static_cast<size_t>(-1) / 2) throw std::bad_alloc();
    char* block = new char[2 * capacity];
    // The old block goes only after the new bytes were copied: they may lie in it.
    if (size_ > 0) {
      std::memcpy(block, text_, size_);
      std::memcpy(block + capacity, attributes_, size_);
    }
    std::memcpy(block + size_, bytes.data(), bytes.size());
    if (capacity_ > 0) delete[] text_;
    text_ = block;
    attributes_ = block + capacity;
    capacity_ = capacity;
  }
  std::memset(attributes_ + size_, 0, bytes.size());
  size_ = size;
}

void LineBytes::Release() {
  if (capacity_ > 0) delete[] text_;
  text_ = attributes_ = nullptr;
  size_ = capacity_ = 0;
}

}  // namespace zuv
