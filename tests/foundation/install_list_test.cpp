/*
 * Runs ProcessInstallList on lists written into a temporary program directory and checks which
 * files survive. The first line of a list is a prefix, the second is not used as a name, and names
 * follow from the third on. The list itself must be gone after each run.
 */
#include "foundation/install_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zuv {
namespace {

namespace fs = std::filesystem;

class InstallListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zuv_inst_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // The program directory lies one level below the root, so files that entries name with ../
    // still fall under the root and are removed by TearDown.
    dir_ = root_ + "/prog";
    fs::create_directories(dir_ + "/sub");
  }
  void TearDown() override { fs::remove_all(root_); }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  std::string root_;
  std::string dir_;
};

// An entry is judged by where prefix and name lead once resolved, not by its spelling:
// sub/../back.txt ends inside the directory and is deleted, ../outside.txt ends outside and stays.
TEST_F(InstallListTest, DeletesOnlyRegularFilesInsideTheListsDirectory) {
  struct Case {
    const char* name;
    std::string prefixLine;  // "%" stands for the program directory
    std::string entry;
    std::string victim;  // the file the entry names, made before
    bool deleted;
  };
  const Case cases[] = {
      {"plain name", "%/", "old.dll", "old.dll", true},
      {"backslash prefix", "%\\", "old.dll", "old.dll", true},
      {"subfolder", "%/", "sub/old.txt", "sub/old.txt", true},
      {"dot-dot out of the folder", "%/", "../outside.txt", "../outside.txt", false},
      {"dot-dot back in", "%/", "sub/../back.txt", "back.txt", true},
      {"absolute name after an empty prefix", "", "%/../abs.txt", "../abs.txt", false},
      {"a directory", "%/", "sub", "", false},
      {"a link to a file outside", "%/", "link.txt", "../target.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto expand = [&](std::string text) {
      // Replaces until no % is left, so dir_ must not contain one, or the loop would keep finding
      // it in the text just inserted.
      for (size_t at; (at = text.find('%')) != std::string::npos;) text.replace(at, 1, dir_);
      return text;
    };
    std::string victim;
    // The directory case has no victim; it is checked further down by looking for sub itself.
    if (!c.victim.empty()) {
      victim = dir_ + "/" + c.victim;
      Write(victim, "data");
    }
    if (std::string(c.name) == "a link to a file outside") {
      // create_symlink throws if the name is taken, so an old link goes first. The victim here is
      // the link's target outside, and that file must stay.
      fs::remove(dir_ + "/link.txt");
      fs::create_symlink(victim, dir_ + "/link.txt");
    }
    // The second line looks like a name but is never used as one.
    Write(dir_ + "/keep.me", "x");
    Write(dir_ + "/zuvinst.tmp", expand(c.prefixLine) + "\nkeep.me\n" + expand(c.entry) + "\n\n");
    ProcessInstallList(dir_);
    EXPECT_FALSE(fs::exists(dir_ + "/zuvinst.tmp"));
    EXPECT_TRUE(fs::exists(dir_ + "/keep.me"));
    if (!victim.empty()) {
      EXPECT_EQ(!fs::exists(victim), c.deleted);
    }
    if (std::string(c.name) == "a directory") {
      EXPECT_TRUE(fs::is_directory(dir_ + "/sub"));
    }
  }
}

TEST_F(InstallListTest, LongLinesAreWholeNames) {
  const std::string longName(400, 'n');
  Write(dir_ + "/" + longName.substr(0, 200), "tail");  // what a 300-byte split would leave
  // The name in the list is 200 + 100 = 300 characters long. The file made above has just the
  // first 200 of them, so it would be deleted if the line were cut there.
  Write(dir_ + "/zuvinst.tmp",
        dir_ + "/\nx\n" + longName.substr(0, 200) + std::string(100, 'n') + "\n");
  ProcessInstallList(dir_);
  EXPECT_TRUE(fs::exists(dir_ + "/" + longName.substr(0, 200)));
}

TEST_F(InstallListTest, ShortOrMissingListDeletesNothingElse) {
  ProcessInstallList(dir_);  // no list: nothing happens
  Write(dir_ + "/a.txt", "a");
  // The list ends after its prefix, so it names no file, yet it is still removed.
  Write(dir_ + "/zuvinst.tmp", dir_ + "/\n");
  ProcessInstallList(dir_);
  EXPECT_FALSE(fs::exists(dir_ + "/zuvinst.tmp"));
  EXPECT_TRUE(fs::exists(dir_ + "/a.txt"));
  // A damaged list (bytes that are no text) deletes nothing but itself.
  Write(dir_ + "/zuvinst.tmp", std::string("\0\xff\n\0\n\0a.txt\n", 12));
  // The length 12 is given because the text starts with a zero byte, which would otherwise end it
  // at once. The third line is a zero byte followed by a.txt, and it must not be taken for a.txt.
  ProcessInstallList(dir_);
  EXPECT_TRUE(fs::exists(dir_ + "/a.txt"));
  EXPECT_FALSE(fs::exists(dir_ + "/zuvinst.tmp"));
}

}  // namespace
}  // namespace zuv
