#include "foundation/records.h"

#include <cstring>
#include <limits>
#include <vector>

namespace zuv {

using records_detail::GetLe32;
using records_detail::PutLe32;

namespace {

const char kBadLength[] = "A stored text length is out of bounds.";
const char kShortFile[] = "The file ends too early.";
const char kTooWide16[] = "A value does not fit into its 16-bit field.";
const char kTooLong[] = "A text is too long to be stored.";

// Reads exactly count bytes; on a damaged handle nothing is read and the bytes are zero.
inline bool ReadAll(FileHandle& file, void* buffer, int64_t count, int64_t& got) {
  if (file.IsDamaged()) {
    std::memset(buffer, 0, static_cast<size_t>(count));
    got = 0;
    return false;
  }
  got = file.ReadExact(buffer, count);
  if (got < count) {
    file.MarkDamaged(kShortFile);
    return false;
  }
  return true;
}

// A text's stored length n (counting the NUL), checked against what remains.
// Answers -1 when the text cannot be read (the handle is then damaged).
int64_t ReadTextLength(FileHandle& file, int64_t& got) {
  char b[4];
  if (!ReadAll(file, b, 4, got)) return -1;
  int32_t n = static_cast<int32_t>(GetLe32(b));
  if (n < 0 || n > file.Remaining()) {
    file.MarkDamaged(kBadLength);
    return -1;
  }
  return n;
}

void WriteTextBytes(FileHandle& file, const char* text, size_t len) {
  if (len >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    file.MarkWriteError(kTooLong);
    return;
  }
  // Short texts (most are) go to the handle in one piece: length, characters, NUL.
  if (char* p = file.TakeWriteRoom(static_cast<int64_t>(len + 5))) {
    PutLe32(p, static_cast<uint32_t>(len + 1));
    if (len) std::memcpy(p + 4, text, len);
    p[4 + len] = 0;
    return;
  }
  char small[4 + 123 + 1];
  if (len <= 123) {
    PutLe32(small, static_cast<uint32_t>(len + 1));
    if (len) std::memcpy(small + 4, text, len);
    small[4 + len] = 0;
    file.Write(small, static_cast<int64_t>(len + 5));
    return;
  }
  PutLe32(small, static_cast<uint32_t>(len + 1));
  file.Write(small, 4);
  file.Write(text, static_cast<int64_t>(len));
  const char nul = 0;
  file.Write(&nul, 1);
}

// Whether the first n bytes hold a NUL.
inline bool HasNul(const char* p, size_t n) {
  return std::memchr(p, 0, n) != nullptr;
}

// Length up to the first NUL of a view.
inline size_t CLength(std::string_view text) {
  const void* nul = text.empty() ? nullptr : std::memchr(text.data(), 0, text.size());
  return nul ? static_cast<size_t>(static_cast<const char*>(nul) - text.data()) : text.size();
}

}  // namespace

namespace records_detail {

void WriteInt16Slow(FileHandle& file, int32_t value) {
  if (value < -32768 || value > 65535) {
    file.MarkWriteError(kTooWide16);
    return;
  }
  char b[2];
  PutLe16(b, static_cast<uint32_t>(value));
  file.Write(b, 2);
}

void WriteBytesSlow(FileHandle& file, const char* bytes, int64_t count) {
  file.Write(bytes, count);
}

int64_t ReadInt16Slow(FileHandle& file, int32_t& target) {
  target = 0;
  char b[2];
  int64_t got;
  if (!ReadAll(file, b, 2, got)) return got;
  target = static_cast<int16_t>(GetLe16(b));
  return got;
}

int64_t ReadInt32Slow(FileHandle& file, int32_t& target) {
  target = 0;
  char b[4];
  int64_t got;
  if (!ReadAll(file, b, 4, got)) return got;
  target = static_cast<int32_t>(GetLe32(b));
  return got;
}

uint8_t ReadFlagSlow(FileHandle& file, uint8_t& target) {
  target = 0;
  char b[2];
  int64_t got;
  if (!ReadAll(file, b, 2, got)) return 0;
  target = static_cast<uint8_t>(b[0]);  // the high byte is ignored
  return target;
}

}  // namespace records_detail

void StreamWriteByte(FileHandle& file, uint8_t value) {
  file.Write(&value, 1);
}

void StreamWriteText(FileHandle& file, const char* text) {
  if (!text) text = "";
  WriteTextBytes(file, text, std::strlen(text));
}

void StreamWriteText(FileHandle& file, std::string_view text) {
  WriteTextBytes(file, text.data(), CLength(text));
}

void StreamWriteCharString(FileHandle& file, const CharString& text) {
  WriteTextBytes(file, text.Data() ? text.Data() : "", text.Length());
}

void StreamWriteString(FileHandle& file, const std::string& text) {
  WriteTextBytes(file, text.data(), CLength(text));
}

void StreamWriteRawText(FileHandle& file, const char* text) {
  if (text && *text) file.Write(text, static_cast<int64_t>(std::strlen(text)));
}

int64_t StreamReadByte(FileHandle& file, uint8_t& target) {
  target = 0;
  int64_t got;
  ReadAll(file, &target, 1, got);
  return got;
}

namespace records_detail {

int64_t ReadCharStringSlow(FileHandle& file, CharString& target) {
  // The inline way took the short texts that lie whole in the buffer. The empty length
  // and a long text that lies whole in the buffer and ends at its NUL are taken from
  // there; every other goes the long way.
  if (const char* head = file.IsDamaged() ? nullptr : file.PeekBuffered(4)) {
    const int32_t n = static_cast<int32_t>(GetLe32(head));
    const char* bytes = head + 4;
    if (n == 0) {
      file.TakeBuffered(4);
      target.Assign(std::string_view());
      return 4;
    }
    if (n > 16 && file.PeekBuffered(4 + static_cast<int64_t>(n)) && bytes[n - 1] == 0 &&
        !HasNul(bytes, static_cast<size_t>(n - 1))) {
      file.TakeBuffered(4 + static_cast<int64_t>(n));
      target.AssignBytes(bytes, static_cast<uint32_t>(n - 1));
      return n;
    }
  }
  int64_t got = 0;
  int64_t n = ReadTextLength(file, got);
  if (n <= 0) {
    // A length of 0 reads as the empty text; a bad one as well, with the handle damaged.
    target.Assign(std::string_view());
    return got;
  }
  if (n == 1) {
    // Most stored texts are empty: the NUL alone, read without making a block for it.
    char c = 0;
    if (!ReadAll(file, &c, 1, got)) c = 0;
    target.Assign(std::string_view(&c, c ? 1 : 0));
    return got;
  }
  uint32_t size = static_cast<uint32_t>(n);
  if (target.Capacity() < size) target.Reallocate(size);
  char* data = target.MutableData();
  if (!ReadAll(file, data, n, got)) {
    data[0] = 0;
    return got;
  }
  if (data[size - 1] != 0) {
    // No NUL at the end: the text ends at its stored length.
    target.Reserve(size + 1);
    target.MutableData()[size] = 0;
  }
  return got;
}

}  // namespace records_detail

int64_t StreamReadString(FileHandle& file, std::string& target) {
  target.clear();
  int64_t got = 0;
  int64_t n = ReadTextLength(file, got);
  if (n <= 0) return got;
  target.resize(static_cast<size_t>(n));
  if (!ReadAll(file, target.data(), n, got)) {
    target.clear();
    return got;
  }
  target.resize(CLength(target));
  return got;
}

int64_t StreamReadCharStringData(FileHandle& file, char* field, int32_t capacity) {
  if (field && capacity > 0) field[0] = 0;
  int64_t got = 0;
  int64_t n = ReadTextLength(file, got);
  if (n <= 0) return got;
  int64_t keep = (field && capacity > 0) ? std::min<int64_t>(n, capacity - 1) : 0;
  if (keep > 0) {
    if (!ReadAll(file, field, keep, got)) {
      field[0] = 0;
      return got;
    }
    size_t len = CLength(std::string_view(field, static_cast<size_t>(keep)));
    field[len] = 0;
  }
  // Skip the rest of the stored text so that the following values stay aligned.
  int64_t rest = n - keep;
  if (rest > 0 && file.Seek(rest, 1) < 0) file.MarkDamaged(kShortFile);
  return got;
}

CharString ReadCharString(FileHandle& file) {
  CharString s;
  StreamReadCharString(file, s);
  return s;
}

std::string ReadString(FileHandle& file) {
  std::string s;
  StreamReadString(file, s);
  return s;
}

bool CheckCount(FileHandle& file, int64_t count, int64_t minItemBytes) {
  if (file.IsDamaged()) return false;
  if (minItemBytes < 1) minItemBytes = 1;
  if (count < 0 || count > file.Remaining() / minItemBytes) {
    file.MarkDamaged("A stored count is out of bounds.");
    return false;
  }
  return true;
}

}  // namespace zuv
