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
std::optional<FileStamp> StampOfFile(FileHandle& file);
// The file at the path now, against a stamp. The same file untouched (identity, size and
// time alike) is not read again; otherwise the bytes decide.
FileChange CompareWithStamp(const std::string& path, const FileStamp& stamp);

}  // namespace zuv
