#pragma once
// What the objectbase file's body looks like: the versions that gate its own items, the least
// size of each entry (for checking counts) and the inheritance link record. Shared by the
// loader and the import from another objectbase, so both read the same bytes.
#include <cstdint>

#include "foundation/char_string.h"
#include "foundation/records.h"
#include "foundation/stored_count.h"
#include "model/record_context.h"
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

// The version word after the kind word: the format version alone in the narrow form, which
// every model within the narrow counts is written in, byte for byte as ever. A larger model
// is written in the wide form: the word has its top bit set as well and every section count
// takes 32 bits (the modules, element lists, classes, links, slots, instances, datatypes,
// views and their classes, container classes and the relations block's counts). A reader
// that knows only the narrow form sees a negative version and refuses the file.
inline constexpr int32_t kWideCountsFlag = 0x8000;
inline constexpr int32_t kFirstWideVersion = 39;

inline int32_t VersionWordFor(int32_t version, CountWidth width) {
  return width == CountWidth::kWide ? (version | kWideCountsFlag) : version;
}

// The version and the count width of a version word as read (sign-extended); false for a
// word no form of the file has.
inline bool SplitVersionWord(int32_t word, int32_t& version, CountWidth& width) {
  const int32_t bits = word & 0xFFFF;
  width = (bits & kWideCountsFlag) != 0 ? CountWidth::kWide : CountWidth::kNarrow;
  version = bits & ~kWideCountsFlag;
  if (width == CountWidth::kNarrow) return true;
  return version >= kFirstWideVersion && version <= kObjectbaseFormatVersion;
}

inline constexpr int64_t kTextMinBytes = 5;  // int32 count 1 and the NUL
inline constexpr int64_t kClassEntryMinBytes = 4 + kTextMinBytes;
inline constexpr int64_t kLinkRecordMinBytes = 8;
inline constexpr int64_t kSlotEntryMinBytes = 4 + kTextMinBytes;
inline constexpr int64_t kInstanceEntryMinBytes = 4 + kTextMinBytes;
inline constexpr int64_t kDatatypeMinBytes = kTextMinBytes;
inline constexpr int64_t kViewMinBytes = kTextMinBytes * 2 + 2 + 2;  // two texts, two int16
inline constexpr int64_t kContainerClassMinBytes = kTextMinBytes * 3 + 4;

// The versions from which the items of the settings section are present.
namespace settings_version {
inline constexpr int32_t kLegacyTextsSix = 25;     // six legacy texts instead of four
inline constexpr int32_t kGlobalTypesModule = 36;  // replaces the legacy texts
inline constexpr int32_t kMakefile = 4;            // and reserved text 1
inline constexpr int32_t kExtraLinkObject = 5;     // and its flag
inline constexpr int32_t kLegacyTextFrom = 6;      // one legacy text, up to version 35
inline constexpr int32_t kLegacyTextUntil = 35;
inline constexpr int32_t kMakefileScheme = 14;
inline constexpr int32_t kProjectFiles = 31;  // project files and reserved text 2
inline constexpr int32_t kMakeOptions = 7;    // compiler to definition file
inline constexpr int32_t kNames = 8;          // name, description, comment
inline constexpr int32_t kViews = 15;
inline constexpr int32_t kPaths = 16;  // header and source paths and extensions
inline constexpr int32_t kContainerClasses = 20;
inline constexpr int32_t kTurboC = 21;
inline constexpr int32_t kOwl = 32;
inline constexpr int32_t kMfc = 33;
inline constexpr int32_t kGeneratorOptions = 26;  // comment mode to the reserved number
inline constexpr int32_t kElementLists = 27;
inline constexpr int32_t kIfdefAndOemFont = 28;
inline constexpr int32_t kObjectStoreBlock = 29;  // the least the block reader accepts
inline constexpr int32_t kObjectStoreBlockRead = 32;
inline constexpr int32_t kRenameTime = 30;
inline constexpr int32_t kBackPointerName = 34;
inline constexpr int32_t kDisplayOptions = 35;
}  // namespace settings_version

// One inheritance link as stored: the positions of its two classes in the class section,
// its flags and template text, and which side of the first class it belongs to (0 subclass,
// 1 superclass; files before sides store each link once).
struct StoredLink {
  int32_t first = 0;
  int32_t other = 0;
  bool isVirtual = false;
  int32_t access = 1;
  CharString templateText;
  int32_t side = 0;
};

// The number of link records the body holds for a stored link count.
inline int64_t LinkRecordCount(int64_t storedCount, int32_t version) {
  return version >= kVersionLinkSides ? storedCount * 2 : storedCount;
}

// The fields before the template text, one primitive each.
inline void ReadStoredLinkHead(FileHandle& file, int32_t version, StoredLink& link) {
  link.first = ReadInt32(file);
  link.other = ReadInt32(file);
  if (version >= kVersionLinkAccess) {
    link.isVirtual = ReadFlag(file);
    link.access = ReadInt16(file);
  } else if (version >= kVersionLinkFlags) {
    link.isVirtual = ReadFlag(file);
    link.access = ReadFlag(file) ? 1 : 0;
  } else {
    link.isVirtual = false;
    link.access = 1;
  }
}

// Into a link kept over the records, so that its template text keeps its block.
inline void ReadStoredLink(FileHandle& file, int32_t version, StoredLink& link) {
  // The two positions, the flag and the access code of a current file lie whole in the
  // read buffer mostly: taken in one piece, as the primitives take each of them.
  constexpr int64_t kHeadBytes = 4 + 4 + 2 + 2;
  const char* head =
      version >= kVersionLinkAccess && !file.IsDamaged() ? file.TakeBuffered(kHeadBytes) : nullptr;
  if (head) {
    using records_detail::GetLe16;
    using records_detail::GetLe32;
    link.first = static_cast<int32_t>(GetLe32(head));
    link.other = static_cast<int32_t>(GetLe32(head + 4));
    link.isVirtual = head[8] != 0;  // a flag's high byte is ignored
    link.access = static_cast<int16_t>(GetLe16(head + 10));
  } else {
    ReadStoredLinkHead(file, version, link);
  }
  if (version >= kVersionLinkTemplates) {
    StreamReadCharString(file, link.templateText);
  } else {
    link.templateText.Assign(std::string_view());
  }
  link.side = version >= kVersionLinkSides ? (ReadInt16(file) & 0xFF) : 0;
}

}  // namespace zuv::body_format
