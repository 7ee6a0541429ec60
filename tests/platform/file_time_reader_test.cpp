// The reader keeps the last directory open: each answer must still be that of the very
// file named, as a plain look-up of the whole path gives it.
#include "platform/file_time_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

// A directory asked about often is listed: every answer after that, for names it holds
// and names it does not, still equals the whole path's, also for files changed, removed
// or made after the listing began (those the listing lacks are the one exception: a
// reader serves one pass).
TEST(FileTimeReader, AListedDirectoryAnswersAsTheWholePath) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("d/sub"));
  const char* const files[] = {
      "d/a.h", "d/B.h", "d/long name.cpp", "d/\xc3\xa9t\xc3\xa9.h", "d/dots.h.", "d/LONGFI~1.H"};
  time_t time = 1000000;
  for (const char* f : files) {
    dir.Write(f, "bytes");
    SetTime(dir.File(f), time += 1000);
  }
  ASSERT_EQ(::symlink("a.h", dir.File("d/link.h").c_str()), 0);
  ASSERT_EQ(::symlink("gone.h", dir.File("d/dangling.h").c_str()), 0);
  const char* const asked[] = {"d/a.h",
                               "d/A.h",
                               "d/b.h",
                               "d/B.h",
                               "d/long name.cpp",
                               "d/missing.h",
                               "d/sub",
                               "d/link.h",
                               "d/dangling.h",
                               "d/\xc3\xa9t\xc3\xa9.h",
                               "d/\xc3\x89T\xc3\x89.h",
                               "d/dots.h.",
                               "d/dots.h",
                               "d/LONGFI~1.H",
                               "d/longfi~1.h",
                               "d/a.h ",
                               "d/.hidden"};
  FileTimeReader reader;
  auto askAll = [&](int round) {
    for (const char* a : asked) {
      SCOPED_TRACE(testing::Message() << "round " << round << ": " << a);
      const std::string path = dir.File(a);
      EXPECT_EQ(reader.Get(path), GetFileTime(path));
    }
  };
  const int rounds = FileTimeReader::kLookUpsBeforeListing / 10 + 2;
  for (int round = 0; round < rounds; ++round) askAll(round);
  // Changes after the listing: a new time, a removed file.
  SetTime(dir.File("d/a.h"), 9000000);
  std::filesystem::remove(dir.File("d/B.h"));
  askAll(rounds);
  EXPECT_EQ(reader.Get(dir.File("d/a.h")), 9000000);
  EXPECT_EQ(reader.Get(dir.File("d/B.h")), 0);
}

// More directories than stay open, asked in turn: each answer is still the right one.
TEST(FileTimeReader, ManyDirectoriesInTurn) {
  TempDir dir;
  const int count = static_cast<int>(FileTimeReader::kOpenDirectories) + 3;
  for (int d = 0; d < count; ++d) {
    const std::string name = "dir" + std::to_string(d) + "/same.h";
    std::filesystem::create_directories(dir.File("dir" + std::to_string(d)));
    dir.Write(name, "bytes");
    SetTime(dir.File(name), 2000000 + d);
  }
  FileTimeReader reader;
  for (int pass = 0; pass < FileTimeReader::kLookUpsBeforeListing + 2; ++pass) {
    for (int d = 0; d < count; ++d) {
      SCOPED_TRACE(testing::Message() << "pass " << pass << ", directory " << d);
      const std::string dirName = "dir" + std::to_string(d);
      EXPECT_EQ(reader.Get(dir.File(dirName + "/same.h")), 2000000 + d);
      EXPECT_EQ(reader.Get(dir.File(dirName + "/other.h")), 0);
    }
  }
}

// A name asked in a folder answers as the whole path does, before and after the folder is
// listed and between look-ups in more folders than stay open; shapes that are not an
// absolute folder and a plain name get no answer, for the caller to ask the whole path.
TEST(FileTimeReader, NamesInAFolderAnswerAsTheWholePath) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("d/sub"));
  std::filesystem::create_directories(dir.File("e"));
  for (size_t i = 0; i <= FileTimeReader::kOpenDirectories; ++i) {
    std::filesystem::create_directories(dir.File("other" + std::to_string(i)));
  }
  const char* const files[] = {"d/a.h",
                               "d/B.h",
                               "d/dots.h.",
                               "d/LONGFI~1.H",
                               "d/\xc3\xa9t\xc3\xa9.h",
                               "d/a_rather_long_name.cpp",
                               "e/a.h"};
  time_t time = 1000000;
  for (const char* f : files) {
    dir.Write(f, "bytes");
    SetTime(dir.File(f), time += 1000);
  }
  const std::string d = dir.File("d") + "/";
  const std::string e = dir.File("e") + "/";
  const char* const names[] = {"a.h",
                               "A.h",
                               "b.h",
                               "B.h",
                               "sub",
                               "missing.h",
                               "dots.h.",
                               "dots.h",
                               "longfi~1.h",
                               "\xc3\x89T\xc3\x89.h",
                               "A_RATHER_LONG_NAME.CPP",
                               "a_rather_long_name.cp",
                               "x",
                               "a.h "};
  FileTimeReader reader;
  const int rounds = FileTimeReader::kLookUpsBeforeListing / 10 + 2;
  for (int round = 0; round < rounds; ++round) {
    for (const std::string& folder : {d, e, d}) {
      for (const char* name : names) {
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << folder << name);
        const std::optional<int64_t> answer = reader.GetInFolder(folder, name);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, GetFileTime(folder + name));
      }
      // Other directories in between move the open ones.
      for (size_t i = 0; i <= FileTimeReader::kOpenDirectories; ++i) {
        (void)reader.Get(dir.File("other" + std::to_string(i) + "/x.h"));
        (void)reader.Get(dir.File("d/sub/x.h"));
      }
    }
  }
  EXPECT_EQ(reader.GetInFolder(d, "a.h"), GetFileTime(d + "a.h"));
  EXPECT_GT(*reader.GetInFolder("/", "tmp"), 0);
  // A backslash is a character of a name: the name is looked up in the folder itself.
  for (const char* name : {"sub\\x.h", "sub\\a_rather_long_name.cpp"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(reader.GetInFolder(d, name).has_value());
    EXPECT_EQ(*reader.GetInFolder(d, name), GetFileTime(d + name));
  }

  const struct {
    std::string folder;
    const char* name;
  } unanswered[] = {
      {d, "sub/x.h"},
      // A separator past the first eight bytes, or in the last eight of a long name.
      {d, "a_rather_long/x.h"},
      {d, "a_rather_long_name/.cpp"},
      {d, "."},
      {d, ".."},
      {d, ""},
      {"d/", "a.h"},
      {dir.File("d"), "a.h"},
      {dir.File("d") + "\\", "a.h"},
      {dir.File("none") + "/", "a.h"},
  };
  for (const auto& c : unanswered) {
    SCOPED_TRACE(c.folder + " + " + c.name);
    EXPECT_FALSE(reader.GetInFolder(c.folder, c.name).has_value());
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
