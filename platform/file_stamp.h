#pragma once
// What a file was when this program last read or wrote it, so that a later save can tell
// whether someone else replaced it meanwhile: its identity, size and time to the
// nanosecond, and a digest of its bytes.
#include <cstdint>
#include <optional>
#include <string>

namespace zuv {

class FileHandle;

struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;
  uint64_t digest = 0;
};

enum class FileChange {
  Same,     // the file holds what the stamp recorded
  Changed,  // other bytes, or a file that cannot be read to tell
  Missing,  // no file at the path
};

// The stamp of an open file (pending writes are flushed first; the position is kept).
// Bytes the handle digested as they passed are not read again.
std::optional<FileStamp> StampOfFile(FileHandle& file);
// A stamp in two steps around reading a file whole: the identity, size and time as the
// file stands before the read, and the handle digests the bytes as the read passes them;
// FinishStamp then adds the digest, reading only what the read left out.
std::optional<FileStamp> StartStamp(FileHandle& file);
bool FinishStamp(FileHandle& file, FileStamp& stamp);
// The stamp of the file at the path now; nothing when it cannot be read.
std::optional<FileStamp> StampOfPath(const std::string& path);
// The file at the path now, against a stamp: another size is a change, and otherwise the
// bytes decide (read again even when identity, size and time agree).
FileChange CompareWithStamp(const std::string& path, const FileStamp& stamp);

}  // namespace zuv
