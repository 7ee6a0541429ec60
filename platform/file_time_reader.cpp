#include "platform/file_time_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_handle.h"

namespace zuv {

FileTimeReader::~FileTimeReader() {
  Forget();
}

void FileTimeReader::Forget() {
  if (directoryFd_ >= 0) ::close(directoryFd_);
  directoryFd_ = -1;
  directory_.clear();
}

int64_t FileTimeReader::Get(const std::string& path) {
  const std::string resolved = ResolveFileName(path);
  const size_t slash = resolved.rfind('/');
  // Only a plain last name is looked up in the directory; anything else goes the long way.
  const bool plainName = slash != std::string::npos && slash + 1 < resolved.size() &&
                         resolved.compare(slash + 1, std::string::npos, ".") != 0 &&
                         resolved.compare(slash + 1, std::string::npos, "..") != 0;
  if (!plainName) return GetFileTime(path);
  const std::string directory = slash == 0 ? std::string("/") : resolved.substr(0, slash);
  if (directory != directory_ || directoryFd_ < 0) {
    Forget();
    const int fd = ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return GetFileTime(path);
    directoryFd_ = fd;
    directory_ = directory;
  }
  struct stat st;
  if (::fstatat(directoryFd_, resolved.c_str() + slash + 1, &st, 0) != 0) return 0;
  return static_cast<int64_t>(st.st_mtime);
}

}  // namespace zuv
