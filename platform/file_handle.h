#pragma once
// Binary file handles of the low-level file layer. A handle buffers its reads and
// writes, and keeps two sticky states that loaders and savers check: "damaged"
// (a read came up short or ran into the end of the file, or a stored value was
// out of bounds) and "write error" (a write, flush or close failed).
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/byte_digest.h"
#include "platform/temporary_file.h"

namespace zuv {

enum class FileAccess { Read, ReadWrite };
// Share modes: what other openers of the same file may do while it is open.
enum class FileShare { DenyNone, DenyWrite, DenyReadWrite };

class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

  // Sticky states.
  bool IsDamaged() const { return damaged_; }
  void MarkDamaged() { damaged_ = true; }
  // The same with a reason for the message (the first reason is kept).
  void MarkDamaged(const std::string& reason) {
    damaged_ = true;
    if (errorText_.empty()) errorText_ = reason;
  }
  bool HasWriteError() const { return writeError_; }
  void MarkWriteError() { writeError_ = true; }
  void MarkWriteError(const std::string& reason) {
    writeError_ = true;
    if (errorText_.empty()) errorText_ = reason;
  }
  // errno text of the first failure, for messages.
  const std::string& ErrorText() const { return errorText_; }

  // Reads up to count bytes: the number read, 0 at the end of the file, -1 on error.
  int64_t Read(void* buffer, int64_t count);
  // Reads exactly count bytes; a short read marks the handle damaged (the bytes that were
  // read stay in the buffer, the rest is zeroed). The number read.
  int64_t ReadExact(void* buffer, int64_t count) {
    if (!writing_ && count > 0 && count <= bufLen_ - bufPos_) {
      std::memcpy(buffer, buffer_ + bufPos_, static_cast<size_t>(count));
      bufPos_ += count;
      return count;
    }
    return ReadExactSlow(buffer, count);
  }
  // Writes count bytes (buffered): the number accepted; a failure sets the write error.
  int64_t Write(const void* buffer, int64_t count) {
    if (writing_ && count > 0 && count <= kBufferSize - bufPos_ && !writeError_) {
      std::memcpy(buffer_ + bufPos_, buffer, static_cast<size_t>(count));
      bufPos_ += count;
      return count;
    }
    return WriteSlow(buffer, count);
  }
  static constexpr int64_t kBufferSize = 64 * 1024;
  // The buffer holds this many bytes more, so that a reader may load a whole word or two
  // from any place PeekBuffered gave it, past the bytes asked for (what lies there is
  // not the file's).
  static constexpr int64_t kReadSlack = 16;
  // For the record primitives: the next count bytes when the read buffer holds them all
  // (the position moves past them), else null and nothing read. Peek leaves the position.
  const char* TakeBuffered(int64_t count) {
    const char* p = PeekBuffered(count);
    if (p) bufPos_ += count;
    return p;
  }
  const char* PeekBuffered(int64_t count) const {
    return !writing_ && count > 0 && count <= bufLen_ - bufPos_ ? buffer_ + bufPos_ : nullptr;
  }
  // Room for count bytes at the end of the write buffer, taken, when it has it and no write
  // failed; else null and nothing taken (the caller writes the slow way).
  char* TakeWriteRoom(int64_t count) { return TakeWriteRoom(count, 0); }
  // The same when slack bytes more stay free behind the room: the caller may write into
  // them too, and what is written next overwrites them.
  char* TakeWriteRoom(int64_t count, int64_t slack) {
    if (!writing_ || count <= 0 || count > kBufferSize - slack - bufPos_ || writeError_) {
      return nullptr;
    }
    char* p = buffer_ + bufPos_;
    bufPos_ += count;
    return p;
  }
  // origin 0 start, 1 current, 2 end; answers the new position or -1.
  int64_t Seek(int64_t offset, int origin);
  int64_t Tell();
  int64_t Size();
  // Flushes the write buffer; false (and the write error set) on failure.
  bool Flush();
  // Flushes and closes; false when anything failed (also the earlier writes).
  bool Close();
  // Bytes left between the read position and the end of the file.
  int64_t Remaining();

  // From the start of the file on, the bytes read from or written to the descriptor are
  // digested as they pass, so that a file stamp need not read them again. Only a handle
  // whose descriptor still stands at the start begins. A write into bytes already
  // digested ends it; bytes skipped by a seek are read for the stamp afterwards.
  void DigestPassingBytes();
  // The digest of the file's first DigestedLength() bytes, null when there is none.
  const ByteDigest* PassingDigest() const { return digest_.get(); }
  int64_t DigestedLength() const { return digest_ ? static_cast<int64_t>(digest_->Length()) : 0; }

  // For a file that is synced once written: the written bytes are handed to the device
  // in pieces of kWriteBackPiece as the writing goes on, so that the sync at the end
  // waits for the last piece only, not for the whole file. Failures show at that sync.
  void WriteBackAsWritten() { writeBack_ = true; }
  static constexpr int64_t kWriteBackPiece = 1024 * 1024;

 private:
  friend FileHandle OpenFileForReading(const std::string&, FileAccess, FileShare);
  friend FileHandle CreateFileForWriting(const std::string&);
  friend FileHandle CreateTemporaryFileFor(const std::string&, std::string&, NewFileMode);
  friend struct FileStampReader;
  void SetError(int err);
  static char* NewBuffer() { return new char[kBufferSize + kReadSlack](); }
  int64_t ReadExactSlow(void* buffer, int64_t count);
  int64_t WriteSlow(const void* buffer, int64_t count);
  int64_t RawPosition();
  int FillBuffer();  // 1 data, 0 end of file, -1 error
  bool FlushWrites();
  void DropReadBuffer();
  // The bytes at the descriptor's position that were just read or are being written.
  void Passed(const char* bytes, int64_t count, bool written);
  // After bytes went to the descriptor: starts the device's write of a full piece.
  void WroteToDescriptor();

  int fd_ = -1;
  std::string path_;
  bool damaged_ = false;
  bool writeError_ = false;
  std::string errorText_;
  // One buffer serves reads or writes, never both at once.
  char* buffer_ = nullptr;
  int64_t bufPos_ = 0;  // next byte to read, or bytes waiting to be written
  int64_t bufLen_ = 0;  // bytes held for reading
  bool writing_ = false;
  int64_t size_ = -1;                   // cached file size, -1 when unknown
  int64_t fdPos_ = 0;                   // position of the descriptor itself
  std::unique_ptr<ByteDigest> digest_;  // of the file's bytes from the start on
  bool writeBack_ = false;
  int64_t writeBackFrom_ = 0;  // where the bytes not yet handed to the device start
};

// Opens an existing file for reading (binary). Not open on failure.
FileHandle OpenFileForReading(const std::string& path, FileAccess access = FileAccess::Read,
                              FileShare share = FileShare::DenyWrite);
// Creates or truncates a file for writing (read/write, denying others).
FileHandle CreateFileForWriting(const std::string& path);
// Creates the temporary file that is to replace the target (OpenTemporaryBeside: the
// target's mode and owner, a write-protected target refused, stale leftovers removed).
// Not open on failure, with the reason in LastOpenError.
FileHandle CreateTemporaryFileFor(const std::string& target, std::string& temporaryPath,
                                  NewFileMode mode = NewFileMode::Default);
// The low-level names of the handle operations.
inline bool CloseFileHandle(FileHandle& file) {
  return file.Close();
}
inline int64_t ReadFileBytes(FileHandle& file, void* buffer, int64_t count) {
  return file.Read(buffer, count);
}
inline int64_t WriteFileBytes(FileHandle& file, const void* buffer, int64_t count) {
  return file.Write(buffer, count);
}
inline int64_t SeekFileHandle(FileHandle& file, int64_t offset, int origin) {
  return file.Seek(offset, origin);
}
// Last-modification time of a file in seconds since 1970, 0 when it cannot be read.
int64_t GetFileTime(const std::string& path);
// errno text of the last failed open in this thread.
std::string LastOpenError();

// The core's current directory. The program never changes the process's working
// directory; relative names are resolved against this one instead (empty: the process's).
void SetCurrentDirectory(const std::string& directory);
const std::string& GetCurrentDirectory();
// A stored name as the file system takes it: "\\" counts as a separator, and a relative
// name is resolved against the core's current directory.
std::string ResolveFileName(const std::string& name);

}  // namespace zuv
