#pragma once
// Runs of 2-byte fields in a record of the objectbase file, read as one piece.
#include <cstddef>
#include <cstdint>

#include "foundation/records.h"
#include "platform/file_handle.h"

namespace zuv {
namespace records {

// Consecutive 2-byte fields of a record (16-bit values and flags), found in the read
// buffer with one look for all of them; field by field where the buffer ends among them
// or the handle is damaged (each then reads as 0, as the single reads give).
template <std::size_t N>
void ReadFieldWords(FileHandle& file, uint16_t (&words)[N]) {
  if (const char* p = file.IsDamaged() ? nullptr : file.TakeBuffered(2 * N)) {
    for (std::size_t i = 0; i < N; ++i) {
      words[i] = static_cast<uint16_t>(records_detail::GetLe16(p + 2 * i));
    }
    return;
  }
  for (uint16_t& word : words) {
    int32_t value;
    StreamReadInt16(file, value);
    word = static_cast<uint16_t>(value);
  }
}
// A word as the 16-bit value it stores, and as a flag (its low byte).
inline int32_t Int16Of(uint16_t word) {
  return static_cast<int16_t>(word);
}
inline uint8_t FlagOf(uint16_t word) {
  return static_cast<uint8_t>(word);
}

}  // namespace records
}  // namespace zuv
