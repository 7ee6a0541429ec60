/*
 * Fixes the text format of a resource library: a decimal id, a tab and the string on each line,
 * with escapes for tab, line break and backslash. A load either takes the whole text or leaves the
 * library empty with an error that names the line. The last tests cover the current library and
 * the files that ship with the program.
 */
#include "platform/resource_library.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

TEST(ResourceLibrary, ParsesLinesEscapesAndComments) {
  ResourceLibrary lib("zuvres");
  ASSERT_TRUE(
      lib.LoadFromText("# comment line\n"
                       "\n"
                       "100\tPlain text\n"
                       "101\tTab\\there, line\\nbreak, backslash \\\\ end\r\n"
                       "102\t\n"
                       "103\tC:\\dir\\x and a trailing \\\n"
                       "104\t  blanks kept  \n"
                       "105\t# not a comment\tinner tab"))
      << lib.ErrorText();
  EXPECT_TRUE(lib.IsLoaded());
  EXPECT_EQ(lib.Name(), "zuvres");
  // The comment and the blank line do not count, but id 102 with its empty text does.
  EXPECT_EQ(lib.Count(), 6u);
  EXPECT_EQ(lib.GetString(100), "Plain text");
  EXPECT_EQ(lib.GetString(101), "Tab\there, line\nbreak, backslash \\ end");
  // GetString gives "" for an empty string and for an unknown id alike; only HasString tells them
  // apart.
  EXPECT_TRUE(lib.HasString(102));
  EXPECT_EQ(lib.GetString(102), "");
  // A backslash before a character that forms no escape, or at the end of the line, stays as it
  // is.
  EXPECT_EQ(lib.GetString(103), "C:\\dir\\x and a trailing \\");
  EXPECT_EQ(lib.GetString(104), "  blanks kept  ");
  // Only the first tab separates; later ones belong to the text.
  EXPECT_EQ(lib.GetString(105), "# not a comment\tinner tab");
  EXPECT_FALSE(lib.HasString(999));
  EXPECT_EQ(lib.GetString(999), "");
}

TEST(ResourceLibrary, BadLinesAreRefusedWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1\tok\nno tab here\n", "line 2: no tab after the id"},
      {"\tno id\n", "line 1: no id"},
      {"# c\n12a\tx\n", "line 2: the id is not a number"},
      {"-5\tx\n", "line 1: the id is not a number"},
      {" 5\tx\n", "line 1: the id is not a number"},
      {"99999999999\tx\n", "line 1: the id is too large"},
      {"7\ta\n7\tb\n", "line 2: the id 7 appears twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResourceLibrary lib;
    // The good load comes first so that the failed one has something to clear.
    ASSERT_TRUE(lib.LoadFromText("1\tfirst\n"));
    EXPECT_FALSE(lib.LoadFromText(c.text));
    EXPECT_EQ(lib.ErrorText(), c.error);
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_EQ(lib.Count(), 0u);  // nothing half-loaded
  }
}

TEST(ResourceLibrary, LoadFromFile) {
  TempDir dir;
  // The three bytes in front are the UTF-8 byte order mark. It must be skipped, or the first line
  // would not begin with "#".
  std::string path = dir.Write("zuvres.txt", "\xEF\xBB\xBF# first\n10\tten\n");
  ResourceLibrary lib("zuvres");
  ASSERT_TRUE(lib.Load(path)) << lib.ErrorText();
  EXPECT_EQ(lib.GetString(10), "ten");

  ResourceLibrary missing("dezuze1");
  EXPECT_FALSE(missing.Load(dir.File("dezuze1.txt")));
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_NE(missing.ErrorText().find("dezuze1.txt"), std::string::npos);

  std::string bad = dir.Write("bad.txt", "1\tx\noops\n");
  EXPECT_FALSE(lib.Load(bad));
  EXPECT_EQ(lib.ErrorText(), bad + ", line 2: no tab after the id");
}

TEST(ResourceLibrary, CurrentLibrarySwitch) {
  ResourceLibrary a("a"), b("b");
  ResourceLibrary* before = SetCurrentResourceLibrary(&a);
  EXPECT_EQ(GetCurrentResourceLibrary(), &a);
  EXPECT_EQ(SetCurrentResourceLibrary(&b), &a);
  EXPECT_EQ(GetCurrentResourceLibrary(), &b);
  // Both libraries are local, so the old pointer must be put back before they are destroyed.
  SetCurrentResourceLibrary(before);
}

// The files the program ships: each parses, and each id is in its library's range
// (below 1434 in zuvres, from 1434 on in dezuze1).
TEST(ResourceLibrary, ShippedLibrariesParseAndKeepTheirRanges) {
  std::string dir = GetExecutableDirectory();
  ResourceLibrary main("zuvres"), second("dezuze1");
  ASSERT_TRUE(main.Load(JoinPath(dir, "zuvres.txt"))) << main.ErrorText();
  ASSERT_TRUE(second.Load(JoinPath(dir, "dezuze1.txt"))) << second.ErrorText();
  size_t inRange = 0;
  for (int32_t id = 0; id < 1434; ++id) inRange += main.HasString(id) ? 1 : 0;
  // If the ids found from 0 to 1433 make up the full count, none can lie outside that range.
  EXPECT_EQ(inRange, main.Count()) << "zuvres.txt holds ids from 1434 on";
  for (int32_t id = 0; id < 1434; ++id) {
    EXPECT_FALSE(second.HasString(id)) << "dezuze1.txt holds id " << id;
  }
}

}  // namespace
}  // namespace zuv
