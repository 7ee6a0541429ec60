// A file's stamp against the file later: when its time moved, the bytes decide, and a
// change of any single byte counts, wherever it falls.
#include "platform/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/byte_digest.h"
#include "platform/file_handle.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

std::optional<FileStamp> StampOf(const std::string& path) {
  FileHandle file = OpenFileForReading(path);
  EXPECT_TRUE(file.IsOpen()) << path;
  return StampOfFile(file);
}

// Another time, so that the comparison has to read the bytes.
void MoveTime(const std::string& path) {
  const struct timespec times[2] = {{0, UTIME_NOW}, {12345, 678}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

void Overwrite(const std::string& path, off_t at, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), at), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

TEST(PlatformFileStamp, EveryChangedByteCountsAndTheSameBytesDoNot) {
  TempDir dir;
  // Two whole read blocks and a tail shorter than one block of the digest.
  std::string bytes(2 * 256 * 1024 + 45, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + i / 7);
  const size_t size = bytes.size();
  struct Case {
    const char* label;
    off_t at;
    std::string with;  // empty: the same bytes, only the time moves
    FileChange expected;
  };
  std::string firstTwoWordsSwapped = bytes.substr(8, 8) + bytes.substr(0, 8);
  // The two sixteen-byte pieces that the first lane takes from the first two blocks.
  std::string firstLanePiecesSwapped =
      bytes.substr(64, 16) + bytes.substr(16, 48) + bytes.substr(0, 16);
  const std::vector<Case> cases = {
      {"same bytes", 0, "", FileChange::Same},
      {"first byte", 0, std::string(1, static_cast<char>(bytes[0] ^ 1)), FileChange::Changed},
      {"last byte of a word", 7, std::string(1, static_cast<char>(bytes[7] ^ 0x80)),
       FileChange::Changed},
      {"first byte of a lane's second word", 8, std::string(1, static_cast<char>(bytes[8] ^ 1)),
       FileChange::Changed},
      {"first byte of the second lane", 16, std::string(1, static_cast<char>(bytes[16] ^ 1)),
       FileChange::Changed},
      {"last byte of the last lane", 63, std::string(1, static_cast<char>(bytes[63] ^ 0x40)),
       FileChange::Changed},
      {"two words swapped", 0, firstTwoWordsSwapped, FileChange::Changed},
      {"a lane's pieces of two blocks swapped", 0, firstLanePiecesSwapped, FileChange::Changed},
      {"last byte of a read block", 256 * 1024 - 1,
       std::string(1, static_cast<char>(bytes[256 * 1024 - 1] ^ 2)), FileChange::Changed},
      {"first byte of the next block", 256 * 1024,
       std::string(1, static_cast<char>(bytes[256 * 1024] ^ 4)), FileChange::Changed},
      {"first byte of the tail", static_cast<off_t>(size - 45),
       std::string(1, static_cast<char>(bytes[size - 45] ^ 1)), FileChange::Changed},
      {"last byte of the last whole block", static_cast<off_t>(size - 46),
       std::string(1, static_cast<char>(bytes[size - 46] ^ 1)), FileChange::Changed},
      {"last byte", static_cast<off_t>(size - 1),
       std::string(1, static_cast<char>(bytes[size - 1] ^ 1)), FileChange::Changed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = dir.Write("stamped.bin", bytes);
    const std::optional<FileStamp> stamp = StampOf(path);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_EQ(CompareWithStamp(path, *stamp), FileChange::Same);
    if (!c.with.empty()) Overwrite(path, c.at, c.with);
    MoveTime(path);
    EXPECT_EQ(CompareWithStamp(path, *stamp), c.expected);
  }
}

std::string PatternBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + i / 7);
  return bytes;
}

// The digest is XXH3's value of the bytes read whole, whatever the pieces the bytes come
// in: one piece, single bytes, pieces growing across XXH3's stripes and blocks. The sizes
// cross each of its ways for short, middling and long inputs.
TEST(PlatformFileStamp, DigestValuesDoNotDependOnThePieces) {
  const struct {
    size_t size;
  } cases[] = {{0},   {1},   {3},    {4},    {8},
               {9},   {16},  {17},   {128},  {129},
               {240}, {241}, {1024}, {1025}, {256 * 1024 + 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string bytes = PatternBytes(c.size);
    const uint64_t value = XXH3_64bits(bytes.data(), bytes.size());
    ByteDigest whole;
    whole.Add(bytes.data(), bytes.size());
    EXPECT_EQ(whole.Value(), value);
    ByteDigest single;
    for (char b : bytes) single.Add(&b, 1);
    EXPECT_EQ(single.Value(), value);
    ByteDigest growing;
    for (size_t at = 0, step = 1; at < bytes.size(); at += step, step = step * 3 + 1) {
      growing.Add(bytes.data() + at, std::min(step, bytes.size() - at));
    }
    EXPECT_EQ(growing.Value(), value);
  }
}

// Bytes that make a factor of a multiplying mix zero still count: a byte among zeros, a
// word equal to a key of such a mix, and the same in a later block.
TEST(PlatformFileStamp, DigestCountsWordsWhoseProductIsZero) {
  auto digest = [](const std::string& bytes) {
    ByteDigest d;
    d.Add(bytes.data(), bytes.size());
    return d.Value();
  };
  auto with = [](std::string bytes, size_t at, const std::string& piece) {
    bytes.replace(at, piece.size(), piece);
    return bytes;
  };
  const std::string laneKey("\x2f\x64\xbd\x78\x64\x1d\x76\xa0", 8);  // the first lane's
  const std::string zeros(128, '\0');
  const std::string keyed = with(zeros, 0, laneKey);
  const struct {
    const char* label;
    std::string a, b;
  } cases[] = {
      {"a first word beside zeros", zeros, with(zeros, 32, "\x01")},
      {"the same in the second block", zeros, with(zeros, 64 + 32, "\x01")},
      {"a second word beside a lane's key", keyed, with(keyed, 8, "\x01")},
      {"two second words beside a lane's key", with(keyed, 8, "\x02"), with(keyed, 8, "\x01")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_NE(digest(c.a), digest(c.b));
  }
}

// A stamp finished from what the handle passed equals the stamp that reads the file
// afresh, however the reads and writes went: a handle that read the file in pieces, only
// partly, past a gap or back again, and one that wrote it, also into bytes written before.
TEST(PlatformFileStamp, DigestOfPassingBytesEqualsAFreshRead) {
  TempDir dir;
  const std::string bytes = PatternBytes(3 * FileHandle::kBufferSize + 77);
  const int64_t size = static_cast<int64_t>(bytes.size());
  std::string sink(bytes.size(), '\0');
  struct Case {
    const char* label;
    std::function<void(FileHandle&)> act;
  };
  const std::vector<Case> reads = {
      {"nothing read", [](FileHandle&) {}},
      {"read whole in small pieces",
       [&](FileHandle& f) {
         for (int64_t at = 0; at < size; at += 5)
           f.Read(sink.data(), std::min<int64_t>(5, size - at));
       }},
      {"one large read", [&](FileHandle& f) { f.Read(sink.data(), size); }},
      {"the first part only", [&](FileHandle& f) { f.Read(sink.data(), 1000); }},
      {"a gap skipped by a seek",
       [&](FileHandle& f) {
         f.Read(sink.data(), 100);
         f.Seek(2 * FileHandle::kBufferSize + 3, 0);
         f.Read(sink.data(), 500);
       }},
      {"back to the start and read again",
       [&](FileHandle& f) {
         f.Read(sink.data(), FileHandle::kBufferSize + 10);
         f.Seek(0, 0);
         f.Read(sink.data(), size);
       }},
      {"seeks inside the buffer",
       [&](FileHandle& f) {
         f.Read(sink.data(), 300);
         f.Seek(-200, 1);
         f.Read(sink.data(), 400);
         f.Seek(10, 2);
         f.Read(sink.data(), 10);
       }},
  };
  const std::string path = dir.Write("read.bin", bytes);
  const std::optional<FileStamp> fresh = StampOf(path);
  ASSERT_TRUE(fresh.has_value());
  for (const Case& c : reads) {
    SCOPED_TRACE(c.label);
    FileHandle file = OpenFileForReading(path);
    std::optional<FileStamp> stamp = StartStamp(file);
    ASSERT_TRUE(stamp.has_value());
    c.act(file);
    ASSERT_TRUE(FinishStamp(file, *stamp));
    EXPECT_EQ(stamp->digest, fresh->digest);
    EXPECT_EQ(stamp->size, fresh->size);
    EXPECT_EQ(StampOfFile(file)->digest, fresh->digest);
  }

  const std::vector<Case> writes = {
      {"written in small pieces",
       [&](FileHandle& f) {
         for (int64_t at = 0; at < size; at += 7)
           f.Write(bytes.data() + at, std::min<int64_t>(7, size - at));
       }},
      {"one large write", [&](FileHandle& f) { f.Write(bytes.data(), size); }},
      {"a count patched at the start afterwards",
       [&](FileHandle& f) {
         f.Write(bytes.data(), size);
         f.Seek(4, 0);
         f.Write("\x7f\x7f", 2);
       }},
      {"patched inside the buffer",
       [&](FileHandle& f) {
         f.Write(bytes.data(), 100);
         f.Seek(10, 0);
         f.Write("zz", 2);
         f.Seek(0, 2);
         f.Write(bytes.data() + 100, size - 100);
       }},
      {"written past a gap",
       [&](FileHandle& f) {
         f.Write(bytes.data(), 10);
         f.Seek(FileHandle::kBufferSize * 2, 0);
         f.Write(bytes.data(), 300);
       }},
  };
  for (const Case& c : writes) {
    SCOPED_TRACE(c.label);
    const std::string written = dir.File("written.bin");
    FileHandle file = CreateFileForWriting(written);
    ASSERT_TRUE(file.IsOpen());
    file.DigestPassingBytes();
    c.act(file);
    const std::optional<FileStamp> stamp = StampOfFile(file);
    ASSERT_TRUE(stamp.has_value());
    ASSERT_TRUE(file.Close());
    const std::optional<FileStamp> afresh = StampOf(written);
    ASSERT_TRUE(afresh.has_value());
    EXPECT_EQ(stamp->digest, afresh->digest);
    EXPECT_EQ(stamp->size, afresh->size);
  }
}

TEST(PlatformFileStamp, OtherSizesAndMissingFiles) {
  TempDir dir;
  const std::string path = dir.Write("stamped.bin", std::string(100, 'x'));
  const std::optional<FileStamp> stamp = StampOf(path);
  ASSERT_TRUE(stamp.has_value());
  dir.Write("stamped.bin", std::string(101, 'x'));
  EXPECT_EQ(CompareWithStamp(path, *stamp), FileChange::Changed);
  ::unlink(path.c_str());
  EXPECT_EQ(CompareWithStamp(path, *stamp), FileChange::Missing);
  // The empty file has a stamp of its own.
  const std::string empty = dir.Write("empty.bin", "");
  const std::optional<FileStamp> emptyStamp = StampOf(empty);
  ASSERT_TRUE(emptyStamp.has_value());
  MoveTime(empty);
  EXPECT_EQ(CompareWithStamp(empty, *emptyStamp), FileChange::Same);
}

}  // namespace
}  // namespace zuv
