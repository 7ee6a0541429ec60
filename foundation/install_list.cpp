#include "foundation/install_list.h"

#include <sys/stat.h>
#include <climits>
#include <cstdlib>

#include "platform/paths.h"

namespace zuv {
namespace {

std::vector<std::string> SplitLines(const std::string& contents) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < contents.size()) {
    size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    std::string line = contents.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool IsRegularFileItself(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// True when path lies below directory (both resolved, without "." and "..").
bool IsInside(const std::string& path, const std::string& directory) {
  std::string prefix = directory;
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// The file's folder, with every link followed, is the directory or lies below it.
bool FolderIsInside(const std::string& target, const std::string& realHome) {
  const std::string folder = RealPath(GetDirectory(target));
  return !folder.empty() && (folder == realHome || IsInside(folder, realHome));
}

}  // namespace

std::vector<std::string> ProcessInstallList(const std::string& directory) {
  std::vector<std::string> deleted;
  const std::string listPath = JoinPath(directory, kInstallListName);
  std::string contents;
  if (!IsRegularFileItself(listPath) || !ReadWholeFile(listPath, contents)) return deleted;

  const std::string home = ResolvePath(directory, "");
  const std::string realHome = RealPath(home);
  std::vector<std::string> lines = SplitLines(contents);
  for (size_t i = 2; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // A name with a NUL is no file name (a damaged list).
    if (line.empty() || line.find('\0') != std::string::npos) continue;
    const std::string& prefix = lines[0];
    if (prefix.find('\0') != std::string::npos) break;
    // The prefix carries its own separator; a relative name is taken from the list's
    // directory.
    const std::string target = ResolvePath(NormalizeSeparators(prefix + line), home);
    if (!IsInside(target, home) || target == ResolvePath(listPath, "")) continue;
    if (!IsRegularFileItself(target) || !FolderIsInside(target, realHome)) continue;
    if (RemoveFile(target)) deleted.push_back(target);
  }
  RemoveFile(listPath);
  return deleted;
}

}  // namespace zuv
