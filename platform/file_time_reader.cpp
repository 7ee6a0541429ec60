#include "platform/file_time_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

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

// The shape bit of a name: its length and its first and last letter, folded.
size_t ShapeOf(size_t length, char first, char last) {
  const auto f = static_cast<unsigned char>(FoldedAscii(first));
  const auto l = static_cast<unsigned char>(FoldedAscii(last));
  return (length * 131 + f * 31 + l) & 1023;
}

constexpr uint64_t kOnes = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;

// Whether a byte of the word is c.
bool HoldsByte(uint64_t word, char c) {
  const uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  return ((x - kOnes) & ~x & kHighBits) != 0;
}

// Whether a test of eight bytes at a time answers true for some part of the name: the
// last part overlaps the one before it, or is filled up with zeros when the name is short.
template <typename WordTest>
bool HoldsAny(std::string_view name, WordTest test) {
  uint64_t eight = 0;
  if (name.size() < 8) {
    std::memcpy(&eight, name.data(), name.size());
    return test(eight);
  }
  for (size_t i = 0; i + 8 < name.size(); i += 8) {
    std::memcpy(&eight, name.data() + i, 8);
    if (test(eight)) return true;
  }
  std::memcpy(&eight, name.data() + name.size() - 8, 8);
  return test(eight);
}

// Zero bytes hold none of these.
bool HoldsSeparator(std::string_view name) {
  return HoldsAny(name, [](uint64_t w) { return HoldsByte(w, '/'); });
}

bool HoldsTildeOrHighByte(std::string_view name) {
  return HoldsAny(name, [](uint64_t w) { return (w & kHighBits) != 0 || HoldsByte(w, '~'); });
}

bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && !HoldsSeparator(name);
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
  // The places of the open directories move.
  lastFolderDirectory_ = nullptr;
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
    const std::string& folded = *directory.foldedNames.insert(Folded(entry->d_name)).first;
    if (folded.empty()) continue;
    const size_t shape = ShapeOf(folded.size(), folded.front(), folded.back());
    directory.shapes[shape / 64] |= uint64_t{1} << (shape % 64);
  }
  ::closedir(entries);
}

bool FileTimeReader::MayBeListed(const Directory& directory, std::string_view name) {
  // Besides the listed names, names a file system may take for another: other bytes than
  // ASCII (case folding and normalisation), short names with a tilde, trailing dots and
  // blanks that some drop, and names that differ from a listed one only in case. A listed
  // name folds to a listed folding, so one look-up answers for both.
  if (name.back() == '.' || name.back() == ' ') return true;
  if (HoldsTildeOrHighByte(name)) return true;
  const size_t shape = ShapeOf(name.size(), name.front(), name.back());
  if ((directory.shapes[shape / 64] & (uint64_t{1} << (shape % 64))) == 0) return false;
  folded_.resize(name.size());
  char* out = folded_.data();
  for (const char c : name) *out++ = FoldedAscii(c);
  return directory.foldedNames.count(std::string_view(folded_)) != 0;
}

int64_t FileTimeReader::Get(const std::string& path) {
  // Most paths are absolute already and need no copy to be resolved.
  const bool asGiven = (!path.empty() && path[0] == '/') || GetCurrentDirectory().empty();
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
  return LookUpIn(*directory, std::string_view(resolved).substr(slash + 1),
                  resolved.c_str() + slash + 1);
}

std::optional<int64_t> FileTimeReader::GetInFolder(std::string_view folder, std::string_view name) {
  if (!IsPlainName(name)) return std::nullopt;
  // The folder of the last call is checked and found already.
  if (!lastFolderDirectory_ || folder != lastFolder_) {
    // The path Get would take as given, whose last slash is the folder's own.
    if (folder.empty() || folder.front() != '/' || folder.back() != '/') {
      return std::nullopt;
    }
    Directory* directory = Open(folder.size() == 1 ? folder : folder.substr(0, folder.size() - 1));
    if (!directory) return std::nullopt;
    lastFolder_.assign(folder);
    lastFolderDirectory_ = directory;
  }
  return LookUpIn(*lastFolderDirectory_, name, nullptr);
}

int64_t FileTimeReader::LookUpIn(Directory& directory, std::string_view name,
                                 const char* terminated) {
  if (!directory.listed && ++directory.lookUps > kLookUpsBeforeListing) List(directory);
  if (directory.listed && !MayBeListed(directory, name)) return 0;
  if (!terminated) {
    name_.assign(name);
    terminated = name_.c_str();
  }
  struct stat st;
  if (::fstatat(directory.fd, terminated, &st, 0) != 0) return 0;
  return static_cast<int64_t>(st.st_mtime);
}

}  // namespace zuv
