#pragma once
// What the objectbase file's body looks like: the versions that gate its own items, the least
// size of each entry (for checking counts) and the inheritance link record. Shared by the
// loader and the import from another objectbase, so both read the same bytes.
#include <cstdint>

#include "foundation/char_string.h"
#include "foundation/records.h"
#include "platform/file_handle.h"

namespace zuv::body_format {

inline constexpr int32_t kVersionModules = 25;
inline constexpr int32_t kVersionLinkFlags = 12;
inline constexpr int32_t kVersionLinkTemplates = 19;
inline constexpr int32_t kVersionLinkSides = 27;
inline constexpr int32_t kVersionNestedFlag = 37;
inline constexpr int32_t kVersionLinkAccess = 39;
inline constexpr int32_t kVersionInstanceRecords = 2;
inline constexpr int32_t kVersionAbstract = 39;

inline constexpr int64_t kTextMinBytes = 5;  // int32 count 1 and the NUL
inline constexpr int64_t kClassEntryMinBytes = 4 + kTextMinBytes;
inline constexpr int64_t kLinkRecordMinBytes = 8;
inline constexpr int64_t kSlotEntryMinBytes = 4 + kTextMinBytes;
inline constexpr int64_t kInstanceEntryMinBytes = 4 + kTextMinBytes;
inline constexpr int64_t kDatatypeMinBytes = kTextMinBytes;

// One inheritance link as stored: the positions of its two classes in the class section,
// its flags and template text, and which side of the first class it belongs to (0 subclass,
// 1 superclass; files before sides store each link once).
struct StoredLink {
  int32_t first = 0;
  int32_t other = 0;
  uint8_t isVirtual = 0;
  int32_t access = 1;
  CharString templateText;
  int32_t side = 0;
};

// The number of link records the body holds for a stored link count.
inline int64_t LinkRecordCount(int64_t storedCount, int32_t version) {
  return version >= kVersionLinkSides ? storedCount * 2 : storedCount;
}

inline StoredLink ReadStoredLink(FileHandle& file, int32_t version) {
  StoredLink link;
  link.first = ReadInt32(file);
  link.other = ReadInt32(file);
  if (version >= kVersionLinkAccess) {
    link.isVirtual = ReadFlag(file) ? 1 : 0;
    link.access = ReadInt16(file);
  } else if (version >= kVersionLinkFlags) {
    link.isVirtual = ReadFlag(file) ? 1 : 0;
    link.access = ReadFlag(file) ? 1 : 0;
  }
  if (version >= kVersionLinkTemplates) link.templateText = ReadCharString(file);
  link.side = version >= kVersionLinkSides ? (ReadInt16(file) & 0xFF) : 0;
  return link;
}

}  // namespace zuv::body_format
