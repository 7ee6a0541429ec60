#pragma once
// Record primitives of the binary files: little-endian int16, int32, flags and texts
// (int32 length counting the NUL, then the bytes and the NUL). Readers bound every
// length by what remains in the file; a short read or a bad length marks the handle
// damaged and leaves zeros or the empty text in the target. Once a handle is damaged,
// every further read yields zeros and empty texts without reading. A value that cannot
// be stored in its field sets the handle's write error.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/char_string.h"
#include "platform/file_handle.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zuv {

namespace records_detail {
inline void PutLe16(char* p, uint32_t v) {
  p[0] = static_cast<char>(v);
  p[1] = static_cast<char>(v >> 8);
}
inline void PutLe32(char* p, uint32_t v) {
  PutLe16(p, v);
  PutLe16(p + 2, v >> 16);
}
inline uint32_t GetLe16(const char* p) {
  return static_cast<uint32_t>(static_cast<uint8_t>(p[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 8;
}
inline uint32_t GetLe32(const char* p) {
  return GetLe16(p) | GetLe16(p + 2) << 16;
}
// The ways through the handle's own calls, for values that do not fit the buffer, an
// out-of-range value or a damaged handle.
void WriteInt16Slow(FileHandle& file, int32_t value);
void WriteBytesSlow(FileHandle& file, const char* bytes, int64_t count);
int64_t ReadInt16Slow(FileHandle& file, int32_t& target);
int64_t ReadInt32Slow(FileHandle& file, int32_t& target);
uint8_t ReadFlagSlow(FileHandle& file, uint8_t& target);
int64_t ReadCharStringSlow(FileHandle& file, CharString& target);

// Where the first NUL of the 16 bytes at p stands; 16 when there is none.
inline uint32_t FirstNulOf16(const char* p) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto nuls =
      static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
  return static_cast<uint32_t>(__builtin_ctz(nuls | 0x10000u));
#else
  // A word at a time: the lowest flagged byte of a word is exact.
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  uint64_t words[2];
  std::memcpy(words, p, sizeof words);
  for (uint32_t i = 0; i < 2; ++i) {
    uint64_t w = words[i];
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    if (const uint64_t zeros = (w - kOnes) & ~w & kHighs) {
      return 8 * i + static_cast<uint32_t>(__builtin_ctzll(zeros)) / 8;
    }
  }
  return 16;
#endif
}
}  // namespace records_detail

// The values are put straight into the handle's buffer while it has room.
inline void StreamWriteInt16(FileHandle& file, int32_t value) {
  // Signed and unsigned 16-bit values both fit; anything wider would be stored cut.
  char* p = value >= -32768 && value <= 65535 ? file.TakeWriteRoom(2) : nullptr;
  if (!p) return records_detail::WriteInt16Slow(file, value);
  records_detail::PutLe16(p, static_cast<uint32_t>(value));
}
inline void StreamWriteInt32(FileHandle& file, int32_t value) {
  char b[4];
  char* p = file.TakeWriteRoom(4);
  records_detail::PutLe32(p ? p : b, static_cast<uint32_t>(value));
  if (!p) records_detail::WriteBytesSlow(file, b, 4);
}
inline void StreamWriteFlag(FileHandle& file, uint8_t value) {
  char b[2];
  char* p = file.TakeWriteRoom(2);
  records_detail::PutLe16(p ? p : b, value);
  if (!p) records_detail::WriteBytesSlow(file, b, 2);
}
void StreamWriteByte(FileHandle& file, uint8_t value);
void StreamWriteText(FileHandle& file, const char* text);  // null writes the empty text
void StreamWriteText(FileHandle& file, std::string_view text);
void StreamWriteCharString(FileHandle& file, const CharString& text);
void StreamWriteString(FileHandle& file, const std::string& text);
void StreamWriteRawText(FileHandle& file, const char* text);

// Readers answer the byte count of their last low-level read.
inline int64_t StreamReadInt16(FileHandle& file, int32_t& target) {
  const char* p = file.IsDamaged() ? nullptr : file.TakeBuffered(2);
  if (!p) return records_detail::ReadInt16Slow(file, target);
  target = static_cast<int16_t>(records_detail::GetLe16(p));
  return 2;
}
inline int64_t StreamReadInt32(FileHandle& file, int32_t& target) {
  const char* p = file.IsDamaged() ? nullptr : file.TakeBuffered(4);
  if (!p) return records_detail::ReadInt32Slow(file, target);
  target = static_cast<int32_t>(records_detail::GetLe32(p));
  return 4;
}
inline uint8_t StreamReadFlag(FileHandle& file, uint8_t& target) {
  const char* p = file.IsDamaged() ? nullptr : file.TakeBuffered(2);
  if (!p) return records_detail::ReadFlagSlow(file, target);
  target = static_cast<uint8_t>(p[0]);  // the high byte is ignored
  return target;
}
int64_t StreamReadByte(FileHandle& file, uint8_t& target);
// A text of up to 16 bytes (most are) that lies whole in the read buffer and ends at its
// stored NUL is taken here: the buffer's slack lets its 16 bytes be looked at and copied
// in one piece. Every other text goes the long way.
inline int64_t StreamReadCharString(FileHandle& file, CharString& target) {
  static_assert(CharBuffer::kReadableBytes == 16 && FileHandle::kReadSlack >= 16);
  if (const char* head = file.IsDamaged() ? nullptr : file.PeekBuffered(4)) {
    const uint32_t n = records_detail::GetLe32(head);
    if (n - 1 < 16 && file.PeekBuffered(4 + static_cast<int64_t>(n)) &&
        records_detail::FirstNulOf16(head + 4) == n - 1) {
      file.TakeBuffered(4 + static_cast<int64_t>(n));
      target.AssignShortPadded(head + 4, n - 1);
      return n;
    }
  }
  return records_detail::ReadCharStringSlow(file, target);
}
int64_t StreamReadString(FileHandle& file, std::string& target);
// Into a fixed field of capacity bytes: keeps capacity - 1 characters and a NUL and
// skips the rest of the stored text.
int64_t StreamReadCharStringData(FileHandle& file, char* field, int32_t capacity);

// Convenience forms for readers.
inline int32_t ReadInt16(FileHandle& file) {
  int32_t v;
  StreamReadInt16(file, v);
  return v;
}
inline int32_t ReadInt32(FileHandle& file) {
  int32_t v;
  StreamReadInt32(file, v);
  return v;
}
inline bool ReadFlag(FileHandle& file) {
  uint8_t v;
  return StreamReadFlag(file, v) != 0;
}
CharString ReadCharString(FileHandle& file);
std::string ReadString(FileHandle& file);

// Checks a count read from the file against what remains, given the least number of
// bytes each item takes: false (and the handle damaged) when it cannot be right, so
// that a loader never loops or allocates on a damaged count.
bool CheckCount(FileHandle& file, int64_t count, int64_t minItemBytes);

}  // namespace zuv
