#pragma once
// The modification times of many files, read one after the other. The directory of the
// last file stays open, so that a file beside it is looked up by its name alone instead
// of walking its whole path again (the check of every module file after a load).
#include <cstdint>
#include <string>

namespace zuv {

class FileTimeReader {
 public:
  FileTimeReader() = default;
  ~FileTimeReader();
  FileTimeReader(const FileTimeReader&) = delete;
  FileTimeReader& operator=(const FileTimeReader&) = delete;

  // What GetFileTime answers for the path: seconds since 1970, 0 when it cannot be read.
  int64_t Get(const std::string& path);

 private:
  void Forget();

  std::string directory_;  // of the open descriptor
  int directoryFd_ = -1;
};

}  // namespace zuv
