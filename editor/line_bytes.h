#pragma once
// The bytes of one editor line with their attribute bytes, as many of each: in one block of
// the line's own (the attributes after the text), or lent by a block that outlives the line
// (the lines of a loaded file share the file's bytes). The lender keeps the attribute bytes
// of lent bytes and hands them in where they are needed, so a line costs 16 bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zuv {

class LineBytes {
 public:
  // The longest line: its length is an int32_t column.
  static constexpr size_t kMaxSize = INT32_MAX;

  LineBytes() = default;
  // Lent bytes, as Lend gives them; at most kMaxSize.
  LineBytes(char* text, uint32_t size) : text_(text), size_(size) {}
  ~LineBytes() { Release(); }
  LineBytes(const LineBytes&) = delete;
  LineBytes& operator=(const LineBytes&) = delete;

  size_t Size() const { return size_; }
  std::string_view Text() const { return {text_, size_}; }
  // True when the bytes lie in a block of the line's own.
  bool Owns() const { return capacity_ > 0; }
  // The attribute bytes: the own block's, else those at lent, which the lender keeps for
  // the lent bytes (null when they are all 0 and not kept yet: the view is then empty).
  std::string_view Attributes(const char* lent) const {
    const char* at = AttributesAt(lent);
    return at ? std::string_view(at, size_) : std::string_view();
  }
  char* AttributeData(char* lent) { return const_cast<char*>(AttributesAt(lent)); }

  // Uses bytes of a block that outlives the line; nothing is copied. The first change that
  // makes the line longer moves it to a block of its own. At most kMaxSize bytes.
  void Lend(char* text, size_t size) {
    Release();
    text_ = text;
    size_ = static_cast<uint32_t>(size <= kMaxSize ? size : Oversize());
  }
  void Truncate(size_t size);
  // Appends bytes, each with the attribute byte 0; they may lie in this line itself. The
  // attribute bytes of lent bytes are taken from lentAttributes (null: all 0). Throws
  // std::bad_alloc beyond kMaxSize bytes.
  void Append(std::string_view bytes, const char* lentAttributes);
  // No bytes, and the line's own block freed.
  void Release() {
    if (capacity_ > 0) FreeBlock();
    text_ = nullptr;
    size_ = capacity_ = 0;
  }

 private:
  void FreeBlock();
  [[noreturn]] static size_t Oversize();
  const char* AttributesAt(const char* lent) const {
    return capacity_ > 0 ? text_ + capacity_ : lent;
  }

  char* text_ = nullptr;
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;  // of the own block; 0 when the bytes are lent or none
};

}  // namespace zuv
