/*
 * Checks what patterns compile to and match, mostly through tables whose rows are compiled, run
 * over one text and compared register by register. Other tests cover what a single row cannot
 * show: the nesting limit, error texts, the effort of a search, cancelling, and using a program
 * again after a failure. Register 0 is the whole match and the later ones are the tags, each as a
 * start and a length in bytes. A pattern has to compile before it is matched, and starts and
 * lengths are read only after a match. The last tests call the escape parser and the case folding
 * directly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "editor/char_folding.h"
#include "editor/regex_program.h"

namespace zuv {
namespace {

// One row of a table. When compile is not 0, the other expectations are not looked at; when match
// is not 4, the registers are not.
struct RegexCase {
  std::string pattern;
  std::string text;
  bool ignoreCase;
  int compile;                           // expected compile result
  int match;                             // expected match result when compiled
  // Entry 0 is the whole match, then one entry for each tag in the order of the opening braces:
  // "{a}{(b!c)}" on "zac" gives {1, 2}, {1, 1} and {2, 1}.
  std::vector<RegexRegister> registers;  // expected registers when matched
};

TEST(RegexProgramTest, Table) {
  // "*" and "+" take as few repetitions as they can, "@" and "#" as many: on "aaab", "a*" gives
  // {0, 0} and "a@" gives {0, 3}. Outside a group "!" and ")" are plain characters, so "a!b)"
  // matches itself. In "[a-]" the "]" is taken as the end of the range, which leaves the set open
  // and the pattern refused. Results are written as numbers, so a change of the constants' values
  // shows up here.
  const RegexCase cases[] = {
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
  for (const RegexCase& c : cases) {
    RegexProgram program;
    std::string pattern = c.pattern;
    // Match folds the text, so a pattern for ignoring case is lowered before compiling. The copy
    // keeps c.pattern as written for the failure messages.
    if (c.ignoreCase) ToLowerString(pattern);
    ASSERT_EQ(program.Compile(pattern), c.compile) << c.pattern;
    if (c.compile != 0) continue;
    EXPECT_EQ(program.Match(c.text, c.ignoreCase), c.match) << c.pattern << " on " << c.text;
    if (c.match != kRegexMatch) continue;
    // Compared first and with ASSERT, so that the loop below cannot ask for a register that is not
    // there.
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
  // Repeats stacked on one item count as nesting, just as brackets do.
  EXPECT_EQ(program.Compile("a" + std::string(100000, '*')), kRegexSyntaxError);
  // The same program has been refused twice by now; a moderate depth must still compile and match
  // with it.
  EXPECT_EQ(program.Compile(std::string(50, '(') + "a" + std::string(50, ')')), kRegexOk);
  EXPECT_EQ(program.Match("a", false), kRegexMatch);
}

TEST(RegexProgramTest, NestingLimitGivesItsReason) {
  // The number is spelled out here while the depths below come from kRegexMaxNesting, so look at
  // both when the limit changes.
  const std::string tooDeep = "nested more than 1000 deep";
  const int limit = kRegexMaxNesting;
  struct Deep {
    std::string pattern;
    bool refused;
  };
  // The limit itself is still accepted and one more is refused. The first two rows also lack their
  // closing brackets, yet the reason given must be the depth.
  const Deep cases[] = {
      {std::string(100000, '('), true},
      {std::string(100000, '{'), true},
      {std::string(100000, '(') + "a" + std::string(100000, ')'), true},
      {"a" + std::string(100000, '*'), true},
      {std::string(limit, '(') + "a" + std::string(limit, ')'), false},
      {std::string(limit + 1, '(') + "a" + std::string(limit + 1, ')'), true},
      {std::string(limit, '{') + "a" + std::string(limit, '}'), false},
      {"a" + std::string(limit, '#'), false},
      // Repeats around a group count with the group.
      {std::string(limit / 2, '(') + "a" +
           [&] {
             // Each ")#" closes a group and repeats it, which makes two levels. With a limit of
             // 1000, 500 groups and 500 repeats come out exactly at the limit.
             std::string close;
             for (int k = 0; k < limit / 2; ++k) close += ")#";
             return close;
           }(),
       false},
      {std::string(limit / 2 + 1, '(') + "a" +
           [&] {
             // One pair more gives 501 groups and 501 repeats, 1002 levels, and is refused.
             std::string close;
             for (int k = 0; k < limit / 2 + 1; ++k) close += ")#";
             return close;
           }(),
       true},
  };
  for (const Deep& c : cases) {
    RegexProgram program;
    const int result = program.Compile(c.pattern);
    if (c.refused) {
      EXPECT_EQ(result, kRegexSyntaxError) << c.pattern.size();
      EXPECT_NE(program.ErrorText().find(tooDeep), std::string::npos) << program.ErrorText();
      EXPECT_FALSE(program.IsCompiled());
    } else {
      ASSERT_EQ(result, kRegexOk) << c.pattern.size() << " " << program.ErrorText();
      EXPECT_TRUE(program.ErrorText().empty());
      // Patterns at the limit must also run, not only compile. The brackets and repeats add no
      // width, so each accepted row finds the single "a" at 1.
      EXPECT_EQ(program.Match("xa", false), kRegexMatch);
      EXPECT_EQ(program.Register(0).start, 1);
      EXPECT_EQ(program.Register(0).length, 1);
    }
  }
  // Long flat patterns are not nested: a long sequence and a group of many alternatives.
  RegexProgram program;
  // Length alone must not count as depth. The pattern needs 200001 characters, so the short text
  // below cannot match.
  ASSERT_EQ(program.Compile("x" + std::string(200000, 'a')), kRegexOk);
  EXPECT_EQ(program.Match("yxaa", false), kRegexNoMatch);
  std::string alternatives = "(";
  for (int k = 0; k < 50000; ++k) alternatives += "b!";
  alternatives += "c)";
  ASSERT_EQ(program.Compile(alternatives), kRegexOk);
  EXPECT_EQ(program.Match("xxc", false), kRegexMatch);
  EXPECT_EQ(program.Register(0).start, 2);
}

TEST(RegexProgramTest, SyntaxErrorsSayWhatIsWrong) {
  // Positions count from 1 and name the opening bracket of what is left open. With several open,
  // the innermost is reported: in "(a!{b" that is the tag at 4, not the group at 1.
  const std::pair<std::string, std::string> cases[] = {
      {"*a", "\"*\" at position 1 follows no item to repeat"},
      {"a(@)", "\"@\" at position 3 follows no item to repeat"},
      {"a(b", "the group at position 2 has no \")\""},
      {"(a!{b", "the tag at position 4 has no \"}\""},
      {"x[ab", "the set at position 2 has no \"]\""},
      {"[a-]", "the set at position 1 has no \"]\""},
      {std::string("(a\0)", 4), "the group at position 1 has no \")\""},  // NUL ends the pattern
  };
  for (const auto& [pattern, message] : cases) {
    RegexProgram program;
    EXPECT_EQ(program.Compile(pattern), kRegexSyntaxError) << pattern;
    EXPECT_EQ(program.ErrorText(), message) << pattern;
  }
  // The text of a failed compile must not outlive a later successful one on the same program.
  RegexProgram program;
  ASSERT_EQ(program.Compile("(a"), kRegexSyntaxError);
  ASSERT_EQ(program.Compile("a"), kRegexOk);
  EXPECT_TRUE(program.ErrorText().empty());
}

// Matches of patterns whose loops can go round without taking a character: each ends,
// taking the repetitions that consume text and leaving out the ones that would not.
TEST(RegexProgramTest, LoopsOverEmptyItemsEnd) {
  // In "(!a)@b" the empty branch comes first, and still the loop has to take both "a"s of "aab" to
  // give {0, 3}. In "({a@})@c" the tag keeps {0, 2}, so no empty round after the "aa" has
  // overwritten it.
  const RegexCase cases[] = {
      {"()*b", "ab", false, 0, 4, {{1, 1}}},
      {"()@b", "ab", false, 0, 4, {{1, 1}}},
      {"()+b", "ab", false, 0, 4, {{1, 1}}},
      {"()#b", "ab", false, 0, 4, {{1, 1}}},
      {"()*", "x", false, 0, 4, {{0, 0}}},
      {"()@x", "y", false, 0, 3, {}},
      {"(()*)*b", "aab", false, 0, 4, {{2, 1}}},
      {"(()@)@b", "aab", false, 0, 4, {{2, 1}}},
      {"(a!)*b", "aab", false, 0, 4, {{0, 3}}},
      {"(a!)@b", "aab", false, 0, 4, {{0, 3}}},
      {"(!a)@b", "aab", false, 0, 4, {{0, 3}}},
      {"(a*)@b", "aac", false, 0, 3, {}},
      {"(a@)#b", "aab", false, 0, 4, {{0, 3}}},
      {"($)*", "ab", false, 0, 4, {{0, 0}}},
      {"(^)@a", "a", false, 0, 4, {{0, 1}}},
      {"{}*x", "x", false, 0, 4, {{0, 1}, {0, 0}}},
      {"({a@})@c", "aac", false, 0, 4, {{0, 3}, {0, 2}}},
      {"((a@)@)@", "aaa", false, 0, 4, {{0, 3}}},
  };
  for (const RegexCase& c : cases) {
    RegexProgram program;
    ASSERT_EQ(program.Compile(c.pattern), c.compile) << c.pattern;
    ASSERT_EQ(program.Match(c.text, c.ignoreCase), c.match) << c.pattern << " on " << c.text;
    if (c.match != kRegexMatch) continue;
    for (size_t r = 0; r < c.registers.size(); ++r) {
      EXPECT_EQ(program.Register(static_cast<int32_t>(r)).start, c.registers[r].start)
          << c.pattern << " register " << r;
      EXPECT_EQ(program.Register(static_cast<int32_t>(r)).length, c.registers[r].length)
          << c.pattern << " register " << r;
    }
  }
}

// The registers are those of the path that matched: a tag written on a path that failed
// keeps nothing of it, and stacked operators find every match.
TEST(RegexProgramTest, RegistersComeFromTheMatchingPath) {
  // A tag inside a loop keeps its last round: "{a}@b" on "aab" gives {1, 1}. A tag that the
  // matching path did not pass reads {0, 0}: in "({a}c!ab)" the first branch takes the "a", fails
  // at "c", and the second branch has no tag. In "{(a!b)}#{b}" on "abab" the loop takes three
  // characters and leaves the last "b" to the second tag, hence {2, 1} and {3, 1}.
  const RegexCase cases[] = {
      {"{a}@b", "ab", false, 0, 4, {{0, 2}, {0, 1}}},
      {"{a}@b", "aab", false, 0, 4, {{0, 3}, {1, 1}}},
      {"({a}c!ab)", "ab", false, 0, 4, {{0, 2}, {0, 0}}},
      {"{x}@y", "y", false, 0, 4, {{0, 1}, {0, 0}}},
      {"{(a!b)}#{b}", "abab", false, 0, 4, {{0, 4}, {2, 1}, {3, 1}}},
      {"{a*}{a@}", "aaa", false, 0, 4, {{0, 3}, {0, 0}, {0, 3}}},
      {"b++", "b", false, 0, 4, {{0, 1}}},
      {".+*a", "bbabb", false, 0, 4, {{0, 3}}},
      {"a+@", "aaa", false, 0, 4, {{0, 3}}},
  };
  for (const RegexCase& c : cases) {
    RegexProgram program;
    ASSERT_EQ(program.Compile(c.pattern), c.compile) << c.pattern;
    ASSERT_EQ(program.Match(c.text, c.ignoreCase), c.match) << c.pattern << " on " << c.text;
    // A tag that was not passed still has its register, so the count depends on the pattern and
    // not on the path.
    ASSERT_EQ(program.Registers().registers.size(), c.registers.size()) << c.pattern;
    for (size_t r = 0; r < c.registers.size(); ++r) {
      EXPECT_EQ(program.Register(static_cast<int32_t>(r)).start, c.registers[r].start)
          << c.pattern << " register " << r;
      EXPECT_EQ(program.Register(static_cast<int32_t>(r)).length, c.registers[r].length)
          << c.pattern << " register " << r;
    }
  }
}

// Patterns that a backtracking matcher takes exponential time on. The work of a search,
// counted by the polls of its cancel check, grows with the text and no faster.
TEST(RegexProgramTest, NestedLoopsTakeTimeLinearInTheText) {
  // Each pattern can split a run of "a" in very many ways, and the texts of "a" alone lack the
  // character that would end the match, so a matcher that tries one way after another goes through
  // all of them.
  const char* patterns[] = {"(a@)@b",   "((a@)@)@b", "(a#)#b",  "(a!a)@b",
                            "(a@a@)@b", "{(a*)*}b",  "(a@!b)@c"};
  for (const char* pattern : patterns) {
    RegexProgram program;
    ASSERT_EQ(program.Compile(pattern), kRegexOk) << pattern;
    // Counts how often the search asks whether to stop. The check increments the count and answers
    // false, so the search runs to its end.
    auto polls = [&](size_t n) {
      int count = 0;
      const int result =
          program.Match(std::string(n, 'a'), false, [&count] { return ++count < 0; });
      EXPECT_EQ(result, kRegexNoMatch) << pattern << " on " << n;
      return count;
    };
    const auto started = std::chrono::steady_clock::now();
    // Thirty characters are already enough to show exponential time: they can be cut into
    // non-empty runs in 2^29 ways.
    EXPECT_EQ(program.Match(std::string(30, 'a'), false), kRegexNoMatch) << pattern;
    const int half = polls(50000);
    const int whole = polls(100000);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Without a poll the comparison below would hold with 0 on both sides and say nothing.
    EXPECT_GT(half, 0) << pattern;
    // Effort that grew with the square of the length would give about four times the polls. The 2
    // leaves room for rounding in where the polls fall.
    EXPECT_LE(whole, 2 * half + 2) << pattern;  // twice the text, twice the work
    // A wide bound, as the clock depends on the machine; the count of polls is the finer measure.
    EXPECT_LT(seconds, 20.0) << pattern;
    // And with the character that lets them match.
    ASSERT_EQ(program.Match(std::string(100000, 'a') + "bc", false), kRegexMatch) << pattern;
    EXPECT_EQ(program.Register(0).start, 0) << pattern;
  }
}

TEST(RegexProgramTest, SearchCanBeCancelled) {
  RegexProgram program;
  ASSERT_EQ(program.Compile("(a@)@b"), kRegexOk);
  const std::string text(100000, 'a');
  int asked = 0;
  // The third question is answered with true. That asked stays at 3 shows that the search stops
  // there and does not ask again.
  EXPECT_EQ(program.Match(text, false, [&asked] { return ++asked == 3; }), kRegexCancelled);
  EXPECT_EQ(asked, 3);
  // The outcome is kept with the registers too, not only returned.
  EXPECT_EQ(program.Registers().result, kRegexCancelled);
  // A check that never cancels changes nothing, and the program searches on afterwards.
  EXPECT_EQ(program.Match(text + "b", false, [] { return false; }), kRegexMatch);
  // All 100000 "a"s and the "b" behind them.
  EXPECT_EQ(program.Register(0).length, 100001);
  EXPECT_EQ(program.Match("xab", false), kRegexMatch);
  EXPECT_EQ(program.Register(0).start, 1);
  // A flag set from elsewhere, as a search thread would be stopped.
  std::atomic<bool> stop{true};
  EXPECT_EQ(program.Match(text, false, [&stop] { return stop.load(); }), kRegexCancelled);
}

TEST(RegexProgramTest, EscapesNeverReadPastThePattern) {
  // The array has no NUL at its end, so the end pointer is the only thing that bounds the reading.
  const char pattern[] = {'\\', 'x', '4'};
  const char* cursor = pattern;
  // With only the backslash in range, it stands for itself and the cursor moves on by one.
  EXPECT_EQ(ParseRegexEscape(cursor, pattern + 1), '\\');
  EXPECT_EQ(cursor, pattern + 1);
  cursor = pattern;
  // "\x" needs two hex digits and only one is in range, so the result is the letter x. The cursor
  // stops before the "4", which is left to be read as a plain character; the table's "\x4" matches
  // "x4" for this reason.
  EXPECT_EQ(ParseRegexEscape(cursor, pattern + 3), 'x');
  EXPECT_EQ(cursor, pattern + 2);
}

TEST(CharFoldingTest, ToLower) {
  // 222 moves up by 32 to 254, but 208 and 215 stay as they are, so folding the upper half is not
  // a plain addition over the whole range.
  EXPECT_EQ(ToLowerChar(208), 208);
  EXPECT_EQ(ToLowerChar(215), 215);
  EXPECT_EQ(ToLowerChar(222), 254);
  EXPECT_EQ(ToLowerChar('Q'), 'q');
  // In UTF-8 the second byte of É goes from 89 to A9 and the × is left alone; the string keeps its
  // length.
  std::string utf8 = "A\xC3\x89\xC3\x97";  // A É ×
  ToLowerString(utf8);
  EXPECT_EQ(utf8, "a\xC3\xA9\xC3\x97");
  // C9 followed by D7 is not valid UTF-8, so the bytes are folded one by one as ISO 8859-1: C9
  // becomes E9, and D7, which is 215, stays.
  std::string latin = "A\xC9\xD7";
  ToLowerString(latin);
  EXPECT_EQ(latin, "a\xE9\xD7");
}

}  // namespace
}  // namespace zuv
