#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

#include "platform/paths.h"

namespace zuv {
namespace {

using LockKey = std::pair<dev_t, ino_t>;

// The lock files this process holds: a second open file description of the same file
// in this process would wait for the first, which cannot go on while it waits. With the
// holder's process, so that a forked child does not take its parent's for its own.
std::mutex heldMutex;
std::map<LockKey, pid_t>& HeldHere() {
  static std::map<LockKey, pid_t> held;
  return held;
}

enum class TryResult { Locked, Busy, Failed };

// A write lock on the whole file. Open-file-description locks first; a kernel without them
// gets the process's record locks, which the registry above keeps apart within a process.
TryResult LockFile(int fd, bool wait) {
  static bool ofd = true;
  for (;;) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const int command = ofd ? (wait ? F_OFD_SETLKW : F_OFD_SETLK) : (wait ? F_SETLKW : F_SETLK);
    if (::fcntl(fd, command, &lock) == 0) return TryResult::Locked;
    if (errno == EINTR) continue;
    if (errno == EINVAL && ofd) {
      ofd = false;
      continue;
    }
    return errno == EAGAIN || errno == EACCES ? TryResult::Busy : TryResult::Failed;
  }
}

// Whoever may write the target may take its lock: the lock file gets the target's read
// and write bits and its group, where this user may give them.
void ShareLikeTarget(int fd, std::string_view target) {
  struct stat own;
  struct stat st;
  if (::fstat(fd, &own) != 0 || own.st_uid != ::geteuid()) return;
  if (::stat(std::string(target).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (own.st_gid != st.st_gid) (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
  (void)::fchmod(fd, (st.st_mode & 0666) | 0600);
}

}  // namespace

std::string LockPathFor(std::string_view target) {
  const std::string directory = GetDirectory(target);
  std::string path =
      directory.empty() ? std::string() : (directory == "/" ? directory : directory + "/");
  path += '.';
  path += GetFileName(target);
  path += ".lock";
  return path;
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      lockPath_(std::move(other.lockPath_)),
      state_(std::exchange(other.state_, FileLockState::Unavailable)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    lockPath_ = std::move(other.lockPath_);
    state_ = std::exchange(other.state_, FileLockState::Unavailable);
  }
  return *this;
}

FileLock FileLock::Acquire(std::string_view target, const std::function<void()>& waiting) {
  FileLock result;
  const std::string lockPath = LockPathFor(target);
  bool waited = false;
  // The holder removes the lock file before it lets go, so a lock taken on a file that is
  // no longer under the name is nobody's: open the name again.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return result;
    struct stat opened;
    if (::fstat(fd, &opened) != 0) {
      ::close(fd);
      return result;
    }
    const LockKey key{opened.st_dev, opened.st_ino};
    {
      std::lock_guard<std::mutex> guard(heldMutex);
      auto held = HeldHere().find(key);
      if (held != HeldHere().end() && held->second == ::getpid()) {
        ::close(fd);
        result.state_ = FileLockState::HeldHere;
        return result;
      }
    }
    TryResult locked = LockFile(fd, false);
    if (locked == TryResult::Busy) {
      if (!waited && waiting) waiting();
      waited = true;
      locked = LockFile(fd, true);
    }
    if (locked != TryResult::Locked) {
      ::close(fd);
      return result;
    }
    struct stat named;
    if (::stat(lockPath.c_str(), &named) != 0 || named.st_dev != opened.st_dev ||
        named.st_ino != opened.st_ino) {
      ::close(fd);
      continue;
    }
    ShareLikeTarget(fd, target);
    {
      std::lock_guard<std::mutex> guard(heldMutex);
      HeldHere()[key] = ::getpid();
    }
    result.fd_ = fd;
    result.lockPath_ = lockPath;
    result.state_ = FileLockState::Held;
    return result;
  }
  return result;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  struct stat opened;
  const bool known = ::fstat(fd_, &opened) == 0;
  (void)::unlink(lockPath_.c_str());
  if (known) {
    std::lock_guard<std::mutex> guard(heldMutex);
    HeldHere().erase(LockKey{opened.st_dev, opened.st_ino});
  }
  ::close(fd_);
  fd_ = -1;
  state_ = FileLockState::Unavailable;
}

}  // namespace zuv
