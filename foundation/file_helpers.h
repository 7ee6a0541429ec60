#pragma once
// Helpers around files and file names: whole-file and line reading, formatted and
// line writing, existence, backups, the core's current directory, and a small
// buffered file with a position counter. Names are resolved as file_handle.h says
// ("\\" is a separator; relative names against the core's current directory).
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/char_string.h"
#include "foundation/checked_format.h"
#include "platform/file_handle.h"
#include "platform/paths.h"

namespace zuv {

class Services;

// True when the file can be opened for reading (denying nothing).
bool FileExists(const std::string& path);
// True when something of that name exists.
bool FileNameExists(const std::string& path);
// Size of an open file; its position is unchanged.
int64_t GetFileSize(FileHandle& file);

// Reads up to count bytes and writes a NUL behind them (buffer: count + 1 bytes); the
// number read.
int64_t ReadBlock(FileHandle& file, char* buffer, int64_t count);
// The whole file, or nothing when it cannot be opened or read, or is maxSize bytes or
// larger.
std::optional<std::string> ReadFileText(const std::string& path, int64_t maxSize = 0xFFFF);
// A file for viewing: opened read-only (other writers denied), read whole. False and
// the reason when it cannot be opened or read.
bool ReadFileForViewing(const std::string& path, std::string& text, std::string& reason);

// One line of at most size - 1 bytes; the LF (and a CR before it) is kept, Ctrl-Z is
// skipped, a NUL ends the line. The buffer, or null when nothing was stored.
char* ReadLine(char* buffer, int32_t size, FileHandle& file);
// One whole line without its "\n" or "\r\n"; false at the end of the file.
bool ReadLine(FileHandle& file, std::string& line);
// The next byte as 0..255; -1 at the end of the file, on error, and for Ctrl-Z.
int ReadChar(FileHandle& file);

// Writes a formatted program text (never a user text as the format; see
// checked_format.h), all of it, with no length limit. The number of bytes written.
template <typename... Args>
int64_t WriteFormatted(FileHandle& file, std::string_view format, const Args&... args) {
  std::string text = FormatChecked(format, args...);
  return file.Write(text.data(), static_cast<int64_t>(text.size()));
}
// Writes a text with its line ends made the platform's: every line ends in "\n" alone
// (a CR of the text is left out). Answers 0.
int WriteTextCrLf(std::string_view text, FileHandle& file);
// WriteTextCrLf and a line end.
int WriteLineCrLf(std::string_view text, FileHandle& file);

// Makes a directory the core's current directory (the process's working directory
// stays as it is); a relative name is taken from the current one.
void MakeDirectoryCurrent(const std::string& directory);

// The first "." of a text, or null.
const char* FindFirstDot(const char* text);
// The "." that begins the extension of the last path element; when a "\\", "/" or
// ":" comes first scanning back, or there is no ".", the text's terminating NUL.
const char* FindExtensionDot(const char* path);

// The directory and a name joined, as a CharString.
CharString JoinPathInto(const CharString& directory, const CharString& name);
// The directory part and the name part of a path.
void SplitPath(const CharString& path, CharString& directory, CharString& name);
// The full path of a file found along a search path (directories separated by ";" or
// ":"; an empty list means the current directory), or nothing.
std::optional<std::string> FindExistingPath(std::string_view searchPath, std::string_view name);

// The backup name of a file: the third letter of a longer extension becomes "~", a
// shorter extension gets "~" appended (cpp: cp~, h: h~, none: ~).
std::string BackupPathFor(const std::string& path);
// Copies an existing file to its backup name before it is rewritten; nothing when the
// file does not exist. A failed copy is shown in an error box of the services (resource
// text 1422) and answers false; the caller goes on writing.
bool MakeBackupFile(const std::string& path, Services& services);

// The name and mask pairs of a file-dialog filter text, each followed by "|"; a pair
// that is not complete ends the list.
std::vector<std::pair<std::string, std::string>> ParseFileDialogFilters(std::string_view text);

// A buffered file of the standard I/O layer with a counted position.
class StdFile {
 public:
  StdFile() = default;
  ~StdFile() { Close(); }
  StdFile(const StdFile&) = delete;
  StdFile& operator=(const StdFile&) = delete;

  // mode "rb" or "wb"; false when the file cannot be opened.
  bool Open(const std::string& name, const char* mode);
  bool IsOpen() const { return stream_ != nullptr; }
  // Closes; false when the close (the last writes) failed.
  bool Close();
  void SeekTo(int32_t position);
  void Skip(int32_t count);
  void Rewind();
  // Note the results: 1 when fewer bytes than length were written or read (position
  // unchanged), else 0 and the position moves on.
  int WriteBlock(const void* data, int32_t length);
  int ReadBlock(void* buffer, int32_t length);
  int32_t Position() const { return position_; }

 private:
  std::FILE* stream_ = nullptr;
  int32_t position_ = 0;
};

}  // namespace zuv
