#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/source_buffer.h"
#include "editor/syntax_scanner.h"

namespace zuv {
namespace {

struct Token {
  std::string text;
  int kind;
  bool operator==(const Token& o) const { return text == o.text && kind == o.kind; }
};

std::ostream& operator<<(std::ostream& out, const Token& t) {
  return out << "{\"" << t.text << "\", " << t.kind << "}";
}

// The tokens as the attribute bytes record them; a line end inside a token is "\n".
std::vector<Token> Tokens(const SourceBuffer& buffer) {
  std::vector<Token> tokens;
  for (const SourceLineNode* node = buffer.Head(); node; node = node->Next()) {
    for (int32_t i = 0; i < node->Length(); ++i) {
      uint8_t a = node->AttributeAt(i);
      char c = node->Text()[static_cast<size_t>(i)];
      if ((a & kTokenStartBit) || tokens.empty()) {
        tokens.push_back({std::string(1, c), KindOfAttributeCode(a & kTokenCodeMask)});
      } else {
        tokens.back().text += c;
      }
    }
    if (node->Next() && !tokens.empty()) tokens.back().text += '\n';
  }
  return tokens;
}

// Tokens without the whitespace ones and without trailing line ends.
std::vector<Token> Significant(const SourceBuffer& buffer) {
  std::vector<Token> out;
  for (Token t : Tokens(buffer)) {
    while (!t.text.empty() && t.text.back() == '\n') t.text.pop_back();
    if (t.kind != 0) out.push_back(t);
  }
  return out;
}

class ScannerTest : public ::testing::Test {
 protected:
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
  const std::string& a = buffer.Head()->Attributes();
  std::vector<int> bytes(a.begin(), a.end());
  for (int& b : bytes) b &= 0xFF;
  EXPECT_EQ(bytes, (std::vector<int>{0x84, 4, 4, 0x81, 0x85, 0x87}));
}

TEST_F(ScannerTest, TokenTable) {
  struct Case {
    std::string text;
    std::vector<Token> tokens;
  } cases[] = {
      {"struct S", {{"struct", 2}, {"S", 4}}},
      {"unsigned long v", {{"unsigned", 3}, {"long", 3}, {"v", 4}}},
      {"/* a\r\nb */ c", {{"/* a\nb */", 1}, {"c", 4}}},
      {"/*/ x", {{"/*/ x", 1}}},
      {"a // rest\r\nb", {{"a", 4}, {"// rest", 1}, {"b", 4}}},
      {"#define X \\\r\n  1\r\ny", {{"#define X \\\n  1", 5}, {"y", 4}}},
      {"x # y", {{"x", 4}, {"#", 5}, {"y", 4}}},
      {"  @@CompileRules x", {{"@@CompileRules x", 13}}},
      {"a@@b", {{"a", 4}, {"@", 14}, {"@", 14}, {"b", 4}}},
      {"0x1F 0x 0xG 017 9L 3.14 1e5 0 08 017L 1.2.3 12u",
       {{"0x1F", 11},
        {"0x", 14},
        {"0x", 14},
        {"G", 4},
        {"017", 10},
        {"9L", 9},
        {"3.14", 12},
        {"1", 14},
        {"e5", 4},
        {"0", 9},
        {"08", 10},
        {"017L", 9},
        {"1.2.3", 12},
        {"12", 14},
        {"u", 4}}},
      {"~Foo ~5 ~ x", {{"~Foo", 4}, {"~", 6}, {"5", 9}, {"~", 4}, {"x", 4}}},
      {"\"abc\r\nd", {{"\"abc", 8}, {"d", 4}}},
      {"\"ab\\\r\ncd\" e", {{"\"ab\\\ncd\"", 8}, {"e", 4}}},
      {"\"a\\\"b\" c", {{"\"a\\\"b\"", 8}, {"c", 4}}},
      {"'a' '\\'' 'x", {{"'a'", 7}, {"'\\''", 7}, {"'x", 7}}},
      {"a+=b;$`", {{"a", 4}, {"+", 6}, {"=", 6}, {"b", 4}, {";", 6}, {"$", 14}, {"`", 14}}},
      {"x\xC3\xA9y", {{"x", 4}, {"\xC3\xA9", 14}, {"y", 4}}},
      {"/", {{"/", 6}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(c.text), c.tokens) << c.text;
}

TEST_F(ScannerTest, LongWordsAreOneTokenAndComparedByTheirStart) {
  std::string word(50, 'k');
  std::vector<std::string> asked;
  scanner.SetTypeHook([&asked](std::string_view w) {
    asked.emplace_back(w);
    return w == "Widget";
  });
  EXPECT_EQ(Scan(word + " Widget"), (std::vector<Token>{{word, 4}, {"Widget", 3}}));
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].size(), 39u);
}

TEST_F(ScannerTest, SegmentsOfTheVisibleArea) {
  buffer.SetText("int x; // c\r\n\tif");
  ColourSegmentLists all = buffer.CollectColourSegments(0, 0, 80, 2);
  ASSERT_TRUE(all.HasSegments(3));
  EXPECT_EQ(all.Segments(3)[0].text, "int");
  ASSERT_TRUE(all.HasSegments(2));
  EXPECT_EQ(all.Segments(2)[0].text, "if");
  EXPECT_EQ(all.Segments(2)[0].column, 4);
  EXPECT_EQ(all.Segments(2)[0].row, 1);
  EXPECT_FALSE(all.HasSegments(0));
  ColourSegmentLists part = buffer.CollectColourSegments(1, 0, 9, 1);
  ASSERT_TRUE(part.HasSegments(3));
  EXPECT_EQ(part.Segments(3)[0].text, "nt");
  EXPECT_EQ(part.Segments(3)[0].column, 0);
  ASSERT_TRUE(part.HasSegments(1));
  EXPECT_EQ(part.Segments(1)[0].text, "//");
  EXPECT_FALSE(part.HasSegments(2));
}

// Every recolour after an edit must leave the attributes a full scan writes.
void ExpectSameAsFullScan(const SourceBuffer& buffer, const std::string& what) {
  SourceBuffer fresh;
  SyntaxScanner full(&fresh);
  fresh.SetScanner(&full);
  fresh.SetText(*buffer.GetText());
  const SourceLineNode* a = buffer.Head();
  const SourceLineNode* b = fresh.Head();
  int32_t line = 0;
  for (; a && b; a = a->Next(), b = b->Next(), ++line) {
    ASSERT_EQ(a->Text(), b->Text()) << what;
    ASSERT_EQ(a->Attributes(), b->Attributes()) << what << " line " << line;
  }
  ASSERT_EQ(a == nullptr, b == nullptr) << what;
}

TEST_F(ScannerTest, TypingAndRemovingACommentOpener) {
  buffer.SetText("int a;\r\nchar b;\r\n*/ int c;\r\nlong d;");
  TextPosition first{0, 0}, last{100, 100};
  buffer.InsertText(0, 0, "/*");
  scanner.Recolour({0, 0}, first, last);
  ExpectSameAsFullScan(buffer, "after typing /*");
  EXPECT_EQ(Significant(buffer)[0].kind, 1);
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
  std::mt19937 random(12345);
  for (int round = 0; round < 40; ++round) {
    buffer.SetText(base);
    for (int step = 0; step < 60; ++step) {
      const int32_t line = static_cast<int32_t>(random() % buffer.Count());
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
          TextPosition end{static_cast<int32_t>(random() % 5),
                           line + static_cast<int32_t>(random() % 3)};
          if (end.line >= buffer.Count()) end = buffer.EndPosition();
          end.column = std::min(end.column, buffer.LineLength(end.line));
          buffer.DeleteRange(edit, end);
          edit = std::min(edit, end);
          what = "delete range";
          break;
        }
      }
      TextPosition first{0, 0}, last = buffer.EndPosition();
      scanner.Recolour(edit, first, last);
      ExpectSameAsFullScan(
          buffer, "round " + std::to_string(round) + " step " + std::to_string(step) + " " + what);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace zuv
