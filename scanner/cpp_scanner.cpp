#include "scanner/cpp_scanner.h"
#include "foundation/word_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "scanner/keyword_matcher.h"
#include "scanner/source_markers.h"

namespace zuv {

namespace {

constexpr ByteSet MakeSet(std::string_view chars, bool letters = false, bool digits = false) {
  ByteSet set{};
  for (char c : chars) set[static_cast<unsigned char>(c)] = true;
  for (int c = 0; c < 256; ++c) {
    if (letters && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) set[c] = true;
    if (digits && c >= '0' && c <= '9') set[c] = true;
  }
  return set;
}

constexpr ByteSet kWordStart = MakeSet("_~", true);
constexpr ByteSet kWordCont = MakeSet("_.", true, true);
constexpr ByteSet kNumberStart = MakeSet("0123456789");
constexpr ByteSet kNumberCont = MakeSet("0123456789.ex");
constexpr ByteSet kBlank = MakeSet(" \t\r\n");
constexpr ByteSet kColon = MakeSet(":");
constexpr ByteSet kEquals = MakeSet("=");

// What a token's first character starts: one look-up decides the common tokens.
enum class StartOf : uint8_t { kOther, kWord, kNumber, kBlankRun, kBackslash };

constexpr std::array<StartOf, 256> MakeStartOf() {
  std::array<StartOf, 256> table{};
  for (int c = 0; c < 256; ++c) {
    if (kWordStart[c]) {
      table[c] = StartOf::kWord;
    } else if (kNumberStart[c]) {
      table[c] = StartOf::kNumber;
    } else if (kBlank[c]) {
      table[c] = StartOf::kBlankRun;
    }
  }
  table['\\'] = StartOf::kBackslash;
  return table;
}

constexpr std::array<StartOf, 256> kStartOf = MakeStartOf();

// The run of word characters (kWordCont: letters, digits, '_' and '.') from p, sixteen bytes
// at a time where the processor has the instructions for it: words are half the bytes.
size_t WordRunLength(const ByteSet& set, const char* p, const char* end) {
#if defined(__SSE2__)
  const char* q = p;
  while (end - q >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    // x - low <= high - low, unsigned: x lies in [low, high].
    auto within = [](__m128i x, char low, char high) {
      const __m128i offset = _mm_sub_epi8(x, _mm_set1_epi8(low));
      return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(static_cast<char>(high - low))),
                            offset);
    };
    const __m128i letter = within(_mm_or_si128(v, _mm_set1_epi8(0x20)), 'a', 'z');
    const __m128i digit = within(v, '0', '9');
    const __m128i mark =
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('_')), _mm_cmpeq_epi8(v, _mm_set1_epi8('.')));
    const unsigned in =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), mark)));
    if (in != 0xFFFFu) {
      return static_cast<size_t>(q - p) + static_cast<size_t>(std::countr_one(in));
    }
    q += 16;
  }
  return static_cast<size_t>(q - p) + ByteRunLength(set, q, end);
#else
  return ByteRunLength(set, p, end);
#endif
}

bool IsLineEnd(int c) {
  return c == '\r' || c == '\n';
}

void PutBack(SourceStream& s, int c) {
  if (c >= 0) s.UngetChar();
}

// True when c and d together are one operator ("!=", "&&", "->", "+=" ...).
bool SecondOperatorChar(int c, int d) {
  switch (c) {
    case '!':
    case '%':
    case '^':
      return d == '=';
    case '&':
    case '|':
    case '+':
      return d == c || d == '=';
    case '-':
      return d == '-' || d == '=' || d == '>';
    default:
      return false;
  }
}

// A user-entry marker line answers UserEntry; the caller collects the block.
TokenKind ClassifyLineComment(const std::string& text) {
  // Every marker starts with "// @@"; most comments are decided by that alone.
  if (text.size() < 5 || text[3] != '@' || text.compare(0, 5, "// @@") != 0) {
    return TokenKind::Comment;
  }
  if (text == kIncludesMarker || text == kForwardsMarker || text == kDatatypeIncludeMarker ||
      text == kGeneratedInitializerMarker) {
    return TokenKind::MetaMarker;
  }
  if (text == kUserEntryMarker) return TokenKind::UserEntry;
  if (text == kEndMarker) return TokenKind::EndMarker;
  return TokenKind::Comment;
}

// One token; a user-entry marker line answers UserEntry with the marker as its text,
// instead of collecting the block. Inline in its callers: it runs once per token.
[[gnu::always_inline]] inline TokenKind ScanRaw(std::string& t, SourceStream& s) {
  t.clear();
  // The first character is looked at before it is read: only a blank run can start with a
  // line feed, and that run counts its own.
  const int c = s.PeekChar();
  if (c < 0) return TokenKind::End;
  const StartOf start = kStartOf[static_cast<unsigned char>(c)];
  if (start == StartOf::kBlankRun) {
    s.AppendWhile(kBlank, t);
    return TokenKind::Blank;
  }
  s.SkipPeekedChar();
  // Runs are copied in one piece, with the character just read.
  switch (start) {
    case StartOf::kWord:
      s.AppendLastAndWhile<WordRunLength>(kWordCont, t);
      return TokenKind::Word;
    case StartOf::kNumber:
      s.AppendLastAndWhile(kNumberCont, t);
      return TokenKind::Number;
    case StartOf::kBlankRun:
      break;
    case StartOf::kBackslash: {
      int d = s.GetChar();
      if (!IsLineEnd(d)) {
        PutBack(s, d);
        t.push_back('\\');
        return TokenKind::Punctuation;
      }
      t.push_back('\\');
      t.push_back(static_cast<char>(d));
      int e = s.GetChar();
      if (IsLineEnd(e)) {
        t.push_back(static_cast<char>(e));
      } else {
        PutBack(s, e);
      }
      return TokenKind::Blank;
    }
    case StartOf::kOther:
      break;
  }
  t.push_back(static_cast<char>(c));
  switch (c) {
    case '\'':
      for (;;) {
        int ch = s.GetChar();
        if (ch < 0) break;
        t.push_back(static_cast<char>(ch));
        if (ch == '\\') {
          int d = s.GetChar();
          if (d < 0) break;
          t.push_back(static_cast<char>(d));
          continue;
        }
        if (ch == '\'' || ch == '\n' || ch == '\r' || ch == '\t') break;
      }
      return TokenKind::CharLiteral;
    case '"':
      for (;;) {
        s.AppendUntil('"', "\\", t);
        int ch = s.GetChar();
        if (ch < 0 || ch == '"') break;
        t.push_back('\\');
        int d = s.GetChar();
        if (d < 0) break;
        t.push_back(static_cast<char>(d));
      }
      t.push_back('"');
      return TokenKind::String;
    case ';':
    case '<':
    case '>':
    case ',':
    case '(':
    case ')':
    case '{':
    case '}':
    case '[':
    case ']':
    case '*':
      return TokenKind::Punctuation;
    case ':':
      s.AppendWhile(kColon, t);
      return TokenKind::Punctuation;
    case '=':
      s.AppendWhile(kEquals, t);
      return TokenKind::Punctuation;
    case '#':
      return TokenKind::Hash;
    case '/': {
      int d = s.GetChar();
      if (d == '*') {
        t.push_back('*');
        bool prevStar = false;
        for (;;) {
          if (!prevStar) s.AppendUntil('*', {}, t);
          int ch = s.GetChar();
          if (ch < 0) break;
          t.push_back(static_cast<char>(ch));
          if (ch == '/' && prevStar) break;
          prevStar = ch == '*';
        }
        return TokenKind::Comment;
      }
      if (d == '/') {
        t.push_back('/');
        for (;;) {
          s.AppendUntil('\n', "\r\\", t);
          int ch = s.GetChar();
          if (ch < 0) break;
          if (IsLineEnd(ch)) {
            s.UngetChar();
            break;
          }
          // A backslash: the next character belongs to the comment, and after a CR
          // the one after it too.
          t.push_back('\\');
          int e = s.GetChar();
          if (e < 0) break;
          t.push_back(static_cast<char>(e));
          if (e == '\r') {
            int f = s.GetChar();
            if (f < 0) break;
            t.push_back(static_cast<char>(f));
          }
        }
        return ClassifyLineComment(t);
      }
      PutBack(s, d);
      return TokenKind::Punctuation;
    }
    default: {
      // The longest C++ operator, so that 'T&>' and 'T&,' close and separate as written.
      const int d = s.GetChar();
      if (SecondOperatorChar(c, d)) {
        t.push_back(static_cast<char>(d));
      } else {
        PutBack(s, d);
      }
      return TokenKind::Punctuation;
    }
  }
}

}  // namespace

namespace {

// The block runs to the matching end marker; inner user-entry blocks count in and out
// without recursion and contribute their text without their marker lines. Apart from the
// scan of single tokens, which it would otherwise slow with its own state.
[[gnu::noinline]] TokenKind CollectUserEntry(std::string& token, SourceStream& stream) {
  std::string collected;
  int depth = 0;
  for (;;) {
    TokenKind k = ScanRaw(token, stream);
    if (k == TokenKind::End) break;
    if (k == TokenKind::UserEntry) {
      ++depth;
      continue;
    }
    if (k == TokenKind::EndMarker) {
      if (depth == 0) break;
      --depth;
      continue;
    }
    collected += token;
  }
  token.swap(collected);
  return TokenKind::UserEntry;
}

}  // namespace

TokenKind ScanCppToken(std::string& token, SourceStream& stream) {
  TokenKind kind = ScanRaw(token, stream);
  if (kind != TokenKind::UserEntry) return kind;
  return CollectUserEntry(token, stream);
}

TokenKind ScanSignificantToken(std::string& token, SourceStream& stream) {
  for (;;) {
    TokenKind k = ScanCppToken(token, stream);
    if (k != TokenKind::Blank && k != TokenKind::Comment) return k;
  }
}

std::string_view ClosingTextOf(std::string_view opening) {
  // Most tokens are no opening at all: told by their first character.
  if (opening.empty()) return {};
  const char first = opening.front();
  if (first != '{' && first != '(' && first != '[' && first != 'B') return {};
  if (opening == "{") return "}";
  if (opening == "(") return ")";
  if (opening == "[") return "]";
  if (opening == "BEGIN") return "END";
  return {};
}

TokenKind ScanBalancedBlock(SourceStream& stream, std::string& out, std::string_view opening,
                            const KeywordMatcher* keywords) {
  std::string_view closing = ClosingTextOf(opening);
  std::string outerClosing(closing.empty() ? opening : closing);
  out.clear();
  // Closing texts of the nested blocks that are open, innermost last.
  std::vector<std::string_view> open;
  std::string token;
  for (;;) {
    TokenKind kind = ScanCppToken(token, stream);
    if (kind == TokenKind::End) {
      for (auto it = open.rbegin(); it != open.rend(); ++it) out += *it;
      return kind;
    }
    std::string_view want = open.empty() ? std::string_view(outerClosing) : open.back();
    if (TokenStandsFor(keywords, token, want)) {
      if (open.empty()) return kind;
      out += want;
      open.pop_back();
      continue;
    }
    std::string_view nested = ClosingTextOf(token);
    if (!nested.empty()) open.push_back(nested);
    out += token;
  }
}

// ---- parameter lists ---------------------------------------------------------------

namespace {

bool IsIntegerWord(std::string_view w) {
  return w == "signed" || w == "unsigned" || w == "short" || w == "long" || w == "int" ||
         w == "char";
}

bool IsBuiltInTypeWord(std::string_view w) {
  return IsIntegerWord(w) || w == "bool" || w == "float" || w == "double" || w == "void" ||
         w == "wchar_t" || w == "char8_t" || w == "char16_t" || w == "char32_t" || w == "auto";
}

// One spelling of an integer type: 'long int' is "long", 'unsigned' is "unsigned int",
// while 'long long' stays apart from "long".
std::string IntegerSpelling(const std::vector<std::string>& words) {
  int longs = 0;
  bool isUnsigned = false, isSigned = false, isShort = false, isChar = false;
  for (const std::string& w : words) {
    if (w == "long") ++longs;
    if (w == "unsigned") isUnsigned = true;
    if (w == "signed") isSigned = true;
    if (w == "short") isShort = true;
    if (w == "char") isChar = true;
  }
  std::string out = isUnsigned ? "unsigned " : isSigned && isChar ? "signed " : "";
  if (isChar) return out + "char";
  if (isShort) return out + "short";
  if (longs >= 2) return out + "long long";
  if (longs == 1) return out + "long";
  return out + "int";
}

// The type of a parameter: its tokens without the name, "enum" left out. The last word
// is the name unless it is a type word, follows "::" or has only cv-words before it.
std::string ReduceParameter(std::string_view param) {
  SourceStream s(param);
  std::vector<std::string> tokens;
  std::vector<bool> words;
  std::string token;
  for (;;) {
    const TokenKind k = ScanSignificantToken(token, s);
    if (k == TokenKind::End) break;
    if (k == TokenKind::Word && token == "enum") continue;
    if (token == ")" || token == "(") {
      // A pointer to a function ('void (*f)(int)') is compared whole.
      std::string out;
      for (const std::string& t : tokens) out += t;
      return out + ")" + std::string(param);
    }
    tokens.push_back(token);
    words.push_back(k == TokenKind::Word);
  }
  if (tokens.size() > 1 && words.back() && !IsBuiltInTypeWord(tokens.back()) &&
      tokens[tokens.size() - 2] != "::") {
    bool typeBefore = false;
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
      if (!words[i] || (tokens[i] != "const" && tokens[i] != "volatile")) typeBefore = true;
    }
    if (typeBefore) {
      tokens.pop_back();
      words.pop_back();
    }
  }
  std::string out;
  bool lastWasWord = false;
  for (size_t i = 0; i < tokens.size();) {
    std::string piece = tokens[i];
    size_t next = i + 1;
    if (words[i] && IsIntegerWord(tokens[i])) {
      std::vector<std::string> run;
      for (next = i; next < tokens.size() && words[next] && IsIntegerWord(tokens[next]); ++next) {
        run.push_back(tokens[next]);
      }
      piece = IntegerSpelling(run);
    }
    if (words[i] && lastWasWord) out += ' ';
    out += piece;
    lastWasWord = words[i];
    i = next;
  }
  return out;
}

bool SameParameter(std::string_view a, std::string_view b) {
  a = a.substr(0, a.find('='));
  b = b.substr(0, b.find('='));
  return a == b || ReduceParameter(a) == ReduceParameter(b);
}

}  // namespace

bool ParameterListsEqual(std::string_view first, std::string_view second) {
  if (first == second) return true;
  auto isEmptyList = [](std::string_view t) { return t.empty() || t == "void"; };
  if (isEmptyList(first) && isEmptyList(second)) return true;
  auto commas = [](std::string_view t) { return std::count(t.begin(), t.end(), ','); };
  if (commas(first) != commas(second) || first.empty() != second.empty()) return false;
  for (;;) {
    size_t i = first.find(','), j = second.find(',');
    if (!SameParameter(first.substr(0, i), second.substr(0, j))) return false;
    if (i == std::string_view::npos) return true;
    first.remove_prefix(i + 1);
    second.remove_prefix(j + 1);
  }
}

// ---- comment and indentation clean-up -----------------------------------------------

namespace {

void ReplaceAll(std::string& t, std::string_view from, std::string_view to) {
  size_t at = t.find(from);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(t.size());
  size_t done = 0;
  for (; at != std::string::npos; at = t.find(from, done)) {
    out.append(t, done, at - done);
    out.append(to);
    done = at + from.size();
  }
  out.append(t, done, std::string::npos);
  t.swap(out);
}

void RemoveIndentationOf(std::string& t, char indent) {
  // Leading blank lines, ended by "\r\n", "\r" or "\n".
  size_t start = 0, i = 0;
  for (;;) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    if (i < t.size() && t[i] == '\r') {
      ++i;
      if (i < t.size() && t[i] == '\n') ++i;
      start = i;
    } else if (i < t.size() && t[i] == '\n') {
      ++i;
      start = i;
    } else {
      break;
    }
  }
  t.erase(0, start);
  // Without the character no line is indented by it.
  if (t.find(indent) == std::string::npos) return;

  constexpr size_t kMaxIndent = 1000;
  size_t common = kMaxIndent;
  bool counted = false;
  for (size_t pos = 0; pos < t.size();) {
    size_t n = 0;
    while (pos + n < t.size() && t[pos + n] == indent) ++n;
    size_t endOfLine = t.find_first_of("\r\n", pos + n);
    bool hasText = pos + n < t.size() && !IsLineEnd(t[pos + n]);
    if (hasText) {
      counted = true;
      if (n < common) common = n;
    }
    if (endOfLine == std::string::npos) break;
    pos = endOfLine + 1;
  }
  if (!counted || common == 0) return;

  // Each line loses up to common indent characters and is copied whole after them.
  std::string out;
  out.reserve(t.size());
  for (size_t pos = 0; pos < t.size();) {
    for (size_t dropped = 0; dropped < common && pos < t.size() && t[pos] == indent; ++dropped) {
      ++pos;
    }
    const size_t lineEnd = t.find_first_of("\r\n", pos);
    if (lineEnd == std::string::npos) {
      out.append(t, pos, std::string::npos);
      break;
    }
    out.append(t, pos, lineEnd + 1 - pos);
    pos = lineEnd + 1;
  }
  t.swap(out);
}

}  // namespace

void CleanImportedComment(std::string& text) {
  Trim(text);
  if (text.compare(0, 2, "//") == 0) {
    // The blank the generator writes after "//" goes with it.
    text.erase(0, text.compare(0, 3, "// ") == 0 ? 3 : 2);
    return;
  }
  if (text.compare(0, 2, "/*") == 0) {
    text.erase(0, 2);
    text.erase(text.size() >= 2 ? text.size() - 2 : 0);
  }
  ReplaceAll(text, "\n * ", "\n");
  ReplaceAll(text, "\n *-", "\n");
  ReplaceAll(text, "\n *=", "\n");
  Trim(text);
}

void RemoveCommonIndentation(std::string& text) {
  RemoveIndentationOf(text, ' ');
  RemoveIndentationOf(text, '\t');
}

}  // namespace zuv
