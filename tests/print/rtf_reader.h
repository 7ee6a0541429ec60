#pragma once
// A small RTF reader for the tests: tokens (groups, control words with their numbers,
// control symbols, text) and the paragraphs and cells their text makes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zuv {

enum class RtfTokenKind { Open, Close, Word, Symbol, Text };

struct RtfToken {
  RtfTokenKind kind;
  std::string text;  // the word, the symbol, or the text (UTF-8)
  std::optional<int64_t> number;
  friend bool operator==(const RtfToken&, const RtfToken&) = default;
};

// Fails (nothing) on unbalanced groups, a backslash at the end, a byte above 127 or a
// broken \' escape.
std::optional<std::vector<RtfToken>> ReadRtf(const std::string& rtf);

// The text of the document with \par, \cell, \row ending paragraphs, cells and rows:
// each paragraph or cell becomes one entry. \tab, \line, \'hh, \uN and the symbols are
// turned into their characters; groups that are not plain text (font table, style
// sheet) are skipped; header and footer text are kept separately.
struct RtfItem {
  std::string text;                            // a paragraph outside a table
  std::vector<std::vector<std::string>> rows;  // or a table: its rows of cells
  bool IsTable() const { return !rows.empty(); }
};
struct RtfContent {
  std::vector<std::string> paragraphs;  // paragraphs and cells in order
  std::vector<RtfItem> items;           // the same as paragraphs and tables
  std::string header;
  std::string footer;
};
RtfContent ReadRtfContent(const std::vector<RtfToken>& tokens);

// The tokens as one readable line: "{ \rtf1 \ansi ... 'text' }".
std::string DescribeTokens(const std::vector<RtfToken>& tokens);

}  // namespace zuv
