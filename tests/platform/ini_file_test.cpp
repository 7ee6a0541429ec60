#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

TEST(IniFile, MissingFileIsEmptyAndSaveCreatesIt) {
  TempDir dir;
  IniFile ini(dir.File("zuv.ini"));
  ASSERT_TRUE(ini.Load());
  EXPECT_TRUE(ini.GetGroups().empty());
  ini.SetGroup("Desktop");
  EXPECT_EQ(ini.ReadKey("X"), "");
  EXPECT_FALSE(ini.HasKey("X"));
  ini.WriteKey("X", "10");
  ini.WriteKey("Y", "20");
  ini.SetGroup("History");
  ini.WriteKey("File1", "/a/b.zuv");
  EXPECT_TRUE(ini.IsModified());
  ASSERT_TRUE(ini.Save()) << ini.ErrorText();
  EXPECT_FALSE(ini.IsModified());
  EXPECT_EQ(TempDir::Read(dir.File("zuv.ini")),
            "[Desktop]\nX=10\nY=20\n\n[History]\nFile1=/a/b.zuv\n");
}

TEST(IniFile, OddInputReadsSensibly) {
  TempDir dir;
  // Keys before any group, CRLF line ends, blank and comment lines, a duplicate key,
  // a group that appears twice, a line that is no key, blanks around names.
  std::string text =
      "Loose=1\r\n"
      "\r\n"
      "; a comment\r\n"
      "[Paths]\r\n"
      "Include=/usr/include\r\n"
      "Include=/second\r\n"
      "  Spaced Key  =value with = sign \r\n"
      "no equals sign here\r\n"
      "=no key\r\n"
      "[ Other ]\n"
      "A=1\n"
      "[Paths]\n"
      "Lib=/usr/lib\n"
      "Empty=\n"
      "[Unterminated\n";
  std::string path = dir.Write("odd.ini", text);
  IniFile ini(path);
  ASSERT_TRUE(ini.Load());
  EXPECT_FALSE(ini.IsModified());
  EXPECT_EQ(ini.GetGroups(), (std::vector<std::string>{"", "Paths", "Other"}));

  ini.SetGroup("");
  EXPECT_EQ(ini.ReadKey("Loose"), "1");

  ini.SetGroup("Paths");
  EXPECT_EQ(ini.ReadKey("Include"), "/usr/include");  // the first of two counts
  EXPECT_EQ(ini.ReadKey("Spaced Key"), "value with = sign ");
  EXPECT_EQ(ini.ReadKey("Lib"), "/usr/lib");
  EXPECT_TRUE(ini.HasKey("Empty"));
  EXPECT_EQ(ini.ReadKey("Empty"), "");
  EXPECT_EQ(ini.GetKeys(), (std::vector<std::string>{"Include", "Spaced Key", "Lib", "Empty"}));
  ASSERT_EQ(ini.GetKeyCount(), 4u);
  EXPECT_EQ(ini.GetKeyName(2), "Lib");
  EXPECT_EQ(ini.GetKeyName(4), "");
  EXPECT_EQ(ini.ReadKey("no equals sign here"), "");
  EXPECT_EQ(ini.ReadKey("paths"), "");  // names compare exactly

  ini.SetGroup("Other");
  EXPECT_EQ(ini.ReadKey("A"), "1");

  // Written back: "\n" line ends, the unnamed group first, comments and odd lines kept,
  // the duplicate dropped, the split group merged.
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(TempDir::Read(path),
            "Loose=1\n"
            "; a comment\n"
            "\n"
            "[Paths]\n"
            "Include=/usr/include\n"
            "Spaced Key=value with = sign \n"
            "no equals sign here\n"
            "=no key\n"
            "Lib=/usr/lib\n"
            "Empty=\n"
            "[Unterminated\n"
            "\n"
            "[Other]\n"
            "A=1\n");
  IniFile again(path);
  ASSERT_TRUE(again.Load());
  again.SetGroup("Paths");
  ini.SetGroup("Paths");
  EXPECT_EQ(again.GetKeys(), ini.GetKeys());
}

TEST(IniFile, WriteDeleteAndOrder) {
  IniFile ini;
  ini.SetGroup("G");
  ini.WriteKey("B", "2");
  ini.WriteKey("A", "1");
  ini.WriteKey("B", "3");  // replaced in place, order kept
  EXPECT_EQ(ini.GetKeys(), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(ini.ReadKey("B"), "3");
  ini.DeleteKey("B");
  EXPECT_EQ(ini.GetKeys(), (std::vector<std::string>{"A"}));
  ini.SetGroup("H");
  ini.WriteKey("K", "v");
  ini.DeleteGroup("G");
  EXPECT_EQ(ini.GetGroups(), (std::vector<std::string>{"H"}));
  ini.SetGroup("G");
  EXPECT_EQ(ini.GetKeyCount(), 0u);
  // Saving without a path fails with a reason.
  EXPECT_FALSE(ini.Save());
  EXPECT_FALSE(ini.ErrorText().empty());
}

TEST(IniFile, UnnamedGroupWrittenLaterStillGoesFirst) {
  TempDir dir;
  IniFile ini(dir.File("a.ini"));
  ini.SetGroup("G");
  ini.WriteKey("K", "1");
  ini.SetGroup("");
  ini.WriteKey("Top", "x");
  ASSERT_TRUE(ini.Save());
  IniFile back(dir.File("a.ini"));
  ASSERT_TRUE(back.Load());
  back.SetGroup("");
  EXPECT_EQ(back.ReadKey("Top"), "x");
  back.SetGroup("G");
  EXPECT_EQ(back.GetKeys(), (std::vector<std::string>{"K"}));
}

TEST(IniFile, LineBreaksInValuesCannotAddKeys) {
  TempDir dir;
  IniFile ini(dir.File("a.ini"));
  ini.SetGroup("G");
  ini.WriteKey("Name", "x\n[Evil]\nKey=1");
  ASSERT_TRUE(ini.Save());
  IniFile back(dir.File("a.ini"));
  ASSERT_TRUE(back.Load());
  EXPECT_EQ(back.GetGroups(), (std::vector<std::string>{"G"}));
  back.SetGroup("G");
  EXPECT_EQ(back.ReadKey("Name"), "x [Evil] Key=1");
}

TEST(IniFile, FailedSaveKeepsOldFileAndReportsReason) {
  TempDir dir;
  std::string path = dir.Write("keep.ini", "[G]\nK=old\n");
  IniFile ini(path);
  ASSERT_TRUE(ini.Load());
  ini.SetGroup("G");
  ini.WriteKey("K", "new");
  {
    // A full disk: no byte of the new contents can be written, whoever runs the test.
    ScopedFileSizeLimit full(0);
    EXPECT_FALSE(ini.Save());
  }
  EXPECT_FALSE(ini.ErrorText().empty());
  EXPECT_TRUE(ini.IsModified());
  EXPECT_EQ(TempDir::Read(path), "[G]\nK=old\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(IniFile, UnreadableFileFailsLoad) {
  TempDir dir;
  // A directory in place of the file cannot be read.
  ASSERT_EQ(mkdir(dir.File("dir.ini").c_str(), 0700), 0);
  IniFile ini(dir.File("dir.ini"));
  EXPECT_FALSE(ini.Load());
  EXPECT_FALSE(ini.ErrorText().empty());
  // A save below a plain file cannot succeed, whoever runs it.
  std::string file = dir.Write("plain", "x");
  IniFile below(file + "/zuv.ini");
  below.SetGroup("G");
  below.WriteKey("K", "v");
  EXPECT_FALSE(below.Save());
  EXPECT_EQ(below.ErrorText(), "Not a directory");
  EXPECT_EQ(TempDir::Read(file), "x");
}

}  // namespace
}  // namespace zuv
