// Loading, inserting and saving the files of a SourceBuffer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "editor/line_file_reader.h"
#include "editor/source_buffer.h"
#include "editor/syntax_scanner.h"
#include "platform/temporary_file.h"

namespace zuv {

namespace {

int64_t ModificationTime(const struct stat& st) {
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string Reason(int error) {
  return std::strerror(error);
}

BufferFileResult Failure(BufferFileResult::Status status, int error) {
  return {status, Reason(error)};
}

// The file that a write to path really replaces (the target of a symbolic link).
std::string ReplacedPath(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved)) {
    return resolved;
  }
  return path;
}

// Writes a whole file through a temporary file beside it, renamed over it only when every
// write succeeded. An existing file keeps its mode and owner; a write-protected one stays.
bool WriteReplacing(const std::string& requested, std::string_view contents, std::string& reason) {
  const std::string path = ReplacedPath(requested);
  struct stat old;
  const bool exists = stat(path.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    reason = S_ISDIR(old.st_mode) ? Reason(EISDIR) : "Not a regular file";
    return false;
  }
  if (!MayReplaceFile(path, &reason)) return false;
  // The new file takes the old one's mode and owner; what a killed save left goes.
  std::string temporary;
  int fd = OpenTemporaryBeside(path, temporary);
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  auto fail = [&](int error) {
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    reason = Reason(error);
    return false;
  };
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (written == 0) return fail(ENOSPC);
    data += written;
    left -= static_cast<size_t>(written);
  }
  if (fsync(fd) != 0) return fail(errno);
  int closed = close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
  return true;
}

}  // namespace

void SourceBuffer::SetFileInfo(const std::string& path) {
  struct stat st;
  fileName_ = path;
  fileTime_ = stat(path.c_str(), &st) == 0 ? ModificationTime(st) : 0;
}

bool SourceBuffer::HasFileChanged(const std::string& path) const {
  struct stat st;
  if (path != fileName_ || stat(path.c_str(), &st) != 0) return false;
  return ModificationTime(st) != fileTime_;
}

BufferFileResult SourceBuffer::Load(const std::string& path) {
  LineFileReader reader;
  if (!reader.Open(path)) {
    int error = reader.ErrorNumber();
    return Failure(
        error == ENOENT ? BufferFileResult::Status::Missing : BufferFileResult::Status::Unreadable,
        error);
  }
  // Read into a text of its own, so a failed read keeps the text; its lines joined with
  // "\r", which no line holds.
  std::string text;
  std::string line;
  try {
    int32_t lines = 0;
    bool firstLine = true;
    while (reader.ReadLine(line)) {
      if (!firstLine) text += '\r';
      text += line;
      firstLine = false;
      if (++lines == INT32_MAX) throw std::bad_alloc();
      if (reader.AtEnd()) break;
    }
  } catch (const std::bad_alloc&) {
    return Failure(BufferFileResult::Status::Unreadable, ENOMEM);
  }
  if (reader.HasError()) return Failure(BufferFileResult::Status::Unreadable, reader.ErrorNumber());
  struct stat st;
  int64_t time = fstat(fileno(reader.File()), &st) == 0 ? ModificationTime(st) : 0;
  reader.Close();

  fileName_ = path;
  fileTime_ = time;
  lineEnd_ = reader.FirstLineEnd().empty() ? "\n" : reader.FirstLineEnd();
  ReplaceWholeText(text);
  return {};
}

BufferFileResult SourceBuffer::InsertFile(const std::string& path, TextPosition position) {
  if (!LineAt(position.line)) return {BufferFileResult::Status::NoRange, {}};
  LineFileReader reader;
  if (!reader.Open(path)) {
    int error = reader.ErrorNumber();
    return Failure(
        error == ENOENT ? BufferFileResult::Status::Missing : BufferFileResult::Status::Unreadable,
        error);
  }
  std::string text;
  std::string line;
  bool firstLine = true;
  while (reader.ReadLine(line)) {
    if (!firstLine) text += '\r';
    text += line;
    firstLine = false;
    if (reader.AtEnd()) break;
  }
  if (reader.HasError()) return Failure(BufferFileResult::Status::Unreadable, reader.ErrorNumber());
  reader.Close();
  Transaction transaction(*this);
  InsertText(position.column, position.line, text);
  if (scanner_) {
    TextPosition first{0, 0}, last{0, 0};
    scanner_->Recolour(position, first, last);
  }
  return {};
}

BufferFileResult SourceBuffer::Save(const std::string& path, const std::function<bool()>& confirm) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && HasFileChanged(path)) {
    if (!confirm || !confirm()) return {BufferFileResult::Status::Declined, {}};
  }
  std::string contents;
  size_t total = 0;
  for (SourceLineNode* node = head_; node; node = node->next_) {
    total += node->text_.size() + (node->next_ ? lineEnd_.size() : 0);
  }
  contents.reserve(total);
  for (SourceLineNode* node = head_; node; node = node->next_) {
    contents += node->text_;
    if (node->next_) contents += lineEnd_;
  }
  std::string reason;
  if (!WriteReplacing(path, contents, reason)) {
    return {BufferFileResult::Status::Failed, reason};
  }
  SetFileInfo(path);
  return {};
}

BufferFileResult SourceBuffer::SaveRange(const std::string& path, TextPosition from,
                                         TextPosition to) {
  if (from.line < 0 || from.line >= count_) return {BufferFileResult::Status::NoRange, {}};
  if (to.line >= count_) to = EndPosition();
  std::string contents;
  SourceLineNode* node = LineAt(from.line);
  size_t first = static_cast<size_t>(std::clamp(from.column, 0, node->Length()));
  if (to.line <= from.line) {
    size_t last = static_cast<size_t>(std::clamp(to.column, 0, node->Length()));
    if (to.line == from.line && last > first) contents.assign(node->text_, first, last - first);
  } else {
    contents.assign(node->text_, first, std::string::npos);
    for (int32_t line = from.line + 1; line <= to.line; ++line) {
      node = node->next_;
      contents += lineEnd_;
      if (line < to.line) {
        contents += node->text_;
      } else {
        contents.append(node->text_, 0,
                        static_cast<size_t>(std::clamp(to.column, 0, node->Length())));
      }
    }
  }
  std::string reason;
  if (!WriteReplacing(path, contents, reason)) {
    return {BufferFileResult::Status::Failed, reason};
  }
  return {};
}

}  // namespace zuv
