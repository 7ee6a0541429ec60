// The shared text routines: parameter-list comparison, comment and indentation
// clean-up, the scanner's balanced block and the removal of "const".
#include <gtest/gtest.h>

#include <string>

#include "scanner/balanced_reader.h"
#include "scanner/cpp_scanner.h"
#include "scanner/keyword_matcher.h"

namespace zuv {
namespace {

struct ListCase {
  const char* a;
  const char* b;
  bool equal;
};

// Lists are equal when their types are: parameter names, default values and a leading "enum" do
// not count, "void" equals an empty list, and an implied "int" may be written or left out. So "int
// a = 0" and "int b=7" both come down to "int". The name inside a function pointer does count, as
// the last row shows.
TEST(ScanParameterLists, Table) {
  const ListCase cases[] = {
      {"", "", true},
      {"void", "", true},
      {"", "void", true},
      {"void", "int", false},
      {"", "int", false},
      {"int a", "int b", true},
      {"int a = 5", "int a", true},
      {"int a = 0", "int b=7", true},
      {"int, char", "int", false},
      {"int a, char b", "int x, char y", true},
      {"int a, char b", "char a, int b", false},
      {"enum Color c", "Color c", true},
      {"const Point& p", "const Point &q", true},
      {"Point* p", "Point p", false},
      {"Point& p", "Point* p", false},
      {"unsigned", "unsigned int", true},
      {"Point", "PointList", false},
      {"Point p", "PointList p", false},
      {"Point p", "Point", true},
      {"long", "long long", false},
      {"unsigned long", "unsigned long long int", false},
      {"long int", "long", true},
      {"short int s", "short", true},
      {"std::string", "std::wstring", false},
      {"int, ns::A", "int, ns::B", false},
      {"const T", "const T t", true},
      {"void (*f)(int)", "void (*f)(int)", true},
      {"void (*f)(int)", "void (*g)(int)", false},
  };
  for (const ListCase& c : cases) {
    EXPECT_EQ(ParameterListsEqual(c.a, c.b), c.equal) << "'" << c.a << "' / '" << c.b << "'";
    // Swapped, because the answer may not depend on which list comes first.
    EXPECT_EQ(ParameterListsEqual(c.b, c.a), c.equal) << "'" << c.b << "' / '" << c.a << "'";
  }
}

// The text is cleaned in place. In a block comment the delimiters and the star of each line go. "*
// first" loses the star and one blank, whereas "*- third" loses only the two signs and keeps its
// blank. Line ends between lines stay as they were, "\r\n" included.
TEST(ScanComments, CleanImportedComment) {
  const std::pair<std::string, std::string> cases[] = {
      // The one blank the generator writes after "//" goes, a second one stays.
      {"  // text\r\n", "text"},
      {"//  indented", " indented"},
      {"//x", "x"},
      {"/* one */", "one"},
      {"/*\n * first\n * second\n *- third\n *= fourth\n */", "first\nsecond\n third\n fourth"},
      {"/*\r\n * a\r\n * b\r\n */", "a\r\nb"},
      {"/*", ""},
      {"plain", "plain"},
  };
  for (const auto& [in, want] : cases) {
    std::string t = in;
    CleanImportedComment(t);
    EXPECT_EQ(t, want) << in;
  }
}

// The smallest indentation of the lines goes from each of them: with 4, 6 and 4 spaces, four go
// and the middle line keeps two. Blank lines do not lower that minimum; those at the front are
// dropped, those in between stay. In the row "\t  a;" no line starts with a space, so only the tab
// goes, and the spaces behind it are not tried again. A text of nothing but blanks is left alone.
TEST(ScanIndentation, RemoveCommonIndentation) {
  const std::pair<std::string, std::string> cases[] = {
      {"    a;\n      b;\n    c;", "a;\n  b;\nc;"},
      {"\r\n  \r\n    a;\r\n    b;", "a;\r\nb;"},
      {"\n   \n    a;\n    b;", "a;\nb;"},
      {"a;\n   b;", "a;\n   b;"},
      {"\n\n\ta;\n\t\tb;", "a;\n\tb;"},
      {"  a;\n\n  b;", "a;\n\nb;"},
      {"", ""},
      // Spaces are taken first, then tabs, each only from where a line starts.
      {"\t  a;\n\t    b;", "  a;\n    b;"},
      {" \ta;\n \t\tb;", "a;\n\tb;"},
      {"\t\ta;\n\tb;\n\t\tc;", "\ta;\nb;\n\tc;"},
      // A carriage return alone ends a line too; "\r\n" stays as it is.
      {"  a;\r  b;\r", "a;\rb;\r"},
      {"  a;\r\n    b;\r\n", "a;\r\n  b;\r\n"},
      // A line of blanks shorter than the rest loses what it has.
      {"    a;\n  \n    b;", "a;\n\nb;"},
      {"   ", "   "},
  };
  for (const auto& [in, want] : cases) {
    std::string t = in;
    RemoveCommonIndentation(t);
    EXPECT_EQ(t, want) << in;
  }
}

// The stream starts behind the opening bracket, whose text is passed in. BEGIN and END pair like
// brackets. The closing "}" is consumed but not put into out, so the next token is "rest".
TEST(ScanBalanced, ReadsNestedBlocks) {
  SourceStream s(" a(b{c}) [d] BEGIN e END }rest");
  std::string out;
  EXPECT_EQ(ScanBalancedBlock(s, out, "{", nullptr), TokenKind::Punctuation);
  EXPECT_EQ(out, " a(b{c}) [d] BEGIN e END ");
  std::string t;
  ScanCppToken(t, s);
  EXPECT_EQ(t, "rest");
}

TEST(ScanBalanced, EndTokenOrOpeningBothWork) {
  // A caller that passes the end token it looks for.
  SourceStream s("x, (y, z) )tail");
  std::string out;
  // Passing ")" looks for the same end as passing "(" would; the inner pair is skipped as a nested
  // block.
  EXPECT_NE(ScanBalancedBlock(s, out, ")", nullptr), TokenKind::End);
  EXPECT_EQ(out, "x, (y, z) ");
  // A closing word keeps its kind.
  SourceStream w("a (b) END");
  EXPECT_EQ(ScanBalancedBlock(w, out, "BEGIN", nullptr), TokenKind::Word);
  // The text of the first read is gone: the reader starts out anew instead of appending to it.
  EXPECT_EQ(out, "a (b) ");
}

// Missing closings are added innermost first: "}" for the brace, then "]", then ")". The block
// named by the caller gets none, and End tells the caller that it never closed.
TEST(ScanBalanced, UnterminatedAppendsOpenClosings) {
  SourceStream s("a ( b [ c { d");
  std::string out;
  EXPECT_EQ(ScanBalancedBlock(s, out, "{", nullptr), TokenKind::End);
  EXPECT_EQ(out, "a ( b [ c { d}])");
}

TEST(ScanBalanced, DeepNestingDoesNotCrash) {
  std::string text(500000, '(');
  SourceStream s(text);
  std::string out;
  EXPECT_EQ(ScanBalancedBlock(s, out, "{", nullptr), TokenKind::End);
  // Each of the 500,000 openings gets its closing, which doubles the length.
  EXPECT_EQ(out.size(), 1000000u);
  // The four characters around the middle: the last two openings and the first two closings.
  EXPECT_EQ(out.substr(499998, 4), "(())");
}

// Stands for a user's own spellings: END_BODY for "}" and CONST for "const". Any other pair is no
// match.
class FakeKeywords : public KeywordMatcher {
 public:
  bool StandsFor(std::string_view token, std::string_view keyword) const override {
    return (token == "END_BODY" && keyword == "}") || (token == "CONST" && keyword == "const");
  }
  std::string_view ConstSpelling() const override { return spelling; }
  std::string_view spelling = "CONST";
};

// The inner END_BODY closes the nested brace and is written as "}". The second closes the block
// itself, so it stays out of the text, and its kind, Word, is returned.
TEST(ScanBalanced, UserSpellingCloses) {
  FakeKeywords keywords;
  SourceStream s("a { b END_BODY c END_BODY d");
  std::string out;
  EXPECT_EQ(ScanBalancedBlock(s, out, "{", &keywords), TokenKind::Word);
  EXPECT_EQ(out, "a { b } c ");
}

TEST(ScanConst, RemoveConstKeyword) {
  struct Case {
    const char* in;
    bool before;
    const char* out;
    bool after;
  };
  // Only a whole word outside angle brackets goes, together with one blank: "Map<const K, V> const
  // *" keeps the inner one. A const behind the "*" belongs to the pointer and stays. The flag
  // turns true on a removal and is otherwise left as it was; if it is already true, the text is
  // not touched.
  const Case cases[] = {
      {"const Point*", false, "Point*", true},
      {"Point* const", false, "Point* const", false},
      {"myconst int", false, "myconst int", false},
      {"myconst const int", false, "myconst int", true},
      {"unsigned const char", false, "unsigned char", true},
      {"const int", true, "const int", true},
      {"Ptr<const int>", false, "Ptr<const int>", false},
      {"Map<const K, V> const *", false, "Map<const K, V> *", true},
      {"const Fn<void(const X&)>", false, "Fn<void(const X&)>", true},
  };
  for (const Case& c : cases) {
    std::string t = c.in;
    bool flag = c.before;
    // Without a matcher only the plain spelling "const" is looked for.
    RemoveConstKeyword(nullptr, t, flag);
    EXPECT_EQ(t, c.out) << c.in;
    EXPECT_EQ(flag, c.after) << c.in;
  }
  // A user spelling is tried first; plain "const" still goes when it is absent.
  FakeKeywords keywords;
  std::string t = "CONST Shape";
  bool flag = false;
  RemoveConstKeyword(&keywords, t, flag);
  EXPECT_EQ(t, "Shape");
  t = "const Shape";
  // Has to be reset: with the flag still true from the call before, the text would be left
  // unchanged.
  flag = false;
  RemoveConstKeyword(&keywords, t, flag);
  EXPECT_EQ(t, "Shape");
  EXPECT_TRUE(flag);
}

}  // namespace
}  // namespace zuv
