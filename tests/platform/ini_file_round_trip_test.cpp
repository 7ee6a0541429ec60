// IniFile line ends and the round trip: what is read, written and read again is the same.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/ini_file.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

// Every group with its keys and values, in order.
std::string Dump(IniFile& ini) {
  std::string out;
  // Listing the keys moves the selected group, so the caller's selection is kept here and put back
  // before returning.
  const std::string selected = ini.GetGroup();
  for (const std::string& group : ini.GetGroups()) {
    out += "[" + group + "]\n";
    // GetKeys and ReadKey answer for the selected group, so it has to be set before the inner
    // loop. The unnamed group is dumped under "[]".
    ini.SetGroup(group);
    for (const std::string& key : ini.GetKeys()) out += key + "=" + ini.ReadKey(key) + "\n";
  }
  ini.SetGroup(selected);
  return out;
}

// Saves to the file's own path and returns the bytes then on disk, so a call replaces the text the
// test started from. A failed save is reported, but the test goes on.
std::string Saved(IniFile& ini) {
  EXPECT_TRUE(ini.Save()) << ini.ErrorText();
  return TempDir::Read(ini.Path());
}

// A worked case: in "[G\r]\nK=1\n" the CR cuts the group line into "[G" and "]". Neither opens a
// group, so K lands in the unnamed one and the dump is "[]\nK=1\n".
TEST(IniFileLineEnds, ACarriageReturnEndsALineAsALineFeedDoes) {
  struct Case {
    const char* what;
    std::string text;
    std::string groups;  // Dump after reading
  } cases[] = {
      {"a CR before a group line", "\r[G]\r\nK=v\r\n", "[G]\nK=v\n"},
      {"a CR after a value", "[G]\nK=b\r\r\nL=c\n", "[G]\nK=b\nL=c\n"},
      {"CR line ends alone", "[G]\rK=1\rL=2\r", "[G]\nK=1\nL=2\n"},
      {"a CR inside a value", "[G]\nK=a\rb=c\n", "[G]\nK=a\nb=c\n"},
      {"a CR inside a group line", "[G\r]\nK=1\n", "[]\nK=1\n"},
      {"CRLF stays one line end", "[G]\r\n\r\nK=1\r\n", "[G]\nK=1\n"},
      {"the unnamed group named later stays first", "[A]\nx=1\n[]\ny=2\n[ ]\nz=3\n",
       "[]\ny=2\nz=3\n[A]\nx=1\n"},
      {"a group line that only names the unnamed group", "[A]\nx=1\n[]\n", "[A]\nx=1\n"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    IniFile ini(dir.Write("case.ini", c.text));
    ASSERT_TRUE(ini.Load()) << c.what;
    EXPECT_EQ(Dump(ini), c.groups) << c.what;
    // Kept in memory because the second object saves over the same file. Equal bytes show that
    // writing has settled after one pass.
    const std::string first = Saved(ini);
    IniFile again(ini.Path());
    ASSERT_TRUE(again.Load()) << c.what;
    EXPECT_EQ(Dump(again), c.groups) << c.what;
    EXPECT_EQ(Saved(again), first) << c.what;
  }
}

TEST(IniFileLineEnds, WrittenLineBreaksBecomeBlanksAndAddNoLines) {
  TempDir dir;
  IniFile ini(dir.File("w.ini"));
  ini.SetGroup("G\rH");
  ini.WriteKey("K", "b\r[Evil]\rX=1");
  ini.SetGroup("");
  ini.WriteKey("Top", "1");
  // In memory the group name keeps its CR; only the saved text has a blank in its place. The
  // unnamed group comes first although it was written last.
  EXPECT_EQ(ini.GetGroups(), (std::vector<std::string>{"", "G\rH"}));
  EXPECT_EQ(Saved(ini), "Top=1\n\n[G H]\nK=b [Evil] X=1\n");
}

TEST(IniFileLineEnds, AByteOrderMarkInTheFirstLineSurvivesTheRoundTrip) {
  TempDir dir;
  const std::string bom = "\xEF\xBB\xBF";
  // Two marks: loading drops the first as the file's own, and the second stays as part of the
  // key's name. The saved file must not lose that one when it is loaded again.
  IniFile ini(dir.Write("bom.ini", bom + bom + "k=1\n"));
  ASSERT_TRUE(ini.Load());
  const std::string dump = Dump(ini);
  EXPECT_EQ(dump, "[]\n" + bom + "k=1\n");
  Saved(ini);
  IniFile again(ini.Path());
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(Dump(again), dump);
}

// Random texts of the bytes that mean something to the reader: reading, writing and
// reading again gives the same groups, keys and values, and writing again the same bytes.
TEST(IniFileLineEnds, ReadWriteReadIsTheSameForRandomTexts) {
  const std::string pieces[] = {"[",    "]", "=", ";",   "#",  " ",  "\t",           "\r",   "\n",
                                "\r\n", "a", "b", "[G]", "[]", "k=", "\xEF\xBB\xBF", "\xFF", "\v"};
  // The fixed seed and plain remainders, rather than a library distribution, give the same texts
  // on every run.
  std::mt19937 random(7);
  TempDir dir;
  const std::string path = dir.File("random.ini");
  for (int round = 0; round < 150; ++round) {
    std::string text;
    // From 0 to 59 pieces, so an empty file can occur too. Neighbouring pieces may join, as "\r"
    // and "\n" do into one line end.
    const size_t length = random() % 60;
    for (size_t i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
    IniFile ini(dir.Write("random.ini", text));
    ASSERT_TRUE(ini.Load());
    const std::string dump = Dump(ini);
    const std::string written = Saved(ini);
    // Has to load after the save above, since both objects use the same file.
    IniFile again(path);
    ASSERT_TRUE(again.Load());
    ASSERT_EQ(Dump(again), dump) << "text: " << ::testing::PrintToString(text);
    ASSERT_EQ(Saved(again), written) << "text: " << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace zuv
