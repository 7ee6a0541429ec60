// The reader keeps the last directory open: each answer must still be that of the very
// file named, as a plain look-up of the whole path gives it.
#include "platform/file_time_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/file_handle.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

void SetTime(const std::string& path, time_t seconds) {
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST(FileTimeReader, AnswersWhatTheWholePathGives) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("a"));
  std::filesystem::create_directories(dir.File("b"));
  // Each file its own time, so that a look-up in the wrong directory shows.
  const struct {
    const char* name;
    time_t time;
  } files[] = {{"a/x.h", 1000000}, {"a/y.h", 2000000}, {"b/x.h", 3000000}, {"top.h", 4000000}};
  for (const auto& f : files) {
    dir.Write(f.name, "bytes");
    SetTime(dir.File(f.name), f.time);
  }

  const struct {
    const char* path;  // under the temporary directory, asked in this order
    int64_t expected;  // -1: whatever the whole path gives, not 0
  } cases[] = {
      {"a/x.h", 1000000},
      {"b/x.h", 3000000},  // same name, the other directory
      {"a/x.h", 1000000},  // and back
      {"a/y.h", 2000000},
      {"a/missing.h", 0},
      {"none/x.h", 0},
      {"a/x.h/below", 0},  // a file is no directory
      {"a/../b/x.h", 3000000},
      {"a/./y.h", 2000000},
      {"top.h", 4000000},
      {"a", -1},     // a directory has a time too
      {"a/", -1},    // no last name
      {"a/..", -1},  // nor a plain one
      {"a/x.h", 1000000},
  };
  FileTimeReader reader;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string path = dir.File(c.path);
    const int64_t whole = GetFileTime(path);
    EXPECT_EQ(reader.Get(path), whole);
    if (c.expected >= 0) {
      EXPECT_EQ(whole, c.expected);
    } else {
      EXPECT_GT(whole, 0);
    }
  }
}

TEST(FileTimeReader, ResolvesRelativeNamesAgainstTheCurrentDirectory) {
  TempDir dir;
  dir.Write("rel.h", "bytes");
  SetTime(dir.File("rel.h"), 5000000);
  const std::string before = GetCurrentDirectory();
  SetCurrentDirectory(dir.Path());
  FileTimeReader reader;
  EXPECT_EQ(reader.Get("rel.h"), 5000000);
  EXPECT_EQ(reader.Get("gone.h"), 0);
  SetCurrentDirectory(before);
}

TEST(FileTimeReader, SeesAFileChangedBetweenTwoLookUps) {
  TempDir dir;
  const std::string path = dir.Write("later.h", "bytes");
  FileTimeReader reader;
  EXPECT_EQ(reader.Get(dir.File("missing.h")), 0);
  SetTime(path, 6000000);
  EXPECT_EQ(reader.Get(path), 6000000);
  SetTime(path, 7000000);
  EXPECT_EQ(reader.Get(path), 7000000);
  std::filesystem::remove(path);
  EXPECT_EQ(reader.Get(path), 0);
}

}  // namespace
}  // namespace zuv
