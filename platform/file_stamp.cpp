#include "platform/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/file_handle.h"

namespace zuv {

struct FileStampReader {
  static int Descriptor(FileHandle& file) {
    if (!file.Flush()) return -1;
    return file.fd_;
  }
};

namespace {

int64_t ModifiedNs(const struct stat& st) {
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// FNV-1a over the whole file, read with pread so that the descriptor's position stays.
bool DigestOf(int fd, uint64_t& digest) {
  std::vector<unsigned char> buffer(256 * 1024);
  uint64_t hash = 14695981039346656037ull;
  off_t offset = 0;
  for (;;) {
    ssize_t n = ::pread(fd, buffer.data(), buffer.size(), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      hash ^= buffer[static_cast<size_t>(i)];
      hash *= 1099511628211ull;
    }
    offset += n;
  }
  digest = hash;
  return true;
}

std::optional<FileStamp> StampOfDescriptor(int fd) {
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) return std::nullopt;
  FileStamp stamp;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<int64_t>(st.st_size);
  stamp.modifiedNs = ModifiedNs(st);
  if (!DigestOf(fd, stamp.digest)) return std::nullopt;
  return stamp;
}

}  // namespace

std::optional<FileStamp> StampOfFile(FileHandle& file) {
  return StampOfDescriptor(FileStampReader::Descriptor(file));
}

FileChange CompareWithStamp(const std::string& path, const FileStamp& stamp) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? FileChange::Missing : FileChange::Changed;
  }
  if (static_cast<uint64_t>(st.st_dev) == stamp.device &&
      static_cast<uint64_t>(st.st_ino) == stamp.inode &&
      static_cast<int64_t>(st.st_size) == stamp.size && ModifiedNs(st) == stamp.modifiedNs) {
    return FileChange::Same;
  }
  if (static_cast<int64_t>(st.st_size) != stamp.size) return FileChange::Changed;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileChange::Changed;
  const std::optional<FileStamp> now = StampOfDescriptor(fd);
  ::close(fd);
  return now && now->size == stamp.size && now->digest == stamp.digest ? FileChange::Same
                                                                       : FileChange::Changed;
}

}  // namespace zuv
