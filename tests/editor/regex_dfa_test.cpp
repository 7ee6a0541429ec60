// The cached state machine must answer as the matcher does: the same leftmost start and
// the same end, case folding included. Patterns are built from the syntax's pieces at
// random and run over random texts through both.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/char_folding.h"
#include "editor/regex_dfa.h"
#include "editor/regex_matcher.h"
#include "editor/regex_program.h"

namespace zuv {
namespace {

// Joins one to four items, each a drawn group or an atom, with a repeat operator or none behind
// it. A group is drawn only at depths 0 to 2 and calls back with the depth raised by one, so the
// recursion ends after three levels. All choices come from the generator passed in, so a fixed
// seed gives the same patterns again when a failure has to be looked into.
std::string RandomPattern(std::mt19937& random, int depth) {
  static const char* atoms[] = {"a", "b", "c", ".", "[ab]", "[~a]", "(", "\\(", "A", "x"};
  // Three of the seven entries are empty, so that a fair part of the items stands without a
  // repeat.
  static const char* postfix[] = {"", "", "", "*", "+", "@", "#"};
  std::string pattern;
  const int items = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < items; ++i) {
    const unsigned kind = random() % 10;
    if (kind < 2 && depth < 3) {
      pattern += "(" + RandomPattern(random, depth + 1);
      const int alternatives = static_cast<int>(random() % 3);
      // Zero to two further branches follow the first, so a group has from one to three of them.
      for (int a = 0; a < alternatives; ++a) pattern += "!" + RandomPattern(random, depth + 1);
      pattern += ")";
    } else {
      const std::string atom = atoms[random() % std::size(atoms)];
      // A bare "(" would open a group that nothing closes. The atom becomes "(a!)" instead, an "a"
      // or nothing, which puts items that can match empty under the repeats.
      pattern += atom == "(" ? "(a!)" : atom;
    }
    pattern += postfix[random() % std::size(postfix)];
  }
  return pattern;
}

// Gives 0 to 11 characters, so the empty text is tried as well.
std::string RandomText(std::mt19937& random) {
  static const char letters[] = "aabbcAB(x \0";
  std::string text;
  const int length = static_cast<int>(random() % 12);
  // The array holds 12 characters: the ten visible ones and the space, the NUL written out, and
  // the NUL that ends the literal. Taking one off leaves the written NUL among those drawn. "a"
  // and "b" stand in it twice, which makes matches more frequent.
  for (int i = 0; i < length; ++i) text += letters[random() % (sizeof letters - 1)];
  return text;
}

TEST(RegexDfaTest, AnswersAsTheMatcherDoes) {
  std::mt19937 random(1234);
  RegexMatcher matcher;
  int compared = 0;
  int matches = 0;
  for (int p = 0; p < 1500; ++p) {
    std::string pattern = RandomPattern(random, 0);
    const bool ignoreCase = random() % 4 == 0;
    // ignoreCase is given to Match and not to Compile, so the pattern has to be lowered here,
    // before it is compiled.
    if (ignoreCase) ToLowerString(pattern);
    RegexProgram program;
    if (program.Compile(pattern) != kRegexOk) continue;
    // A pattern the machine does not take is left to the matcher, and comparing that answer would
    // set the matcher against itself.
    if (!RegexDfa::Suits(program.Code(), program.TagCount())) continue;
    for (int t = 0; t < 20; ++t) {
      const std::string text = RandomText(random);
      const int result = program.Match(text, ignoreCase);
      const RegexSearchResult expected =
          matcher.Search(program.Code(), program.TagCount(), text, ignoreCase, {});
      ++compared;
      // The verdicts have to agree first; the positions below mean something only when both sides
      // matched.
      ASSERT_EQ(result == kRegexMatch, expected == RegexSearchResult::kMatch)
          << pattern << " on \"" << text << "\"";
      if (result != kRegexMatch) continue;
      ++matches;
      EXPECT_EQ(static_cast<size_t>(program.Register(0).start), matcher.MatchStart())
          << pattern << " on \"" << text << "\"";
      // The register holds a start and a length, the matcher an end, so the two are added before
      // comparing.
      EXPECT_EQ(static_cast<size_t>(program.Register(0).start + program.Register(0).length),
                matcher.MatchEnd())
          << pattern << " on \"" << text << "\"";
    }
  }
  // Keeps the test from passing on nothing when most patterns are skipped above. Each pattern that
  // is kept adds 20 comparisons, so at least 501 of the 1500 must get this far.
  EXPECT_GT(compared, 10000);
  EXPECT_GT(matches, compared / 4);
}

// The patterns a user searches source with, over source lines, every match of each line,
// in both cases. Patterns that begin with plain characters are looked for by them first:
// the lines hold near misses of those beginnings, also cut off at the line's end.
TEST(RegexDfaTest, SourcePatternsFindWhatTheMatcherFinds) {
  // Besides plain beginnings there are patterns that begin with a set or a group, and "[a-z]*",
  // which takes as little as it can and so matches empty at every position.
  const char* patterns[] = {"[A-Za-z_][A-Za-z_0-9]@\\(",
                            "Widget",
                            "(return!class!static)",
                            "Helper99",
                            "0x[0-9A-Fa-f]+",
                            "[a-z]*",
                            "(in!int)t*",
                            "count#",
                            "Hel.er",
                            "compute_99992"};
  const std::string lines[] = {
      "static int compute_1(const Widget& w, int count) {",
      "  for (int i = 0; i < count; ++i) total += w.Weight(i) * 0x1F;",
      "  return Helper99::Instance().Run(total, mask);",
      "class Item4 : public Base {",
      "",
      "intint int (",
      "countt counttt HELPER99 helper9 Helper9",
      "compute_9999 compute_99992 COMPUTE_99992 0x 0X1f Widge",
  };
  RegexMatcher matcher;
  for (const char* pattern : patterns) {
    RegexProgram program;
    ASSERT_EQ(program.Compile(pattern), kRegexOk) << pattern;
    ASSERT_TRUE(RegexDfa::Suits(program.Code(), program.TagCount())) << pattern;
    for (const bool ignoreCase : {false, true}) {
      for (const std::string& line : lines) {
        // Each suffix is searched as a text of its own, down to the empty one at the line's end.
        // Starts count from the suffix: "count#" on the line beginning "countt counttt" gives
        // start 0 and length 6 from position 0, then start 6 and length 7 from position 1.
        for (size_t pos = 0; pos <= line.size(); ++pos) {
          const std::string_view rest = std::string_view(line).substr(pos);
          // The pattern is not lowered here, even for ignoring case. Both sides run the same
          // compiled code, and the test asks that they agree, not which matches there are.
          const bool found = program.Match(rest, ignoreCase) == kRegexMatch;
          const bool expected =
              matcher.Search(program.Code(), 0, rest, ignoreCase, {}) == RegexSearchResult::kMatch;
          ASSERT_EQ(found, expected)
              << pattern << " on " << rest << " ignoring case " << ignoreCase;
          if (!found) continue;
          EXPECT_EQ(static_cast<size_t>(program.Register(0).start), matcher.MatchStart())
              << pattern << " on " << rest << " ignoring case " << ignoreCase;
          EXPECT_EQ(static_cast<size_t>(program.Register(0).length),
                    matcher.MatchEnd() - matcher.MatchStart())
              << pattern << " on " << rest << " ignoring case " << ignoreCase;
        }
      }
    }
  }
}

// Each pattern has just one thing that Suits turns down, a tag, "^" or "$", so that each is tested
// by itself.
TEST(RegexDfaTest, TagsAnchorsAndOtherTextsAreLeftToTheMatcher) {
  RegexProgram program;
  ASSERT_EQ(program.Compile("{a}b"), kRegexOk);
  EXPECT_FALSE(RegexDfa::Suits(program.Code(), program.TagCount()));
  ASSERT_EQ(program.Compile("^ab"), kRegexOk);
  EXPECT_FALSE(RegexDfa::Suits(program.Code(), program.TagCount()));
  ASSERT_EQ(program.Compile("ab$"), kRegexOk);
  EXPECT_FALSE(RegexDfa::Suits(program.Code(), program.TagCount()));
  EXPECT_TRUE(RegexDfa::IsAscii("plain text, 0123456789 and more of it"));
  EXPECT_FALSE(RegexDfa::IsAscii("caf\xC3\xA9 au lait, longer than a word"));
  // A UTF-8 text still takes whole characters after an ASCII one was searched.
  ASSERT_EQ(program.Compile("a.c"), kRegexOk);
  EXPECT_EQ(program.Match("xabc", false), kRegexMatch);
  EXPECT_EQ(program.Register(0).start, 1);
  EXPECT_EQ(program.Match("a\xC3\xA9"
                          "c",
                          false),
            kRegexMatch);
  // Lengths count bytes: one for "a", two for the é that "." takes, one for "c".
  EXPECT_EQ(program.Register(0).length, 4);
}

// Many states: the machine gives up its cache and the matcher answers; nothing is lost.
TEST(RegexDfaTest, OutgrownStatesFallBackToTheMatcher) {
  RegexProgram program;
  // Which of the last thirteen characters were an "a" is part of the state: 2^13 states.
  std::string pattern = "[ab]*a";
  for (int i = 0; i < 13; ++i) pattern += "[ab]";
  // A match needs an "a" exactly 14 places before the "c", with thirteen characters of either kind
  // between them.
  pattern += "c";
  ASSERT_EQ(program.Compile(pattern), kRegexOk);
  std::mt19937 random(7);
  RegexMatcher matcher;
  // One program serves all 40 texts, so later searches run on whatever the earlier ones left in
  // it.
  for (int t = 0; t < 40; ++t) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "aab"[random() % 3];
    // Only the even texts can match. They do so when the character at index 286 of the 300 is an
    // "a", and the match then starts at 0, because "[ab]*" can take everything before it.
    if (t % 2 == 0) text += "c";
    const bool found = program.Match(text, false) == kRegexMatch;
    const bool expected =
        matcher.Search(program.Code(), 0, text, false, {}) == RegexSearchResult::kMatch;
    ASSERT_EQ(found, expected);
    if (found) {
      EXPECT_EQ(static_cast<size_t>(program.Register(0).start), matcher.MatchStart());
    }
  }
}

}  // namespace
}  // namespace zuv
