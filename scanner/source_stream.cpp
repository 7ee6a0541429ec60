/*
 * Delivers characters from a file window or from a text in memory and keeps offset and line count
 * in step. The inline readers work while position_ is below length_; at the edge of the window
 * they come to the slow paths here, which fetch another stretch through LoadWindow. The current
 * offset is windowStart_ plus position_, so reading on needs a window that starts where the last
 * one ended. Code that moves position_ without GetChar or UngetChar has to adjust line_ itself.
 */
#include "scanner/source_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/file_handle.h"

namespace zuv {

SourceStream::SourceStream(std::string_view text)
    : text_(text), buffer_(text_.data()), length_(text.size()) {}

// The window is left uninitialised: only what a read filled is ever looked at.
SourceStream::SourceStream(FileHandle& file)
    : file_(&file), window_(new char[kWindowSize]), buffer_(window_.get()) {
  LoadWindow(0);
}

// After a failed seek or read the window is empty but starts at the offset asked for, so GetOffset
// still answers that place and the next read tries there again.
bool SourceStream::LoadWindow(int64_t start) {
  windowStart_ = start;
  position_ = 0;
  length_ = 0;
  if (file_->Seek(start, 0) < 0) return false;
  int64_t n = file_->Read(window_.get(), static_cast<int64_t>(kWindowSize));
  length_ = n > 0 ? static_cast<size_t>(n) : 0;
  return length_ > 0;
}

int SourceStream::GetCharSlow() {
  if (!file_) return -1;
  if (!LoadWindow(windowStart_ + static_cast<int64_t>(length_))) return -1;
  return GetChar();
}

int SourceStream::PeekCharSlow() {
  const int c = GetCharSlow();
  if (c >= 0) UngetChar();
  return c;
}

// At the start of the window: a file stream steps into the window before it.
void SourceStream::UngetCharSlow() {
  if (!file_ || windowStart_ == 0) return;
  // The new window begins with the very character stepped back to: a step back from offset 30,000
  // loads from 29,999 and leaves position_ at 0.
  LoadWindow(windowStart_ - 1);
  if (position_ < length_ && buffer_[position_] == '\n') --line_;
}

int64_t SourceStream::CountLineFeeds(int64_t from, int64_t to) {
  if (to <= from) return 0;
  int64_t end = windowStart_ + static_cast<int64_t>(length_);
  if (from >= windowStart_ && to <= end) {
    const char* p = buffer_ + (from - windowStart_);
    return std::count(p, p + (to - from), '\n');
  }
  if (!file_) return 0;
  // Outside the window: read the stretch from the file in pieces.
  int64_t count = 0;
  std::string piece(kWindowSize, '\0');
  if (file_->Seek(from, 0) < 0) return 0;
  int64_t left = to - from;
  while (left > 0) {
    int64_t n = file_->Read(piece.data(), std::min<int64_t>(left, kWindowSize));
    if (n <= 0) break;
    count += std::count(piece.data(), piece.data() + n, '\n');
    left -= n;
  }
  return count;
}

void SourceStream::Seek(int64_t offset) {
  if (offset < 0) offset = 0;
  int64_t current = GetOffset();
  int64_t end = windowStart_ + static_cast<int64_t>(length_);
  bool inside = offset >= windowStart_ && offset < end;
  if (!inside && !file_) {
    // The end of a text is a valid place too; beyond it nothing happens.
    if (offset != end) return;
    inside = true;
  }
  // Counted before position_ or the window changes, because CountLineFeeds looks at the present
  // window first.
  if (offset < current) {
    line_ -= static_cast<int32_t>(CountLineFeeds(offset, current));
  } else {
    line_ += static_cast<int32_t>(CountLineFeeds(current, offset));
  }
  if (inside) {
    position_ = static_cast<size_t>(offset - windowStart_);
  } else {
    LoadWindow(offset);
  }
}

size_t SourceStream::AppendWhileAcrossWindows(const ByteSet& set, std::string& out) {
  // The window is used up: go on with the run in the next ones.
  size_t total = 0;
  for (;;) {
    int c = GetCharSlow();
    if (c < 0) return total;
    if (!set[static_cast<unsigned char>(c)]) {
      UngetChar();
      return total;
    }
    out.push_back(static_cast<char>(c));
    const char* data = buffer_;
    size_t i = position_ + ByteRunLength(set, data + position_, data + length_);
    size_t n = i - position_;
    out.append(data + position_, n);
    // GetCharSlow has already counted c if it was a line feed, so only the n bytes after it are
    // counted here, while total takes n + 1.
    if (set['\n']) line_ += CountLineFeedsIn(data + position_, n);
    position_ = i;
    total += n + 1;
    if (i < length_) return total;
  }
}

size_t SourceStream::AppendUntil(char stop, std::string_view furtherStops, std::string& out) {
  size_t total = 0;
  for (;;) {
    const char* data = buffer_;
    const char* from = data + position_;
    const char* end = data + length_;
    // The first stop bounds the search for the others, so no search runs far ahead.
    if (const void* p = std::memchr(from, stop, end - from)) end = static_cast<const char*>(p);
    for (char further : furtherStops) {
      if (const void* q = std::memchr(from, further, end - from)) {
        end = static_cast<const char*>(q);
      }
    }
    size_t n = static_cast<size_t>(end - from);
    if (n > 0) {
      out.append(from, n);
      line_ += static_cast<int32_t>(std::count(from, end, '\n'));
      total += n;
      position_ += n;
    }
    if (position_ < length_ || !file_) return total;
    // Reading one character loads the next window; putting it back leaves it for the next round
    // and undoes its line feed count.
    int c = GetCharSlow();
    if (c < 0) return total;
    UngetChar();
  }
}

bool SourceStream::RestOfLineIsBlank() {
  const int64_t start = GetOffset();
  int c = GetChar();
  while (c == ' ' || c == '\t' || c == '\r') c = GetChar();
  // The seek restores the line counter along with the offset, even when the blanks ran on into a
  // later window.
  Seek(start);
  return c == '\n' || c < 0;
}

int SourceStream::ReadDirectiveLine(std::string& out) {
  for (;;) {
    int c = GetChar();
    if (c < 0) return -1;
    out.push_back(static_cast<char>(c));
    // The character after a backslash is taken untested, so a line feed there does not end the
    // line. With CR LF the line feed comes one later and is taken as well.
    if (c == '\\') {
      int d = GetChar();
      if (d < 0) return -1;
      out.push_back(static_cast<char>(d));
      if (d == '\r') {
        int e = GetChar();
        if (e < 0) return -1;
        out.push_back(static_cast<char>(e));
      }
    } else if (c == '\n') {
      return 10;
    }
  }
}

}  // namespace zuv
