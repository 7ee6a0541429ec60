/*
 * Checks how SyntaxScanner colours C++-like text, reading the result back from the attribute byte
 * that SourceBuffer keeps for each text byte. A test puts text in the fixture's buffer and asks
 * for its lines, which makes the scanner colour them, then compares tokens rebuilt from the start
 * bits and codes. The editing tests change the text, call Recolour with the place of the edit and
 * compare with a second buffer scanned as a whole, so a wrong byte shows at the edit that caused
 * it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editor/source_buffer.h"
#include "editor/syntax_scanner.h"

namespace zuv {
namespace {

struct Token {
  std::string text;
  std::optional<TokenClass> kind;  // nullopt for bytes not coloured
  bool operator==(const Token& o) const { return text == o.text && kind == o.kind; }
};

std::ostream& operator<<(std::ostream& out, const Token& t) {
  return out << "{\"" << t.text << "\", " << (t.kind ? static_cast<int>(*t.kind) : -1) << "}";
}

// The tokens as the attribute bytes record them; a line end inside a token is "\n".
std::vector<Token> Tokens(const SourceBuffer& buffer) {
  std::vector<Token> tokens;
  for (const SourceLineNode* node = buffer.Head(); node; node = node->Next()) {
    for (int32_t i = 0; i < node->Length(); ++i) {
      uint8_t a = node->AttributeAt(i);
      char c = node->Text()[static_cast<size_t>(i)];
      // Uncoloured text has no start bits, so its first byte opens a token here anyway; otherwise
      // back() below would run on an empty vector.
      if ((a & kTokenStartBit) || tokens.empty()) {
        tokens.push_back({std::string(1, c), KindOfAttributeCode(a & kTokenCodeMask)});
      } else {
        tokens.back().text += c;
      }
    }
    // The line end goes to the last token whether or not that token continues: "int\r\nx" gives
    // "int\n" and "x". Significant drops such an end again, but one inside a comment stays and
    // shows that the comment ran on.
    if (node->Next() && !tokens.empty()) tokens.back().text += '\n';
  }
  return tokens;
}

// Tokens without the whitespace ones and without trailing line ends.
std::vector<Token> Significant(const SourceBuffer& buffer) {
  std::vector<Token> out;
  for (Token t : Tokens(buffer)) {
    while (!t.text.empty() && t.text.back() == '\n') t.text.pop_back();
    if (t.kind != TokenClass::Whitespace) out.push_back(t);
  }
  return out;
}

class ScannerTest : public ::testing::Test {
 protected:
  // The buffer takes the scanner's address first, and Attach has to wait until the buffer exists.
  // The member order matters: scanner is built before buffer and destroyed after it.
  ScannerTest() : buffer(&scanner) { scanner.Attach(&buffer); }
  std::vector<Token> Scan(const std::string& text) {
    buffer.SetText(text);
    return Significant(buffer);
  }
  SyntaxScanner scanner;
  SourceBuffer buffer;
};

TEST_F(ScannerTest, AttributeBytesOfASimpleDeclaration) {
  buffer.SetText("int x;");
  const std::string_view a = buffer.Head()->Attributes();
  std::vector<int> bytes(a.begin(), a.end());
  // Where char is signed, 0x84 arrives as -124; the mask makes it 132 again.
  for (int& b : bytes) b &= 0xFF;
  EXPECT_EQ(bytes, (std::vector<int>{0x84, 4, 4, 0x81, 0x85, 0x87}));
}

TEST_F(ScannerTest, TokenTable) {
  using enum TokenClass;
  struct Case {
    std::string text;
    std::vector<Token> tokens;
  } cases[] = {
      {"struct S", {{"struct", Keyword}, {"S", Name}}},
      {"unsigned long v", {{"unsigned", Type}, {"long", Type}, {"v", Name}}},
      {"/* a\r\nb */ c", {{"/* a\nb */", Comment}, {"c", Name}}},
      {"/*/ x", {{"/*/ x", Comment}}},
      {"a // rest\r\nb", {{"a", Name}, {"// rest", Comment}, {"b", Name}}},
      {"#define X \\\r\n  1\r\ny", {{"#define X \\\n  1", Preprocessor}, {"y", Name}}},
      {"x # y", {{"x", Name}, {"#", Preprocessor}, {"y", Name}}},
      {"  @@CompileRules x", {{"@@CompileRules x", Scheme}}},
      {"a@@b", {{"a", Name}, {"@", NotValid}, {"@", NotValid}, {"b", Name}}},
      {"0x1F 0x 0xG 017 9L 3.14 1e5 0 08 017L 1.2.3 12u",
       {{"0x1F", Hex},
        {"0x", NotValid},
        {"0x", NotValid},
        {"G", Name},
        {"017", Octal},
        {"9L", Integer},
        {"3.14", Float},
        {"1", NotValid},
        {"e5", Name},
        {"0", Integer},
        {"08", Octal},
        {"017L", Integer},
        {"1.2.3", Float},
        {"12", NotValid},
        {"u", Name}}},
      {"~Foo ~5 ~ x",
       {{"~Foo", Name}, {"~", Punctuator}, {"5", Integer}, {"~", Name}, {"x", Name}}},
      {"\"abc\r\nd", {{"\"abc", String}, {"d", Name}}},
      {"\"ab\\\r\ncd\" e", {{"\"ab\\\ncd\"", String}, {"e", Name}}},
      {"\"a\\\"b\" c", {{"\"a\\\"b\"", String}, {"c", Name}}},
      {"'a' '\\'' 'x", {{"'a'", Char}, {"'\\''", Char}, {"'x", Char}}},
      {"a+=b;$`",
       {{"a", Name},
        {"+", Punctuator},
        {"=", Punctuator},
        {"b", Name},
        {";", Punctuator},
        {"$", NotValid},
        {"`", NotValid}}},
      {"x\xC3\xA9y", {{"x", Name}, {"\xC3\xA9", NotValid}, {"y", Name}}},
      {"/", {{"/", Punctuator}}},
      {"/* a *\r\n/ b */ c", {{"/* a *\n/ b */", Comment}, {"c", Name}}},
      {"/**/x/* **/", {{"/**/", Comment}, {"x", Name}, {"/* **/", Comment}}},
      {"do if dox Int protected protectedx w9",
       {{"do", Keyword},
        {"if", Keyword},
        {"dox", Name},
        {"Int", Name},
        {"protected", Keyword},
        {"protectedx", Name},
        {"w9", Name}}},
      {"\xC3\xA9int i\xC3\xA9",
       {{"\xC3\xA9", NotValid}, {"int", Type}, {"i", Name}, {"\xC3\xA9", NotValid}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(c.text), c.tokens) << c.text;
}

TEST_F(ScannerTest, LongWordsAreOneTokenAndComparedByTheirStart) {
  using enum TokenClass;
  std::string word(50, 'k');
  std::vector<std::string> asked;
  scanner.SetTypeHook([&asked](std::string_view w) {
    asked.emplace_back(w);
    return w == "Widget";
  });
  EXPECT_EQ(Scan(word + " Widget"), (std::vector<Token>{{word, Name}, {"Widget", Type}}));
  ASSERT_FALSE(asked.empty());
  // The hook sees the first 39 of the 50 characters, while the token keeps them all.
  EXPECT_EQ(asked[0].size(), 39u);
}

// A whole new text is scanned only as far as its lines are asked for, and the scan carries
// across lines as a scan of the whole text does.
TEST_F(ScannerTest, LinesAreColouredWhenFirstAskedFor) {
  using enum TokenClass;
  std::vector<std::string> asked;
  scanner.SetTypeHook([&asked](std::string_view w) {
    asked.emplace_back(w);
    return false;
  });
  std::string text = "/* opened\r\n";
  for (int i = 0; i < 300; ++i) text += "w" + std::to_string(i) + "\r\n";
  text += "*/ tail \"a\\\r\nb\" #x\r\n#define D \\\r\n  d\r\nlast";
  buffer.SetText(text);
  EXPECT_TRUE(asked.empty());
  // Far down first: the comment opened on line 0 still holds line 300. The scan ends where
  // the token that holds that line's end does: after the string that goes on over line 301's
  // escaped line end.
  EXPECT_EQ(KindOfAttributeCode(buffer.LineAt(300)->AttributeAt(0) & kTokenCodeMask), Comment);
  EXPECT_EQ(asked, (std::vector<std::string>{"tail", "x"}));
  EXPECT_EQ(KindOfAttributeCode(buffer.LineAt(301)->AttributeAt(3) & kTokenCodeMask), Name);
  EXPECT_EQ(KindOfAttributeCode(buffer.LineAt(302)->AttributeAt(0) & kTokenCodeMask), String);
  // The directive goes on over its own escaped line end.
  EXPECT_EQ(KindOfAttributeCode(buffer.LineAt(304)->AttributeAt(2) & kTokenCodeMask), Preprocessor);
  EXPECT_EQ(asked.size(), 2u);
  const std::vector<Token> lazily = Tokens(buffer);
  EXPECT_EQ(asked.size(), 3u);  // "last"
  scanner.ScanAll();
  EXPECT_EQ(Tokens(buffer), lazily);

  // A scanner that goes first leaves lines that nobody colours; the buffer stays usable.
  {
    SyntaxScanner shortLived(&buffer);
    shortLived.ColourOnDemand();
  }
  // One zero byte for each character of "last": reading a line that has no scanner left gives
  // zeros and does not fail.
  EXPECT_EQ(buffer.Tail()->Attributes(), std::string(4, '\0'));
  EXPECT_EQ(buffer.Head()->AttributeAt(0), 0);
  scanner.ColourOnDemand();
  EXPECT_EQ(Tokens(buffer), lazily);
}

TEST_F(ScannerTest, SegmentsOfTheVisibleArea) {
  buffer.SetText("int x; // c\r\n\tif");
  ColourSegmentLists all = buffer.CollectColourSegments(0, 0, 80, 2);
  ASSERT_TRUE(all.HasSegments(TokenClass::Type));
  EXPECT_EQ(all.Segments(TokenClass::Type)[0].text, "int");
  ASSERT_TRUE(all.HasSegments(TokenClass::Keyword));
  EXPECT_EQ(all.Segments(TokenClass::Keyword)[0].text, "if");
  // The tab is one byte but reaches to column 4, so segment columns are not byte offsets.
  EXPECT_EQ(all.Segments(TokenClass::Keyword)[0].column, 4);
  EXPECT_EQ(all.Segments(TokenClass::Keyword)[0].row, 1);
  EXPECT_FALSE(all.HasSegments(TokenClass::Whitespace));
  // Starting at column 1 cuts "int" to "nt", and columns count from the area's own left edge,
  // hence 0. The right edge leaves two characters of "// c", and "if" lies in a row below the
  // area.
  ColourSegmentLists part = buffer.CollectColourSegments(1, 0, 9, 1);
  ASSERT_TRUE(part.HasSegments(TokenClass::Type));
  EXPECT_EQ(part.Segments(TokenClass::Type)[0].text, "nt");
  EXPECT_EQ(part.Segments(TokenClass::Type)[0].column, 0);
  ASSERT_TRUE(part.HasSegments(TokenClass::Comment));
  EXPECT_EQ(part.Segments(TokenClass::Comment)[0].text, "//");
  EXPECT_FALSE(part.HasSegments(TokenClass::Keyword));
}

// Every recolour after an edit must leave the attributes a full scan writes.
void ExpectSameAsFullScan(const SourceBuffer& buffer, const std::string& what) {
  // The reference is a buffer that never saw an edit. ScanAll is needed because SetText alone
  // colours nothing. The reference has no type hook, so a hook on the tested scanner that turns
  // names into types would make the two differ.
  SourceBuffer fresh;
  SyntaxScanner full(&fresh);
  fresh.SetScanner(&full);
  fresh.SetText(*buffer.GetText());
  full.ScanAll();
  const SourceLineNode* a = buffer.Head();
  const SourceLineNode* b = fresh.Head();
  int32_t line = 0;
  for (; a && b; a = a->Next(), b = b->Next(), ++line) {
    ASSERT_EQ(a->Text(), b->Text()) << what;
    // The start bits are compared too, so two neighbouring tokens of one kind do not pass for a
    // single longer one.
    ASSERT_EQ(a->Attributes(), b->Attributes()) << what << " line " << line;
  }
  ASSERT_EQ(a == nullptr, b == nullptr) << what;
}

TEST_F(ScannerTest, TypingAndRemovingACommentOpener) {
  buffer.SetText("int a;\r\nchar b;\r\n*/ int c;\r\nlong d;");
  // Coloured, as a shown text is: the edit's rescan runs to the next */.
  Tokens(buffer);
  // Positions are column first, then line. Recolour writes to last: {100, 100} lies beyond the
  // text and comes back as {2, 2}.
  TextPosition first{0, 0}, last{100, 100};
  buffer.InsertText(0, 0, "/*");
  scanner.Recolour({0, 0}, first, last);
  ExpectSameAsFullScan(buffer, "after typing /*");
  EXPECT_EQ(Significant(buffer)[0].kind, TokenClass::Comment);
  EXPECT_EQ(last, TextPosition(2, 2));  // up to the next */
  buffer.DeleteRange({0, 0}, {2, 0});
  first = {0, 0};
  last = {100, 100};
  scanner.Recolour({0, 0}, first, last);
  ExpectSameAsFullScan(buffer, "after removing /*");
}

TEST_F(ScannerTest, RandomEditsRecolourLikeAFullScan) {
  const char* pieces[] = {"/*",  "*/",  "//",  "\"",     "'", "\\", "#",        "@@", "~",    "0x",
                          "1.5", "017", "int", "struct", "x", " ",  "\t",       "\r", "\r\n", ";",
                          "{",   "}",   "(",   "e",      "L", "9",  "\xC3\xA9", "u"};
  const std::string base =
      "#include <x.h>\r\n// note\r\nstruct A {\r\n  int x = 0x1F; /* c\r\n  d */\r\n"
      "  char* s = \"a\\\"b\";\r\n};\r\n@@Rules\r\n#define M(a) \\\r\n  (a+1)\r\n";
  // The fixed seed makes a failing round and step repeatable, and the standard fixes the numbers
  // mt19937 gives for a seed.
  std::mt19937 random(12345);
  for (int round = 0; round < 40; ++round) {
    buffer.SetText(base);
    for (int step = 0; step < 60; ++step) {
      const int32_t line = static_cast<int32_t>(random() % buffer.Count());
      // The + 1 allows the line's end as a place and keeps the modulo from dividing by zero on an
      // empty line.
      const int32_t column = static_cast<int32_t>(random() % (buffer.LineLength(line) + 1));
      TextPosition edit{column, line};
      std::string what;
      switch (random() % 4) {
        case 0:
        case 1: {
          const char* piece = pieces[random() % std::size(pieces)];
          buffer.InsertText(column, line, piece);
          what = std::string("insert ") + piece;
          break;
        }
        case 2:
          buffer.DeleteChar(column, line);
          what = "delete char";
          break;
        default: {
          // The end may lie before the edit on the same line. Braces evaluate the two random()
          // calls left to right, which keeps the sequence fixed.
          TextPosition end{static_cast<int32_t>(random() % 5),
                           line + static_cast<int32_t>(random() % 3)};
          if (end.line >= buffer.Count()) end = buffer.EndPosition();
          end.column = std::min(end.column, buffer.LineLength(end.line));
          buffer.DeleteRange(edit, end);
          // With the edit at column 7 and the end at column 3 of one line, the text changed from
          // column 3 on, so the recolour must begin there.
          edit = std::min(edit, end);
          what = "delete range";
          break;
        }
      }
      TextPosition first{0, 0}, last = buffer.EndPosition();
      scanner.Recolour(edit, first, last);
      ExpectSameAsFullScan(
          buffer, "round " + std::to_string(round) + " step " + std::to_string(step) + " " + what);
      // A failed ASSERT leaves only the helper it stands in. Without this return the loop would go
      // on editing and report the same damage repeatedly.
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace zuv
