#pragma once
// The editor's regular expressions. A pattern is parsed into a tree, translated into a
// flat program of codes (regex_code.h) and run over one line of text by RegexMatcher.
//
// Syntax: "." any character, "^" and "$" the start and end of the text matched, "\" escapes
// (\b \f \n \r \t, \xHH, any other character itself), "[...]" a set ("[~...]" its
// complement, "a-z" ranges), "(a!b!c)" alternatives tried from the left, "{...}" numbered
// sub-matches, postfix "*" and "+" (zero or more, one or more, shortest first) and "@" and
// "#" (the same, longest first).
//
// A text that is valid UTF-8 is matched by whole characters: "." and a set take a whole
// character (a set holds a multi-byte character when it holds all of its bytes). With
// ignore case the text is folded; the caller lower-cases the pattern (ToLowerString).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/regex_code.h"
#include "editor/regex_dfa.h"
#include "editor/regex_matcher.h"

namespace zuv {

struct RegexRegister {
  int32_t start = 0;
  int32_t length = 0;
};

// Result of the last match and one register per tag, register 0 the whole match.
struct RegexRegisters {
  int result = 3;
  std::vector<RegexRegister> registers;
};

// Results of Compile and Match.
inline constexpr int kRegexOk = 0;
inline constexpr int kRegexOutOfMemory = 1;
inline constexpr int kRegexSyntaxError = 2;
inline constexpr int kRegexNoMatch = 3;
inline constexpr int kRegexMatch = 4;
inline constexpr int kRegexCancelled = 5;

// Groups, tags and repetitions nested deeper than this are refused by Compile.
inline constexpr int kRegexMaxNesting = 1000;

class RegexProgram {
 public:
  // 0 success, 1 out of memory, 2 syntax error (the reason in ErrorText). Replaces the
  // program. The pattern ends at its first NUL character.
  int Compile(std::string_view pattern);
  // Why the last Compile failed; empty after a success.
  const std::string& ErrorText() const { return errorText_; }

  // 1 out of memory, 3 no match, 4 match (the leftmost; register 0 its start and length),
  // 5 when cancel returned true (it is asked now and then while the search runs).
  int Match(std::string_view text, bool ignoreCase, const RegexCancelCheck& cancel = {});

  bool IsCompiled() const { return code_.size() > 1; }
  int32_t TagCount() const { return tagCount_; }
  const RegexRegisters& Registers() const { return registers_; }
  const RegexRegister& Register(int32_t n) const {
    return registers_.registers[static_cast<size_t>(n)];
  }
  // The codes from position 1 on (position 0 is not used).
  const std::vector<uint32_t>& Code() const { return code_; }

 private:
  std::vector<uint32_t> code_;
  int32_t tagCount_ = 0;
  std::string errorText_;
  RegexRegisters registers_;
  RegexMatcher matcher_;  // kept between searches for its buffers
  RegexDfa dfa_;          // the states met so far, for programs it suits
  bool dfaSuits_ = false;
};

// The character of a plain character or an escape at the cursor; the cursor moves past it.
// Never reads past end; a backslash at the end is a backslash.
unsigned char ParseRegexEscape(const char*& cursor, const char* end);

}  // namespace zuv
