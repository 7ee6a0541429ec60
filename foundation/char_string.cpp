#include "foundation/char_string.h"

#include <cstring>
#include <string>
#include <utility>

#include "foundation/small_object_storage.h"

namespace zuv {

namespace {

bool PointsInto(const char* p, const char* block, uint32_t capacity) {
  return p && capacity > 0 && p >= block && p < block + capacity;
}

}  // namespace

void CharBuffer::CopyBlockOf(const CharBuffer& other) {
  capacity_ = 0;
  length_ = 0;
  inline_[0] = 0;
  const size_t len = other.MeasuredLength();
  if (len == 0) return;
  Reallocate(other.capacity_ > len ? other.capacity_ : static_cast<uint32_t>(len + 1));
  std::memcpy(Block(), other.Block(), len);
  Block()[len] = 0;
  length_ = static_cast<uint32_t>(len);
}

CharBuffer& CharBuffer::operator=(const CharBuffer& other) {
  if (this == &other) return *this;
  const size_t len = other.MeasuredLength();
  if (len == 0) {
    Block()[0] = 0;
    length_ = 0;
    return *this;
  }
  if (capacity_ < len + 1) {
    Reallocate(other.capacity_ > len ? other.capacity_ : static_cast<uint32_t>(len + 1));
  }
  std::memcpy(Block(), other.Block(), len);
  Block()[len] = 0;
  length_ = static_cast<uint32_t>(len);
  return *this;
}

void CharBuffer::FreeBlock() {
  SmallObjectStorage::Free(data_, capacity_);
}

void CharBuffer::Reallocate(uint32_t size) {
  if (size == 0) size = 1;
  const uint32_t keep = capacity_ < size ? capacity_ : size;
  if (size <= kInlineBytes) {
    if (!IsInline()) {
      char* old = data_;
      std::memcpy(inline_, old, keep);
      SmallObjectStorage::Free(old, capacity_);
    }
  } else {
    char* block = static_cast<char*>(SmallObjectStorage::Allocate(size));
    if (keep > 0) std::memcpy(block, Block(), keep);
    if (!IsInline()) SmallObjectStorage::Free(data_, capacity_);
    data_ = block;
  }
  capacity_ = size;
  char* bytes = Block();
  if (keep == 0) bytes[0] = 0;
  bytes[size - 1] = 0;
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
  if (text.size() < kInlineBytes && IsInline()) {
    // A short text into inline bytes (most assignments): nothing to make or move, and the
    // copy taken first makes a piece of this text safe to assign.
    char bytes[kInlineBytes];
    if (!text.empty()) std::memcpy(bytes, text.data(), text.size());
    uint32_t n = 0;
    while (n < text.size() && bytes[n] != 0) ++n;  // a C string ends at its first NUL
    if (n == 0 && capacity_ == 0) {                // already the empty text
      length_ = 0;
      return *this;
    }
    if (capacity_ < n + 1) capacity_ = n + 1;
    std::memcpy(inline_, bytes, n);
    inline_[n] = 0;
    length_ = n;
    return *this;
  }
  if (PointsInto(text.data(), Block(), capacity_)) {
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
  char* bytes = Block();
  if (!text.empty()) std::memcpy(bytes, text.data(), text.size());
  bytes[text.size()] = 0;
  length_ = static_cast<uint32_t>(text.size());
  return *this;
}

CharString& CharString::Append(const char* text) {
  // A C string holds no NUL before its end.
  return text ? AppendBytes(text, std::strlen(text)) : *this;
}

CharString& CharString::Append(std::string_view text) {
  if (text.empty()) return *this;
  if (PointsInto(text.data(), Block(), capacity_)) {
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
  if (PointsInto(bytes, Block(), capacity_)) {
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
  char* block = Block();
  std::memcpy(block + len, bytes, size);
  block[len + size] = 0;
  length_ = static_cast<uint32_t>(len + size);
  return *this;
}

}  // namespace zuv
