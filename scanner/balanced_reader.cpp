#include "scanner/balanced_reader.h"
#include "foundation/word_text.h"

#include <utility>
#include <vector>

#include "scanner/keyword_matcher.h"

namespace zuv {

namespace {

struct ReaderStyle {
  bool outerSignificant;           // the reader's own level drops comments, shrinks blanks
  bool nestedSignificant;          // the same for nested pairs
  bool nestsAngles;                // "<" opens a pair closed by ">"
  bool stopsOutsideLists = false;  // ";" or a stray closing bracket among the angles fails
};

std::string_view ClosingFor(std::string_view opening, bool withAngles) {
  if (withAngles && opening == "<") return ">";
  return ClosingTextOf(opening);
}

// The next character, left unread.
int PeekChar(SourceStream& stream) {
  const int c = stream.GetChar();
  if (c >= 0) stream.UngetChar();
  return c;
}

bool IsStrayClosing(std::string_view token) {
  return token == "}" || token == ")" || token == "]";
}

// The marker kind ReadBalanced answers when stopsOutsideLists found no list.
constexpr TokenKind kNoList = static_cast<TokenKind>(7);

// The directive word of a line read after its "#" ('  ifndef X' gives "ifndef").
std::string DirectiveWord(const std::string& line) {
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  size_t end = start;
  while (end < line.size() && IsWordChar(line[end])) ++end;
  return line.substr(start, end - start);
}

TokenKind ReadBalanced(ImportTokenContext& context, SourceStream& stream, std::string& result,
                       std::string_view closing, const ReaderStyle& style) {
  result.clear();
  std::vector<std::string_view> open;  // closing texts of the nested pairs, innermost last
  std::string token;
  bool afterDirective = false;
  const bool closesAngles = closing == ">";
  for (;;) {
    bool significant = open.empty() ? style.outerSignificant : style.nestedSignificant;
    TokenKind kind = significant ? NextSignificantTokenInBlock(context, token, stream)
                                 : NextTokenWithProgress(context, token, stream);
    // Angles pair only among angles: inside "(", "[" or "{" a "<" or ">" is an operator.
    const bool amongAngles =
        style.nestsAngles && (open.empty() ? closesAngles : open.back() == ">");
    if (kind == TokenKind::End) {
      if (style.stopsOutsideLists) return kNoList;
      for (auto it = open.rbegin(); it != open.rend(); ++it) result += *it;
      return kind;
    }
    if (kind == TokenKind::Hash && open.empty() && style.outerSignificant) {
      // '#ifdef X' between two parameters: the first branch is the list.
      SkipDirectiveInDeclaration(context, stream);
      afterDirective = true;
      continue;
    }
    // The line end that ended the directive was its blank.
    if (std::exchange(afterDirective, false) && kind == TokenKind::Blank && !result.empty() &&
        result.back() == ' ') {
      continue;
    }
    if (style.stopsOutsideLists && amongAngles &&
        (token == ";" || (IsStrayClosing(token) && !TokenStandsFor(context, token, closing)))) {
      return kNoList;
    }
    // In an argument list ">>" closes two lists ('Vector<List<int>>').
    if (style.nestsAngles && token.size() > 1 &&
        token.find_first_not_of('>') == std::string::npos) {
      size_t left = token.size();
      while (left > 0 && !open.empty() && open.back() == ">") {
        result += '>';
        open.pop_back();
        --left;
      }
      if (left == 0) continue;
      if (left == 1 && open.empty() && closesAngles) return kind;
      result.append(left, '>');
      continue;
    }
    if (token == ">" && style.nestsAngles && amongAngles && PeekChar(stream) == '=') {
      // 'enable_if<N >= 0, R>': ">=" compares, it closes no list.
      NextTokenWithProgress(context, token, stream);
      result += ">";
      result += token;
      continue;
    }
    std::string_view want = open.empty() ? closing : open.back();
    if (TokenStandsFor(context, token, want)) {
      if (open.empty()) return kind;
      result += want;  // a user spelling of "}" comes out as "}"
      open.pop_back();
      continue;
    }
    if (token == "<" && style.nestsAngles) {
      const int next = PeekChar(stream);
      if (!amongAngles || next == '=' || next == '<') {
        // 'N <= M', 'a < b' inside parentheses, '1 << n': operators, no list.
        result += token;
        if (next == '<') {
          NextTokenWithProgress(context, token, stream);
          result += token;
        }
        continue;
      }
    }
    std::string_view nested = ClosingFor(token, style.nestsAngles);
    if (!nested.empty()) open.push_back(nested);
    result += token;
  }
}

std::string ClosingOf(std::string_view opening, bool withAngles) {
  std::string_view c = ClosingFor(opening, withAngles);
  return std::string(c.empty() ? opening : c);
}

}  // namespace

TokenKind ReadBalancedBlock(ImportTokenContext& context, SourceStream& stream, std::string& result,
                            std::string_view opening) {
  return ReadBalanced(context, stream, result, ClosingOf(opening, false), {false, false, false});
}

TokenKind ReadBalancedParameters(ImportTokenContext& context, SourceStream& stream,
                                 std::string& result, std::string_view opening) {
  return ReadBalanced(context, stream, result, ClosingOf(opening, false), {true, false, false});
}

TokenKind ReadBalancedArguments(ImportTokenContext& context, SourceStream& stream,
                                std::string& result, std::string_view opening) {
  return ReadBalanced(context, stream, result, ClosingOf(opening, true), {true, true, true});
}

void SkipDirectiveInDeclaration(ImportTokenContext& context, SourceStream& stream) {
  std::string line;
  stream.ReadDirectiveLine(line);
  const std::string word = DirectiveWord(line);
  if (word != "else" && word != "elif") return;
  int depth = 0;
  std::string token;
  for (;;) {
    const TokenKind kind = NextSignificantToken(context, token, stream);
    if (kind == TokenKind::End) return;
    if (kind != TokenKind::Hash) continue;
    line.clear();
    stream.ReadDirectiveLine(line);
    const std::string inner = DirectiveWord(line);
    if (inner.rfind("if", 0) == 0) ++depth;
    if (inner == "endif" && depth-- == 0) return;
  }
}

ConditionalStep SkipConditionalInDeclaration(ImportTokenContext& context, SourceStream& stream) {
  const int64_t offset = stream.GetOffset();
  std::string word;
  NextSignificantToken(context, word, stream);
  stream.Seek(offset);
  const bool opens = word.rfind("if", 0) == 0;
  if (!opens && word != "else" && word != "elif" && word != "endif") return ConditionalStep::None;
  SkipDirectiveInDeclaration(context, stream);
  return opens ? ConditionalStep::Opened : ConditionalStep::Closed;
}

bool ReadTemplateArguments(ImportTokenContext& context, SourceStream& stream, std::string& result) {
  const int64_t start = stream.GetOffset();
  ReaderStyle style{true, true, true};
  style.stopsOutsideLists = true;
  if (ReadBalanced(context, stream, result, ">", style) != kNoList) return true;
  stream.Seek(start);
  result.clear();
  return false;
}

TokenKind ReadBalancedText(ImportTokenContext& context, SourceStream& stream, std::string& result,
                           std::string_view closing) {
  return ReadBalanced(context, stream, result, closing, {false, false, false});
}

namespace {

// Brackets open before the position: a "const" inside 'Ptr<const T>' or 'f(const T&)'
// belongs to an argument, not to the type.
int BracketDepth(std::string_view text, size_t end) {
  int depth = 0;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '<' || text[i] == '(' || text[i] == '[') ++depth;
    if ((text[i] == '>' || text[i] == ')' || text[i] == ']') && depth > 0) --depth;
  }
  return depth;
}

// Removes the first occurrence of word + " " that starts a word outside brackets; true
// when found.
bool RemoveWholeWord(std::string& text, std::string_view word) {
  if (word.empty()) return false;
  std::string search(word);
  search.push_back(' ');
  for (size_t at = text.find(search); at != std::string::npos; at = text.find(search, at + 1)) {
    if ((at == 0 || !IsWordChar(text[at - 1]) || !IsWordChar(search[0])) &&
        BracketDepth(text, at) == 0) {
      text.erase(at, search.size());
      return true;
    }
  }
  return false;
}

}  // namespace

void RemoveConstKeyword(const KeywordMatcher* keywords, std::string& typeText, bool& isConst) {
  if (isConst) return;
  if (RemoveWholeWord(typeText, ConstKeywordSpelling(keywords)) ||
      RemoveWholeWord(typeText, "const")) {
    isConst = true;
  }
}

}  // namespace zuv
