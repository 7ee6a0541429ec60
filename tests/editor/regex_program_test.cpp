#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/char_folding.h"
#include "editor/regex_program.h"

namespace zuv {
namespace {

struct Case {
  std::string pattern;
  std::string text;
  bool ignoreCase;
  int compile;                           // expected compile result
  int match;                             // expected match result when compiled
  std::vector<RegexRegister> registers;  // expected registers when matched
};

TEST(RegexProgramTest, Table) {
  const Case cases[] = {
      {"a@", "aaab", false, 0, 4, {{0, 3}}},
      {"a*", "aaab", false, 0, 4, {{0, 0}}},
      {"a*b", "aaab", false, 0, 4, {{0, 4}}},
      {"a+", "baa", false, 0, 4, {{1, 1}}},
      {"a#", "baa", false, 0, 4, {{1, 2}}},
      {"(ab!a)c", "abc", false, 0, 4, {{0, 3}}},
      {"(a!ab)c", "abc", false, 0, 4, {{0, 3}}},
      {"x(a!)y", "xy", false, 0, 4, {{0, 2}}},
      {"()", "z", false, 0, 4, {{0, 0}}},
      {"[~a-c]", "bd", false, 0, 4, {{1, 1}}},
      {"[~a-c]", "abc", false, 0, 3, {}},
      {"[a-]", "a", false, 2, 0, {}},
      {"[a\\-]", "-", false, 0, 4, {{0, 1}}},
      {"[z-a]", "m", false, 0, 3, {}},
      {"x{a#}y", "xaay", false, 0, 4, {{0, 4}, {1, 2}}},
      {"{a}{(b!c)}", "zac", false, 0, 4, {{1, 2}, {1, 1}, {2, 1}}},
      {"^a", "aaa", false, 0, 4, {{0, 1}}},
      {"^b", "ab", false, 0, 3, {}},
      {"b$", "abb", false, 0, 4, {{2, 1}}},
      {"a.c", "xabc", false, 0, 4, {{1, 3}}},
      {"a.c",
       "a\xC3\xA9"
       "c",
       false,
       0,
       4,
       {{0, 4}}},  // "." takes a whole character
      {"a[~x]c",
       "a\xC3\xA9"
       "c",
       false,
       0,
       4,
       {{0, 4}}},  // so does a complemented set
      {"a", "A", true, 0, 4, {{0, 1}}},
      {"[a]", "A", true, 0, 3, {}},                     // a set tests the text unchanged
      {"\xC3\xA9", "x\xC3\x89", true, 0, 4, {{1, 2}}},  // é matches É in UTF-8
      {"\xE9", "\xC9", true, 0, 4, {{0, 1}}},           // and in ISO 8859-1
      {"(a@)@", "b", false, 0, 4, {{0, 0}}},
      {"(a*)*b", "aab", false, 0, 4, {{0, 3}}},
      {"\\x41", "zA", false, 0, 4, {{1, 1}}},
      {"\\xg1", "xg1", false, 0, 4, {{0, 3}}},
      {"\\x4", "x4", false, 0, 4, {{0, 2}}},
      {"a\\x", "ax", false, 0, 4, {{0, 2}}},  // "\x" at the end is the letter x
      {"a\\", "a\\", false, 0, 4, {{0, 2}}},  // a backslash at the end is a backslash
      {"\\.\\t", "a.\t", false, 0, 4, {{1, 2}}},
      {"*a", "a", false, 2, 0, {}},
      {"(a", "a", false, 2, 0, {}},
      {"{a", "a", false, 2, 0, {}},
      {"[ab", "a", false, 2, 0, {}},
      {"{a)b}", "a)b", false, 0, 4, {{0, 3}, {0, 3}}},
      {"(a}b)", "a}b", false, 0, 4, {{0, 3}}},
      {"a!b)", "a!b)", false, 0, 4, {{0, 4}}},
      {"]~", "]~", false, 0, 4, {{0, 2}}},
      {"abc", "", false, 0, 3, {}},
      {"$", "", false, 0, 4, {{0, 0}}},
  };
  for (const Case& c : cases) {
    RegexProgram program;
    std::string pattern = c.pattern;
    if (c.ignoreCase) ToLowerString(pattern);
    ASSERT_EQ(program.Compile(pattern), c.compile) << c.pattern;
    if (c.compile != 0) continue;
    EXPECT_EQ(program.Match(c.text, c.ignoreCase), c.match) << c.pattern << " on " << c.text;
    if (c.match != kRegexMatch) continue;
    ASSERT_EQ(program.Registers().registers.size(), c.registers.size()) << c.pattern;
    for (size_t r = 0; r < c.registers.size(); ++r) {
      EXPECT_EQ(program.Register(static_cast<int32_t>(r)).start, c.registers[r].start)
          << c.pattern << " register " << r;
      EXPECT_EQ(program.Register(static_cast<int32_t>(r)).length, c.registers[r].length)
          << c.pattern << " register " << r;
    }
  }
}

TEST(RegexProgramTest, DeepNestingIsRefusedNotRecursedInto) {
  RegexProgram program;
  EXPECT_EQ(program.Compile(std::string(100000, '(')), kRegexSyntaxError);
  EXPECT_EQ(program.Compile("a" + std::string(100000, '*')), kRegexSyntaxError);
  EXPECT_EQ(program.Compile(std::string(50, '(') + "a" + std::string(50, ')')), kRegexOk);
  EXPECT_EQ(program.Match("a", false), kRegexMatch);
}

TEST(RegexProgramTest, EscapesNeverReadPastThePattern) {
  const char pattern[] = {'\\', 'x', '4'};
  const char* cursor = pattern;
  EXPECT_EQ(ParseRegexEscape(cursor, pattern + 1), '\\');
  EXPECT_EQ(cursor, pattern + 1);
  cursor = pattern;
  EXPECT_EQ(ParseRegexEscape(cursor, pattern + 3), 'x');
  EXPECT_EQ(cursor, pattern + 2);
}

TEST(CharFoldingTest, ToLower) {
  EXPECT_EQ(ToLowerChar(208), 208);
  EXPECT_EQ(ToLowerChar(215), 215);
  EXPECT_EQ(ToLowerChar(222), 254);
  EXPECT_EQ(ToLowerChar('Q'), 'q');
  std::string utf8 = "A\xC3\x89\xC3\x97";  // A É ×
  ToLowerString(utf8);
  EXPECT_EQ(utf8, "a\xC3\xA9\xC3\x97");
  std::string latin = "A\xC9\xD7";
  ToLowerString(latin);
  EXPECT_EQ(latin, "a\xE9\xD7");
}

}  // namespace
}  // namespace zuv
