// The scanner's entry points for the system's own string type.
#include "foundation/char_string.h"
#include "scanner/cpp_scanner.h"

namespace zuv {

namespace {
// One text per thread for the token, so a scan allocates only when a token outgrows it.
std::string& Scratch() {
  thread_local std::string text;
  return text;
}
}  // namespace

TokenKind ScanCppToken(CharString& token, SourceStream& stream) {
  std::string& t = Scratch();
  TokenKind kind = ScanCppToken(t, stream);
  token.Assign(std::string_view(t));
  return kind;
}

TokenKind ScanSignificantToken(CharString& token, SourceStream& stream) {
  std::string& t = Scratch();
  TokenKind kind = ScanSignificantToken(t, stream);
  token.Assign(std::string_view(t));
  return kind;
}

TokenKind ScanBalancedBlock(SourceStream& stream, CharString& out, std::string_view opening,
                            const KeywordMatcher* keywords) {
  std::string text;
  TokenKind kind = ScanBalancedBlock(stream, text, opening, keywords);
  out.Assign(std::string_view(text));
  return kind;
}

void CleanImportedComment(CharString& text) {
  std::string t(text.View());
  CleanImportedComment(t);
  text.Assign(std::string_view(t));
}

void RemoveCommonIndentation(CharString& text) {
  std::string t(text.View());
  RemoveCommonIndentation(t);
  text.Assign(std::string_view(t));
}

}  // namespace zuv
