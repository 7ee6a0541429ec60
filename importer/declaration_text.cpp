/*
 * Separates what a declaration's type says from the attributes, macros and constraints written
 * around it. One group of functions reads ahead in the source stream and seeks back to a saved
 * offset when the next token is not theirs, so the caller can read that token again. The other
 * group works on type or head text that is already collected and returns or stores a shortened
 * form. Macros are told from types by spelling and position alone, without looking at the model,
 * so doubtful cases leave the text as it was. Nothing is kept between calls.
 */
#include "importer/declaration_text.h"

#include <algorithm>

#include "foundation/word_text.h"
#include "importer/import_helpers.h"
#include "scanner/balanced_reader.h"
#include "scanner/cpp_scanner.h"
#include "scanner/keyword_matcher.h"

namespace zuv {

namespace {

// These words may stand after a "*" or "&" as part of the type, so the macro-dropping functions
// must not mistake them for the type word itself.
bool IsCvWord(std::string_view word) {
  return word == "const" || word == "volatile" || word == "restrict" || word == "__restrict" ||
         word == "__restrict__";
}

bool IsAttributeWord(std::string_view word) {
  return word == "alignas" || word == "_Alignas" || word == "__attribute__" ||
         word == "__attribute" || word == "__declspec";
}

}  // namespace

// Expects the first token of the attribute to be consumed already. True leaves the token empty, so
// the caller must fetch the next one; false leaves token and stream as they were.
bool SkipAttribute(ImportTokenContext& context, std::string& token, SourceStream& stream) {
  const int64_t offset = stream.GetOffset();
  std::string next;
  if (token == "[") {
    NextSignificantToken(context, next, stream);
    // Only a second "[" makes an attribute; a single one may open an array bound, so the token
    // read ahead is given back.
    if (next != "[") {
      stream.Seek(offset);
      return false;
    }
    std::string inner;
    ReadBalancedBlock(context, stream, inner, "[");
    NextSignificantToken(context, next, stream);
    if (next != "]") stream.Seek(offset);
    token.clear();
    return true;
  }
  if (!IsAttributeWord(token)) return false;
  NextSignificantToken(context, next, stream);
  if (next == "(") {
    std::string inner;
    ReadBalancedBlock(context, stream, inner, "(");
  } else {
    // An attribute word without arguments is dropped alone, and the token read after it goes back.
    stream.Seek(offset);
  }
  token.clear();
  return true;
}

// Puts the operator and its operand back together as one type word, 'decltype(x)'. An empty result
// means the token begins no such type, and the stream then stands where it did.
std::string ReadDecltype(ImportTokenContext& context, const std::string& token,
                         SourceStream& stream) {
  if (token != "decltype" && token != "__typeof__" && token != "typeof") return {};
  const int64_t offset = stream.GetOffset();
  std::string next;
  NextSignificantToken(context, next, stream);
  if (next != "(") {
    stream.Seek(offset);
    return {};
  }
  std::string inner;
  ReadBalancedBlock(context, stream, inner, "(");
  return token + "(" + inner + ")";
}

// Needs at least one capital besides digits and underscores: 'API_2' passes, '_1', 'Api' and an
// empty word do not. A template parameter 'T' or a type 'DWORD' passes too, so callers also look
// at the neighbouring words.
bool IsMacroStyle(std::string_view word) {
  bool capital = false;
  for (char c : word) {
    if (c >= 'A' && c <= 'Z') {
      capital = true;
    } else if (!(c == '_' || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return capital;
}

namespace {

// Leading macro-style words directly before another type word.
std::string DropLeadingMacros(std::string_view type) {
  // Specifier keywords may stand first ('friend EXPORT QString'): kept, macros after them go.
  static constexpr std::string_view kSpecifiers[] = {"friend",  "static",   "inline", "constexpr",
                                                     "virtual", "explicit", "extern", "consteval"};
  std::string kept;
  std::string_view rest = type;
  for (;;) {
    const size_t start = rest.find_first_not_of(" \t");
    // Nothing but specifiers or blanks: there is no type word to protect, so the text goes back
    // unchanged.
    if (start == std::string_view::npos) return std::string(type);
    size_t end = start;
    while (end < rest.size() && IsWordChar(rest[end])) ++end;
    const std::string_view word = rest.substr(start, end - start);
    if (std::find(std::begin(kSpecifiers), std::end(kSpecifiers), word) != std::end(kSpecifiers)) {
      kept += word;
      kept += ' ';
      rest = rest.substr(end);
      continue;
    }
    size_t nextStart = rest.find_first_not_of(" \t", end);
    // The word stays when it is no macro, is the last one, or is followed by something other than
    // a word: in 'T*' or 'LIST<int>' the capitals are the type.
    if (word.empty() || !IsMacroStyle(word) || nextStart == std::string_view::npos ||
        nextStart == end || !IsWordChar(rest[nextStart])) {
      return kept.empty() ? std::string(rest.substr(start))
                          : kept + std::string(rest.substr(start));
    }
    size_t nextEnd = nextStart;
    while (nextEnd < rest.size() && IsWordChar(rest[nextEnd])) ++nextEnd;
    std::string_view next = rest.substr(nextStart, nextEnd - nextStart);
    // 'GLM_FUNC_DECL GLM_CONSTEXPR length_type': a run of macros before a type word.
    while (IsMacroStyle(next) && nextEnd < rest.size()) {
      const size_t after = rest.find_first_not_of(" \t", nextEnd);
      if (after == std::string_view::npos || after == nextEnd || !IsWordChar(rest[after])) break;
      size_t afterEnd = after;
      while (afterEnd < rest.size() && IsWordChar(rest[afterEnd])) ++afterEnd;
      nextStart = after;
      nextEnd = afterEnd;
      next = rest.substr(nextStart, nextEnd - nextStart);
    }
    // When the run ends in another macro-style word or a cv-qualifier, one of the capitals is
    // probably the type: 'API DWORD' and 'DWORD const' stay whole.
    if (IsMacroStyle(next) || IsCvWord(next)) return kept + std::string(rest.substr(start));
    // Goes round again from the type word, as specifiers may follow the macro: 'EXPORT static int'
    // gives 'static int'.
    rest = rest.substr(nextStart);
  }
}

// Macro-style words after a word of the type ('void INLINE', 'List<int> EXPORT'): a type
// word never follows a whole type, so they are specifier macros.
std::string DropTrailingMacros(std::string type) {
  // A view into the parameter itself, so the text may be shortened only after the last use of the
  // view.
  const std::string_view text = type;
  size_t cut = std::string::npos;  // where the run of macro words starts
  size_t end = text.find_last_not_of(" \t");
  // Walks backwards over the macro words. For 'void INLINE' the cut is at 5 and the end moves to
  // 3, the last letter of 'void', where the walk stops.
  while (end != std::string::npos) {
    size_t start = end + 1;
    while (start > 0 && IsWordChar(text[start - 1])) --start;
    if (start > end || !IsMacroStyle(text.substr(start, end + 1 - start))) break;
    cut = start;
    end = start == 0 ? std::string::npos : text.find_last_not_of(" \t", start - 1);
  }
  // Unchanged when no macro word ends the text, when there are only macro words, or when the run
  // touches what stands before it, as in 'ns::TYPE'.
  if (cut == std::string::npos || end == std::string::npos || end + 1 == cut) return type;
  if (text[end] != '>') {
    size_t wordStart = end + 1;
    while (wordStart > 0 && IsWordChar(text[wordStart - 1])) --wordStart;
    const std::string_view word = text.substr(wordStart, end + 1 - wordStart);
    static constexpr std::string_view kElaborating[] = {"struct", "class", "union", "enum",
                                                        "typename"};
    // The word before the run must be able to stand as a type. After 'const' or 'struct' the
    // capitals are the type ('const DWORD', 'struct POINT'), and after a "*" the word is empty.
    if (word.empty() || IsCvWord(word) ||
        std::find(std::begin(kElaborating), std::end(kElaborating), word) !=
            std::end(kElaborating)) {
      return type;
    }
  }
  type.erase(end + 1);
  return type;
}

}  // namespace

// True when the text consists of macro words and macro calls only, with at least one of them;
// blank text is false. The "(" must follow its word directly.
bool IsMacroStyleText(std::string_view text) {
  bool word = false;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    if (end == i || !IsMacroStyle(text.substr(i, end - i))) return false;
    word = true;
    i = end;
    if (i < text.size() && text[i] == '(') {
      // A macro call's arguments ('DEPRECATED("old")').
      int depth = 0;
      do {
        if (text[i] == '(') ++depth;
        if (text[i] == ')') --depth;
        ++i;
      } while (i < text.size() && depth > 0);
      // The arguments never close, so this is no complete macro call.
      if (depth > 0) return false;
    }
  }
  return word;
}

// Skips 'requires', an optional parameter list and the braced body. If another token comes first
// the stream is put back, but the token parameter still holds what was read. End means that the
// text ran out.
TokenKind SkipRequiresExpression(ImportTokenContext& context, std::string& token,
                                 SourceStream& stream) {
  const int64_t offset = stream.GetOffset();
  TokenKind kind = NextSignificantToken(context, token, stream);
  if (token != "requires") {
    stream.Seek(offset);
    return TokenKind::Word;
  }
  std::string skipped;
  kind = NextSignificantToken(context, token, stream);
  if (token == "(") {
    if (ReadBalancedBlock(context, stream, skipped, "(") == TokenKind::End) return TokenKind::End;
    kind = NextSignificantToken(context, token, stream);
  }
  if (TokenStandsFor(context, token, "{")) return ReadBalancedBlock(context, stream, skipped, "{");
  return kind;
}

// Skips the constraint up to the declaration it belongs to. In 'requires A<T> && (N > 1) void f()'
// it takes 'A<T>', the "&&" and the brackets, and leaves the stream before 'void'.
void SkipRequiresClause(ImportTokenContext& context, SourceStream& stream) {
  int64_t offset = stream.GetOffset();
  std::string token;
  NextSignificantToken(context, token, stream);
  if (token != "requires") {
    stream.Seek(offset);
    return;
  }
  for (;;) {
    // One primary: '(...)', or a name with its qualifiers and template arguments.
    TokenKind kind = NextSignificantToken(context, token, stream);
    if (kind == TokenKind::End) return;
    if (token == "!") kind = NextSignificantToken(context, token, stream);
    std::string skipped;
    if (token == "(") {
      if (ReadBalancedBlock(context, stream, skipped, "(") == TokenKind::End) return;
    } else {
      for (;;) {
        // Taken before each piece of the name, so that the first token outside the primary can be
        // given back and then be tested as a joining operator.
        offset = stream.GetOffset();
        kind = NextSignificantToken(context, token, stream);
        if (kind == TokenKind::End) return;
        if (token == "<") {
          if (!ReadTemplateArguments(context, stream, skipped)) break;
        } else if (token == "::") {
          NextSignificantToken(context, token, stream);
        } else if (token == "(") {
          if (ReadBalancedBlock(context, stream, skipped, "(") == TokenKind::End) return;
        } else {
          break;
        }
      }
      stream.Seek(offset);
    }
    offset = stream.GetOffset();
    NextSignificantToken(context, token, stream);
    // Only "&&" or "||" brings another primary; any other token already belongs to the
    // declaration.
    if (token != "&&" && token != "||") {
      stream.Seek(offset);
      return;
    }
  }
}

// Macros before and after the type go first, then those behind its last pointer or reference mark:
// 'char* WINAPI const' becomes 'char* const'.
std::string DropSpecifierMacros(std::string_view whole) {
  const std::string stripped = DropTrailingMacros(DropLeadingMacros(whole));
  const std::string_view type = stripped;
  const size_t mark = type.find_last_of("*&");
  if (mark == std::string_view::npos) return std::string(type);
  const std::string_view tail = type.substr(mark + 1);
  for (char c : tail) {
    // Something other than words follows the mark, so it may lie inside template arguments, as in
    // 'List<int*>'; cutting there would damage the type.
    if (!IsWordChar(c) && c != ' ' && c != '\t') return std::string(type);
  }
  std::string out(type.substr(0, mark + 1));
  SourceStream words(tail);
  std::string word;
  while (ScanSignificantToken(word, words) != TokenKind::End) {
    // Behind the mark every word that is no cv-qualifier is dropped, whether or not it is in
    // capitals.
    if (!IsCvWord(word)) continue;
    out += ' ';
    out += word;
  }
  return out;
}

// Corrects a head whose last word was taken for the class name. With head text 'EXPORT Foo' and
// name 'final', the name becomes 'Foo' and the head text 'EXPORT'.
void TakeClassNameBeforeFinal(const ImportTokenContext& context, std::string& headText,
                              std::string& name) {
  const std::string head = TrimmedText(headText);
  size_t start = head.size();
  while (start > 0 && IsWordChar(head[start - 1])) --start;
  const std::string last = head.substr(start);
  if (last.empty()) return;
  // A macro-style name gives way only to a word that is not macro-style itself; between two words
  // in capitals the later one stays the name.
  if (name != "final" && !(IsMacroStyle(name) && !IsMacroStyle(last))) return;
  if (last == "final" || TokenStandsFor(context, last, "virtual")) return;
  name = last;
  headText = TrimmedText(std::string_view(head).substr(0, start));
}

// Expects "->" in the token and answers an empty text otherwise. Template arguments and bracketed
// parts are read whole, so a "," or ":" inside them does not end the type.
std::string ReadTrailingReturnType(ImportTokenContext& context, std::string& token,
                                   SourceStream& stream) {
  if (token != "->") return {};
  std::string type;
  for (;;) {
    const int64_t offset = stream.GetOffset();
    const TokenKind kind = NextSignificantToken(context, token, stream);
    if (kind == TokenKind::End) return type;
    if (token == "<") {
      std::string arguments;
      if (ReadTemplateArguments(context, stream, arguments)) {
        type += "<" + arguments + ">";
        continue;
      }
    }
    if (token == "(" && !type.empty()) {
      // 'decltype(x)', 'function<int(int)>' is read whole above; a call's brackets here.
      std::string inner;
      if (ReadBalancedBlock(context, stream, inner, "(") == TokenKind::End) return type;
      type += "(" + inner + ")";
      continue;
    }
    if (TokenStandsFor(context, token, "{") || token == ";" || token == "=" ||
        token == "requires" || token == "override" || token == "final" || token == "#" ||
        TokenStandsFor(context, token, "}") || token == ":" || token == ",") {
      // The token that ends the type goes back to the stream for the caller, though the token
      // parameter still holds it.
      stream.Seek(offset);
      return type;
    }
    JoinWord(type, token);
  }
}

// Puts the trailing type in the place of a final 'auto', keeping the specifiers: 'static auto'
// with 'int' gives 'static int'. A type that does not end in 'auto' is kept and the trailing one
// ignored.
std::string WithTrailingReturnType(std::string_view type, std::string_view trailing) {
  if (trailing.empty()) return std::string(type);
  std::string text = TrimmedText(type);
  const std::string tail = TrimmedText(trailing);
  if (text == "auto") return tail;
  if (text.size() > 5 && text.compare(text.size() - 5, 5, " auto") == 0) {
    return text.substr(0, text.size() - 4) + tail;
  }
  return text.empty() ? tail : text;
}

// Peels marks and their qualifiers off the end until the part before the declarator is left:
// 'const char* const*' loses "*", 'const' and "*" and ends as 'const char'. In 'char const' no
// mark precedes the qualifier, so it stays.
std::string SpecifierPart(std::string_view type) {
  std::string text(type);
  for (;;) {
    text = TrimmedText(text);
    if (!text.empty() && (text.back() == '*' || text.back() == '&')) {
      text.pop_back();
      continue;
    }
    const size_t blank = text.find_last_of(" *&");
    if (blank == std::string::npos) return text;
    const std::string last = text.substr(blank + 1);
    // A cv-qualifier after a mark belongs to the declarator ('* const').
    const std::string before = TrimmedText(std::string_view(text).substr(0, blank + 1));
    if (IsCvWord(last) && !before.empty() && (before.back() == '*' || before.back() == '&')) {
      text = before;
      continue;
    }
    return text;
  }
}

// Reads through the ";" first and then takes the collected text apart. The name is just the first
// word, 'namespace' in 'using namespace std;', so it names a new type only when an "=" was found.
UsingDeclaration ReadUsingDeclaration(ImportTokenContext& context, SourceStream& stream) {
  UsingDeclaration result;
  std::string rest;
  result.ended = ReadBalancedText(context, stream, rest, ";") == TokenKind::End;
  const std::string trimmed = TrimmedText(rest);
  result.text = "using " + trimmed + ";";
  SourceStream words(trimmed);
  std::string token;
  if (ScanSignificantToken(token, words) == TokenKind::Word) {
    result.name = token;
    // Attributes may stand between the name and "=".
    TokenKind kind = ScanSignificantToken(token, words);
    while (token == "[") {
      ScanBalancedBlock(words, token, "[", context.Keywords());
      kind = ScanSignificantToken(token, words);
    }
    if (kind == TokenKind::Punctuation && token == "=") {
      result.isAlias = true;
      // The scanner has just passed the "=", so its offset is where the aliased type begins.
      result.aliased = TrimmedText(std::string_view(trimmed).substr(words.GetOffset()));
    }
  }
  return result;
}

// Turns 'Row = List<int>' into 'List<int> Row'. An empty result means that this is no alias or
// that its type has to wrap around the name, as 'int (*)(int)' and 'int[4]' do.
std::string AliasAsTypedef(const UsingDeclaration& alias) {
  if (!alias.isAlias || alias.aliased.empty()) return {};
  // A function or array type outside template arguments cannot stand before the name;
  // 'function<bool(int)>' and 'decltype(x)' can.
  int angles = 0;
  for (size_t i = 0; i < alias.aliased.size(); ++i) {
    const char c = alias.aliased[i];
    if (c == '<') ++angles;
    if (c == '>' && angles > 0) --angles;
    if ((c == '(' || c == '[') && angles == 0) {
      const std::string before = TrimmedText(std::string_view(alias.aliased).substr(0, i));
      const bool call = before.size() >= 8 && before.compare(before.size() - 8, 8, "decltype") == 0;
      if (!call) return {};
      int depth = 0;
      // Moves the outer index to the ")" that closes the operand, so brackets inside it are not
      // judged as a function or array type.
      for (; i < alias.aliased.size(); ++i) {
        if (alias.aliased[i] == '(') ++depth;
        if (alias.aliased[i] == ')' && --depth == 0) break;
      }
    }
  }
  return alias.aliased + " " + alias.name;
}

}  // namespace zuv
