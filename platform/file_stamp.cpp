#include "platform/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/byte_digest.h"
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

// Digests the file from offset on to its end, read with pread so that the descriptor's
// position stays. The buffer is left unfilled, so that its pages are touched only by what
// is read (often nothing, after a read that passed every byte).
bool DigestFrom(int fd, off_t offset, ByteDigest& hash) {
  constexpr size_t kBufferBytes = 256 * 1024;
  const std::unique_ptr<unsigned char[]> buffer(new unsigned char[kBufferBytes]);
  for (;;) {
    ssize_t n = ::pread(fd, buffer.get(), kBufferBytes, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    hash.Add(buffer.get(), static_cast<size_t>(n));
    offset += n;
  }
}

bool DigestOf(int fd, uint64_t& digest) {
  ByteDigest hash;
  if (!DigestFrom(fd, 0, hash)) return false;
  digest = hash.Value();
  return true;
}

std::optional<FileStamp> IdentityOfDescriptor(int fd) {
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) return std::nullopt;
  FileStamp stamp;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<int64_t>(st.st_size);
  stamp.modifiedNs = ModifiedNs(st);
  return stamp;
}

std::optional<FileStamp> StampOfDescriptor(int fd) {
  std::optional<FileStamp> stamp = IdentityOfDescriptor(fd);
  if (!stamp || !DigestOf(fd, stamp->digest)) return std::nullopt;
  return stamp;
}

}  // namespace

std::optional<FileStamp> StartStamp(FileHandle& file) {
  std::optional<FileStamp> stamp = IdentityOfDescriptor(FileStampReader::Descriptor(file));
  if (stamp) file.DigestPassingBytes();
  return stamp;
}

bool FinishStamp(FileHandle& file, FileStamp& stamp) {
  const int fd = FileStampReader::Descriptor(file);
  if (fd < 0) return false;
  if (const ByteDigest* passed = file.PassingDigest()) {
    ByteDigest hash = *passed;
    if (!DigestFrom(fd, static_cast<off_t>(file.DigestedLength()), hash)) return false;
    stamp.digest = hash.Value();
    return true;
  }
  return DigestOf(fd, stamp.digest);
}

std::optional<FileStamp> StampOfFile(FileHandle& file) {
  std::optional<FileStamp> stamp = IdentityOfDescriptor(FileStampReader::Descriptor(file));
  if (!stamp || !FinishStamp(file, *stamp)) return std::nullopt;
  return stamp;
}

std::optional<FileStamp> StampOfPath(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<FileStamp> stamp = StampOfDescriptor(fd);
  ::close(fd);
  return stamp;
}

FileChange CompareWithStamp(const std::string& path, const FileStamp& stamp) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? FileChange::Missing : FileChange::Changed;
  }
  // Identity, size and time alike prove nothing: a restore tool or a file system with
  // coarse times rewrites a file in place under the same three. The bytes decide.
  if (static_cast<int64_t>(st.st_size) != stamp.size) return FileChange::Changed;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileChange::Changed;
  const std::optional<FileStamp> now = StampOfDescriptor(fd);
  ::close(fd);
  return now && now->size == stamp.size && now->digest == stamp.digest ? FileChange::Same
                                                                       : FileChange::Changed;
}

}  // namespace zuv
