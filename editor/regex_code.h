#pragma once
// The codes of a compiled regular expression. A program is a flat array of codes from
// position 1 on; codes 0 to 255 match that character, the others follow.
#include <cstdint>

namespace zuv {

enum RegexCode : uint32_t {
  kRegexTagStart = 256,  // operand: the tag number
  kRegexTagEnd = 257,    // operand: the tag number
  kRegexTryElse = 258,   // operand: where to go on failure (the lower-priority way)
  kRegexJump = 260,      // operand: where to continue
  kRegexSuccess = 261,
  kRegexTextStart = 262,
  kRegexTextEnd = 263,
  kRegexAnyChar = 264,
  kRegexCharSet = 265,  // followed by 16 codes of 16 bits: the 256-bit set
};

// Codes taken by a character set: the code itself and the 16 of the set.
inline constexpr uint32_t kRegexCharSetLength = 17;
// Whether a byte is in the set whose 16 codes start at set.
inline bool InRegexCharSet(const uint32_t* set, unsigned char c) {
  return (set[c / 16] >> (c % 16)) & 1;
}

}  // namespace zuv
