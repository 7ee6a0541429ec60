/*
 * Splits text into lines and writes them as comments, as indented text or wrapped to a width. The
 * first two go through ForEachLine and take their prefix from TabPrefix; wrapping works on
 * character positions and ignores line ends already in the text.
 */
#include "generator/line_writers.h"

#include <cctype>

namespace zuv {

namespace {

constexpr std::string_view kTenTabs = "\t\t\t\t\t\t\t\t\t\t";

// Calls piece(line, endsWithNewline) for every line of the text, split after "\n".
template <typename F>
void ForEachLine(std::string_view text, F piece) {
  // "a\nb" gives the pieces "a\n" and "b", while "a\n" gives one piece and no empty one after it.
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      piece(text.substr(start), false);
      return;
    }
    piece(text.substr(start, end + 1 - start), true);
    start = end + 1;
  }
}

}  // namespace

std::string_view TabPrefix(int level) {
  if (level < 0 || level > 10) return {};
  return kTenTabs.substr(0, static_cast<size_t>(level));
}

void WriteCommentLines(CharString& out, std::string_view text, int tabs) {
  const std::string_view prefix = TabPrefix(tabs);
  bool first = true;
  ForEachLine(text, [&](std::string_view line, bool complete) {
    if (!first) out += prefix;
    first = false;
    // A brace loses the blank only on a line with a line end: "}\n" becomes "//}", but a closing
    // "}" without one becomes "// }".
    if (complete && (line.starts_with('{') || line.starts_with('}'))) {
      out += "//";
    } else {
      out += "// ";
    }
    out += line;
  });
  out += '\n';
}

void IndentLines(CharString& out, std::string_view text, int tabs, bool indentFirst) {
  const std::string_view prefix = TabPrefix(tabs);
  if (indentFirst) out += prefix;
  bool first = true;
  ForEachLine(text, [&](std::string_view line, bool) {
    if (!first) out += prefix;
    first = false;
    out += line;
  });
}

}  // namespace zuv

namespace zuv {

namespace {

bool IsIdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

CharString WrapLongText(std::string_view text, size_t width) {
  CharString out;
  AppendWrappedText(out, text, width);
  return out;
}

void AppendWrappedText(CharString& out, std::string_view text, size_t width) {
  // With width 0 the loop below would cut off nothing and never end, so 0 means no wrapping.
  if (width == 0) {
    out += text;
    return;
  }
  while (text.size() > width) {
    size_t cut = width;
    // With width 7, "int alpha" would split inside "alpha", so the cut moves back to 3 and gives
    // "int" and " alpha". The cut is at least 1, so each round shortens the text.
    if (IsIdentifierChar(text[cut])) {
      size_t at = cut;
      while (at > 1 && IsIdentifierChar(text[at - 1])) --at;
      // The identifier reaches back to the start of the line: cut hard.
      if (at > 1) cut = at - 1;
    }
    out += text.substr(0, cut);
    out += '\n';
    text.remove_prefix(cut);
  }
  out += text;
}

}  // namespace zuv
