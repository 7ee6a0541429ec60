#pragma once
// The parsers' two checks and their error box: a syntax error names the file, the line,
// what was expected and the token found. Parsing goes on after a report.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "scanner/cpp_scanner.h"

namespace zuv {

class KeywordMatcher;

class SyntaxErrorReporter {
 public:
  virtual ~SyntaxErrorReporter() = default;
  virtual std::string ResourceText(int32_t id) const = 0;
  // The file being imported and the current line, as the import driver keeps them.
  virtual std::string CurrentFileName() const = 0;
  virtual int32_t CurrentLine() const = 0;
  // An error box over the import progress dialog; returns when the user closed it.
  virtual void ShowSyntaxError(const std::string& caption, const std::string& message) = 0;
};

// The display name of a token kind.
std::string GetTokenKindName(const SyntaxErrorReporter& texts, TokenKind kind);
// Reports unless the token stands for the word (the word itself or a user spelling).
void ExpectWord(SyntaxErrorReporter& reporter, const KeywordMatcher* keywords,
                std::string_view token, std::string_view word);
// Reports unless the kinds are equal.
void ExpectTokenKind(SyntaxErrorReporter& reporter, TokenKind found, TokenKind expected,
                     std::string_view token);

// Reports a declaration that the importer skips whole because it has no form in the model
// for it; what names the construct ('an explicit specialization').
void ReportSkippedDeclaration(SyntaxErrorReporter& reporter, std::string_view what);

// Reports a NUL byte read from the source; what says what it is read as, or what is not
// read because of it.
void ReportNulByte(SyntaxErrorReporter& reporter, std::string_view what);

// Fills a printf-style message text with texts: each "%s", "%d", "%i", "%u", "%ld" or
// "%lu" takes the next argument as it stands, "%%" gives "%". The arguments are never
// read as formats, and a text with more directives than arguments leaves the rest empty.
std::string FillMessageText(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace zuv
