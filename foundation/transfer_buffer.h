#pragma once
// The memory block that carries model objects to and from the clipboard: a 4-byte data
// length, then the appended items back to back (little-endian; a text is an int32
// length without NUL, then its characters).
//
// The block grows as items are appended. An append that cannot be made (the block
// would pass its bound, kMaxData) changes nothing and marks the block overflowed, and an
// overflowed block is never put on the clipboard. On the paste side every read is
// checked against the loaded data; a read that would pass it reads nothing, yields
// zero or the empty text and marks the block bad, after which HasMoreData is false.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/char_string.h"
#include "platform/services.h"

namespace zuv {

class TransferBuffer {
 public:
  // The most data bytes a block may hold.
  static constexpr uint32_t kMaxData = 256u * 1024 * 1024;

  // The services hold the clipboard and show the block's error boxes.
  explicit TransferBuffer(Services& services) : services_(services) {}
  // A block with a smaller bound (tests).
  TransferBuffer(Services& services, uint32_t maxData) : services_(services), maxData_(maxData) {}
  ~TransferBuffer() = default;
  TransferBuffer(const TransferBuffer&) = delete;
  TransferBuffer& operator=(const TransferBuffer&) = delete;

  // Copy side.
  void Reset();
  // 1 when the bytes were appended, 0 (nothing appended) when there is no block or
  // they do not fit.
  int AppendBytes(const void* bytes, uint32_t count);
  int AppendByte(uint8_t value);
  int AppendInt32(int32_t value);
  int AppendInt32Twin(int32_t value) { return AppendInt32(value); }
  // A text is appended whole (length and characters) or not at all.
  int AppendText(const char* text);
  int AppendText(std::string_view text);
  int AppendCharString(const CharString& text) { return AppendText(text.View()); }
  int AppendString(const std::string& text) { return AppendText(std::string_view(text)); }
  bool HasOverflowed() const { return overflowed_; }
  uint32_t Written() const { return written_; }
  // Stores the data length and hands the block to the clipboard. Refused (false, with an
  // error box) when an append overflowed.
  bool PutToClipboard(ClipboardFormat format);
  // The same, with a plain text beside the block.
  bool PutToClipboard(ClipboardFormat format, const std::string& text);
  // The block as it goes to the clipboard (length word filled in).
  std::vector<uint8_t> Bytes() const;

  // Paste side. False when the clipboard holds no data of the format, or when its block
  // is damaged (then IsBad is set and an error box was shown).
  bool LoadFromClipboard(ClipboardFormat format);
  // Loads a block given as bytes; false and IsBad when it is damaged.
  bool LoadFromBytes(const std::vector<uint8_t>& bytes);
  // More than 8 unread data bytes remain in a good block.
  bool HasMoreData() const;
  bool IsBad() const { return bad_; }
  // A record reader found the block's contents damaged (a value out of its range).
  void MarkBad() { bad_ = true; }
  // Shows the error box for a damaged block (once per load).
  void ReportBadBlock();
  void Free();
  uint32_t Limit() const { return limit_; }
  uint32_t Unread() const { return limit_ + 4 > cursor_ ? limit_ + 4 - cursor_ : 0; }

  void ReadByte(uint8_t& target) { target = NextByte(); }
  uint8_t NextByte();
  // The int32 at the cursor without advancing (0 when none is left).
  int32_t PeekInt32() const;
  void ReadInt32(int32_t& target) { target = NextInt32(); }
  void ReadInt32Twin(int32_t& target) { target = NextInt32(); }
  int32_t NextInt32();
  int32_t NextInt32Twin() { return NextInt32(); }
  void ReadString(std::string& target);
  std::string ReadNewString();
  // The characters up to a NUL within the stored length; the block gets exactly
  // length + 1 bytes.
  void ReadCharString(CharString& target);

 private:
  bool Fits(uint64_t count);
  // Checks that count bytes remain; marks the block bad otherwise.
  bool CanRead(uint64_t count);

  Services& services_;
  std::vector<uint8_t> block_;  // the length word and the data
  uint32_t limit_ = 0;          // the data length after a load
  uint32_t written_ = 0;
  uint32_t cursor_ = 0;  // offset in block_
  bool hasBlock_ = false;
  bool loaded_ = false;
  bool overflowed_ = false;
  bool bad_ = false;
  bool reported_ = false;
  uint32_t maxData_ = kMaxData;
};

}  // namespace zuv
