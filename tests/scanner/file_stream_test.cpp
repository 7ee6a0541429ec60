// The file stream and its 30,000-byte window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/file_handle.h"
#include "scanner/cpp_scanner.h"
#include "scanner/source_stream.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

// Writes the bytes to a file and holds it open for reading. dir must be declared before path,
// whose initializer uses it. The destructor closes the handle in its body, before dir is
// destroyed.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes) : path(dir.Write("stream.txt", bytes)) {
    handle = OpenFileForReading(path);
  }
  ~TempFile() { handle.Close(); }
  TempDir dir;
  std::string path;
  FileHandle handle;
};

// Signed, so that it mixes with the stream's offsets in the sums and comparisons below.
constexpr int64_t kWindow = static_cast<int64_t>(SourceStream::kWindowSize);

// Bytes whose value tells their offset apart across a window border; a line feed every
// 100 bytes.
std::string Pattern(size_t n) {
  std::string s(n, 'a');
  // Byte 99 is a line feed and byte 100 is 'i', since 100 % 23 is 8. A window of 30,000 bytes is
  // no multiple of 23, so a letter differs from the one a window later.
  for (size_t i = 0; i < n; ++i) s[i] = (i % 100 == 99) ? '\n' : static_cast<char>('a' + i % 23);
  return s;
}

// The file ends just where the window does, so the next read has to look for more, find nothing
// and keep answering -1.
TEST(ScanFileStream, ExactWindowThenEnd) {
  std::string bytes = Pattern(kWindow);
  TempFile f(bytes);
  ASSERT_TRUE(f.handle.IsOpen());
  SourceStream s(f.handle);
  int last = -1;
  for (int64_t i = 0; i < kWindow; ++i) last = s.GetChar();
  // GetChar returns bytes as 0 to 255, with -1 kept for the end; the cast brings a possibly signed
  // char into that range.
  EXPECT_EQ(last, static_cast<unsigned char>(bytes.back()));
  EXPECT_EQ(s.GetChar(), -1);
  EXPECT_EQ(s.GetChar(), -1);
  EXPECT_EQ(s.GetLine(), kWindow / 100);
}

TEST(ScanFileStream, StepBackAndSeekAcrossTheBorder) {
  std::string bytes = Pattern(3 * kWindow + 17);
  TempFile f(bytes);
  SourceStream s(f.handle);
  // One byte into the second window, so the two steps back below cross the border to the last byte
  // of the first.
  for (int64_t i = 0; i < kWindow + 1; ++i) s.GetChar();
  EXPECT_EQ(s.GetOffset(), kWindow + 1);
  s.UngetChar();
  s.UngetChar();
  EXPECT_EQ(s.GetOffset(), kWindow - 1);
  EXPECT_EQ(s.GetChar(), static_cast<unsigned char>(bytes[kWindow - 1]));
  EXPECT_EQ(s.GetLine(), (kWindow) / 100);

  // Far forward and back again: the line follows the offset.
  s.Seek(2 * kWindow + 500);
  // With 30,000 bytes to a window, offset 60,500 has 605 line feeds before it.
  EXPECT_EQ(s.GetLine(), (2 * kWindow + 500) / 100);
  EXPECT_EQ(s.GetChar(), static_cast<unsigned char>(bytes[2 * kWindow + 500]));
  s.Seek(150);
  EXPECT_EQ(s.GetLine(), 1);
  EXPECT_EQ(s.GetChar(), static_cast<unsigned char>(bytes[150]));
  s.Seek(0);
  EXPECT_EQ(s.GetLine(), 0);
  s.UngetChar();
  EXPECT_EQ(s.GetOffset(), 0);
}

TEST(ScanFileStream, TokensMatchTheTextStream) {
  std::string text;
  for (int i = 0; i < 4000; ++i) {
    // Each row holds two line feeds, one inside the comment, hence 8,000 in the end. The text
    // spans more than seven windows, so tokens get split at their borders.
    text +=
        "int value" + std::to_string(i) + " = a->b; /* comment\r\n over */ \"str\\\"\" // x\r\n";
  }
  TempFile f(text);
  SourceStream fs(f.handle);
  SourceStream ts(text);
  std::string a, b;
  for (;;) {
    TokenKind ka = ScanCppToken(a, fs);
    TokenKind kb = ScanCppToken(b, ts);
    // Stops at the first difference; once the streams part, each later token would fail as well.
    ASSERT_EQ(ka, kb);
    ASSERT_EQ(a, b);
    ASSERT_EQ(fs.GetLine(), ts.GetLine());
    if (ka == TokenKind::End) break;
  }
  EXPECT_EQ(fs.GetLine(), 8000);
}

}  // namespace
}  // namespace zuv
