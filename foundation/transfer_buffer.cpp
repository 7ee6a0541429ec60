/*
 * Builds and reads a clipboard block: a 4-byte little-endian data length, then the data. Reset
 * opens a block for appending, and PutToClipboard hands out a copy with the length filled in; a
 * load opens one for reading, and the Next and Read methods move cursor_ through it. A block is in
 * one mode at a time, so appends fail on a loaded block. Errors stick: after an overflow nothing
 * is put on the clipboard, and after a bad read later reads give 0 or empty, until Reset, Free or
 * a new load.
 */
#include "foundation/transfer_buffer.h"

#include <cstring>

#include "foundation/resource_text.h"

namespace zuv {

namespace {

// Resource texts of the clipboard block.
constexpr int32_t kTextCopyTooLarge = 1901;
constexpr int32_t kTextBadBlock = 1902;

uint32_t GetLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void PutLe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace

void TransferBuffer::Reset() {
  block_.clear();
  block_.reserve(64 * 1024);
  block_.assign(4, 0);
  written_ = 0;
  limit_ = maxData_;
  cursor_ = 4;
  hasBlock_ = true;
  loaded_ = false;
  overflowed_ = false;
  bad_ = false;
  reported_ = false;
}

bool TransferBuffer::Fits(uint64_t count) {
  if (!hasBlock_ || loaded_) return false;
  // The 64-bit count keeps the sum from wrapping. A refused append leaves the block as it was, and
  // a smaller one may still succeed later, but overflowed_ stays set, so an incomplete block is
  // not put on the clipboard.
  if (written_ + count > maxData_) {
    overflowed_ = true;
    return false;
  }
  return true;
}

int TransferBuffer::AppendBytes(const void* bytes, uint32_t count) {
  if (!Fits(count)) return 0;
  if (count) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    block_.insert(block_.end(), p, p + count);
  }
  written_ += count;
  return 1;
}

int TransferBuffer::AppendByte(uint8_t value) {
  return AppendBytes(&value, 1);
}

int TransferBuffer::AppendInt32(int32_t value) {
  uint8_t b[4];
  PutLe32(b, static_cast<uint32_t>(value));
  return AppendBytes(b, 4);
}

int TransferBuffer::AppendText(const char* text) {
  return AppendText(text ? std::string_view(text) : std::string_view());
}

int TransferBuffer::AppendText(std::string_view text) {
  const void* nul = text.empty() ? nullptr : std::memchr(text.data(), 0, text.size());
  if (nul) text = text.substr(0, static_cast<const char*>(nul) - text.data());
  // Length and text are checked together, so a length is not written without its text. "abc" takes
  // 7 bytes: 3, 0, 0, 0 and the three letters.
  if (!Fits(4 + static_cast<uint64_t>(text.size()))) return 0;
  AppendInt32(static_cast<int32_t>(text.size()));
  AppendBytes(text.data(), static_cast<uint32_t>(text.size()));
  return 1;
}

std::vector<uint8_t> TransferBuffer::Bytes() const {
  std::vector<uint8_t> bytes = block_;
  if (bytes.size() < 4) bytes.resize(4, 0);
  // The length goes into the copy only; in block_ itself the first four bytes stay 0 while it is
  // being written.
  PutLe32(bytes.data(), loaded_ ? limit_ : written_);
  return bytes;
}

bool TransferBuffer::PutToClipboard(ClipboardFormat format) {
  if (!hasBlock_ || loaded_) return false;
  if (overflowed_) {
    services_.ShowError(LoadResourceString(kTextCopyTooLarge));
    return false;
  }
  return services_.PutClipboard(format, Bytes());
}

bool TransferBuffer::PutToClipboard(ClipboardFormat format, const std::string& text) {
  if (!hasBlock_ || loaded_) return false;
  if (overflowed_) {
    services_.ShowError(LoadResourceString(kTextCopyTooLarge));
    return false;
  }
  return services_.PutClipboardWithText(format, Bytes(), text);
}

bool TransferBuffer::LoadFromClipboard(ClipboardFormat format) {
  Free();
  if (services_.ClipboardSize(format) <= 0) return false;
  std::optional<std::vector<uint8_t>> data = services_.GetClipboard(format);
  if (!data) return false;
  if (!LoadFromBytes(*data)) {
    ReportBadBlock();
    return false;
  }
  return true;
}

bool TransferBuffer::LoadFromBytes(const std::vector<uint8_t>& bytes) {
  Free();
  if (bytes.size() < 4 || bytes.size() - 4 > maxData_) {
    bad_ = true;
    return false;
  }
  uint32_t n = GetLe32(bytes.data());
  // The stored length is trusted only when it fits the block.
  if (n > bytes.size() - 4) {
    bad_ = true;
    return false;
  }
  // Bytes beyond the stored length are dropped: of 10 bytes with length 3, the first 7 are kept,
  // while a length of 7 was refused above because only 6 follow it.
  block_.assign(bytes.begin(), bytes.begin() + 4 + n);
  limit_ = n;
  cursor_ = 4;
  hasBlock_ = true;
  loaded_ = true;
  return true;
}

bool TransferBuffer::HasMoreData() const {
  return hasBlock_ && loaded_ && !bad_ && limit_ > 0 && cursor_ + 4 < limit_;
}

void TransferBuffer::ReportBadBlock() {
  if (reported_) return;
  // One message for each block, however often a caller reports it; Reset and Free allow the next.
  reported_ = true;
  services_.ShowError(LoadResourceString(kTextBadBlock));
}

void TransferBuffer::Free() {
  block_.clear();
  block_.shrink_to_fit();
  limit_ = 0;
  written_ = 0;
  cursor_ = 0;
  hasBlock_ = false;
  loaded_ = false;
  overflowed_ = false;
  bad_ = false;
  reported_ = false;
}

bool TransferBuffer::CanRead(uint64_t count) {
  if (!hasBlock_ || !loaded_ || bad_) {
    bad_ = bad_ || hasBlock_;
    return false;
  }
  // cursor_ counts the length field too, so the data ends at limit_ + 4. With 10 bytes of data the
  // end is 14: from 12, two bytes can be read, but asking for four marks the block bad.
  if (static_cast<uint64_t>(cursor_) + count > static_cast<uint64_t>(limit_) + 4) {
    bad_ = true;
    return false;
  }
  return true;
}

uint8_t TransferBuffer::NextByte() {
  if (!CanRead(1)) return 0;
  return block_[cursor_++];
}

// Unlike NextInt32, neither moves the cursor nor marks the block bad; a 0 may be a stored 0 or
// mean that four bytes are not there.
int32_t TransferBuffer::PeekInt32() const {
  if (!hasBlock_ || !loaded_ || bad_ || static_cast<uint64_t>(cursor_) + 4 > limit_ + 4ULL)
    return 0;
  return static_cast<int32_t>(GetLe32(block_.data() + cursor_));
}

int32_t TransferBuffer::NextInt32() {
  if (!CanRead(4)) return 0;
  int32_t v = static_cast<int32_t>(GetLe32(block_.data() + cursor_));
  cursor_ += 4;
  return v;
}

void TransferBuffer::ReadString(std::string& target) {
  target.clear();
  int32_t n = NextInt32();
  if (n <= 0) {
    if (n < 0) bad_ = true;
    return;
  }
  // The length is checked against what is left before the text is copied, so a damaged one leaves
  // the target empty and marks the block bad.
  if (!CanRead(static_cast<uint64_t>(n))) return;
  const char* p = reinterpret_cast<const char*>(block_.data() + cursor_);
  target.assign(p, static_cast<size_t>(n));
  cursor_ += static_cast<uint32_t>(n);
}

std::string TransferBuffer::ReadNewString() {
  std::string s;
  ReadString(s);
  return s;
}

void TransferBuffer::ReadCharString(CharString& target) {
  int32_t n = NextInt32();
  if (n < 0) bad_ = true;
  if (n <= 0 || !CanRead(static_cast<uint64_t>(n))) {
    target.Assign(std::string_view());
    return;
  }
  uint32_t size = static_cast<uint32_t>(n) + 1;
  target.Reallocate(size);
  char* data = target.MutableData();
  const char* p = reinterpret_cast<const char*>(block_.data() + cursor_);
  // Copy up to a NUL, fill the rest with NUL.
  uint32_t i = 0;
  // For a stored length of 5 holding a, b, NUL, c, d, the 6 bytes become a, b and four NULs. The
  // cursor still passes all 5, so the next field is read from its right place.
  for (; i < static_cast<uint32_t>(n) && p[i]; ++i) data[i] = p[i];
  std::memset(data + i, 0, size - i);
  cursor_ += static_cast<uint32_t>(n);
}

}  // namespace zuv
