/*
 * Existence checks, whole-file and line reading, line writing, backup copies, filter parsing and a
 * counted C stream, built on FileHandle and the platform's path functions. The readers answer a
 * failure with a plain result (nothing, false, null or -1). MakeBackupFile goes through
 * FileExists, BackupPathFor and FindExtensionDot in turn, and reports a failed copy through
 * Services. StdFile stands apart from the handle functions: it owns a C stream and moves its own
 * position_ only when the stream call has succeeded.
 */
#include "foundation/file_helpers.h"

#include <cstring>

#include "foundation/resource_text.h"
#include "platform/services.h"

namespace zuv {

namespace {
constexpr int32_t kTextBackupFailed = 1422;
// The old DOS end-of-text mark. Both ReadLine functions drop it and read on, while ReadChar
// answers -1 for it.
constexpr char kCtrlZ = 26;
}  // namespace

bool FileExists(const std::string& path) {
  FileHandle file = OpenFileForReading(path, FileAccess::Read, FileShare::DenyNone);
  return file.IsOpen();
}

bool FileNameExists(const std::string& path) {
  return PathExists(ResolveFileName(path));
}

int64_t GetFileSize(FileHandle& file) {
  return file.Size();
}

int64_t ReadBlock(FileHandle& file, char* buffer, int64_t count) {
  int64_t n = count > 0 ? file.Read(buffer, count) : 0;
  // A negative result would put the NUL in front of the buffer. With count 4 and 2 bytes read, the
  // NUL goes to buffer[2].
  if (n < 0) n = 0;
  buffer[n] = 0;
  return n;
}

std::optional<std::string> ReadFileText(const std::string& path, int64_t maxSize) {
  FileHandle file = OpenFileForReading(path);
  if (!file.IsOpen()) return std::nullopt;
  int64_t size = file.Size();
  // The limit itself is already too large: with the default of 0xFFFF the longest text accepted is
  // 65534 bytes.
  if (size < 0 || size >= maxSize) return std::nullopt;
  std::string text(static_cast<size_t>(size), '\0');
  if (size > 0 && file.ReadExact(text.data(), size) != size) return std::nullopt;
  return text;
}

bool ReadFileForViewing(const std::string& path, std::string& text, std::string& reason) {
  text.clear();
  // Writers are kept out because the size is taken before the bytes are read, and a change in
  // between would make it stale.
  FileHandle file = OpenFileForReading(path, FileAccess::Read, FileShare::DenyWrite);
  if (!file.IsOpen()) {
    reason = LastOpenError();
    return false;
  }
  int64_t size = file.Size();
  if (size < 0) {
    reason = file.ErrorText();
    return false;
  }
  text.resize(static_cast<size_t>(size));
  int64_t got = size > 0 ? file.ReadExact(text.data(), size) : 0;
  if (got != size) {
    // A file that merely ends early may leave no error text, so a fixed sentence stands in and the
    // reason is not empty.
    reason = file.ErrorText().empty() ? "The file could not be read completely." : file.ErrorText();
    text.clear();
    return false;
  }
  return true;
}

char* ReadLine(char* buffer, int32_t size, FileHandle& file) {
  if (size <= 0) {
    // Nothing can be stored, not even the NUL.
    return nullptr;
  }
  int32_t stored = 0;
  // One place stays free for the NUL. With size 4, "abcdef" is delivered as "abc", and the next
  // call goes on with "def".
  while (stored < size - 1) {
    char c;
    if (file.Read(&c, 1) != 1 || c == 0) break;
    if (c == kCtrlZ) continue;
    buffer[stored++] = c;
    if (c == '\n') break;
  }
  buffer[stored] = 0;
  // With size 1, or a NUL as the first byte, nothing is stored either, so null does not prove that
  // the file has ended.
  return stored > 0 ? buffer : nullptr;
}

bool ReadLine(FileHandle& file, std::string& line) {
  line.clear();
  // Tells an empty line from the end of the file: a lone LF gives true with an empty line. A last
  // line without LF is still delivered.
  bool any = false;
  char c;
  while (file.Read(&c, 1) == 1) {
    any = true;
    if (c == '\n') break;
    if (c == kCtrlZ) continue;
    line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

int ReadChar(FileHandle& file) {
  // Unsigned, so that byte 0xFF comes back as 255 and not as the -1 that means the end.
  unsigned char c;
  if (file.Read(&c, 1) != 1 || c == kCtrlZ) return -1;
  return c;
}

int WriteTextCrLf(std::string_view text, FileHandle& file) {
  // The text goes out in runs between the CRs, which are left out.
  size_t pos = 0;
  while (pos < text.size()) {
    size_t cr = text.find('\r', pos);
    size_t end = cr == std::string_view::npos ? text.size() : cr;
    if (end > pos) file.Write(text.data() + pos, static_cast<int64_t>(end - pos));
    // Steps over the CR, or past the end of the text when there was none, which ends the loop.
    // "a\r\nb" is written as "a" and then "\nb".
    pos = end + 1;
  }
  return 0;
}

int WriteLineCrLf(std::string_view text, FileHandle& file) {
  WriteTextCrLf(text, file);
  file.Write("\n", 1);
  return 0;
}

void MakeDirectoryCurrent(const std::string& directory) {
  SetCurrentDirectory(ResolveFileName(directory));
}

const char* FindFirstDot(const char* text) {
  return text ? std::strchr(text, '.') : nullptr;
}

// Scans back from the end and stops at a "/", so the dot in "dir.d/file" is not taken. The first
// character is tested too: for ".profile" the dot at the start is the answer. Null is answered
// only for a null path.
const char* FindExtensionDot(const char* path) {
  if (!path) return nullptr;
  const char* end = path + std::strlen(path);
  for (const char* p = end; p > path;) {
    --p;
    if (*p == '.') return p;
    if (*p == '/') break;
  }
  return end;
}

CharString JoinPathInto(const CharString& directory, const CharString& name) {
  return CharString(JoinPath(directory.View(), name.View()));
}

void SplitPath(const CharString& path, CharString& directory, CharString& name) {
  std::string dir;
  std::string file;
  // This is the platform's overload for std::string. The results are assigned after the split, so
  // an output may be the same object as path.
  SplitPath(path.View(), dir, file);
  directory = dir;
  name = file;
}

std::optional<std::string> FindExistingPath(std::string_view searchPath, std::string_view name) {
  std::string found = FindAlongPath(searchPath, name, GetCurrentDirectory());
  if (found.empty()) return std::nullopt;
  return found;
}

std::string BackupPathFor(const std::string& path) {
  const char* dot = FindExtensionDot(path.c_str());
  std::string extension = *dot == '.' ? std::string(dot + 1) : std::string();
  if (extension.size() > 2) {
    // Only the third letter is replaced and the rest stays: "a.html" becomes "a.ht~l".
    extension[2] = '~';
  } else {
    extension += '~';
  }
  // The dot points into path's own characters, so path must not change before this offset is
  // taken. Without a dot the base is the whole path: "make" becomes "make.~".
  std::string base = path.substr(0, static_cast<size_t>(dot - path.c_str()));
  return base + "." + extension;
}

// True means that there is no failure to report, not that a backup now exists.
bool MakeBackupFile(const std::string& path, Services& services) {
  if (!FileExists(path)) return true;
  std::string backup = BackupPathFor(path);
  std::string reason;
  if (CopyFileTo(ResolveFileName(path), ResolveFileName(backup), &reason)) return true;
  std::string text = backup + ": " + LoadResourceString(kTextBackupFailed);
  if (!reason.empty()) text += " (" + reason + ")";
  services.ShowError(text);
  return false;
}

// "Text|*.txt|All|*.*|" gives two pairs. Without the last "|" the second pair is incomplete and is
// dropped.
std::vector<std::pair<std::string, std::string>> ParseFileDialogFilters(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> filters;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t first = text.find('|', pos);
    if (first == std::string_view::npos) break;
    size_t second = text.find('|', first + 1);
    if (second == std::string_view::npos) break;
    filters.emplace_back(std::string(text.substr(pos, first - pos)),
                         std::string(text.substr(first + 1, second - first - 1)));
    pos = second + 1;
  }
  return filters;
}

bool StdFile::Open(const std::string& name, const char* mode) {
  // An object can be opened again: the earlier stream is closed first, so it is not leaked.
  Close();
  stream_ = std::fopen(ResolveFileName(name).c_str(), mode);
  position_ = 0;
  return stream_ != nullptr;
}

bool StdFile::Close() {
  bool ok = true;
  if (stream_) ok = std::fclose(stream_) == 0;
  // The stream is forgotten even when fclose fails, since it may not be used after that call. A
  // second Close, such as the destructor's, then does nothing and answers true.
  stream_ = nullptr;
  position_ = 0;
  return ok;
}

void StdFile::SeekTo(int32_t position) {
  if (!stream_) return;
  if (std::fseek(stream_, position, SEEK_SET) == 0) position_ = position;
}

void StdFile::Skip(int32_t count) {
  if (!stream_) return;
  if (std::fseek(stream_, count, SEEK_CUR) == 0) position_ += count;
}

void StdFile::Rewind() {
  if (!stream_) return;
  std::rewind(stream_);
  position_ = 0;
}

int StdFile::WriteBlock(const void* data, int32_t length) {
  if (!stream_ || length < 0) return 1;
  if (length == 0) return 0;
  size_t n = std::fwrite(data, 1, static_cast<size_t>(length), stream_);
  // Some bytes may have gone out before a short write, so the stream can stand further on than
  // position_. SeekTo or Rewind brings the two together again.
  if (n < static_cast<size_t>(length)) return 1;
  position_ += length;
  return 0;
}

int StdFile::ReadBlock(void* buffer, int32_t length) {
  if (!stream_ || length < 0) return 1;
  if (length == 0) return 0;
  size_t n = std::fread(buffer, 1, static_cast<size_t>(length), stream_);
  // The bytes that did arrive are in the buffer, but the result does not tell how many.
  if (n < static_cast<size_t>(length)) return 1;
  position_ += length;
  return 0;
}

}  // namespace zuv
