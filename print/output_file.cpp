/*
 * Collects a document's bytes in a buffer and passes them to a temporary file, which Commit puts
 * in the target's place. Writing reports nothing to the caller: the first error is kept and comes
 * out at Commit. Discard drops an uncommitted file; the destructor and Open both call it, so an
 * object can be reused.
 */
#include "print/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paths.h"
#include "platform/temporary_file.h"

namespace zuv {

OutputFile::~OutputFile() {
  Discard();
}

bool OutputFile::Open(const std::string& path) {
  Discard();
  path_ = path;
  error_.clear();
  writeError_ = 0;
  used_ = 0;
  fd_ = OpenTemporaryBeside(path, temporary_);
  if (fd_ >= 0) return true;
  error_ = std::strerror(errno);
  temporary_.clear();
  return false;
}

void OutputFile::Write(std::string_view bytes) {
  if (bytes.size() > buffer_.size() - used_) {
    // Buffered bytes must go out first, or a large piece would overtake them.
    Flush();
    if (bytes.size() > buffer_.size()) {
      // Large pieces go straight through.
      const char* p = bytes.data();
      size_t left = bytes.size();
      while (left > 0 && fd_ >= 0 && writeError_ == 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
          if (errno == EINTR) continue;
          writeError_ = errno;
          break;
        }
        p += n;
        left -= static_cast<size_t>(n);
      }
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void OutputFile::Flush() {
  const char* p = buffer_.data();
  size_t left = used_;
  // Emptied before the error check on purpose: Put stores right after flushing a full buffer and
  // would otherwise write past its end once an error has occurred.
  used_ = 0;
  if (fd_ < 0 || writeError_ != 0) return;
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      writeError_ = errno;
      return;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

bool OutputFile::Commit() {
  if (fd_ < 0) {
    if (error_.empty()) error_ = "the file is not open";
    return false;
  }
  Flush();
  int err = writeError_;
  // Close can report a late write error, but an earlier one takes precedence.
  if (::close(fd_) != 0 && err == 0) err = errno;
  fd_ = -1;
  if (err != 0) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    error_ = std::strerror(err);
    return false;
  }
  std::string reason;
  bool ok = CommitTemporaryFile(temporary_, path_, &reason);
  temporary_.clear();
  if (!ok) error_ = reason;
  return ok;
}

void OutputFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  used_ = 0;
}

}  // namespace zuv
