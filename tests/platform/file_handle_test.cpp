/*
 * Exercises the buffered file handle against real files in a temporary folder. Data is written or
 * read through handles and then compared with the whole file, so a mistake in the buffer's
 * bookkeeping shows as wrong bytes or a wrong position. Further tests cover share modes between
 * handles open at once, failed opens, moving a handle, and relative names. Written bytes are
 * compared after Close or the end of the handle's scope, since until then they may still be in the
 * buffer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "platform/file_handle.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

using Bytes = std::vector<uint8_t>;

// The second term breaks the 256-byte period of i * 7: byte 0 is 0 and byte 256 is 1 (1792 + 1,
// cut to a byte). A block read from an offset wrong by 256 therefore does not match.
Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return b;
}

TEST(FoundFileHandle, BufferedWritesAndReadsOfEverySizeRoundTrip) {
  TempDir dir;
  std::string path = dir.File("buf.bin");
  Bytes data = Pattern(300000);
  // Pieces of many sizes, some larger than the buffer.
  const std::vector<size_t> sizes = {1, 2, 3, 100, 65535, 1, 65536, 70000, 7, 4096};
  {
    FileHandle f = CreateFileForWriting(path);
    size_t pos = 0;
    for (size_t i = 0; pos < data.size(); ++i) {
      // The sizes add up to 205281, so the list is used once and begun again. The last piece,
      // nominally 65536, is cut to the 29077 bytes left.
      size_t n = std::min(sizes[i % sizes.size()], data.size() - pos);
      ASSERT_EQ(f.Write(data.data() + pos, static_cast<int64_t>(n)), static_cast<int64_t>(n));
      pos += n;
      EXPECT_EQ(f.Tell(), static_cast<int64_t>(pos));
    }
    // Asked before Close, so bytes still in the buffer have to be counted too.
    EXPECT_EQ(f.Size(), static_cast<int64_t>(data.size()));
    ASSERT_TRUE(f.Close());
  }
  EXPECT_EQ(ReadBytes(path), data);
  FileHandle f = OpenFileForReading(path);
  EXPECT_EQ(f.Size(), static_cast<int64_t>(data.size()));
  Bytes back(data.size());
  size_t pos = 0;
  // Starting at the fourth size makes the reads fall on other boundaries than the writes did.
  for (size_t i = 3; pos < back.size(); ++i) {
    size_t n = std::min(sizes[i % sizes.size()], back.size() - pos);
    ASSERT_EQ(f.Read(back.data() + pos, static_cast<int64_t>(n)), static_cast<int64_t>(n));
    pos += n;
    EXPECT_EQ(f.Remaining(), static_cast<int64_t>(back.size() - pos));
  }
  EXPECT_EQ(back, data);
  char c;
  EXPECT_EQ(f.Read(&c, 1), 0);  // end of file
  EXPECT_FALSE(f.IsDamaged());  // a plain read at the end is not damage
  // Unlike Read, ReadExact takes a short result as damage and marks the handle.
  EXPECT_EQ(f.ReadExact(&c, 1), 0);
  EXPECT_TRUE(f.IsDamaged());
}

// A handle that hands its bytes to the device piece by piece as it writes them writes
// the same file, also when it seeks back into pieces handed over and writes them again.
TEST(FoundFileHandle, WritingBackAsWrittenKeepsTheBytes) {
  constexpr int64_t kPiece = FileHandle::kWriteBackPiece;
  const struct {
    const char* what;
    size_t writeSize;
    int64_t rewriteAt;  // -1: no seek back
  } cases[] = {
      {"small writes", 1000, -1},
      {"writes larger than the buffer", 200000, -1},
      {"a rewrite in the first piece", 4096, 100},
      {"a rewrite across two pieces", 70000, 2 * kPiece - 2000},
  };
  // Three full pieces and a part of one, so the end of the file does not fall on a piece boundary.
  const Bytes data = Pattern(static_cast<size_t>(3 * kPiece + 12345));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.File("back.bin");
    Bytes expected = data;
    {
      FileHandle f = CreateFileForWriting(path);
      f.WriteBackAsWritten();
      for (size_t pos = 0; pos < data.size(); pos += c.writeSize) {
        const size_t n = std::min(c.writeSize, data.size() - pos);
        ASSERT_EQ(f.Write(data.data() + pos, static_cast<int64_t>(n)), static_cast<int64_t>(n));
      }
      if (c.rewriteAt >= 0) {
        const Bytes patch(5000, 0xA5);
        // In the last case the patch starts 2000 bytes before the end of the second piece, so its
        // other 3000 bytes land in the third.
        ASSERT_EQ(f.Seek(c.rewriteAt, 0), c.rewriteAt);
        ASSERT_EQ(f.Write(patch.data(), 5000), 5000);
        std::copy(patch.begin(), patch.end(), expected.begin() + c.rewriteAt);
        // And on at the end again.
        ASSERT_EQ(f.Seek(0, 2), static_cast<int64_t>(data.size()));
        ASSERT_EQ(f.Write(data.data(), 3), 3);
        expected.insert(expected.end(), data.begin(), data.begin() + 3);
      }
      ASSERT_TRUE(f.Close());
    }
    EXPECT_EQ(ReadBytes(path), expected);
  }
}

TEST(FoundFileHandle, SeekAndTellInsideAndOutsideTheBuffer) {
  TempDir dir;
  std::string path = dir.File("seek.bin");
  Bytes data = Pattern(200000);
  WriteBytes(path, data);
  FileHandle f = OpenFileForReading(path);
  uint8_t b = 0;
  // The first read fills the buffer, so the seek to 10 can stay inside it while the one to 150000
  // has to leave it.
  f.Read(&b, 1);
  EXPECT_EQ(f.Seek(10, 0), 10);
  f.Read(&b, 1);
  EXPECT_EQ(b, data[10]);
  EXPECT_EQ(f.Seek(150000, 0), 150000);
  f.Read(&b, 1);
  EXPECT_EQ(b, data[150000]);
  // Relative seeks count from the logical position: after reading byte 150000 it is 150001, and
  // two back is 149999. The position of the descriptor, which is ahead by what was buffered, would
  // give a wrong answer.
  EXPECT_EQ(f.Seek(-2, 1), 149999);
  f.Read(&b, 1);
  EXPECT_EQ(b, data[149999]);
  EXPECT_EQ(f.Seek(-1, 2), 199999);
  f.Read(&b, 1);
  EXPECT_EQ(b, data[199999]);
  EXPECT_EQ(f.Tell(), 200000);
}

TEST(FoundFileHandle, ReadThenWriteOnAReadWriteHandle) {
  TempDir dir;
  std::string path = dir.File("rw.bin");
  WriteBytes(path, {'a', 'b', 'c', 'd', 'e', 'f'});
  {
    FileHandle f = OpenFileForReading(path, FileAccess::ReadWrite, FileShare::DenyReadWrite);
    ASSERT_TRUE(f.IsOpen());
    char two[2];
    ASSERT_EQ(f.Read(two, 2), 2);
    // The first read may have buffered all six bytes, leaving the descriptor at 6. The write must
    // still land at 2, and the read after it must go on at 4.
    EXPECT_EQ(f.Write("XY", 2), 2);  // goes at the logical position, not the buffered one
    char next;
    ASSERT_EQ(f.Read(&next, 1), 1);
    EXPECT_EQ(next, 'e');
    ASSERT_TRUE(f.Close());
  }
  EXPECT_EQ(ReadBytes(path), (Bytes{'a', 'b', 'X', 'Y', 'e', 'f'}));
}

TEST(FoundFileHandle, ShareModes) {
  TempDir dir;
  std::string path = dir.File("share.bin");
  WriteBytes(path, {1, 2, 3});
  {
    FileHandle reader = OpenFileForReading(path);  // denies writers
    ASSERT_TRUE(reader.IsOpen());
    FileHandle second = OpenFileForReading(path);  // other readers are fine
    EXPECT_TRUE(second.IsOpen());
    // The share mode must be checked before the file is truncated, or a refused writer would
    // already have emptied it.
    FileHandle writer = CreateFileForWriting(path);
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(LastOpenError().empty());
  }
  EXPECT_EQ(ReadBytes(path), (Bytes{1, 2, 3}));  // the refused writer truncated nothing
  {
    // This reader denies nothing, so the writer may open the file beside it.
    FileHandle exists = OpenFileForReading(path, FileAccess::Read, FileShare::DenyNone);
    FileHandle writer = CreateFileForWriting(path);
    EXPECT_TRUE(writer.IsOpen());
    FileHandle reader = OpenFileForReading(path);
    EXPECT_FALSE(reader.IsOpen());  // the writer denies readers
    FileHandle exclusive =
        OpenFileForReading(path, FileAccess::ReadWrite, FileShare::DenyReadWrite);
    EXPECT_FALSE(exclusive.IsOpen());
  }
}

TEST(FoundFileHandle, OpenFailuresAndFileTime) {
  TempDir dir;
  FileHandle missing = OpenFileForReading(dir.File("missing.bin"));
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_FALSE(LastOpenError().empty());
  // POSIX lets a directory be opened for reading, yet the handle must not count as open.
  FileHandle directory = OpenFileForReading(dir.Path());
  EXPECT_FALSE(directory.IsOpen());
  // A time of 0 stands for a file that is not there.
  EXPECT_EQ(GetFileTime(dir.File("missing.bin")), 0);
  WriteBytes(dir.File("t.bin"), {1});
  EXPECT_GT(GetFileTime(dir.File("t.bin")), 0);
}

TEST(FoundFileHandle, MovedHandleKeepsTheFileAndItsStates) {
  TempDir dir;
  std::string path = dir.File("move.bin");
  FileHandle a = CreateFileForWriting(path);
  a.Write("abc", 3);
  a.MarkDamaged();
  // The three bytes may still be in the buffer, so the move has to carry them along with the
  // descriptor and the damaged mark. The source ends up closed, so its destructor has nothing left
  // to close.
  FileHandle b = std::move(a);
  EXPECT_FALSE(a.IsOpen());
  EXPECT_TRUE(b.IsOpen());
  EXPECT_TRUE(b.IsDamaged());
  EXPECT_TRUE(b.Close());
  EXPECT_EQ(ReadBytes(path), (Bytes{'a', 'b', 'c'}));
}

TEST(FoundFileHandle, RelativeNamesUseTheCoreCurrentDirectory) {
  TempDir dir;
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  std::filesystem::create_directory(dir.File("sub"));
  WriteBytes(dir.File("sub/x.bin"), {9});
  // Different contents, 9 and 7, show which of the two files a name really opened.
  WriteBytes(dir.File("sub\\x.bin"), {7});
  SetCurrentDirectory(dir.Path());
  EXPECT_EQ(ResolveFileName("sub/x.bin"), dir.Path() + "/sub/x.bin");
  EXPECT_EQ(ResolveFileName("/abs/y"), "/abs/y");
  // A backslash is a character of the name: the file beside "sub", not the one in it.
  EXPECT_EQ(ResolveFileName("sub\\x.bin"), dir.Path() + "/sub\\x.bin");
  FileHandle f = OpenFileForReading("sub\\x.bin");
  ASSERT_TRUE(f.IsOpen());
  uint8_t byte = 0;
  EXPECT_EQ(f.Read(&byte, 1), 1);
  EXPECT_EQ(byte, 7);
  EXPECT_EQ(GetFileTime("sub/x.bin"), GetFileTime(dir.File("sub/x.bin")));
  // The current directory is shared by the whole process, so it is cleared for the tests that
  // follow.
  SetCurrentDirectory("");
  char after[4096];
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(before, after);  // the process's working directory never changes
}

}  // namespace
}  // namespace zuv
