#pragma once
// The editor's regular expressions. A pattern is parsed into a tree, translated into a
// flat program of codes and run by a backtracking matcher over one line of text.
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
#include <string_view>
#include <utility>
#include <vector>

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

// Program codes.
enum RegexCode : uint32_t {
  kRegexTagStart = 256,
  kRegexTagEnd = 257,
  kRegexTryElse = 258,  // operand: where to go on failure
  kRegexJump = 260,     // operand: where to continue
  kRegexSuccess = 261,
  kRegexTextStart = 262,
  kRegexTextEnd = 263,
  kRegexAnyChar = 264,
  kRegexCharSet = 265,  // followed by 16 codes of 16 bits: the 256-bit set
};

class RegexProgram {
 public:
  // 0 success, 1 out of memory, 2 syntax error. Replaces the program.
  int Compile(std::string_view pattern);
  // 1 out of memory, 3 no match, 4 match (the leftmost; register 0 its start and length).
  int Match(std::string_view text, bool ignoreCase);

  bool IsCompiled() const { return code_.size() > 1; }
  int32_t TagCount() const { return tagCount_; }
  const RegexRegisters& Registers() const { return registers_; }
  const RegexRegister& Register(int32_t n) const {
    return registers_.registers[static_cast<size_t>(n)];
  }
  // The codes from position 1 on (position 0 is not used).
  const std::vector<uint32_t>& Code() const { return code_; }

 private:
  int Run(std::string_view text, size_t start, bool ignoreCase, bool utf8);

  std::vector<uint32_t> code_;
  int32_t tagCount_ = 0;
  RegexRegisters registers_;
  // Backtrack entries (code position, text position), kept between runs.
  std::vector<std::pair<uint32_t, uint32_t>> stack_;
};

// The character of a plain character or an escape at the cursor; the cursor moves past it.
// Never reads past end; a backslash at the end is a backslash.
unsigned char ParseRegexEscape(const char*& cursor, const char* end);

}  // namespace zuv
