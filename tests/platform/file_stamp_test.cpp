// A file's stamp against the file later: when its time moved, the bytes decide, and a
// change of any single byte counts, wherever it falls.
#include "platform/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  // Two whole read blocks and a tail that fills no word.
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
  const std::vector<Case> cases = {
      {"same bytes", 0, "", FileChange::Same},
      {"first byte", 0, std::string(1, static_cast<char>(bytes[0] ^ 1)), FileChange::Changed},
      {"last byte of a word", 7, std::string(1, static_cast<char>(bytes[7] ^ 0x80)),
       FileChange::Changed},
      {"first byte of the second lane", 8, std::string(1, static_cast<char>(bytes[8] ^ 1)),
       FileChange::Changed},
      {"two words swapped", 0, firstTwoWordsSwapped, FileChange::Changed},
      {"last byte of a read block", 256 * 1024 - 1,
       std::string(1, static_cast<char>(bytes[256 * 1024 - 1] ^ 2)), FileChange::Changed},
      {"first byte of the next block", 256 * 1024,
       std::string(1, static_cast<char>(bytes[256 * 1024] ^ 4)), FileChange::Changed},
      {"first byte of the tail", static_cast<off_t>(size - 45 + 32),
       std::string(1, static_cast<char>(bytes[size - 45 + 32] ^ 1)), FileChange::Changed},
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
