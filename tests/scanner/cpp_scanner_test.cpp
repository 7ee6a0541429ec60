// The scanner's tokens over texts in memory, and the text stream under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <string>
#include <utility>
#include <vector>

#include "scanner/cpp_scanner.h"
#include "scanner/source_stream.h"

namespace zuv {
namespace {

using Tokens = std::vector<std::pair<TokenKind, std::string>>;
// One letter for each kind keeps the rows of kCases short. TokenKind::End has no letter because
// ScanAll stops there and leaves it out of its result.
constexpr TokenKind W = TokenKind::Word, P = TokenKind::Punctuation, B = TokenKind::Blank,
                    N = TokenKind::Number, S = TokenKind::String, C = TokenKind::CharLiteral,
                    K = TokenKind::Comment, H = TokenKind::Hash, U = TokenKind::UserEntry,
                    M = TokenKind::MetaMarker, E = TokenKind::EndMarker;

// Scans the whole text from memory and returns its tokens up to the end. The checks at the end run
// for each text that passes through here; they are EXPECTs, so a failed one is reported and the
// tokens still reach the caller.
Tokens ScanAll(const std::string& text) {
  SourceStream s(text);
  Tokens out;
  std::string t;
  for (;;) {
    TokenKind k = ScanCppToken(t, s);
    if (k == TokenKind::End) {
      // At the end the scanner empties t, so the text of the last token does not linger in it.
      EXPECT_EQ(t, "");
      // Every line feed was counted, whatever token it stood in.
      EXPECT_EQ(s.GetLine(), std::count(text.begin(), text.end(), '\n'));
      // The end stays the end.
      EXPECT_EQ(ScanCppToken(t, s), TokenKind::End);
      return out;
    }
    out.emplace_back(k, t);
  }
}

// bytesKept comes last and defaults to true, so a row names it only where the scanner changes the
// text: user entries lose their marker comments, and an unterminated string gains a closing quote.
struct ScanCase {
  const char* name;
  std::string input;
  Tokens tokens;
  bool bytesKept = true;  // the tokens put together give the input again
};

class ScanTokenTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTokenTable, YieldsTokens) {
  const ScanCase& c = GetParam();
  Tokens got = ScanAll(c.input);
  // This has to stop the test: the loop below runs over got and indexes c.tokens with the same i.
  ASSERT_EQ(got.size(), c.tokens.size()) << c.name;
  for (size_t i = 0; i < got.size(); ++i) {
    // Cast to int so that a failure prints the kinds as plain numbers.
    EXPECT_EQ(static_cast<int>(got[i].first), static_cast<int>(c.tokens[i].first))
        << c.name << " token " << i << " '" << got[i].second << "'";
    EXPECT_EQ(got[i].second, c.tokens[i].second) << c.name << " token " << i;
  }
  // This guards the table too: a row whose expected tokens leave out a byte of its own input fails
  // here, even if the scanner leaves out the same byte.
  std::string joined;
  for (auto& [k, t] : got) joined += t;
  if (c.bytesKept) {
    EXPECT_EQ(joined, c.input) << c.name;
  }
}

// Some rows look odd but fix the rules. Shifts, "<=" and ":=" come as single characters, while
// "==", "!=", "+=", "&&" and "->" hold together. A number run takes digits, ".", "e" and "x" but
// stops at other letters: "0x1F" gives "0x1" and the word "F". Nested user entries form one token:
// the inner markers vanish, the text around them stays, and only the end marker that matches the
// first one closes it.
const ScanCase kCases[] = {
    {"words", "a.b ~X x_1", {{W, "a.b"}, {B, " "}, {W, "~X"}, {B, " "}, {W, "x_1"}}},
    {"arrow", "p->q", {{W, "p"}, {P, "->"}, {W, "q"}}},
    {"scope", "A::B:::c", {{W, "A"}, {P, "::"}, {W, "B"}, {P, ":::"}, {W, "c"}}},
    {"shifts and compare",
     "a>>b<<c<=d==e",
     {{W, "a"},
      {P, ">"},
      {P, ">"},
      {W, "b"},
      {P, "<"},
      {P, "<"},
      {W, "c"},
      {P, "<"},
      {P, "="},
      {W, "d"},
      {P, "=="},
      {W, "e"}}},
    {"ellipsis", "f(...)", {{W, "f"}, {P, "("}, {P, "."}, {P, "."}, {P, "."}, {P, ")"}}},
    {"operators",
     "a&&b!=c+=d*e",
     {{W, "a"}, {P, "&&"}, {W, "b"}, {P, "!="}, {W, "c"}, {P, "+="}, {W, "d"}, {P, "*"}, {W, "e"}}},
    // The longest operator, never more: what follows a "&" closes and separates.
    {"operator ends",
     "T&>x&,y&&)z->w?v",
     {{W, "T"},
      {P, "&"},
      {P, ">"},
      {W, "x"},
      {P, "&"},
      {P, ","},
      {W, "y"},
      {P, "&&"},
      {P, ")"},
      {W, "z"},
      {P, "->"},
      {W, "w"},
      {P, "?"},
      {W, "v"}}},
    {"brackets",
     "{[(;,)]}",
     {{P, "{"}, {P, "["}, {P, "("}, {P, ";"}, {P, ","}, {P, ")"}, {P, "]"}, {P, "}"}}},
    {"numbers",
     "12 3.5e10 0x1F 10L",
     {{N, "12"},
      {B, " "},
      {N, "3.5e10"},
      {B, " "},
      {N, "0x1"},
      {W, "F"},
      {B, " "},
      {N, "10"},
      {W, "L"}}},
    {"string with escapes",
     R"(s = "a\"b\\";)",
     {{W, "s"}, {B, " "}, {P, "="}, {B, " "}, {S, R"("a\"b\\")"}, {P, ";"}}},
    {"string over a line end", "\"a\nb\"", {{S, "\"a\nb\""}}},
    {"characters",
     R"('a' '\'' '\\')",
     {{C, "'a'"}, {B, " "}, {C, R"('\'')"}, {B, " "}, {C, R"('\\')"}}},
    {"block comment", "a/* x * / y */b", {{W, "a"}, {K, "/* x * / y */"}, {W, "b"}}},
    {"block comment with slash star", "/*/ x */", {{K, "/*/ x */"}}},
    {"line comment LF", "// hi\nx", {{K, "// hi"}, {B, "\n"}, {W, "x"}}},
    {"line comment CRLF", "// hi\r\nx", {{K, "// hi"}, {B, "\r\n"}, {W, "x"}}},
    {"line comment continued", "// a\\\nb\nc", {{K, "// a\\\nb"}, {B, "\n"}, {W, "c"}}},
    {"line comment at end", "x // end", {{W, "x"}, {B, " "}, {K, "// end"}}},
    {"slash", "a/b", {{W, "a"}, {P, "/"}, {W, "b"}}},
    {"preprocessor line",
     "#include <a.h>\n",
     {{H, "#"}, {W, "include"}, {B, " "}, {P, "<"}, {W, "a.h"}, {P, ">"}, {B, "\n"}}},
    {"continuation LF", "a\\\nb", {{W, "a"}, {B, "\\\n"}, {W, "b"}}},
    {"continuation CRLF", "a\\\r\nb", {{W, "a"}, {B, "\\\r\n"}, {W, "b"}}},
    {"lone backslash", "\\x", {{P, "\\"}, {W, "x"}}},
    {"blank run", " \t\r\n x", {{B, " \t\r\n "}, {W, "x"}}},
    {"markers",
     "// @@Includes\n// @@End\n// @@Forwards",
     {{M, "// @@Includes"}, {B, "\n"}, {E, "// @@End"}, {B, "\n"}, {M, "// @@Forwards"}}},
    {"near marker", "// @@Include", {{K, "// @@Include"}}},
    {"user entry",
     "// @@UserEntry\r\n\r\n  int x; // c\r\n// @@End\r\ny",
     {{U, "\r\n\r\n  int x; // c\r\n"}, {B, "\r\n"}, {W, "y"}},
     false},
    {"user entry LF", "// @@UserEntry\n/* k */\n// @@End", {{U, "\n/* k */\n"}}, false},
    {"nested user entry",
     "// @@UserEntry\na// @@UserEntry\nb// @@End\nc// @@End\nd",
     {{U, "\na\nb\nc"}, {B, "\n"}, {W, "d"}},
     false},
    {"user entry without end", "// @@UserEntry\nrest;", {{U, "\nrest;"}}, false},
    {"unterminated string", "\"abc", {{S, "\"abc\""}}, false},
    {"unterminated char", "'a", {{C, "'a"}}},
    {"unterminated comment", "/* abc", {{K, "/* abc"}}},
    {"high bytes", "\xc3\xa4", {{P, "\xc3"}, {P, "\xa4"}}},
    // Runs are measured many bytes at a time: ends at every place in a stretch of sixteen
    // and beyond, next to the characters around the letter and digit ranges.
    {"long words",
     "abcdefghijklmnop@ABCDEFGHIJKLMNOPQ[a.b_c.d_e.f_g.h_i.j0123456789`x_0.9/"
     "Zz{0123456789abcdef\xc1\xda",
     {{W, "abcdefghijklmnop"},
      {P, "@"},
      {W, "ABCDEFGHIJKLMNOPQ"},
      {P, "["},
      {W, "a.b_c.d_e.f_g.h_i.j0123456789"},
      {P, "`"},
      {W, "x_0.9"},
      {P, "/"},
      {W, "Zz"},
      {P, "{"},
      {N, "0123456789"},
      {W, "abcdef"},
      {P, "\xc1"},
      {P, "\xda"}}},
    {"long runs",
     "\t \n\n  \r\n      \n\t\tx 123456789.e10x:=",
     {{B, "\t \n\n  \r\n      \n\t\t"},
      {W, "x"},
      {B, " "},
      {N, "123456789.e10x"},
      {P, ":"},
      {P, "="}}},
};

// Each row becomes a test of its own, named after the row. GoogleTest wants these names unique, so
// two rows may not differ only in characters that turn into "_".
INSTANTIATE_TEST_SUITE_P(Scanner, ScanTokenTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ScanCase>& paramInfo) {
                           std::string n = paramInfo.param.name;
                           // GoogleTest takes only letters, digits and underscores here: "shifts
                           // and compare" becomes "shifts_and_compare".
                           for (char& ch : n) {
                             // The cast is needed because isalnum is undefined for negative values
                             // other than EOF, which a signed char can hold.
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return n;
                         });

// The ";" stands on the line after "// b". A line comment that ran past its line feed would
// swallow it, and the second call would return End instead.
TEST(ScanSignificant, SkipsBlanksAndComments) {
  SourceStream s("  /* a */ x // b\n ;");
  std::string t;
  EXPECT_EQ(ScanSignificantToken(t, s), TokenKind::Word);
  EXPECT_EQ(t, "x");
  EXPECT_EQ(ScanSignificantToken(t, s), TokenKind::Punctuation);
  EXPECT_EQ(t, ";");
  EXPECT_EQ(ScanSignificantToken(t, s), TokenKind::End);
}

// Four line feeds in four places: in a "\r\n" pair, which counts once, alone, inside a comment and
// inside a string. Counting starts at 0.
TEST(ScanTokens, LinesCountLF) {
  SourceStream s("a\r\nb\n/* x\n y */\"s\nt\"");
  std::string t;
  // The body is empty because only the line count after the last token matters.
  while (ScanCppToken(t, s) != TokenKind::End) {
  }
  EXPECT_EQ(s.GetLine(), 4);
}

// A comment far longer than any usual buffer must come out as one token: 200,000 characters plus
// the four of its delimiters, with the ";" as the second token.
TEST(ScanTokens, LongCommentIsNotCut) {
  std::string body(200000, 'x');
  Tokens got = ScanAll("/*" + body + "*/;");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].second.size(), body.size() + 4);
}

// None of the 100,000 entries is closed, so the outermost takes the rest of the text and a single
// token results. A scanner that called itself for each level could run out of stack here.
TEST(ScanTokens, DeeplyNestedUserEntriesDoNotCrash) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "// @@UserEntry\n";
  text += "x";
  Tokens got = ScanAll(text);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, TokenKind::UserEntry);
}

// GetLine is the number of line feeds before the offset, whichever way the offset was reached. The
// text has five bytes, with line feeds at offsets 1 and 3.
TEST(TextStream, UngetAndSeekKeepTheLine) {
  SourceStream s("a\nb\nc");
  EXPECT_EQ(s.GetChar(), 'a');
  EXPECT_EQ(s.GetChar(), '\n');
  EXPECT_EQ(s.GetLine(), 1);
  // Stepping back over the line feed takes its line back; reading it again must count it once.
  s.UngetChar();
  EXPECT_EQ(s.GetLine(), 0);
  EXPECT_EQ(s.GetChar(), '\n');
  // Reads "b", the second line feed and "c", which leaves the stream at the end of the text.
  for (int i = 0; i < 3; ++i) s.GetChar();
  EXPECT_EQ(s.GetLine(), 2);
  EXPECT_EQ(s.GetChar(), -1);
  // Back to the start: lines read again are not counted twice.
  s.Seek(0);
  EXPECT_EQ(s.GetLine(), 0);
  EXPECT_EQ(s.GetOffset(), 0);
  // Offset 4 lies behind both line feeds, so a forward seek has to count what it jumps over.
  s.Seek(4);
  EXPECT_EQ(s.GetLine(), 2);
  EXPECT_EQ(s.GetChar(), 'c');
  // Beyond the end of a text nothing happens.
  s.Seek(100);
  // Still just after "c": the seek is ignored, not cut down to the end.
  EXPECT_EQ(s.GetOffset(), 5);
  s.Seek(0);
  // At offset 0 there is nothing to step back over, so neither the offset nor the line goes below
  // zero.
  s.UngetChar();
  EXPECT_EQ(s.GetOffset(), 0);
  EXPECT_EQ(s.GetLine(), 0);
}

TEST(TextStream, EmptyText) {
  SourceStream s(std::string_view(""));
  EXPECT_EQ(s.GetChar(), -1);
  // Filled beforehand to show that the scanner clears the token text even when its first call
  // already finds the end.
  std::string t = "old";
  EXPECT_EQ(ScanCppToken(t, s), TokenKind::End);
  EXPECT_EQ(t, "");
}

// A backslash right before the line end, "\n" or "\r\n", carries the directive on to the next
// line. Backslashes and line ends stay in the result, the final line feed included.
TEST(TextStream, DirectiveLineKeepsContinuations) {
  SourceStream s("define A 1 \\\r\n  + 2\nnext");
  std::string out;
  // The return value is the character that ended the line: 10 is the line feed, and -1 below means
  // that the text ended first.
  EXPECT_EQ(s.ReadDirectiveLine(out), 10);
  EXPECT_EQ(out, "define A 1 \\\r\n  + 2\n");
  EXPECT_EQ(s.GetChar(), 'n');
  SourceStream t("x \\\ny");
  out.clear();
  EXPECT_EQ(t.ReadDirectiveLine(out), -1);
  EXPECT_EQ(out, "x \\\ny");
}

}  // namespace
}  // namespace zuv
