/*
 * Reads RTF in two passes so that tests can check a written document by its content. ReadRtf cuts
 * the source into tokens and rejects malformed input; ReadRtfContent walks the tokens with a stack
 * of groups and collects paragraphs, tables, header and footer. DescribeTokens shows the same
 * tokens as text. Characters from escapes end up as UTF-8 in either pass.
 */
#include "print/rtf_reader.h"

namespace zuv {

namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The lead byte carries the top bits and each following byte six more: 0xE9 gives 0xC0 | 3 and
// 0x80 | 0x29, the bytes C3 A9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Tells a broken escape from the digit 0.
  return -1;
}

}  // namespace

std::optional<std::vector<RtfToken>> ReadRtf(const std::string& rtf) {
  std::vector<RtfToken> tokens;
  int depth = 0;
  size_t i = 0;
  // Joins neighbouring pieces into one token, so plain characters, \'hh escapes and text wrapped
  // over source lines do not split a text.
  const auto addText = [&tokens](const std::string& piece) {
    if (!tokens.empty() && tokens.back().kind == RtfTokenKind::Text) {
      tokens.back().text += piece;
    } else {
      tokens.push_back({RtfTokenKind::Text, piece, std::nullopt});
    }
  };
  while (i < rtf.size()) {
    const char c = rtf[i];
    if (static_cast<unsigned char>(c) > 127) return std::nullopt;
    if (c == '{') {
      ++depth;
      tokens.push_back({RtfTokenKind::Open, "{", std::nullopt});
      ++i;
    } else if (c == '}') {
      // Checked at each brace, because "}{" would balance by the end and pass the final test.
      if (--depth < 0) return std::nullopt;
      tokens.push_back({RtfTokenKind::Close, "}", std::nullopt});
      ++i;
    } else if (c == '\\') {
      if (++i >= rtf.size()) return std::nullopt;
      if (IsLetter(rtf[i])) {
        size_t start = i;
        while (i < rtf.size() && IsLetter(rtf[i])) ++i;
        RtfToken word{RtfTokenKind::Word, rtf.substr(start, i - start), std::nullopt};
        size_t numberStart = i;
        if (i < rtf.size() && (rtf[i] == '-' || IsDigit(rtf[i]))) {
          ++i;
          while (i < rtf.size() && IsDigit(rtf[i])) ++i;
          word.number = std::stoll(rtf.substr(numberStart, i - numberStart));
        }
        // Just one space is swallowed; a second one is text.
        if (i < rtf.size() && rtf[i] == ' ') ++i;  // the delimiter
        tokens.push_back(word);
      } else if (rtf[i] == '\'') {
        // Both hex digits must lie inside the input before they are read.
        if (i + 2 >= rtf.size()) return std::nullopt;
        int high = HexValue(rtf[i + 1]);
        int low = HexValue(rtf[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        std::string piece;
        // Latin-1 codes equal the Unicode code points, so \'e9 is 14 * 16 + 9 = 233, that is
        // U+00E9.
        AppendUtf8(piece, static_cast<uint32_t>(high * 16 + low));  // Latin-1
        addText(piece);
        i += 3;
      } else {
        tokens.push_back({RtfTokenKind::Symbol, std::string(1, rtf[i]), std::nullopt});
        ++i;
      }
    } else if (c == '\r' || c == '\n') {
      ++i;  // line ends in RTF source carry nothing
    } else {
      addText(std::string(1, c));
      ++i;
    }
  }
  if (depth != 0) return std::nullopt;
  return tokens;
}

RtfContent ReadRtfContent(const std::vector<RtfToken>& tokens) {
  RtfContent content;
  std::string current;
  // Per group: skipped (font table, style sheet) or where its text goes.
  enum class Target { Body, Header, Footer, Skip };
  // The bottom entry is never popped, so stack.back() is valid even for tokens with too many
  // closing braces.
  std::vector<Target> stack{Target::Body};
  uint32_t highSurrogate = 0;
  bool skipFallback = false;
  bool seenPar = false;
  // Gives the string the current group writes to, or null in a skipped group, so callers must test
  // it.
  const auto out = [&]() -> std::string* {
    switch (stack.back()) {
      case Target::Header:
        return &content.header;
      case Target::Footer:
        return &content.footer;
      case Target::Skip:
        return nullptr;
      case Target::Body:
        break;
    }
    return &current;
  };
  std::vector<std::string> row;
  bool inTable = false;
  const auto endParagraph = [&] {
    // A paragraph end inside a header, footer or skipped group must not flush the body text
    // gathered so far.
    if (stack.back() != Target::Body) return;
    content.paragraphs.push_back(current);
    current.clear();
  };
  for (size_t k = 0; k < tokens.size(); ++k) {
    const RtfToken& t = tokens[k];
    switch (t.kind) {
      case RtfTokenKind::Open:
        // A group inherits its parent's target. A control word changes the top entry alone, so
        // closing the group brings the parent's target back.
        stack.push_back(stack.back());
        break;
      case RtfTokenKind::Close:
        if (stack.size() > 1) stack.pop_back();
        break;
      case RtfTokenKind::Symbol:
        if (std::string* s = out()) *s += t.text;
        break;
      case RtfTokenKind::Text: {
        // The one fallback character after \uN.
        std::string text = skipFallback ? t.text.substr(1) : t.text;
        skipFallback = false;
        if (std::string* s = out()) *s += text;
        break;
      }
      case RtfTokenKind::Word:
        if (t.text == "fonttbl" || t.text == "stylesheet") {
          stack.back() = Target::Skip;
        } else if (t.text == "header") {
          stack.back() = Target::Header;
        } else if (t.text == "footer") {
          stack.back() = Target::Footer;
        } else if (t.text == "cell") {
          // The cell must be stored before endParagraph, which clears current.
          if (stack.back() == Target::Body) row.push_back(current);
          endParagraph();
        } else if (t.text == "row") {
          // The first row opens a new item, and later rows join it until a paragraph or the
          // table's closing \par resets inTable.
          if (!inTable) content.items.emplace_back();
          inTable = true;
          content.items.back().rows.push_back(std::move(row));
          // A moved-from vector has no guaranteed content, so it is emptied for the next row.
          row.clear();
        } else if (t.text == "par") {
          // The \par that ends the head or a table is not a paragraph of its own.
          const auto isWord = [&](size_t at, const char* word) {
            return tokens[at].kind == RtfTokenKind::Word && tokens[at].text == word;
          };
          // Holds only for the first \par of the token list, and only straight after a closing
          // brace.
          const bool headEnd = !seenPar && k >= 1 && tokens[k - 1].kind == RtfTokenKind::Close;
          // Matches exactly \row \pard \par. The next \row then starts a separate table.
          const bool tableEnd = k >= 2 && isWord(k - 1, "pard") && isWord(k - 2, "row");
          seenPar = true;
          if (tableEnd) inTable = false;
          if (!headEnd && !tableEnd && stack.back() == Target::Body) {
            // Must precede endParagraph, which clears current.
            content.items.push_back(RtfItem{current, {}});
            inTable = false;
          }
          if (!headEnd && !tableEnd) endParagraph();
        } else if (t.text == "tab") {
          if (std::string* s = out()) *s += '\t';
        } else if (t.text == "line") {
          if (std::string* s = out()) *s += '\n';
        } else if (t.text == "u" && t.number) {
          int64_t n = *t.number;
          // RTF numbers are signed 16-bit, so units above 32767 come as negatives: -10179 + 65536
          // = 55357, or 0xD83D.
          uint32_t unit = static_cast<uint32_t>(n < 0 ? n + 0x10000 : n);
          std::string* s = out();
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            // Nothing is written yet; half a pair is no character, so it waits for the low
            // surrogate.
            highSurrogate = unit;
          } else if (s) {
            uint32_t cp = unit;
            if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate) {
              // For 0xD83D and 0xDE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
              cp = 0x10000 + ((highSurrogate - 0xD800) << 10) + (unit - 0xDC00);
              highSurrogate = 0;
            }
            AppendUtf8(*s, cp);
          }
          skipFallback = true;
        }
        break;
    }
  }
  // Text is entered only by a \par or \cell, so whatever follows the last of them is not part of
  // the result.
  return content;
}

std::string DescribeTokens(const std::vector<RtfToken>& tokens) {
  std::string line;
  for (const RtfToken& t : tokens) {
    if (!line.empty()) line += ' ';
    switch (t.kind) {
      case RtfTokenKind::Open:
      case RtfTokenKind::Close:
        line += t.text;
        break;
      case RtfTokenKind::Word:
        line += "\\" + t.text + (t.number ? std::to_string(*t.number) : "");
        break;
      case RtfTokenKind::Symbol:
        line += "\\" + t.text;
        break;
      // The quotes make leading and trailing spaces of a text visible.
      case RtfTokenKind::Text:
        line += "'" + t.text + "'";
        break;
    }
  }
  return line;
}

}  // namespace zuv
