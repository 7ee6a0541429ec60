#pragma once
// The importer's character source: an open file read through a window of 30,000 bytes,
// or a text held in memory. Reads one character at a time, can step back, and counts
// line feeds. The line counter always equals the number of line feeds before the
// current offset, also after stepping back and after a seek.
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zuv {

class FileHandle;

// A set of bytes, for the scanner's runs of characters.
using ByteSet = std::array<bool, 256>;
// The length of the run of bytes in the set from p, not past end.
using ByteRunLengthFn = size_t (*)(const ByteSet& set, const char* p, const char* end);

// The length of the run of bytes in the set from p, not past end. Eight bytes are looked up
// at a time and the run's end found from their mask, so that a run of up to eight costs one
// branch that the processor can foresee rather than one per byte.
inline size_t ByteRunLength(const ByteSet& set, const char* p, const char* end) {
  const char* q = p;
  while (end - q >= 8) {
    unsigned in = 0;
    for (unsigned k = 0; k < 8; ++k) {
      in |= static_cast<unsigned>(set[static_cast<unsigned char>(q[k])]) << k;
    }
    if (in != 0xFFu) return static_cast<size_t>(q - p) + static_cast<size_t>(std::countr_one(in));
    q += 8;
  }
  while (q < end && set[static_cast<unsigned char>(*q)]) ++q;
  return static_cast<size_t>(q - p);
}

class SourceStream {
 public:
  static constexpr size_t kWindowSize = 30000;

  // A stream over a copy of a text (no file).
  explicit SourceStream(std::string_view text);
  // A stream over an open file, from offset 0. The stream does not own the handle.
  explicit SourceStream(FileHandle& file);
  SourceStream(const SourceStream&) = delete;
  SourceStream& operator=(const SourceStream&) = delete;

  static SourceStream ConstructOverText(std::string_view text) { return SourceStream(text); }

  // The next byte 0-255, or -1 at the end, left unread.
  int PeekChar() {
    if (position_ < length_) return static_cast<unsigned char>(buffer_[position_]);
    return PeekCharSlow();
  }
  // Reads the character PeekChar answered, when that was no line feed (and not the end).
  void SkipPeekedChar() { ++position_; }
  // The next byte 0-255, or -1 at the end.
  int GetChar() {
    if (position_ < length_) {
      unsigned char c = static_cast<unsigned char>(buffer_[position_++]);
      if (c == '\n') ++line_;
      return c;
    }
    return GetCharSlow();
  }
  // Steps back one character (nothing at offset 0).
  void UngetChar() {
    if (position_ == 0) return UngetCharSlow();
    --position_;
    if (buffer_[position_] == '\n') --line_;
  }
  // Moves to an offset. A text stream ignores an offset beyond its end.
  void Seek(int64_t offset);
  int64_t GetOffset() const { return windowStart_ + static_cast<int64_t>(position_); }
  int32_t GetLine() const { return line_; }
  bool IsOverText() const { return file_ == nullptr; }

  // Appends the characters that follow while they are in the set; the first other
  // character stays unread. Answers the number appended. (Inline: a token's run is the
  // scanner's innermost step.)
  template <ByteRunLengthFn runLength = ByteRunLength>
  [[gnu::always_inline]] size_t AppendWhile(const ByteSet& set, std::string& out) {
    const size_t end = position_ + runLength(set, buffer_ + position_, buffer_ + length_);
    const size_t n = end - position_;
    if (n > 0) {
      AppendRun(buffer_ + position_, n, out);
      if (set['\n']) line_ += CountLineFeedsIn(buffer_ + position_, n);
      position_ = end;
    }
    if (end < length_ || !file_) return n;
    return n + AppendWhileAcrossWindows(set, out);
  }
  // The same with the character that the last GetChar delivered in front. A caller may
  // give a faster run length of its own for the set.
  template <ByteRunLengthFn runLength = ByteRunLength>
  [[gnu::always_inline]] size_t AppendLastAndWhile(const ByteSet& set, std::string& out) {
    const size_t start = position_ - 1;
    const size_t end = position_ + runLength(set, buffer_ + position_, buffer_ + length_);
    AppendRun(buffer_ + start, end - start, out);
    if (set['\n']) line_ += CountLineFeedsIn(buffer_ + position_, end - position_);
    position_ = end;
    if (end < length_ || !file_) return end - start;
    return end - start + AppendWhileAcrossWindows(set, out);
  }
  // Appends the characters that follow up to the first one that is the stop character
  // or one of the further stops; that one stays unread. Answers the number appended.
  size_t AppendUntil(char stop, std::string_view furtherStops, std::string& out);

  // The rest of a preprocessor line, backslash continuations included, appended to
  // out: 10 when it ended with a line feed (appended), -1 at the end of the input.
  int ReadDirectiveLine(std::string& out);
  // True when only blanks, tabs and carriage returns stand before the next line feed
  // or the end; reads nothing.
  bool RestOfLineIsBlank();

  // Comments before this offset were handed on already; a reader that goes back and
  // reads them again must not hand them on twice.
  int64_t CommentsHandledTo() const { return commentsHandledTo_; }
  void SetCommentsHandledTo(int64_t offset) {
    if (offset > commentsHandledTo_) commentsHandledTo_ = offset;
  }
  // The same for the NUL bytes reported.
  int64_t NulsReportedTo() const { return nulsReportedTo_; }
  void SetNulsReportedTo(int64_t offset) {
    if (offset > nulsReportedTo_) nulsReportedTo_ = offset;
  }

 private:
  int GetCharSlow();
  int PeekCharSlow();
  // Appends n bytes at p (in the window): a short run goes as one copy of a fixed 16 bytes
  // cut back to n, which spares the library's copy its branches on the length.
  [[gnu::always_inline]] void AppendRun(const char* p, size_t n, std::string& out) const {
    if (n <= 16 && buffer_ + length_ - p >= 16) {
      const size_t size = out.size();
      out.append(p, 16);
      out.resize(size + n);
    } else {
      out.append(p, n);
    }
  }
  void UngetCharSlow();
  size_t AppendWhileAcrossWindows(const ByteSet& set, std::string& out);
  static int32_t CountLineFeedsIn(const char* p, size_t n) {
    int32_t count = 0;
    for (size_t i = 0; i < n; ++i) count += p[i] == '\n';
    return count;
  }
  // Reads the window at a file offset; false when nothing was read.
  bool LoadWindow(int64_t start);
  // Line feeds between two offsets (from <= to).
  int64_t CountLineFeeds(int64_t from, int64_t to);

  FileHandle* file_ = nullptr;
  std::string text_;                // the copy a text stream reads
  std::unique_ptr<char[]> window_;  // the window a file stream reads
  const char* buffer_ = nullptr;    // the one of them in use
  int64_t windowStart_ = 0;
  size_t length_ = 0;
  size_t position_ = 0;
  int32_t line_ = 0;
  int64_t commentsHandledTo_ = 0;
  int64_t nulsReportedTo_ = 0;
};

}  // namespace zuv
