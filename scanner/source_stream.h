#pragma once
// The importer's character source: an open file read through a window of 30,000 bytes,
// or a text held in memory. Reads one character at a time, can step back, and counts
// line feeds. The line counter always equals the number of line feeds before the
// current offset, also after stepping back and after a seek.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zuv {

class FileHandle;

// A set of bytes, for the scanner's runs of characters.
using ByteSet = std::array<bool, 256>;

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
  void UngetChar();
  // Moves to an offset. A text stream ignores an offset beyond its end.
  void Seek(int64_t offset);
  int64_t GetOffset() const { return windowStart_ + static_cast<int64_t>(position_); }
  int32_t GetLine() const { return line_; }
  bool IsOverText() const { return file_ == nullptr; }

  // Appends the characters that follow while they are in the set; the first other
  // character stays unread. Answers the number appended.
  size_t AppendWhile(const ByteSet& set, std::string& out);
  // The same with the character that the last GetChar delivered in front.
  size_t AppendLastAndWhile(const ByteSet& set, std::string& out);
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
  size_t AppendWhileAcrossWindows(const ByteSet& set, std::string& out);
  static int32_t CountLineFeedsIn(const char* p, size_t n);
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
