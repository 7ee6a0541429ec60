#include "platform/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/deferred_sync.h"
#include "platform/file_target.h"
#include "platform/paths.h"

namespace zuv {
namespace {

// A writer on another machine sharing the folder has a pid that means nothing here; while
// it writes, its file's time keeps moving, so a quiet minute tells it from a live one.
constexpr time_t kQuietSeconds = 60;
constexpr time_t kAbandonedSeconds = 24 * 60 * 60;

bool ProcessIsGone(int64_t pid) {
  if (pid <= 0 || pid > INT32_MAX) return true;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::string EffectiveUserName() {
  const uid_t uid = ::geteuid();
  char buffer[1024];
  struct passwd entry;
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name) {
    return found->pw_name;
  }
  return std::to_string(uid);
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

bool MayReplaceFile(std::string_view target, std::string* error) {
  const std::string path(target);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return true;
  if (!S_ISREG(st.st_mode)) return true;
  if ((st.st_mode & 0222) == 0) {
    if (error) *error = "The file is write-protected.";
    return false;
  }
  if (::access(path.c_str(), W_OK) != 0) {
    // Somebody may write it, only not this user.
    if (error) *error = "Permission denied for user " + EffectiveUserName() + ".";
    return false;
  }
  return true;
}

namespace {

// Inside a run of writes (DeferredSync) a folder is cleared once, for all its targets;
// outside one, each write clears its own target's leftovers.
void ClearLeftoversFor(const std::string& target) {
  if (!DeferredSync::IsRunOpen()) {
    RemoveStaleTemporaryFiles(target);
  } else if (!DeferredSync::DirectoryCleared(target)) {
    const std::string directory = GetDirectory(target);
    RemoveStaleTemporaryFilesIn(directory.empty() ? std::string(".") : directory);
  }
}

mode_t CreatedMode(NewFileMode mode) {
  return mode == NewFileMode::OwnerOnly ? 0600 : 0666;
}

}  // namespace

int OpenTemporaryBeside(const std::string& target, std::string& temporaryPath, NewFileMode mode) {
  FileTarget looked;
  looked.path = target;
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    looked.kind = PathKind::kFile;
    looked.mode = static_cast<uint32_t>(st.st_mode & 07777);
    looked.owner = static_cast<uint32_t>(st.st_uid);
    looked.group = static_cast<uint32_t>(st.st_gid);
  }
  return OpenTemporaryBeside(looked, temporaryPath, mode);
}

int OpenTemporaryBeside(const FileTarget& target, std::string& temporaryPath, NewFileMode mode) {
  const bool file = target.kind == PathKind::kFile;
  if (file && ((target.mode & 0222) == 0 || ::access(target.path.c_str(), W_OK) != 0)) {
    errno = EACCES;
    return -1;
  }
  ClearLeftoversFor(target.path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporaryPath = TemporaryPathFor(target.path);
    int fd =
        ::open(temporaryPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, CreatedMode(mode));
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    if (file) {
      // Owner first: a change of owner clears the set-id bits that the mode then restores.
      // Only root may give a file away. Another member of a sharing group keeps at least
      // the group, so that the owner and the others may still write the file.
      if (target.owner != ::geteuid() || target.group != ::getegid()) {
        if (::fchown(fd, target.owner, target.group) != 0) {
          (void)::fchown(fd, static_cast<uid_t>(-1), target.group);
        }
      }
      (void)::fchmod(fd, target.mode);
    }
    return fd;
  }
  errno = EEXIST;
  return -1;
}

int OpenUnnamedBeside(const std::string& target, NewFileMode mode) {
  ClearLeftoversFor(target);
  const std::string directory = GetDirectory(target);
  return ::open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                CreatedMode(mode));
}

bool NameUnnamedFile(int fd, const std::string& target) {
  // Naming a file by its descriptor alone needs a capability on most kernels; the
  // descriptor's entry under /proc serves everyone else.
  static std::atomic<bool> byDescriptor{true};
  if (byDescriptor.load(std::memory_order_relaxed)) {
    if (::linkat(fd, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    byDescriptor.store(false, std::memory_order_relaxed);
  }
  char entry[40];
  std::snprintf(entry, sizeof entry, "/proc/self/fd/%d", fd);
  return ::linkat(AT_FDCWD, entry, AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool IsTemporaryNameFor(std::string_view entry, std::string_view targetName, int64_t* pid) {
  // ".<name>.tmp<pid>_<n>", as TemporaryPathFor makes them.
  // Appended piece by piece: g++ 12 at -O3 takes "." + std::string for an overlapping copy.
  std::string prefix;
  prefix.reserve(targetName.size() + 5);
  prefix += '.';
  prefix += targetName;
  prefix += ".tmp";
  if (entry.size() <= prefix.size() || entry.substr(0, prefix.size()) != prefix) return false;
  const std::string_view rest = entry.substr(prefix.size());
  const size_t underscore = rest.find('_');
  if (underscore == std::string_view::npos) return false;
  const std::string_view pidText = rest.substr(0, underscore);
  if (!AllDigits(pidText) || !AllDigits(rest.substr(underscore + 1))) return false;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), value);
  if (ec != std::errc() || end != pidText.data() + pidText.size()) return false;
  if (pid) *pid = value;
  return true;
}

namespace {

// Removes the stale leftovers in a folder whose names the match gives a process for.
template <class Match>
int RemoveStaleIn(const std::string& directory, Match&& match) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return 0;
  const time_t now = ::time(nullptr);
  int removed = 0;
  while (dirent* entry = ::readdir(dir)) {
    int64_t pid = 0;
    if (!match(entry->d_name, pid)) continue;
    const std::string path = directory + "/" + entry->d_name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const time_t quiet = now - st.st_mtime;
    const bool stale = quiet >= kAbandonedSeconds || (quiet >= kQuietSeconds && ProcessIsGone(pid));
    if (stale && ::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace

int RemoveStaleTemporaryFiles(std::string_view target) {
  const std::string name = GetFileName(target);
  if (name.empty()) return 0;
  std::string directory = GetDirectory(target);
  if (directory.empty()) directory.push_back('.');
  return RemoveStaleIn(directory, [&](std::string_view entry, int64_t& pid) {
    return IsTemporaryNameFor(entry, name, &pid);
  });
}

int RemoveStaleTemporaryFilesIn(std::string_view directory) {
  return RemoveStaleIn(std::string(directory), [](std::string_view entry, int64_t& pid) {
    // ".<target>.tmp<pid>_<n>": the target is what lies between the dot and the last ".tmp".
    const size_t mark = entry.rfind(".tmp");
    if (entry.size() < 2 || entry[0] != '.' || mark == std::string_view::npos || mark < 2) {
      return false;
    }
    return IsTemporaryNameFor(entry, entry.substr(1, mark - 1), &pid);
  });
}

}  // namespace zuv
