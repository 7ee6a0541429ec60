// Loading, inserting and saving the files of a SourceBuffer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "editor/line_end_search.h"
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

// The lines of a file being loaded, made from its bytes as they are read.
struct SourceBuffer::LoadedLines {
  SourceLineNode* head = nullptr;
  SourceLineNode* tail = nullptr;
  int32_t count = 0;
  size_t lineStart = 0;  // of the line not ended yet
  size_t searched = 0;   // its bytes before this hold no line end
  bool ended = false;    // the last line is made
  int error = 0;         // EFBIG: a line too long for its columns
  std::string firstLineEnd;
};

void SourceBuffer::SplitLoadedLines(LoadedLines& lines, char* base, size_t size, bool atEnd) {
  // A line ends at "\r", "\n", or either followed by the other; a line end at the last byte
  // read waits for the next one. The chain is kept in locals while it grows.
  constexpr size_t kWindow = LineEndBytes::kWindow;
  char* const stop = base + size;
  char* p = base + lines.lineStart;
  char* q = base + lines.searched;
  SourceLineNode* tail = lines.tail;
  int32_t count = lines.count;
  bool knowLineEnd = !lines.firstLineEnd.empty();
  // One line-end byte, or stop when none is left; false when the split stops at it.
  auto endLine = [&](char* end) {
    // The second byte of a pair of line-end bytes ended no line.
    if (end < p) return true;
    q = end;
    if (!atEnd && (q == stop || q + 1 == stop)) return false;
    if (static_cast<size_t>(q - p) > LineBytes::kMaxSize || count == INT32_MAX - 1) {
      lines.error = EFBIG;
      return false;
    }
    SourceLineNode* node = AllocateNode();
    node->prev_ = tail;
    if (tail)
      tail->next_ = node;
    else
      lines.head = node;
    tail = node;
    ++count;
    node->bytes_.Lend(p, static_cast<size_t>(q - p));
    node->unscanned_ = true;
    if (q == stop) {
      lines.ended = true;
      return false;
    }
    const char pair = *q == '\r' ? '\n' : '\r';
    const bool paired = q + 1 < stop && q[1] == pair;
    if (!knowLineEnd) {
      lines.firstLineEnd.assign(q, paired ? 2 : 1);
      knowLineEnd = true;
    }
    p = q + (paired ? 2 : 1);
    return true;
  };
  // The search goes on from s a window at a time.
  char* s = q;
  while (!lines.ended) {
    // Most windows: the lines that end in one are made in one go, in a row of nodes. The
    // window has a byte after it, so no line end in it waits, and the checks that hold for
    // all of its lines are made once.
    if (knowLineEnd && !freeNodes_) {
      SourceLineNode* node = nextNode_;
      SourceLineNode* pageEnd = pageEnd_;
      tail->next_ = node;
      while (static_cast<size_t>(stop - s) > kWindow &&
             s - p < static_cast<ptrdiff_t>(LineBytes::kMaxSize - kWindow) &&
             count <= INT32_MAX - 1 - static_cast<int32_t>(kWindow)) {
        for (uint64_t mask = LineEndBytes::WindowMask(s); mask; mask &= mask - 1) {
          char* const end = s + __builtin_ctzll(mask);
          if (end < p) continue;
          if (node == pageEnd) {
            // The chain stays whole if no page can be had.
            tail->next_ = nullptr;
            nextNode_ = node;
            BeginNodePage();
            node = nextNode_;
            pageEnd = pageEnd_;
            tail->next_ = node;
          }
          // The next line, if any, takes the next node.
          tail = new (node) SourceLineNode(p, static_cast<uint32_t>(end - p), tail, node + 1);
          ++node;
          ++count;
          const char pair = *end == '\r' ? '\n' : '\r';
          p = end + (end[1] == pair ? 2 : 1);
        }
        s += kWindow;
      }
      nextNode_ = node;
      tail->next_ = nullptr;
    }
    // The others one line at a time: the last bytes read, the lines before the first line
    // end is known, those made from free nodes, a line near the longest.
    char* const windowEnd = static_cast<size_t>(stop - s) > kWindow ? s + kWindow : stop;
    LineEndBytes ends(s, windowEnd);
    bool goOn = true;
    for (const char* e; goOn && (e = ends.Next()) != windowEnd;)
      goOn = endLine(const_cast<char*>(e));
    if (!goOn) break;
    s = windowEnd;
    if (s == stop) {
      endLine(stop);
      break;
    }
  }
  lines.tail = tail;
  lines.count = count;
  lines.lineStart = static_cast<size_t>(p - base);
  lines.searched = static_cast<size_t>(q - base);
}

void SourceBuffer::FreeLoadedLines(LoadedLines& lines) {
  while (lines.head) {
    SourceLineNode* next = lines.head->next_;
    FreeNode(lines.head);
    lines.head = next;
  }
  lines = LoadedLines();
}

BufferFileResult SourceBuffer::Load(const std::string& path) {
  // The file read into one block, its lines made straight from its bytes, a piece at a time
  // while the piece just read is still in the cache; the text is replaced only when all of
  // it was read and every line made.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno ? errno : EIO;
    return Failure(
        error == ENOENT ? BufferFileResult::Status::Missing : BufferFileResult::Status::Unreadable,
        error);
  }
  // The lines keep their bytes where they were read; their attribute bytes are made when
  // first asked for.
  constexpr size_t kPiece = 256 * 1024;
  ByteBlock bytes;
  size_t size = 0;
  LoadedLines lines;
  // Lines point into the block: one that must grow drops them, to be made after the read.
  bool splitWhileReading = true;
  struct stat st;
  int error = 0;
  try {
    if (fstat(fd, &st) != 0) {
      error = errno;
    } else {
      // A size of 0 may still have bytes (a pipe, a file of /proc): read until the end.
      size_t capacity =
          S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 64 * 1024;
      bytes.reset(static_cast<char*>(std::malloc(capacity)));
      while (bytes && error == 0) {
        if (size == capacity) {
          char* grown = capacity <= SIZE_MAX / 2
                            ? static_cast<char*>(std::realloc(bytes.get(), capacity * 2))
                            : nullptr;
          if (!grown) break;
          (void)bytes.release();
          bytes.reset(grown);
          capacity *= 2;
          FreeLoadedLines(lines);
          splitWhileReading = false;
        }
        const ssize_t got = read(fd, bytes.get() + size, std::min(capacity - size, kPiece));
        if (got < 0) {
          if (errno == EINTR) continue;
          error = errno ? errno : EIO;
        } else if (got == 0) {
          break;
        } else {
          size += static_cast<size_t>(got);
          if (splitWhileReading) SplitLoadedLines(lines, bytes.get(), size, false);
        }
      }
      if (error == 0 && bytes && size == capacity) error = ENOMEM;  // could not grow
      if (error == 0 && !bytes) error = ENOMEM;
    }
    if (error == 0 && fstat(fd, &st) != 0) error = errno;
    if (error == 0) SplitLoadedLines(lines, bytes.get(), size, true);
    if (error == 0) error = lines.error;
  } catch (const std::bad_alloc&) {
    error = ENOMEM;
  }
  close(fd);
  if (error != 0) {
    FreeLoadedLines(lines);
    return Failure(BufferFileResult::Status::Unreadable, error);
  }

  fileName_ = path;
  fileTime_ = ModificationTime(st);
  lineEnd_ = lines.firstLineEnd.empty() ? "\n" : lines.firstLineEnd;
  ReplaceWholeLines(lines.head, lines.tail, lines.count, std::move(bytes), size);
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
    total += node->bytes_.Size() + (node->next_ ? lineEnd_.size() : 0);
  }
  contents.reserve(total);
  for (SourceLineNode* node = head_; node; node = node->next_) {
    contents += node->Text();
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
    if (to.line == from.line && last > first) contents.assign(node->Text(), first, last - first);
  } else {
    contents.assign(node->Text(), first, std::string::npos);
    for (int32_t line = from.line + 1; line <= to.line; ++line) {
      node = node->next_;
      contents += lineEnd_;
      if (line < to.line) {
        contents += node->Text();
      } else {
        contents.append(node->Text(), 0,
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
