/*
 * Gives a descriptor one buffer that holds either bytes read ahead or bytes waiting to be written,
 * with writing_ telling which. fdPos_ follows the descriptor, and the logical position is worked
 * out from it and the buffer. Read and WriteSlow switch direction: the first flushes what waits,
 * the second seeks back over what was read ahead. Bytes that cross the descriptor go through
 * Passed when there is a digest, and written ones then through WroteToDescriptor for early
 * write-back. The functions that open files return a closed handle on failure and leave the reason
 * in lastOpenError.
 */
#include "platform/file_handle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace zuv {

namespace {

thread_local std::string lastOpenError;
std::string coreCurrentDirectory;

std::string ErrnoText(int err) {
  return std::strerror(err);
}

// Share modes as advisory locks: a reader that denies writers shares its lock with
// other such readers; a writer, or a reader that denies both, holds it alone.
bool LockForShare(int fd, FileShare share) {
  int op = 0;
  switch (share) {
    case FileShare::DenyNone:
      return true;
    case FileShare::DenyWrite:
      op = LOCK_SH;
      break;
    case FileShare::DenyReadWrite:
      op = LOCK_EX;
      break;
  }
  // LOCK_NB makes a conflict fail at once with EWOULDBLOCK instead of waiting; only an interrupted
  // call is tried again.
  while (flock(fd, op | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    return false;
  }
  return true;
}

std::string LockFailureText(int err) {
  if (err == EWOULDBLOCK) return "The file is in use by another program.";
  return ErrnoText(err);
}

}  // namespace

void SetCurrentDirectory(const std::string& directory) {
  coreCurrentDirectory = directory;
}

const std::string& GetCurrentDirectory() {
  return coreCurrentDirectory;
}

std::string ResolveFileName(const std::string& name) {
  std::string path = name;
  if (path.empty() || path[0] == '/' || coreCurrentDirectory.empty()) return path;
  std::string full = coreCurrentDirectory;
  if (full.back() != '/') full += '/';
  full += path;
  return full;
}

FileHandle::~FileHandle() {
  Close();
  delete[] buffer_;
}

// The member defaults make this an unopened handle first, so Close and delete[] in the assignment
// find nothing to release.
FileHandle::FileHandle(FileHandle&& other) noexcept {
  *this = std::move(other);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this == &other) return *this;
  Close();
  delete[] buffer_;
  // The source is left closed and without a buffer, so its destructor releases nothing that now
  // belongs here.
  fd_ = std::exchange(other.fd_, -1);
  path_ = std::move(other.path_);
  damaged_ = std::exchange(other.damaged_, false);
  writeError_ = std::exchange(other.writeError_, false);
  errorText_ = std::move(other.errorText_);
  buffer_ = std::exchange(other.buffer_, nullptr);
  bufPos_ = std::exchange(other.bufPos_, 0);
  bufLen_ = std::exchange(other.bufLen_, 0);
  writing_ = std::exchange(other.writing_, false);
  size_ = std::exchange(other.size_, -1);
  fdPos_ = std::exchange(other.fdPos_, 0);
  digest_ = std::move(other.digest_);
  writeBack_ = std::exchange(other.writeBack_, false);
  writeBackFrom_ = std::exchange(other.writeBackFrom_, 0);
  return *this;
}

void FileHandle::DigestPassingBytes() {
  // The digest must begin at byte 0, so this does nothing once the descriptor has moved or the
  // buffer holds bytes.
  if (fd_ < 0 || fdPos_ != 0 || bufLen_ != 0 || (writing_ && bufPos_ != 0)) return;
  digest_ = std::make_unique<ByteDigest>();
}

// Must run before fdPos_ advances, because fdPos_ is taken as the file offset of the first byte.
// The digest covers an unbroken run from the start: with 100 bytes digested, a read of 100 bytes
// at offset 60 skips 40 and adds 60. A write that overlaps digested bytes drops the digest, since
// what was added cannot be taken out again.
void FileHandle::Passed(const char* bytes, int64_t count, bool written) {
  const int64_t digested = static_cast<int64_t>(digest_->Length());
  if (fdPos_ > digested) return;  // after a gap: the stamp reads on from where it ends
  if (fdPos_ + count <= digested) {
    // Bytes digested before: a read sees them again, a write changes them.
    if (written) digest_.reset();
    return;
  }
  if (written && fdPos_ < digested) {
    digest_.reset();
    return;
  }
  const int64_t skip = digested - fdPos_;
  digest_->Add(bytes + skip, static_cast<size_t>(count - skip));
}

void FileHandle::WroteToDescriptor() {
  if (!writeBack_) return;
  // A seek backwards starts the pieces again from there.
  if (fdPos_ < writeBackFrom_) writeBackFrom_ = fdPos_;
  // With 64 KiB flushes from offset 0, the sixteenth reaches 1 MiB and starts the first piece.
  if (fdPos_ - writeBackFrom_ < kWriteBackPiece) return;
  // Only a start: the call does not wait for the device, and the sync reports failures.
  (void)::sync_file_range(fd_, static_cast<off_t>(writeBackFrom_),
                          static_cast<off_t>(fdPos_ - writeBackFrom_), SYNC_FILE_RANGE_WRITE);
  writeBackFrom_ = fdPos_;
}

void FileHandle::SetError(int err) {
  if (errorText_.empty()) errorText_ = ErrnoText(err);
}

int64_t FileHandle::RawPosition() {
  return fdPos_;
}

void FileHandle::DropReadBuffer() {
  // The descriptor stands ahead of the logical position by the unread bytes.
  if (!writing_ && bufLen_ > bufPos_ && fd_ >= 0) {
    // With fdPos_ at 65536 and 100 of 65536 held bytes consumed, the descriptor goes back to 100,
    // so that a following write lands where the caller stopped reading.
    off_t pos = lseek(fd_, static_cast<off_t>(fdPos_ - (bufLen_ - bufPos_)), SEEK_SET);
    if (pos >= 0) fdPos_ = pos;
  }
  bufPos_ = 0;
  bufLen_ = 0;
}

int FileHandle::FillBuffer() {
  if (!buffer_) buffer_ = NewBuffer();
  bufPos_ = 0;
  bufLen_ = 0;
  for (;;) {
    ssize_t n = ::read(fd_, buffer_, kBufferSize);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(errno);
      damaged_ = true;
      return -1;
    }
    if (digest_ && n > 0) Passed(buffer_, n, false);
    fdPos_ += n;
    bufLen_ = n;
    return n > 0 ? 1 : 0;
  }
}

// Loops because write may take only part of the bytes. The buffer is emptied on failure too: the
// unwritten rest is dropped, and the sticky writeError_ makes this and later flushes answer false.
bool FileHandle::FlushWrites() {
  bool ok = !writeError_;
  int64_t done = 0;
  while (ok && done < bufPos_) {
    ssize_t n = ::write(fd_, buffer_ + done, static_cast<size_t>(bufPos_ - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(errno);
      ok = false;
      break;
    }
    if (n == 0) {
      SetError(EIO);
      ok = false;
      break;
    }
    if (digest_) Passed(buffer_ + done, n, true);
    done += n;
    fdPos_ += n;
  }
  if (done > 0) WroteToDescriptor();
  if (!ok) writeError_ = true;
  bufPos_ = 0;
  bufLen_ = 0;
  size_ = -1;
  return ok;
}

int64_t FileHandle::Read(void* buffer, int64_t count) {
  if (fd_ < 0) {
    damaged_ = true;
    return -1;
  }
  if (count <= 0) return 0;
  if (writing_) {
    // The flush also zeroes bufPos_ and bufLen_, so the loop below starts with nothing held.
    FlushWrites();
    writing_ = false;
  }
  char* out = static_cast<char*>(buffer);
  int64_t done = 0;
  while (done < count) {
    int64_t held = bufLen_ - bufPos_;
    if (held > 0) {
      int64_t take = std::min(held, count - done);
      std::memcpy(out + done, buffer_ + bufPos_, static_cast<size_t>(take));
      bufPos_ += take;
      done += take;
      continue;
    }
    // With 100 bytes held and 70000 asked for, 100 are copied above and the other 69900, more than
    // a full buffer, are read directly.
    int64_t want = count - done;
    if (want >= kBufferSize) {
      // Large reads go straight to the caller's buffer.
      bufPos_ = bufLen_ = 0;
      ssize_t n = ::read(fd_, out + done, static_cast<size_t>(want));
      if (n < 0) {
        if (errno == EINTR) continue;
        SetError(errno);
        damaged_ = true;
        // Bytes already delivered are still reported; the failure then shows in damaged_.
        return done > 0 ? done : -1;
      }
      if (n == 0) break;
      if (digest_) Passed(out + done, n, false);
      fdPos_ += n;
      done += n;
      continue;
    }
    int filled = FillBuffer();
    if (filled < 0) return done > 0 ? done : -1;
    if (filled == 0) break;
  }
  return done;
}

int64_t FileHandle::ReadExactSlow(void* buffer, int64_t count) {
  if (count <= 0) return 0;
  int64_t n = Read(buffer, count);
  // An error counts as nothing read, so the whole range is zeroed.
  if (n < 0) n = 0;
  if (n < count) {
    std::memset(static_cast<char*>(buffer) + n, 0, static_cast<size_t>(count - n));
    damaged_ = true;
  }
  return n;
}

int64_t FileHandle::WriteSlow(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  if (fd_ < 0) {
    writeError_ = true;
    return 0;
  }
  if (writeError_) return 0;
  if (!writing_) {
    DropReadBuffer();
    writing_ = true;
    size_ = -1;
  }
  if (!buffer_) buffer_ = NewBuffer();
  const char* in = static_cast<const char*>(buffer);
  int64_t done = 0;
  while (done < count) {
    int64_t room = kBufferSize - bufPos_;
    int64_t left = count - done;
    // Only with an empty buffer, or the block would overtake bytes written earlier. With 100 bytes
    // waiting, a block of 70000 puts 65436 in the buffer, flushes, and buffers the last 4564.
    if (bufPos_ == 0 && left >= kBufferSize) {
      // Large blocks bypass the buffer.
      ssize_t n = ::write(fd_, in + done, static_cast<size_t>(left));
      if (n < 0) {
        if (errno == EINTR) continue;
        SetError(errno);
        writeError_ = true;
        return done;
      }
      if (n == 0) {
        SetError(EIO);
        writeError_ = true;
        return done;
      }
      if (digest_) Passed(in + done, n, true);
      fdPos_ += n;
      done += n;
      WroteToDescriptor();
      continue;
    }
    int64_t take = std::min(room, left);
    std::memcpy(buffer_ + bufPos_, in + done, static_cast<size_t>(take));
    bufPos_ += take;
    done += take;
    if (bufPos_ == kBufferSize && !FlushWrites()) return done;
  }
  return done;
}

int64_t FileHandle::Tell() {
  if (fd_ < 0) return -1;
  // Waiting bytes lie past the descriptor, unread ones before it: when reading with fdPos_ at
  // 65536 and 65436 bytes unread, the position is 100.
  if (writing_) return fdPos_ + bufPos_;
  return fdPos_ - (bufLen_ - bufPos_);
}

int64_t FileHandle::Seek(int64_t offset, int origin) {
  if (fd_ < 0) return -1;
  int64_t target;
  switch (origin) {
    case 0:
      target = offset;
      break;
    case 1:
      target = Tell() + offset;
      break;
    case 2:
      target = Size() + offset;
      break;
    default:
      return -1;
  }
  if (target < 0) return -1;
  if (!writing_ && bufLen_ > 0) {
    // Inside the read buffer: no system call.
    int64_t bufStart = fdPos_ - bufLen_;
    // A target equal to fdPos_ counts too: the buffer is then used up and the next read refills
    // it.
    if (target >= bufStart && target <= fdPos_) {
      bufPos_ = target - bufStart;
      return target;
    }
  }
  if (writing_) {
    // The waiting bytes belong at the old position, so they go out before lseek moves the
    // descriptor.
    FlushWrites();
  }
  bufPos_ = 0;
  bufLen_ = 0;
  off_t pos = lseek(fd_, static_cast<off_t>(target), SEEK_SET);
  if (pos < 0) {
    SetError(errno);
    return -1;
  }
  fdPos_ = pos;
  return pos;
}

int64_t FileHandle::Size() {
  if (fd_ < 0) return -1;
  if (!writing_ && size_ >= 0) return size_;
  struct stat st;
  if (fstat(fd_, &st) != 0) {
    SetError(errno);
    return -1;
  }
  int64_t size = st.st_size;
  // Bytes still in the buffer may reach past the size fstat reports, so the larger of the two
  // counts. The result is not cached, since it changes with further writes.
  if (writing_) return std::max(size, Tell());
  size_ = size;
  return size;
}

int64_t FileHandle::Remaining() {
  int64_t size = Size();
  int64_t pos = Tell();
  if (size < 0 || pos < 0) return 0;
  return std::max<int64_t>(0, size - pos);
}

bool FileHandle::Flush() {
  if (fd_ < 0) return !writeError_;
  if (writing_) FlushWrites();
  return !writeError_;
}

bool FileHandle::Close() {
  if (fd_ < 0) return !writeError_;
  Flush();
  if (::close(fd_) != 0) {
    SetError(errno);
    writeError_ = true;
  }
  // Forgotten even when close failed: Linux has released the number by then, and another file may
  // get it.
  fd_ = -1;
  bufPos_ = 0;
  bufLen_ = 0;
  writing_ = false;
  size_ = -1;
  fdPos_ = 0;
  writeBackFrom_ = 0;
  return !writeError_;
}

FileHandle OpenFileForReading(const std::string& path, FileAccess access, FileShare share) {
  FileHandle handle;
  std::string name = ResolveFileName(path);
  int flags = (access == FileAccess::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  int fd = ::open(name.c_str(), flags);
  if (fd < 0) {
    lastOpenError = ErrnoText(errno);
    return handle;
  }
  struct stat st;
  // open succeeds on a directory for reading, so it is refused here rather than at the first read.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    lastOpenError = ErrnoText(EISDIR);
    return handle;
  }
  if (!LockForShare(fd, share)) {
    // Taken before close, which may change errno.
    lastOpenError = LockFailureText(errno);
    ::close(fd);
    return handle;
  }
  handle.fd_ = fd;
  handle.path_ = path;
  return handle;
}

FileHandle CreateFileForWriting(const std::string& path) {
  FileHandle handle;
  std::string name = ResolveFileName(path);
  // Lock before truncating, so that a file in use elsewhere is left as it is.
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    lastOpenError = ErrnoText(errno);
    return handle;
  }
  if (!LockForShare(fd, FileShare::DenyReadWrite)) {
    lastOpenError = LockFailureText(errno);
    ::close(fd);
    return handle;
  }
  struct stat st;
  // Devices and pipes cannot be truncated, so ftruncate is kept to regular files.
  bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (regular && ftruncate(fd, 0) != 0) {
    lastOpenError = ErrnoText(errno);
    ::close(fd);
    return handle;
  }
  handle.fd_ = fd;
  handle.path_ = path;
  // The inline Write and TakeWriteRoom use the buffer without a null check once writing_ is set,
  // so the buffer is allocated along with it.
  handle.writing_ = true;
  handle.buffer_ = FileHandle::NewBuffer();
  return handle;
}

// Takes no share lock, unlike CreateFileForWriting, and path_ names the temporary file, not the
// target.
FileHandle CreateTemporaryFileFor(const std::string& target, std::string& temporaryPath,
                                  NewFileMode mode) {
  FileHandle handle;
  int fd = OpenTemporaryBeside(ResolveFileName(target), temporaryPath, mode);
  if (fd < 0) {
    lastOpenError = ErrnoText(errno);
    return handle;
  }
  handle.fd_ = fd;
  handle.path_ = temporaryPath;
  handle.writing_ = true;
  handle.buffer_ = FileHandle::NewBuffer();
  return handle;
}

int64_t GetFileTime(const std::string& path) {
  struct stat st;
  if (stat(ResolveFileName(path).c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_mtime);
}

std::string LastOpenError() {
  return lastOpenError;
}

}  // namespace zuv
