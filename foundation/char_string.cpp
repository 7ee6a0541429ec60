#include "foundation/char_string.h"

#include <cstring>
#include <string>
#include <utility>

namespace zuv {

namespace {

// An empty buffer that owns no block (new, or moved from) points here with capacity 0; it
// is never written.
char emptyBlock[1] = {0};

bool PointsInto(const char* p, const char* block, uint32_t capacity) {
  return p && block && capacity > 0 && p >= block && p < block + capacity;
}

}  // namespace

CharBuffer::CharBuffer() : capacity_(0), data_(emptyBlock) {}

CharBuffer::~CharBuffer() {
  if (capacity_ > 0) delete[] data_;
}

CharBuffer::CharBuffer(const CharBuffer& other) : capacity_(0), length_(0), data_(emptyBlock) {
  const size_t len = other.MeasuredLength();
  if (len == 0) return;
  const uint32_t size = other.capacity_ > len ? other.capacity_ : static_cast<uint32_t>(len + 1);
  data_ = new char[size];
  capacity_ = size;
  std::memcpy(data_, other.data_, len);
  data_[len] = 0;
  length_ = static_cast<uint32_t>(len);
}

CharBuffer& CharBuffer::operator=(const CharBuffer& other) {
  if (this == &other) return *this;
  const size_t len = other.MeasuredLength();
  if (len == 0) {
    if (capacity_ > 0) data_[0] = 0;
    length_ = 0;
    return *this;
  }
  if (capacity_ < len + 1) {
    Reallocate(other.capacity_ > len ? other.capacity_ : static_cast<uint32_t>(len + 1));
  }
  std::memcpy(data_, other.data_, len);
  data_[len] = 0;
  length_ = static_cast<uint32_t>(len);
  return *this;
}

CharBuffer::CharBuffer(CharBuffer&& other) noexcept
    : capacity_(std::exchange(other.capacity_, 0)),
      length_(std::exchange(other.length_, 0)),
      data_(std::exchange(other.data_, emptyBlock)) {}

CharBuffer& CharBuffer::operator=(CharBuffer&& other) noexcept {
  if (this == &other) return *this;
  std::swap(capacity_, other.capacity_);
  std::swap(length_, other.length_);
  std::swap(data_, other.data_);
  return *this;
}

void CharBuffer::Reallocate(uint32_t size) {
  if (size == 0) size = 1;
  char* block = new char[size];
  uint32_t keep = capacity_ < size ? capacity_ : size;
  if (keep > 0 && data_) std::memcpy(block, data_, keep);
  if (keep == 0) block[0] = 0;
  block[size - 1] = 0;
  if (capacity_ > 0) delete[] data_;
  data_ = block;
  capacity_ = size;
  // The text is cut at size - 1.
  if (keep == 0) {
    length_ = 0;
  } else if (length_ != kUnknownLength && length_ > size - 1) {
    length_ = size - 1;
  }
}

void CharBuffer::Reserve(uint32_t size) {
  if (capacity_ < size) Reallocate(size);
}

CharString::CharString(const char* text) {
  Assign(text);
}

CharString::CharString(std::string_view text) {
  Assign(text);
}

CharString& CharString::operator=(const CharString& other) {
  CharBuffer::operator=(other);
  return *this;
}

CharString& CharString::Assign(const char* text) {
  return Assign(text ? std::string_view(text) : std::string_view());
}

CharString& CharString::Assign(std::string_view text) {
  if (PointsInto(text.data(), data_, capacity_)) {
    // The text lives in this block: copy it out before the block may move.
    std::string copy(text);
    return Assign(std::string_view(copy));
  }
  // A C string ends at its first NUL.
  size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  if (text.size() + 1 > UINT32_MAX) return *this;
  if (text.empty() && capacity_ == 0) {  // already the empty text
    length_ = 0;
    return *this;
  }
  uint32_t need = static_cast<uint32_t>(text.size() + 1);
  if (capacity_ < need) Reallocate(need);
  if (!text.empty()) std::memcpy(data_, text.data(), text.size());
  data_[text.size()] = 0;
  length_ = static_cast<uint32_t>(text.size());
  return *this;
}

CharString& CharString::Append(const char* text) {
  // A C string holds no NUL before its end.
  return text ? AppendBytes(text, std::strlen(text)) : *this;
}

CharString& CharString::Append(std::string_view text) {
  if (text.empty()) return *this;
  if (PointsInto(text.data(), data_, capacity_)) {
    std::string copy(text);
    return Append(std::string_view(copy));
  }
  // A C string ends at its first NUL. Most pieces are a few bytes, shorter than a call.
  size_t size = text.size();
  if (size <= 16) {
    for (size_t i = 0; i < size; ++i) {
      if (text[i] == 0) {
        size = i;
        break;
      }
    }
  } else if (const void* nul = std::memchr(text.data(), 0, size)) {
    size = static_cast<size_t>(static_cast<const char*>(nul) - text.data());
  }
  return AppendBytes(text.data(), size);
}

CharString& CharString::Append(char c) {
  if (c == 0) return *this;
  return AppendBytes(&c, 1);
}

CharString& CharString::AppendBytes(const char* bytes, size_t size) {
  if (size == 0) return *this;
  if (PointsInto(bytes, data_, capacity_)) {
    std::string copy(bytes, size);
    return AppendBytes(copy.data(), size);
  }
  size_t len = Length();
  size_t need = len + size + 1;
  if (need > UINT32_MAX) return *this;  // all or nothing
  if (capacity_ < need) {
    // Grow geometrically so that appending piece by piece stays linear.
    size_t grown = static_cast<size_t>(capacity_) * 2;
    if (grown > UINT32_MAX) grown = UINT32_MAX;
    Reallocate(static_cast<uint32_t>(need > grown ? need : grown));
  }
  std::memcpy(data_ + len, bytes, size);
  data_[len + size] = 0;
  length_ = static_cast<uint32_t>(len + size);
  return *this;
}

}  // namespace zuv
