#pragma once
// The lock that instances sharing a file hold from the check of what is on disk to the
// rename that replaces it, so that two of them never both pass the check: a POSIX record
// lock (an open-file-description lock where the kernel has them) on a lock file beside the
// file. NFS carries such locks to every machine sharing the folder, and the lock of a
// process that dies goes with it, so a crash never blocks the next writer.
#include <functional>
#include <string>
#include <string_view>

namespace zuv {

enum class FileLockState {
  Held,         // this instance holds the lock
  Unavailable,  // no lock file can be made or opened here: the writer goes on unlocked
  HeldHere,     // this process holds it already (an inner write would wait for itself)
};

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;

  // Takes the lock of the target file, waiting while another instance holds it;
  // waiting, when given, is called once before the wait begins (a wait pointer).
  static FileLock Acquire(std::string_view target, const std::function<void()>& waiting = {});

  FileLockState State() const { return state_; }
  bool IsHeld() const { return state_ == FileLockState::Held; }
  // Lets go; the lock file is removed first, so that no leftover stays in the folder.
  void Release();

 private:
  int fd_ = -1;
  std::string lockPath_;
  FileLockState state_ = FileLockState::Unavailable;
};

// The lock file of a target: ".<name>.lock" in the target's folder.
std::string LockPathFor(std::string_view target);

}  // namespace zuv
