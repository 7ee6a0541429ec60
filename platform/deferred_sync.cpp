/*
 * Keeps a thread's open runs as a chain, from the innermost in g_innermostSync out through outer_.
 * Defer and DirectoryCleared climb to the outermost run and record directories there, so an inner
 * run has none of its own and its Finish syncs nothing. The outermost Finish opens each directory
 * and calls syncfs once per device.
 */
#include "platform/deferred_sync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paths.h"

namespace zuv {
namespace {

// Per thread: a run opened in one thread does not defer the writes of another.
thread_local DeferredSync* g_innermostSync = nullptr;

}  // namespace

DeferredSync::DeferredSync() : outer_(g_innermostSync) {
  g_innermostSync = this;
}

DeferredSync::~DeferredSync() {
  if (open_) (void)Finish();
}

bool DeferredSync::Finish(std::string* error) {
  if (!open_) return true;
  open_ = false;
  if (g_innermostSync == this) g_innermostSync = outer_;
  // One sync per file system: a sync per file waits for a journal commit and a device
  // flush each time, which costs more than writing the files.
  std::set<dev_t> synced;
  bool ok = true;
  for (const std::string& directory : directories_) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    int err = fd < 0 ? errno : 0;
    if (!err && ::fstat(fd, &st) != 0) err = errno;
    // insert tells whether the device is new: two directories on one file system give one syncfs.
    if (!err && synced.insert(st.st_dev).second && ::syncfs(fd) != 0) err = errno;
    if (fd >= 0) ::close(fd);
    // Only the first failure is reported, and the loop goes on to the remaining directories.
    if (err && ok) {
      ok = false;
      if (error) *error = directory + ": " + std::strerror(err);
    }
  }
  directories_.clear();
  return ok;
}

bool DeferredSync::Defer(const std::string& target) {
  DeferredSync* run = g_innermostSync;
  if (!run) return false;
  while (run->outer_) run = run->outer_;
  const std::string directory = GetDirectory(target);
  run->directories_.insert(directory.empty() ? std::string(".") : directory);
  return true;
}

bool DeferredSync::IsRunOpen() {
  return g_innermostSync != nullptr;
}

bool DeferredSync::DirectoryCleared(const std::string& target) {
  DeferredSync* run = g_innermostSync;
  if (!run) return false;
  while (run->outer_) run = run->outer_;
  const std::string directory = GetDirectory(target);
  // insert adds nothing for a directory already in the set, which gives the answer true.
  return !run->cleared_.insert(directory.empty() ? std::string(".") : directory).second;
}

}  // namespace zuv
