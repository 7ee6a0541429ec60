#pragma once
// The bytes of one editor line with their attribute bytes, as many of each: in one block of
// the line's own (the attributes after the text), or lent by a block that outlives the line
// (the lines of a loaded file share the file's bytes).
#include <cstddef>
#include <string_view>

namespace zuv {

class LineBytes {
 public:
  LineBytes() = default;
  ~LineBytes() { Release(); }
  LineBytes(const LineBytes&) = delete;
  LineBytes& operator=(const LineBytes&) = delete;

  size_t Size() const { return size_; }
  std::string_view Text() const { return {text_, size_}; }
  std::string_view Attributes() const { return {attributes_, size_}; }
  char* AttributeData() { return attributes_; }

  // Uses bytes of a block that outlives the line; nothing is copied. The first change that
  // makes the line longer moves it to a block of its own.
  void Lend(char* text, char* attributes, size_t size);
  void Truncate(size_t size);
  // Appends bytes, each with the attribute byte 0; they may lie in this line itself.
  void Append(std::string_view bytes);
  // No bytes, and the line's own block freed.
  void Release();

 private:
  char* text_ = nullptr;
  char* attributes_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;  // of the own block; 0 when the bytes are lent or none
};

}  // namespace zuv
