#pragma once
// The system's own growable, NUL-terminated byte string. Always a valid C string;
// its capacity never shrinks. There is no length cap.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace zuv {

class CharBuffer {
 public:
  CharBuffer() : inline_{} {}
  // Not virtual: a text is never deleted through its buffer, and a model holds so many
  // texts that a table pointer in each would weigh on every object.
  ~CharBuffer() {
    if (!IsInline()) FreeBlock();
  }
  // An inline text is copied whole, without a call: most texts are short.
  CharBuffer(const CharBuffer& other) : capacity_(other.capacity_), length_(other.length_) {
    if (other.IsInline()) {
      std::memcpy(inline_, other.inline_, kInlineBytes);
    } else {
      CopyBlockOf(other);
    }
  }
  CharBuffer& operator=(const CharBuffer& other);
  // Moves take the block or the bytes over without a call; an assignment swaps, so that
  // the other side's old block goes with it.
  CharBuffer(CharBuffer&& other) noexcept
      : capacity_(std::exchange(other.capacity_, 0)), length_(std::exchange(other.length_, 0)) {
    std::memcpy(inline_, other.inline_, kInlineBytes);  // the pointer or the bytes
    other.inline_[0] = 0;
  }
  CharBuffer& operator=(CharBuffer&& other) noexcept {
    std::swap(capacity_, other.capacity_);
    std::swap(length_, other.length_);
    char held[kInlineBytes];
    std::memcpy(held, inline_, kInlineBytes);
    std::memcpy(inline_, other.inline_, kInlineBytes);
    std::memcpy(other.inline_, held, kInlineBytes);
    return *this;
  }

  // Size in bytes of the block (text and NUL fit in it); 0 while the text is empty and
  // owns no block (a new text allocates nothing).
  uint32_t Capacity() const { return capacity_; }
  const char* Data() const { return Block(); }
  // Every text's bytes can be read this far from Data(): a block is at least this large.
  static constexpr uint32_t kReadableBytes = 16;
  const char* c_str() const { return Block(); }
  // Direct access for readers that fill the block (the capacity stays; an empty text
  // gets a block of its own first). The pointer is for writing until the next call on
  // the text, which then measures its length again.
  char* MutableData() {
    if (capacity_ == 0) Reallocate(1);
    length_ = kUnknownLength;
    return Block();
  }
  // Replaces the block with one of exactly size bytes, carrying over the old bytes up to
  // that size; the text is then cut at size - 1. size 0 is taken as 1.
  void Reallocate(uint32_t size);
  // Grows the block to at least size bytes (never shrinks).
  void Reserve(uint32_t size);

 protected:
  static constexpr uint32_t kUnknownLength = UINT32_MAX;
  // Blocks of up to this many bytes live inside the text itself, so that the many short
  // texts of a model cost no allocation each. The capacity stays that of the block asked
  // for, wherever its bytes are.
  static constexpr uint32_t kInlineBytes = kReadableBytes;
  bool IsInline() const { return capacity_ <= kInlineBytes; }
  char* Block() { return IsInline() ? inline_ : data_; }
  const char* Block() const { return IsInline() ? inline_ : data_; }
  // Blocks come from the small-object storage, which takes them back by their size.
  void FreeBlock();
  // The copy of a text held in a block of its own.
  void CopyBlockOf(const CharBuffer& other);
  uint32_t MeasuredLength() const {
    if (length_ == kUnknownLength) length_ = static_cast<uint32_t>(std::strlen(Block()));
    return length_;
  }

  uint32_t capacity_ = 0;
  // Kept so that appending and viewing need not walk the text; unknown after MutableData.
  mutable uint32_t length_ = 0;
  union {
    char* data_;                 // the block, while it is larger than kInlineBytes
    char inline_[kInlineBytes];  // else its bytes; the empty text is inline_[0] == 0
  };
};

class CharString : public CharBuffer {
 public:
  CharString() = default;
  CharString(const char* text);       // NOLINT: implicit by design
  CharString(std::string_view text);  // NOLINT
  CharString(const std::string& text) : CharString(std::string_view(text)) {}  // NOLINT
  CharString(const CharString& other) = default;
  CharString(CharString&& other) noexcept = default;
  ~CharString() = default;

  CharString& operator=(const CharString& other);
  CharString& operator=(CharString&& other) noexcept = default;
  CharString& operator=(const char* text) { return Assign(text); }
  CharString& operator=(std::string_view text) { return Assign(text); }
  CharString& operator=(const std::string& text) { return Assign(std::string_view(text)); }

  // A null text assigns the empty text. The block grows to exactly length + 1 when short.
  CharString& Assign(const char* text);
  CharString& Assign(std::string_view text);
  // The same for bytes that hold no NUL and do not lie in this text (a reader checked them).
  CharString& AssignBytes(const char* bytes, uint32_t length) {
    return AssignRead(bytes, length, length);
  }

  // The same for a text shorter than kReadableBytes whose bytes may be read that far (a
  // reader's padded buffer): they go over in one piece of that size.
  CharString& AssignShortPadded(const char* bytes, uint32_t length) {
    return AssignRead(bytes, length, kReadableBytes);  // inline or not, the block has room
  }

  CharString& Append(const char* text);
  CharString& Append(std::string_view text);
  CharString& Append(char c);
  CharString& operator+=(const char* text) { return Append(text); }
  CharString& operator+=(std::string_view text) { return Append(text); }
  CharString& operator+=(const std::string& text) { return Append(std::string_view(text)); }
  CharString& operator+=(char c) { return Append(c); }

  uint32_t Length() const { return MeasuredLength(); }
  bool IsEmpty() const { return Block()[0] == 0; }
  std::string_view View() const { return std::string_view(Block(), MeasuredLength()); }
  std::string Str() const { return std::string(View()); }
  operator std::string_view() const { return View(); }  // NOLINT

  friend bool operator==(const CharString& a, const CharString& b) { return SameText(a, b); }
  friend bool operator==(const CharString& a, std::string_view b) { return a.View() == b; }
  friend bool operator==(const CharString& a, const std::string& b) {
    return a.View() == std::string_view(b);
  }
  friend bool operator==(const CharString& a, const char* b) {
    return a.View() == std::string_view(b ? b : "");
  }

 private:
  // Short texts (most) are compared as two words without a call: every text's first
  // kReadableBytes can be read, and only its own bytes count, not those behind its NUL.
  [[gnu::always_inline]] static bool SameText(const CharString& a, const CharString& b) {
    const uint32_t length = a.Length();
    if (length != b.Length()) return false;
    if constexpr (std::endian::native == std::endian::little) {
      if (length < kReadableBytes) {
        static_assert(kReadableBytes == 2 * sizeof(uint64_t));
        uint64_t wa[2], wb[2];
        std::memcpy(wa, a.Data(), sizeof wa);
        std::memcpy(wb, b.Data(), sizeof wb);
        const uint32_t bits = length * 8;
        const uint64_t low = bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
        const uint64_t high = bits <= 64 ? 0 : (uint64_t{1} << (bits - 64)) - 1;
        return (((wa[0] ^ wb[0]) & low) | ((wa[1] ^ wb[1]) & high)) == 0;
      }
    }
    return a.View() == b.View();
  }
  // A reader's text of length bytes, moving copy bytes of it (the length, or more where the
  // source and the block have room). A new text takes an inline block of exactly
  // length + 1; a block too small grows the long way.
  CharString& AssignRead(const char* bytes, uint32_t length, uint32_t copy) {
    if (capacity_ <= length) {
      if (capacity_ != 0 || length >= kInlineBytes) return Assign(std::string_view(bytes, length));
      if (length == 0) return *this;  // already the empty text
      capacity_ = length + 1;
    }
    char* block = Block();
    std::memcpy(block, bytes, copy);
    block[length] = 0;
    length_ = length;
    return *this;
  }
  // Appends bytes known to hold no NUL.
  CharString& AppendBytes(const char* bytes, size_t size);
};

}  // namespace zuv
