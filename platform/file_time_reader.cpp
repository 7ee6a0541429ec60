#include "platform/file_time_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_handle.h"

namespace zuv {
namespace {

char FoldedAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = FoldedAscii(c);
  return folded;
}

}  // namespace

FileTimeReader::~FileTimeReader() {
  for (Directory& directory : directories_) ::close(directory.fd);
}

FileTimeReader::Directory* FileTimeReader::Open(std::string_view path) {
  for (Directory& directory : directories_) {
    if (directory.path == path) return &directory;
  }
  // A directory that may only be searched is opened too; only its listing needs more.
  const std::string name(path);
  const int fd = ::open(name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (directories_.size() >= kOpenDirectories) {
    ::close(directories_.front().fd);
    directories_.erase(directories_.begin());
  }
  Directory& directory = directories_.emplace_back();
  directory.path = name;
  directory.fd = fd;
  return &directory;
}

void FileTimeReader::List(Directory& directory) {
  directory.listed = true;
  // The listing reads through a descriptor of its own, so that the directory's stays.
  const int fd = ::openat(directory.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* entries = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!entries) {
    if (fd >= 0) ::close(fd);
    directory.listed = false;  // looked up name by name, as before
    directory.lookUps = INT32_MIN;
    return;
  }
  while (const struct dirent* entry = ::readdir(entries)) {
    directory.foldedNames.insert(Folded(entry->d_name));
  }
  ::closedir(entries);
}

bool FileTimeReader::MayBeListed(const Directory& directory, std::string_view name) {
  // Besides the listed names, names a file system may take for another: other bytes than
  // ASCII (case folding and normalisation), short names with a tilde, trailing dots and
  // blanks that some drop, and names that differ from a listed one only in case. A listed
  // name folds to a listed folding, so one look-up answers for both.
  if (name.back() == '.' || name.back() == ' ') return true;
  folded_.resize(name.size());
  char* out = folded_.data();
  for (const char c : name) {
    if (static_cast<unsigned char>(c) >= 0x80 || c == '~') return true;
    *out++ = FoldedAscii(c);
  }
  return directory.foldedNames.count(std::string_view(folded_)) != 0;
}

int64_t FileTimeReader::Get(const std::string& path) {
  // Most paths are absolute already and need no copy to be resolved.
  const bool asGiven = path.find('\\') == std::string::npos &&
                       ((!path.empty() && path[0] == '/') || GetCurrentDirectory().empty());
  std::string copy;
  if (!asGiven) copy = ResolveFileName(path);
  const std::string& resolved = asGiven ? path : copy;
  const size_t slash = resolved.rfind('/');
  // Only a plain last name is looked up in the directory; anything else goes the long way.
  const bool plainName = slash != std::string::npos && slash + 1 < resolved.size() &&
                         resolved.compare(slash + 1, std::string::npos, ".") != 0 &&
                         resolved.compare(slash + 1, std::string::npos, "..") != 0;
  if (!plainName) return GetFileTime(path);
  Directory* directory =
      Open(slash == 0 ? std::string_view("/") : std::string_view(resolved).substr(0, slash));
  if (!directory) return GetFileTime(path);
  const char* name = resolved.c_str() + slash + 1;
  if (!directory->listed && ++directory->lookUps > kLookUpsBeforeListing) List(*directory);
  if (directory->listed && !MayBeListed(*directory, std::string_view(resolved).substr(slash + 1))) {
    return 0;
  }
  struct stat st;
  if (::fstatat(directory->fd, name, &st, 0) != 0) return 0;
  return static_cast<int64_t>(st.st_mtime);
}

}  // namespace zuv
