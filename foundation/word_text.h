// Word characters, blank trimming and whole-word search and replace over byte texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/char_string.h"

namespace zuv {

// Letters, digits and "_" of ASCII; every other byte (UTF-8 included) is not part of a
// word. Independent of the locale.
constexpr bool IsWordChar(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
constexpr bool IsWordChar(char c) {
  return IsWordChar(static_cast<int32_t>(static_cast<unsigned char>(c)));
}

// Blank, tab, carriage return and line feed.
constexpr bool IsBlankChar(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text without leading and trailing blanks.
std::string_view Trim(std::string_view text);
void Trim(std::string& text);

// The offset of the first occurrence of the word (with whole set: one whose neighbours
// are not word characters), or std::string_view::npos.
size_t FindWholeWord(std::string_view text, std::string_view word, bool whole);

// Replaces every occurrence (with wholeWord set: every whole-word occurrence) of oldWord;
// true when anything was replaced.
bool ReplaceWholeWordInString(CharString& text, std::string_view oldWord, std::string_view newWord,
                              bool wholeWord);

}  // namespace zuv
