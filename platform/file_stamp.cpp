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

// Four lanes over the bytes taken eight at a time, so that a stamp costs little more than
// reading the file; the lanes, the tail and the length are folded at the end.
class Digest {
 public:
  // Whole blocks of 32 bytes only, except at the end.
  void Add(const unsigned char* p, size_t n) {
    for (; n >= 32; p += 32, n -= 32) {
      for (int i = 0; i < 4; ++i) lanes_[i] = Round(lanes_[i], Word(p + 8 * i));
    }
    for (; n > 0; ++p, --n) tail_ = (tail_ ^ *p) * kPrime3;
  }
  void Count(int64_t n) { length_ += static_cast<uint64_t>(n); }
  uint64_t Value() const {
    uint64_t h = length_ * kPrime1;
    for (uint64_t lane : lanes_) h = Rotate(h ^ Round(0, lane), 27) * kPrime1 + kPrime2;
    h ^= tail_;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    return h;
  }

 private:
  static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
  static constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
  static constexpr uint64_t kPrime3 = 1099511628211ull;
  static uint64_t Rotate(uint64_t v, int r) { return v << r | v >> (64 - r); }
  static uint64_t Round(uint64_t lane, uint64_t word) {
    return Rotate(lane + word * kPrime2, 31) * kPrime1;
  }
  static uint64_t Word(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];  // little-endian, whatever the machine
    return v;
  }

  uint64_t lanes_[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  uint64_t tail_ = 14695981039346656037ull;
  uint64_t length_ = 0;
};

// The digest of the whole file, read with pread so that the descriptor's position stays.
// Each read fills the buffer before it is digested, so the blocks fall alike however the
// system splits the reads.
bool DigestOf(int fd, uint64_t& digest) {
  std::vector<unsigned char> buffer(256 * 1024);
  Digest hash;
  off_t offset = 0;
  for (bool end = false; !end;) {
    size_t held = 0;
    while (held < buffer.size()) {
      ssize_t n = ::pread(fd, buffer.data() + held, buffer.size() - held, offset);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (n == 0) {
        end = true;
        break;
      }
      held += static_cast<size_t>(n);
      offset += n;
    }
    hash.Add(buffer.data(), held);
    hash.Count(static_cast<int64_t>(held));
  }
  digest = hash.Value();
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
