/*
 * Cuts and joins path texts, reads, writes and copies whole files, and picks the places where
 * settings files live. The text functions work on the string alone and do not touch the disk. A
 * write or copy puts its bytes into a separate file first, and the target's name goes to it only
 * when it is whole, so a failure part way leaves an existing target as it was. The lookups for
 * settings files build on the same joining and existence checks. Failures come back as a false or
 * empty result, with the system's reason where the caller gave a text for it.
 */
#include "platform/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/deferred_sync.h"
#include "platform/file_target.h"
#include "platform/temporary_file.h"

namespace zuv {
namespace fs = std::filesystem;

namespace {

// Takes the code as an argument instead of reading errno here: callers save it first, since a
// close or unlink in between may change it. A null error means the caller wants no reason.
void SetReason(std::string* error, int err) {
  if (error) *error = std::strerror(err);
}

void SetReason(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Position just after the last separator (0 when there is none).
size_t NameStart(std::string_view path) {
  // Counts down from the size and looks at i - 1, so the unsigned index cannot run below zero.
  // "a/b.txt" gives 2; "a/" gives 2 as well, its size, so the name after it is empty.
  for (size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) return i;
  }
  return 0;
}

// The last character always stays, so the root "/" is not cut down to an empty text.
std::string StripTrailingSeparators(std::string text) {
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// A write may take fewer bytes than asked, so the loop goes on from where it ended. On false,
// errno holds the reason, and the caller must read it before any other system call.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      // A signal came before any byte was written; the same write is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Closes, syncs and renames a temporary file that was written; removes it on failure.
// Within a DeferredSync the sync is left to its end.
bool FinishTemporary(int fd, bool written, int writeErr, const std::string& tempPath,
                     const std::string& target, std::string* error, int64_t* modified = nullptr) {
  // err keeps the first failure: each later step runs only while it is 0, except the close, which
  // must happen in any case.
  int err = written ? 0 : writeErr;
  // The sync comes before the rename, so that after a crash the target's name does not stand for
  // data that never reached the disk. EINVAL means the file cannot be synced at all and is not
  // counted as a failure.
  if (!err && !DeferredSync::Defer(target) && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
  struct stat st;
  // Taken while the descriptor is still open; the rename below does not change the modification
  // time. 0 stands for a time that could not be read.
  if (!err && modified) *modified = ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_mtime) : 0;
  // Some file systems report a failed write only at the close, so its result decides about the
  // rename too.
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tempPath.c_str(), target.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(tempPath.c_str());
    SetReason(error, err);
    return false;
  }
  return true;
}

// kFailed ends the write with the reason set; kNotMade leaves the reason alone and lets the caller
// try the other way.
enum class NewFileWrite { kWritten, kFailed, kNotMade };

// A missing target written as a file without a name, named once it is whole and, outside
// a run of writes, synced. kNotMade when no such file could be made or named (the
// target appeared meanwhile, say): a named temporary file serves then.
NewFileWrite WriteNewFile(const std::string& target, std::string_view contents, std::string* error,
                          int64_t* modified) {
  const int fd = OpenUnnamedBeside(target);
  if (fd < 0) return NewFileWrite::kNotMade;
  int err = WriteAll(fd, contents.data(), contents.size()) ? 0 : errno;
  if (!err && !DeferredSync::Defer(target) && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
  struct stat st;
  if (!err && modified) *modified = ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_mtime) : 0;
  // The naming must come before the close: a file without a name is gone once its last descriptor
  // is closed, which is also why nothing needs removing on failure.
  const bool named = !err && NameUnnamedFile(fd, target);
  ::close(fd);
  if (named) return NewFileWrite::kWritten;
  // The contents were written but the name could not be given. A time already stored in modified
  // is set again by the named temporary file that follows.
  if (!err) return NewFileWrite::kNotMade;
  SetReason(error, err);
  return NewFileWrite::kFailed;
}

}  // namespace

std::string NormalizeSeparators(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  return result;
}

bool IsAbsolutePath(std::string_view path) {
  return !path.empty() && IsPathSeparator(path[0]);
}

// Drops the whole row of separators before the name: "a//b" gives "a". "/b" gives "/", as nothing
// else would be left, and a bare name gives the empty text.
std::string GetDirectory(std::string_view path) {
  size_t start = NameStart(path);
  if (start == 0) return std::string();
  size_t end = start;
  while (end > 0 && IsPathSeparator(path[end - 1])) --end;
  if (end == 0) return "/";
  return std::string(path.substr(0, end));
}

std::string GetFileName(std::string_view path) {
  return std::string(path.substr(NameStart(path)));
}

// Only the name is searched, so the dot in "a.b/c" does not count. ".profile" gives "profile", and
// "a." gives the empty text, the same as no dot.
std::string GetExtension(std::string_view path) {
  std::string_view name = path.substr(NameStart(path));
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::string();
  return std::string(name.substr(dot + 1));
}

std::string GetBaseName(std::string_view path) {
  std::string_view name = path.substr(NameStart(path));
  size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// The extension comes without its dot; an empty one removes the old extension and its dot. The dot
// is found relative to the name, so start is added back: for "a.b/c.txt" start is 4 and dot is 1,
// the first 5 characters "a.b/c" stay, and "ini" makes "a.b/c.ini".
std::string ReplaceExtension(std::string_view path, std::string_view extension) {
  size_t start = NameStart(path);
  size_t dot = path.substr(start).rfind('.');
  std::string result(dot == std::string_view::npos ? path : path.substr(0, start + dot));
  if (!extension.empty()) {
    result += '.';
    result += extension;
  }
  return result;
}

void SplitPath(std::string_view path, std::string& directory, std::string& name) {
  directory = GetDirectory(path);
  name = GetFileName(path);
}

// An absolute name wins over the directory. An empty name leaves the directory with a separator at
// its end.
std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string n(name);
  if (IsAbsolutePath(n) || directory.empty()) return n;
  std::string result(directory);
  if (result.back() != '/') result += '/';
  result += n;
  return result;
}

namespace {
// True when the path has no empty, "." or ".." element: normalising would not change it
// (a trailing separator aside).
bool IsPlainPath(std::string_view path) {
  size_t start = 0;
  if (!path.empty() && path.front() == '/') start = 1;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view element = path.substr(start, end - start);
    if (element.empty() && end != path.size()) return false;
    if (element == "." || element == "..") return false;
    start = end + 1;
  }
  return true;
}
}  // namespace

// Works on the text only: links are not followed and nothing has to exist. Plain absolute results
// are returned early, without the cost of normalising. Otherwise "../x.ini" on "/a/b" becomes
// "/a/b/../x.ini" and then "/a/x.ini". A relative base directory is not completed with the working
// directory, so the result stays relative.
std::string ResolvePath(std::string_view name, std::string_view baseDirectory) {
  std::string n(name);
  if (!n.empty() && IsAbsolutePath(n) && IsPlainPath(n)) return StripTrailingSeparators(n);
  if (!n.empty() && !IsAbsolutePath(n) && !baseDirectory.empty()) {
    std::string joined(baseDirectory);
    if (IsAbsolutePath(joined)) {
      if (joined.back() != '/') joined += '/';
      joined += n;
      if (IsPlainPath(joined)) return StripTrailingSeparators(joined);
    }
  }
  fs::path p(n);
  if (!IsAbsolutePath(n)) {
    fs::path base;
    if (baseDirectory.empty()) {
      std::error_code ec;
      // On failure the base is empty and the result stays relative; no exception is thrown.
      base = fs::current_path(ec);
    } else {
      base = fs::path(std::string(baseDirectory));
    }
    p = base / p;
  }
  return StripTrailingSeparators(p.lexically_normal().string());
}

// stat follows links, so a link whose target is gone counts as missing, as does a path that cannot
// be reached.
bool PathExists(std::string_view path) {
  struct stat st;
  return ::stat(std::string(path).c_str(), &st) == 0;
}

bool IsRegularFile(std::string_view path) {
  struct stat st;
  return ::stat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(std::string_view path) {
  struct stat st;
  return ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

PathKind GetPathKind(std::string_view path) {
  struct stat st;
  if (::stat(std::string(path).c_str(), &st) != 0) return PathKind::kMissing;
  if (S_ISREG(st.st_mode)) return PathKind::kFile;
  return S_ISDIR(st.st_mode) ? PathKind::kDirectory : PathKind::kOther;
}

// Making a file in a directory takes both the write and the search permission. The empty text
// means the working directory.
bool IsWritableDirectory(std::string_view directory) {
  std::string d = directory.empty() ? std::string(".") : std::string(directory);
  return IsDirectory(d) && ::access(d.c_str(), W_OK | X_OK) == 0;
}

bool MakeDirectories(std::string_view directory, std::string* error) {
  std::error_code ec;
  std::string d(directory);
  // An empty directory is what GetDirectory gives for a bare name; there is nothing to make then.
  if (d.empty() || IsDirectory(d)) return true;
  fs::create_directories(fs::path(d), ec);
  if (ec) {
    SetReason(error, ec.message());
    return false;
  }
  return true;
}

bool CopyFileTo(std::string_view source, std::string_view target, std::string* error) {
  std::string src(source);
  int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    SetReason(error, errno);
    return false;
  }
  struct stat st;
  // Opening a directory for reading succeeds, so it is turned away here, before a temporary file
  // is made.
  if (::fstat(in, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(in);
    SetReason(error, EISDIR);
    return false;
  }
  const FileTarget real = LookAtTarget(target);
  std::string tempPath;
  int out = OpenTemporaryBeside(real, tempPath);
  if (out < 0) {
    int err = errno;
    ::close(in);
    SetReason(error, err);
    return false;
  }
  // Only a new target takes the source's permissions; the mask leaves out the set-user-ID,
  // set-group-ID and sticky bits.
  if (real.kind == PathKind::kMissing) (void)::fchmod(out, st.st_mode & 0777);
  char buffer[64 * 1024];
  bool ok = true;
  int err = 0;
  for (;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      err = errno;
      break;
    }
    if (n == 0) break;
    if (!WriteAll(out, buffer, static_cast<size_t>(n))) {
      ok = false;
      err = errno;
      break;
    }
  }
  ::close(in);
  // Reached after a failed read or write too: ok and err carry the failure, and the temporary file
  // is closed and removed there.
  return FinishTemporary(out, ok, err, tempPath, real.path, error);
}

// Removes a link itself, not what it points to. A file that does not exist is a failure.
bool RemoveFile(std::string_view path, std::string* error) {
  if (::unlink(std::string(path).c_str()) != 0) {
    SetReason(error, errno);
    return false;
  }
  return true;
}

std::vector<std::string> SplitSearchPath(std::string_view searchPath) {
  std::vector<std::string> result;
  size_t begin = 0;
  // Runs one step past the end so that the last piece is closed like the others. Empty pieces are
  // skipped: "a;;b:" gives "a" and "b".
  for (size_t i = 0; i <= searchPath.size(); ++i) {
    if (i == searchPath.size() || searchPath[i] == ';' || searchPath[i] == ':') {
      if (i > begin) result.emplace_back(searchPath.substr(begin, i - begin));
      begin = i + 1;
    }
  }
  return result;
}

std::string FindAlongPath(const std::vector<std::string>& directories, std::string_view name,
                          std::string_view baseDirectory) {
  if (name.empty()) return std::string();
  if (IsAbsolutePath(name) || directories.empty()) {
    std::string candidate = ResolvePath(name, baseDirectory);
    return IsRegularFile(candidate) ? candidate : std::string();
  }
  // The first directory that has the file wins; relative directories count from baseDirectory.
  for (const std::string& dir : directories) {
    std::string candidate = ResolvePath(JoinPath(dir, name), baseDirectory);
    if (IsRegularFile(candidate)) return candidate;
  }
  return std::string();
}

std::string FindAlongPath(std::string_view searchPath, std::string_view name,
                          std::string_view baseDirectory) {
  return FindAlongPath(SplitSearchPath(searchPath), name, baseDirectory);
}

// The name lies in the target's own directory, so the later rename stays within one file system.
// The process number and the counter keep names of different processes and calls apart: the first
// call in process 12 for "/d/a.txt" gives "/d/.a.txt.tmp12_1".
std::string TemporaryPathFor(std::string_view target) {
  static unsigned counter = 0;
  std::string t(target);
  std::string dir = GetDirectory(t);
  std::string name = GetFileName(t);
  std::string temp = dir.empty() ? std::string() : (dir == "/" ? dir : dir + "/");
  temp += "." + name + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
  return temp;
}

// The caller must have flushed its own buffers to the file before. The file is opened again only
// to have a descriptor to sync. On failure the temporary file is removed, even when it could not
// be opened.
bool CommitTemporaryFile(std::string_view temporaryPath, std::string_view target,
                         std::string* error) {
  std::string temp(temporaryPath);
  int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    ::unlink(temp.c_str());
    SetReason(error, err);
    return false;
  }
  return FinishTemporary(fd, true, 0, temp, LookAtTarget(target).path, error);
}

bool WriteWholeFile(std::string_view path, std::string_view contents, std::string* error) {
  return WriteWholeFile(LookAtTarget(path), contents, error);
}

bool WriteWholeFile(const FileTarget& target, std::string_view contents, std::string* error,
                    int64_t* modified) {
  if (target.kind == PathKind::kMissing) {
    const NewFileWrite written = WriteNewFile(target.path, contents, error, modified);
    // Only kNotMade goes on to the named temporary file; a real write error is final.
    if (written != NewFileWrite::kNotMade) return written == NewFileWrite::kWritten;
  }
  std::string tempPath;
  int fd = OpenTemporaryBeside(target, tempPath);
  if (fd < 0) {
    SetReason(error, errno);
    return false;
  }
  bool ok = WriteAll(fd, contents.data(), contents.size());
  int err = ok ? 0 : errno;
  return FinishTemporary(fd, ok, err, tempPath, target.path, error, modified);
}

bool ReadWholeFile(std::string_view path, std::string& contents, std::string* error) {
  contents.clear();
  int fd = ::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetReason(error, errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    // Only a hint that saves regrowing: the size may change meanwhile or be given as 0, so the
    // loop reads until read returns 0.
    contents.reserve(static_cast<size_t>(st.st_size));
  }
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      // A failed read hands over no partial contents.
      contents.clear();
      SetReason(error, err);
      return false;
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string GetExecutableDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::string();
  return exe.parent_path().string();
}

// The program's directory is also the answer when the file is in neither place, so a result does
// not prove that the file exists. With an empty program directory the installed place is not
// tried.
std::string FindResourceDirectory(std::string_view programDirectory, std::string_view fileName) {
  if (PathExists(JoinPath(programDirectory, fileName))) return std::string(programDirectory);
  const std::string installed = ResolvePath(kInstalledDataDirectory, programDirectory);
  if (!programDirectory.empty() && PathExists(JoinPath(installed, fileName))) return installed;
  return std::string(programDirectory);
}

namespace {

// A variable that is not set and one set to the empty text are treated alike.
std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

// ZUV_HOME is used as it stands, while the other two get a subdirectory. Nothing is created here;
// EnsureParentDirectory makes the directory of a path to be written.
std::string GetConfigDirectory() {
  std::string home = EnvironmentValue("ZUV_HOME");
  if (!home.empty()) return StripTrailingSeparators(home);
  std::string xdg = EnvironmentValue("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  if (!xdg.empty() && IsAbsolutePath(xdg)) return JoinPath(StripTrailingSeparators(xdg), "zuv");
  std::string userHome = EnvironmentValue("HOME");
  if (userHome.empty()) userHome = "/tmp";
  return JoinPath(StripTrailingSeparators(userHome), ".config/zuv");
}

// With ZUV_HOME set, its path is the answer even when the file is missing. When the file is
// nowhere, the write path is given, so reading looks where a later write will put it.
std::string GetSystemFileReadPath(std::string_view programDirectory, std::string_view name) {
  std::string config = JoinPath(GetConfigDirectory(), name);
  if (!EnvironmentValue("ZUV_HOME").empty() || PathExists(config)) return config;
  std::string beside = JoinPath(programDirectory, name);
  if (PathExists(beside)) return beside;
  return GetSystemFileWritePath(programDirectory, name);
}

// A file already in the configuration directory keeps being written there. One that lies beside
// the program in a directory without write permission is read from there, but written to the
// configuration directory, where the next read finds it first.
std::string GetSystemFileWritePath(std::string_view programDirectory, std::string_view name) {
  std::string config = JoinPath(GetConfigDirectory(), name);
  if (!EnvironmentValue("ZUV_HOME").empty() || PathExists(config)) return config;
  if (IsWritableDirectory(programDirectory)) return JoinPath(programDirectory, name);
  return config;
}

// Unlike the system files, an existing file beside the program goes before ZUV_HOME here.
std::string GetUsersFilePath(std::string_view programDirectory, std::string_view name) {
  // Without a program directory there is nothing beside the program (not the working
  // directory).
  std::string beside = programDirectory.empty() ? std::string() : JoinPath(programDirectory, name);
  if (!beside.empty() && PathExists(beside)) return beside;
  std::string home = EnvironmentValue("ZUV_HOME");
  if (!home.empty()) return JoinPath(StripTrailingSeparators(home), name);
  if (!beside.empty() && IsWritableDirectory(programDirectory)) return beside;
  return JoinPath(GetConfigDirectory(), name);
}

std::string GetUserFilePath(std::string_view name) {
  return JoinPath(GetConfigDirectory(), name);
}

bool EnsureParentDirectory(std::string_view path, std::string* error) {
  std::string dir = GetDirectory(path);
  return MakeDirectories(dir, error);
}

}  // namespace zuv
