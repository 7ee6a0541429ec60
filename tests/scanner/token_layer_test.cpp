// The token layer's comment handling and the balanced-text readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scanner/balanced_reader.h"
#include "scanner/keyword_matcher.h"
#include "scanner/token_layer.h"

namespace zuv {
namespace {

// Records what the token layer tells its import. A test sets dialog, assign, hasBuffer and
// keywords to steer the layer, then reads yields, nuls, shownLines, buffer and elements to see
// what it did.
class FakeImport : public ImportTokenContext {
 public:
  void YieldToEvents() override { ++yields; }
  bool HasProgressDialog() const override { return dialog; }
  void ShowCurrentLine(int32_t line) override { shownLines.push_back(line); }
  bool AssignsComments() const override { return assign; }
  bool HasActiveCommentBuffer() const override { return hasBuffer; }
  bool IsActiveCommentBufferEmpty() const override { return buffer.empty(); }
  void AppendToActiveComment(std::string_view text) override { buffer += text; }
  void AddCommentElement(std::string_view text) override { elements.emplace_back(text); }
  void ReportNulByte() override { ++nuls; }
  const KeywordMatcher* Keywords() const override { return keywords; }

  int yields = 0;
  int nuls = 0;
  bool dialog = false;
  std::vector<int32_t> shownLines;
  bool assign = false;
  bool hasBuffer = false;
  std::string buffer;
  std::vector<std::string> elements;
  // Not owned: a matcher set here has to outlive the reads. Null means that there are no user
  // spellings.
  const KeywordMatcher* keywords = nullptr;
};

// Collects what a class body gets instead of the import: its comments as slots, and a count of the
// AFX_MSG markers.
class FakeBody : public ClassBodyCommentSink {
 public:
  void AddCommentSlot(std::string_view text) override { slots.emplace_back(text); }
  void BeginAfxMsgBlock() override { ++begins; }
  void EndAfxMsgBlock() override { ++ends; }
  std::vector<std::string> slots;
  int begins = 0, ends = 0;
};

// The same kind of input goes two ways. By default a comment becomes an element with its
// delimiters; when comments are assigned and a buffer is active, it is cleaned and appended there,
// with a line feed between two of them.
TEST(ScanTokenLayer, CommentsBecomeElementsOrAreCollected) {
  FakeImport ctx;
  SourceStream s("/* a */ x // b\n y");
  std::string t;
  EXPECT_EQ(NextSignificantToken(ctx, t, s), TokenKind::Word);
  EXPECT_EQ(t, "x");
  // "// b" is missing because it stands behind "x" and has not been read yet.
  EXPECT_EQ(ctx.elements, std::vector<std::string>{"/* a */"});

  ctx.assign = true;
  ctx.hasBuffer = true;
  SourceStream c("/* one */ // two\n z");
  EXPECT_EQ(NextSignificantToken(ctx, t, c), TokenKind::Word);
  // The blank the generator writes after "//" goes with it.
  EXPECT_EQ(ctx.buffer, "one\ntwo");
  // Still the one from the first half: a collected comment does not become an element as well.
  EXPECT_EQ(ctx.elements.size(), 1u);
}

// The mark lies between "a" and the comment, so the comment is read twice. The second pass must
// still skip it to reach "b", without adding another element.
TEST(ScanTokenLayer, RewindDoesNotHandleCommentsTwice) {
  FakeImport ctx;
  SourceStream s("a /* c */ b\nc");
  std::string t;
  NextSignificantToken(ctx, t, s);
  int64_t mark = s.GetOffset();
  NextSignificantToken(ctx, t, s);
  EXPECT_EQ(t, "b");
  NextSignificantToken(ctx, t, s);
  EXPECT_EQ(s.GetLine(), 1);
  s.Seek(mark);
  EXPECT_EQ(s.GetLine(), 0);
  NextSignificantToken(ctx, t, s);
  EXPECT_EQ(t, "b");
  EXPECT_EQ(ctx.elements.size(), 1u);
}

// A NUL byte reads as a blank and is told once, also when a reader goes back over it;
// in a literal or a comment it stays.
TEST(ScanTokenLayer, ANulByteIsABlankToldOnce) {
  using namespace std::string_literals;
  FakeImport ctx;
  // The s suffix keeps the whole literal; built from a plain character pointer, the text would end
  // at the first NUL.
  SourceStream s("class\0;a\0\0b \"x\0y\" /*\0*/"s);
  std::string t;
  EXPECT_EQ(NextSignificantToken(ctx, t, s), TokenKind::Word);
  const int64_t mark = s.GetOffset();
  std::vector<std::string> tokens;
  // Both passes must give the same tokens, while the NUL bytes and the comment are reported in the
  // first one only.
  for (int i = 0; i < 2; ++i) {
    s.Seek(mark);
    tokens.clear();
    while (NextSignificantToken(ctx, t, s) != TokenKind::End) tokens.push_back(t);
  }
  EXPECT_EQ(tokens, (std::vector<std::string>{";", "a", "b", "\"x\0y\""s}));
  EXPECT_EQ(ctx.elements, (std::vector<std::string>{"/*\0*/"s}));
  // One behind "class" and two between "a" and "b"; those in the string and in the comment are not
  // reported.
  EXPECT_EQ(ctx.nuls, 3);
  s.Seek(mark);
  // The layer below shows the NUL as a blank token of its own, which NextSignificantToken skips.
  EXPECT_EQ(NextTokenWithProgress(ctx, t, s), TokenKind::Blank);
  EXPECT_EQ(t, " ");
}

TEST(ScanTokenLayer, BlockBlanksAndClassBody) {
  FakeImport ctx;
  SourceStream s(" \t\r\n x");
  std::string t;
  // Inside a block a run of blanks is not skipped but comes back as a single space, whatever it
  // was made of.
  EXPECT_EQ(NextSignificantTokenInBlock(ctx, t, s), TokenKind::Blank);
  EXPECT_EQ(t, " ");

  FakeBody body;
  // The AFX_MSG markers open and close a block and are not kept as text. The plain comment becomes
  // a slot with its slashes, and none of the three reaches the import.
  SourceStream b("//{{AFX_MSG(View)\n// note\n//}}AFX_MSG\n}");
  EXPECT_EQ(NextClassBodyToken(ctx, t, b, body), TokenKind::Punctuation);
  EXPECT_EQ(body.begins, 1);
  EXPECT_EQ(body.ends, 1);
  EXPECT_EQ(body.slots, std::vector<std::string>{"// note"});
  EXPECT_TRUE(ctx.elements.empty());
}

// Blanks count as tokens, so 200 reads use half of the text's 400. Wherever the count stands at
// the start, 200 reads in a row pass a multiple of fifty exactly four times.
TEST(ScanTokenLayer, YieldsEveryFiftyTokens) {
  FakeImport ctx;
  std::string text;
  for (int i = 0; i < 200; ++i) text += "x ";
  SourceStream s(text);
  std::string t;
  int before = ctx.yields;
  for (int i = 0; i < 200; ++i) NextTokenWithProgress(ctx, t, s);
  EXPECT_EQ(ctx.yields - before, 4);
}

// The comment stays in the text just as it was written, so it is not handed to the import as an
// element too.
TEST(ScanReaders, BlockIsVerbatim) {
  FakeImport ctx;
  SourceStream s("\n  int x; /* c */ f(a,  b);\n}after");
  std::string out;
  EXPECT_EQ(ReadBalancedBlock(ctx, s, out, "{"), TokenKind::Punctuation);
  EXPECT_EQ(out, "\n  int x; /* c */ f(a,  b);\n");
  EXPECT_TRUE(ctx.elements.empty());
}

// Outside nested brackets a run of blanks shrinks to one space, so the line end before "int b"
// goes, while "f( 1,  2 )" is kept as written. The comment becomes an element, and the blanks on
// both sides of it remain, hence the two before the comma.
TEST(ScanReaders, ParametersShrinkOuterBlanksOnly) {
  FakeImport ctx;
  SourceStream s("int a /* c */ ,\n   int b = f( 1,  2 ) )");
  std::string out;
  EXPECT_EQ(ReadBalancedParameters(ctx, s, out, "("), TokenKind::Punctuation);
  EXPECT_EQ(out, "int a  , int b = f( 1,  2 ) ");
  EXPECT_EQ(ctx.elements, std::vector<std::string>{"/* c */"});
}

// ReadBalancedArguments counts "<" as an opening, so the ">" behind "int" is the end.
// ReadBalancedBlock does not, and stops at the first ">", right after "V".
TEST(ScanReaders, ArgumentsNestAngles) {
  FakeImport ctx;
  SourceStream s1("List<Map<K, V> >, int> rest");
  std::string out;
  EXPECT_EQ(ReadBalancedArguments(ctx, s1, out, ">"), TokenKind::Punctuation);
  EXPECT_EQ(out, "List<Map<K, V> >, int");
  SourceStream s2("List<Map<K, V> >, int> rest");
  EXPECT_EQ(ReadBalancedBlock(ctx, s2, out, ">"), TokenKind::Punctuation);
  EXPECT_EQ(out, "List<Map<K, V");
}

// Angles inside parentheses are operators, and "<<" opens nothing although the scanner yields two
// tokens for it; otherwise the ">" behind 4 would close only an inner list. A ";", an unmatched
// ")" or the end of the text before the closing ">" means that there is no list.
TEST(ScanReaders, TemplateArgumentsPairAsTheCompilerPairsThem) {
  struct Case {
    const char* text;  // after the "<"
    bool isList;
    const char* arguments;
    const char* next;  // the token read after the reader
  } cases[] = {
      {"T&>::type x;", true, "T&", "::"},
      {"int, (sizeof(T) <= sizeof(T*))> y", true, "int, (sizeof(T) <= sizeof(T*))", "y"},
      {"1 << 4> z", true, "1 << 4", "z"},
      {"(8 > 4), List<int>> w", true, "(8 > 4), List<int>", "w"},
      {"A<B<C>>> v", true, "A<B<C>>", "v"},
      // No list: the stream goes back to just after the "<".
      {"b; int c;", false, "", "b"},
      {"b ) + c", false, "", "b"},
      {"b", false, "", "b"},
  };
  for (const Case& c : cases) {
    FakeImport ctx;
    SourceStream s(c.text);
    // Filled beforehand to show that the result is cleared even when no list is found.
    std::string out = "stale";
    EXPECT_EQ(ReadTemplateArguments(ctx, s, out), c.isList) << c.text;
    EXPECT_EQ(out, c.arguments) << c.text;
    std::string next;
    NextSignificantToken(ctx, next, s);
    EXPECT_EQ(next, c.next) << c.text;
  }
}

// The comma between "a" and "b" is nested and stays in the text; the one outside ends it and is
// consumed.
TEST(ScanReaders, TextUpToCommaOutsideBrackets) {
  FakeImport ctx;
  SourceStream s("g(a, b), next");
  std::string out;
  EXPECT_EQ(ReadBalancedText(ctx, s, out, ","), TokenKind::Punctuation);
  EXPECT_EQ(out, "g(a, b)");
  std::string t;
  ScanSignificantToken(t, s);
  EXPECT_EQ(t, "next");
}

TEST(ScanReaders, BeginEndAndUserClosing) {
  class Keywords : public KeywordMatcher {
    bool StandsFor(std::string_view token, std::string_view keyword) const override {
      return token == "ENDB" && keyword == "}";
    }
    std::string_view ConstSpelling() const override { return "const"; }
  } keywords;
  FakeImport ctx;
  ctx.keywords = &keywords;
  SourceStream s("x BEGIN y END { z ENDB ENDB");
  std::string out;
  // The first ENDB closes the inner brace and is written as "}"; the second ends the block and
  // returns its own kind.
  EXPECT_EQ(ReadBalancedBlock(ctx, s, out, "{"), TokenKind::Word);
  EXPECT_EQ(out, "x BEGIN y END { z } ");
}

// The opening is a view into the very string that receives the result, so the reader must have
// settled which closing it looks for before it changes buf.
TEST(ScanReaders, OpeningMayBeTheResult) {
  FakeImport ctx;
  SourceStream s("a ( b ) c ) d");
  std::string buf = "(";
  EXPECT_EQ(ReadBalancedBlock(ctx, s, buf, buf), TokenKind::Punctuation);
  EXPECT_EQ(buf, "a ( b ) c ");
}

// Text that ends too early is completed innermost first, here with ")" and "}". The deep inputs
// that follow check that nesting does not use up the stack.
TEST(ScanReaders, UnterminatedAndDeep) {
  FakeImport ctx;
  SourceStream s("a { b ( c");
  std::string out;
  EXPECT_EQ(ReadBalancedArguments(ctx, s, out, "<"), TokenKind::End);
  EXPECT_EQ(out, "a { b ( c)}");

  // Inside brackets a "<" is an operator; among angles it opens a list.
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<[";
  SourceStream d(deep);
  EXPECT_EQ(ReadBalancedArguments(ctx, d, out, "{"), TokenKind::End);
  // 400,000 characters read plus 200,000 "]"; the "<" signs get no closing.
  EXPECT_EQ(out.size(), 600000u);
  std::string angles;
  for (int i = 0; i < 200000; ++i) angles += "A<";
  SourceStream a(angles);
  EXPECT_EQ(ReadBalancedArguments(ctx, a, out, "<"), TokenKind::End);
  EXPECT_EQ(out, angles + std::string(200000, '>'));
  SourceStream p(std::string(300000, '{'));
  EXPECT_EQ(ReadBalancedParameters(ctx, p, out, "("), TokenKind::End);
  EXPECT_EQ(out.size(), 600000u);
}

}  // namespace
}  // namespace zuv
