#pragma once
// The counts of the objectbase file: 16 bits in the narrow form that every file within the
// narrow limit keeps, 32 bits in the wide form of a larger model. The file's version word
// says which (objectbase/body_format.h); every count of a section is written and read here.
#include <cstdint>
#include <limits>

#include "foundation/records.h"
#include "platform/file_handle.h"

namespace zuv {

enum class CountWidth : uint8_t {
  kNarrow,  // int16: at most 32,767
  kWide,    // int32
};

inline constexpr int64_t MaxStoredCountOf(CountWidth width) {
  return width == CountWidth::kWide ? std::numeric_limits<int32_t>::max() : 32767;
}

inline void StreamWriteCount(FileHandle& file, int64_t count, CountWidth width) {
  if (width == CountWidth::kWide) {
    StreamWriteInt32(file, static_cast<int32_t>(count));
  } else {
    StreamWriteInt16(file, static_cast<int32_t>(count));
  }
}

// A narrow count above 32,767 reads negative, as a damaged one does: the callers refuse it.
inline int32_t ReadCount(FileHandle& file, CountWidth width) {
  return width == CountWidth::kWide ? ReadInt32(file) : ReadInt16(file);
}

}  // namespace zuv
