/*
 * Turns a parser's failed expectation into an error box. The two checks return silently on a
 * match; otherwise they ask the reporter for file name and line, put these and the texts in
 * question into a resource text with FillMessageText, and show the result. They return normally
 * after the box, so the caller carries on with the same token. Nothing is kept between calls.
 */
#include "scanner/syntax_check.h"

#include <vector>

#include "scanner/keyword_matcher.h"

namespace zuv {

namespace {
constexpr int32_t kKindNameIds[] = {923, 924, 925, 927, 928, 929, 931};  // kinds 0-6
constexpr int32_t kTextUnknownKind = 932;
constexpr int32_t kTextKindMismatch = 933;
constexpr int32_t kTextSyntaxCaption = 934;
constexpr int32_t kTextWordMismatch = 935;
constexpr int32_t kTextSkippedDeclaration = 945;
constexpr int32_t kTextNulByte = 947;
}  // namespace

std::string GetTokenKindName(const SyntaxErrorReporter& texts, TokenKind kind) {
  int k = static_cast<int>(kind);
  // The table is indexed by the kind's number, so its order must follow the enumeration: kind 3
  // gives 927. The ids 926 and 930 are left out of it and belong to the two kinds named in the
  // switch.
  if (k >= 0 && k <= 6) return texts.ResourceText(kKindNameIds[k]);
  switch (kind) {
    case TokenKind::CharLiteral:
      return texts.ResourceText(926);
    case TokenKind::Comment:
      return texts.ResourceText(930);
    case TokenKind::UserEntry:
      return "Userentry";
    case TokenKind::MetaMarker:
      return "@@MetaCommand";
    default:
      return texts.ResourceText(kTextUnknownKind);
  }
}

std::string FillMessageText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  auto next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // A "%" at the very end is copied as it stands, which also guarantees that rest below has a
    // first character.
    if (c != '%' || i + 1 == format.size()) {
      out.push_back(c);
      continue;
    }
    std::string_view rest = format.substr(i + 1);
    size_t len = 0;
    if (rest[0] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    if (rest[0] == 's' || rest[0] == 'd' || rest[0] == 'i' || rest[0] == 'u') {
      len = 1;
    } else if (rest.size() >= 2 && rest[0] == 'l' && (rest[1] == 'd' || rest[1] == 'u')) {
      len = 2;
    }
    // An unknown directive loses nothing: "%x" puts out the "%" here and the "x" in the next
    // round.
    if (len == 0) {
      out.push_back(c);
      continue;
    }
    if (next != args.end()) out += *next++;
    // Skips the directive's letters, and the loop's own step passes the "%". With "a.h" and "12",
    // "%s(%ld)" becomes "a.h(12)".
    i += len;
  }
  return out;
}

void ExpectWord(SyntaxErrorReporter& reporter, const KeywordMatcher* keywords,
                std::string_view token, std::string_view word) {
  if (TokenStandsFor(keywords, token, word)) return;
  std::string line = std::to_string(reporter.CurrentLine());
  std::string file = reporter.CurrentFileName();
  // The arguments go in by position, so the resource text must name file, line, expected word and
  // found token in that order.
  reporter.ShowSyntaxError(
      reporter.ResourceText(kTextSyntaxCaption),
      FillMessageText(reporter.ResourceText(kTextWordMismatch), {file, line, word, token}));
}

void ExpectTokenKind(SyntaxErrorReporter& reporter, TokenKind found, TokenKind expected,
                     std::string_view token) {
  if (found == expected) return;
  std::string line = std::to_string(reporter.CurrentLine());
  std::string file = reporter.CurrentFileName();
  std::string expectedName = GetTokenKindName(reporter, expected);
  std::string foundName = GetTokenKindName(reporter, found);
  reporter.ShowSyntaxError(reporter.ResourceText(kTextSyntaxCaption),
                           FillMessageText(reporter.ResourceText(kTextKindMismatch),
                                           {file, line, expectedName, foundName, token}));
}

// Unlike the checks above this reports on each call; the caller has to decide beforehand that
// there is something to report.
void ReportSkippedDeclaration(SyntaxErrorReporter& reporter, std::string_view what) {
  std::string line = std::to_string(reporter.CurrentLine());
  std::string file = reporter.CurrentFileName();
  reporter.ShowSyntaxError(
      reporter.ResourceText(kTextSyntaxCaption),
      FillMessageText(reporter.ResourceText(kTextSkippedDeclaration), {file, line, what}));
}

void ReportNulByte(SyntaxErrorReporter& reporter, std::string_view what) {
  std::string line = std::to_string(reporter.CurrentLine());
  std::string file = reporter.CurrentFileName();
  reporter.ShowSyntaxError(
      reporter.ResourceText(kTextSyntaxCaption),
      FillMessageText(reporter.ResourceText(kTextNulByte), {file, line, what}));
}

}  // namespace zuv
