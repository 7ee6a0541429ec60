/*
 * Looks at a path with lstat and fills a FileTarget from it, following a symbolic link so that the
 * result describes the file a rename should replace.
 */
#include "platform/file_target.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace zuv {

namespace {

void TakeStat(FileTarget& target, const struct stat& st) {
  target.modified = static_cast<int64_t>(st.st_mtime);
  if (S_ISREG(st.st_mode)) {
    target.kind = PathKind::kFile;
    // Permission, set-id and sticky bits stay; the file type bits are dropped.
    target.mode = static_cast<uint32_t>(st.st_mode & 07777);
    target.owner = static_cast<uint32_t>(st.st_uid);
    target.group = static_cast<uint32_t>(st.st_gid);
  } else {
    target.kind = S_ISDIR(st.st_mode) ? PathKind::kDirectory : PathKind::kOther;
  }
}

}  // namespace

FileTarget LookAtTarget(std::string_view path) {
  FileTarget target;
  target.path = std::string(path);
  struct stat st;
  if (::lstat(target.path.c_str(), &st) != 0) return target;
  if (!S_ISLNK(st.st_mode)) {
    TakeStat(target, st);
    return target;
  }
  // A rename replaces the link's file, not the link.
  std::error_code ec;
  std::filesystem::path real = std::filesystem::weakly_canonical(target.path, ec);
  if (!ec) target.path = real.string();
  // When this fails, as for a dangling link, kind stays kMissing and modified 0.
  if (::stat(target.path.c_str(), &st) == 0) TakeStat(target, st);
  return target;
}

}  // namespace zuv
