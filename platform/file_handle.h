#pragma once
// Binary file handles of the low-level file layer. A handle buffers its reads and
// writes, and keeps two sticky states that loaders and savers check: "damaged"
// (a read came up short or ran into the end of the file, or a stored value was
// out of bounds) and "write error" (a write, flush or close failed).
#include <cstdint>
#include <string>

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
  bool HasWriteError() const { return writeError_; }
  void MarkWriteError() { writeError_ = true; }
  // errno text of the first failure, for messages.
  const std::string& ErrorText() const { return errorText_; }

  // Reads up to count bytes: the number read, 0 at the end of the file, -1 on error.
  int64_t Read(void* buffer, int64_t count);
  // Writes count bytes (buffered): the number accepted; a failure sets the write error.
  int64_t Write(const void* buffer, int64_t count);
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

 private:
  friend FileHandle OpenFileForReading(const std::string&, FileAccess, FileShare);
  friend FileHandle CreateFileForWriting(const std::string&);
  void SetError(int err);
  bool FillBuffer();
  bool FlushWrites();
  void DropReadBuffer();

  int fd_ = -1;
  std::string path_;
  bool damaged_ = false;
  bool writeError_ = false;
  std::string errorText_;
  // One buffer serves reads or writes, never both at once.
  char* buffer_ = nullptr;
  int64_t bufPos_ = 0;   // next byte to read, or bytes waiting to be written
  int64_t bufLen_ = 0;   // bytes held for reading
  bool writing_ = false;
};

// Opens an existing file for reading (binary). Not open on failure.
FileHandle OpenFileForReading(const std::string& path, FileAccess access = FileAccess::Read,
                              FileShare share = FileShare::DenyWrite);
// Creates or truncates a file for writing (read/write, denying others).
FileHandle CreateFileForWriting(const std::string& path);
// Last-modification time of a file in seconds since 1970, 0 when it cannot be read.
int64_t GetFileTime(const std::string& path);
// errno text of the last failed open in this thread.
std::string LastOpenError();

}  // namespace zuv
