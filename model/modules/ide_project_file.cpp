/*
 * Reads a project file into a header, a run of typed chunks and trailing bytes, lets the file list
 * be edited, and puts the same pieces together again for writing. Open fills this state, and the
 * edits and Write refuse to work until it has succeeded. The first file list chunk is split into
 * fixed-size entries, while its place among the chunks is remembered so that Image can put the
 * entries back there. Edits change memory only; Write brings them to disk.
 */
#include "model/modules/ide_project_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/paths.h"

namespace zuv {
namespace {

// The explicit lengths keep the NUL bytes, at which a view built from the literal alone would end.
// The two parts cover bytes 0 to 22 and 23 to 29 of the header.
constexpr std::string_view kSignature("Turbo C Project File \x1a\0", 23);
constexpr std::string_view kSignatureTail("\x01\x0d\x12\x17\x01\x1a\0", 7);
constexpr char kOwnMark[4] = {'Z', 'U', 'V', 'C'};

// Little-endian, with at least four bytes needed from the position on. The cast to uint8_t stops a
// signed char from spreading its sign: 0x80 would otherwise become 0xffffff80.
uint32_t ReadU32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

void AppendU32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xff);
}

void PutU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>((value >> (8 * i)) & 0xff);
}

uint16_t Flags(const std::array<uint8_t, IdeProjectFile::kEntrySize>& entry) {
  return static_cast<uint16_t>(entry[0] | entry[1] << 8);
}

std::string ToUpperAscii(std::string_view text) {
  std::string upper(text);
  // toupper is undefined for negative values other than EOF, hence the unsigned char cast.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

IdeProjectFile::IdeProjectFile(std::string firstName, std::string secondName)
    : firstName_(std::move(firstName)), secondName_(std::move(secondName)) {}

// The size test guards the reads of bytes 30 and 31 below. Byte 30 alone separates the variants: 1
// gives 1, anything else 2.
int IdeProjectFile::CheckHeader(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) return 3;
  if (bytes.substr(0, kSignature.size()) != kSignature) return 3;
  if (bytes.substr(kSignature.size(), kSignatureTail.size()) != kSignatureTail) return 3;
  if (static_cast<uint8_t>(bytes[31]) != 0x07) return 3;
  return static_cast<uint8_t>(bytes[30]) == 0x01 ? 1 : 2;
}

// Appends to the chunks and entries, so Open clears them beforehand, and again after a failure
// that leaves them half filled.
bool IdeProjectFile::Parse(const std::string& bytes) {
  header_ = bytes.substr(0, kHeaderSize);
  size_t at = kHeaderSize;
  // Every length is checked against what the file holds: a cut or random file is not
  // taken for a project file.
  while (at < bytes.size()) {
    if (bytes.size() - at < 8) return false;
    Chunk chunk;
    chunk.type = static_cast<int32_t>(ReadU32(bytes, at));
    const uint32_t length = ReadU32(bytes, at + 4);
    // Subtracting from the size avoids an overflow in the sum. With 50 bytes in the file and a
    // chunk at 32, 10 bytes remain after the type and length, so a length of 11 is refused.
    if (length > bytes.size() - at - 8) return false;
    chunk.data = bytes.substr(at + 8, length);
    at += 8 + static_cast<size_t>(length);
    const bool end = chunk.type == kEndType;
    // Only the first file list is split up; a later one stays an ordinary chunk with its raw data.
    if (chunk.type == kFileListType && fileListChunk_ < 0) {
      if (chunk.data.size() % kEntrySize != 0) return false;
      fileListChunk_ = static_cast<int>(chunks_.size());
      for (size_t e = 0; e < chunk.data.size(); e += kEntrySize) {
        Entry entry;
        std::memcpy(entry.data(), chunk.data.data() + e, kEntrySize);
        entries_.push_back(entry);
      }
      // The entries hold the data from here on; the emptied chunk only marks the position.
      chunk.data.clear();
    }
    chunks_.push_back(std::move(chunk));
    if (end) break;
  }
  trailing_ = bytes.substr(std::min(at, bytes.size()));
  return true;
}

bool IdeProjectFile::Open() {
  open_ = false;
  chunks_.clear();
  entries_.clear();
  trailing_.clear();
  fileListChunk_ = -1;
  std::string bytes;
  // The second name is tried only when the first cannot be read, not when the first has an unknown
  // header.
  if (IsRegularFile(firstName_) && ReadWholeFile(firstName_, bytes)) {
    status_ = Status::kFirstOpened;
  } else if (IsRegularFile(secondName_) && ReadWholeFile(secondName_, bytes)) {
    status_ = Status::kSecondOpened;
  } else {
    status_ = Status::kNotOpened;
    return false;
  }
  const int variant = CheckHeader(bytes);
  if ((variant != 1 && variant != 2) || !Parse(bytes)) {
    chunks_.clear();
    entries_.clear();
    trailing_.clear();
    fileListChunk_ = -1;
    status_ = Status::kUnknownHeader;
    return false;
  }
  open_ = true;
  return true;
}

// Without a flagged entry this answers the entry count, so the whole list counts as lying before
// the end.
size_t IdeProjectFile::ClosingIndex() const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (Flags(entries_[i]) & kClosingFlag) return i;
  }
  return entries_.size();
}

std::optional<std::string> IdeProjectFile::GetEntryName(size_t index) {
  if (!open_) {
    status_ = Status::kNotOpen;
    return std::nullopt;
  }
  if (index >= entries_.size()) return std::nullopt;
  const char* field = reinterpret_cast<const char*>(entries_[index].data() + kNameOffset);
  // The search is bounded by the field, so a name that fills all 76 bytes without a NUL is still
  // read correctly.
  const void* nul = std::memchr(field, 0, kNameField);
  const size_t length =
      nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : kNameField;
  return std::string(field, length);
}

bool IdeProjectFile::IsOwnEntry(size_t index) const {
  if (index >= ClosingIndex()) return false;
  return std::memcmp(entries_[index].data() + kMarkOffset, kOwnMark, sizeof kOwnMark) == 0;
}

// Names are compared byte for byte as stored, so the caller must pass the name already in upper
// case.
std::optional<size_t> IdeProjectFile::FindEntry(std::string_view upperName,
                                                bool withClosing) const {
  const size_t closing = ClosingIndex();
  // The closing entry's name is a file to the IDE and to the import alike.
  const size_t end = withClosing ? std::min(closing + 1, entries_.size()) : closing;
  for (size_t i = 0; i < end; ++i) {
    const char* field = reinterpret_cast<const char*>(entries_[i].data() + kNameOffset);
    const void* nul = std::memchr(field, 0, kNameField);
    const size_t length =
        nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : kNameField;
    if (std::string_view(field, length) == upperName) return i;
  }
  return std::nullopt;
}

bool IdeProjectFile::AddEntry(std::string_view path) {
  if (!open_) {
    status_ = Status::kNotOpen;
    return false;
  }
  const std::string name = ToUpperAscii(path);
  // The field keeps a closing NUL; a longer name would be cut into another file's name.
  if (name.size() >= kNameField) {
    status_ = Status::kNameTooLong;
    return false;
  }
  if (FindEntry(name, true)) return true;
  Entry entry{};
  PutU32(entry.data() + 12, 0xffffffffu);
  PutU32(entry.data() + 16, 0xffffffffu);
  PutU32(entry.data() + 20, 0xffffffffu);
  std::memcpy(entry.data() + kNameOffset, name.data(), name.size());
  std::memcpy(entry.data() + kMarkOffset, kOwnMark, sizeof kOwnMark);
  const bool wasEmpty = entries_.empty();
  // At the front the entry is sure to lie before the closing entry, where IsOwnEntry and
  // RemoveEntry look.
  entries_.insert(entries_.begin(), entry);
  if (wasEmpty) {
    Entry closing{};
    // The flags are little-endian, so 0x8000 puts 0x80 into the second byte.
    closing[1] = static_cast<uint8_t>(kClosingFlag >> 8);
    entries_.push_back(closing);
  }
  if (fileListChunk_ < 0) {
    // A new file list goes first; every other chunk keeps its place.
    chunks_.insert(chunks_.begin(), Chunk{kFileListType, {}});
    fileListChunk_ = 0;
  }
  return true;
}

bool IdeProjectFile::RemoveEntryAt(size_t index) {
  if (!open_) {
    status_ = Status::kNotOpen;
    return false;
  }
  // An index past the end counts as already removed. Later entries move down by one after a
  // removal, so a loop over indexes should run from the last to the first.
  if (index >= entries_.size()) return true;
  if (entries_.size() < 2) {
    entries_.clear();
  } else {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return true;
}

bool IdeProjectFile::RemoveEntry(std::string_view path) {
  if (!open_) {
    status_ = Status::kNotOpen;
    return false;
  }
  const std::optional<size_t> index = FindEntry(ToUpperAscii(path), false);
  return !index || RemoveEntryAt(*index);
}

void IdeProjectFile::TrimFileList() {
  const size_t closing = ClosingIndex();
  // With the closing entry at index 2 of 5 entries, 3 remain; without one nothing is dropped.
  if (closing < entries_.size()) entries_.resize(closing + 1);
}

std::string IdeProjectFile::Image() const {
  std::string out = header_;
  for (size_t i = 0; i < chunks_.size(); ++i) {
    const Chunk& chunk = chunks_[i];
    AppendU32(out, static_cast<uint32_t>(chunk.type));
    // The length is worked out anew from the entries, as edits may have changed their number: 3
    // entries give 372 bytes. With no file list the index is -1 and matches no chunk.
    if (static_cast<int>(i) == fileListChunk_) {
      AppendU32(out, static_cast<uint32_t>(entries_.size() * kEntrySize));
      for (const Entry& entry : entries_) {
        out.append(reinterpret_cast<const char*>(entry.data()), entry.size());
      }
      continue;
    }
    AppendU32(out, static_cast<uint32_t>(chunk.data.size()));
    out += chunk.data;
  }
  out += trailing_;
  return out;
}

bool IdeProjectFile::Write(std::string* reason) {
  if (!open_) {
    status_ = Status::kNotOpen;
    if (reason) *reason = "the project file is not open";
    return false;
  }
  const std::string image = Image();
  std::string old;
  // The comparison is with the first candidate even if the second was opened, so a missing first
  // file is written although no entry changed.
  if (IsRegularFile(firstName_) && ReadWholeFile(firstName_, old) && old == image) return true;
  return WriteWholeFile(firstName_, image, reason);
}

}  // namespace zuv
