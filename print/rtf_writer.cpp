/*
 * Turns texts and string tables into RTF output. The constructor loads the control texts and then
 * the styles, which the later steps look up; Open writes the head, the paragraph and table methods
 * append to it, and Close ends the outer group and commits the file. The emitting steps share
 * delimiterPending_, which remembers that a control word was written last and needs a blank if
 * plain text follows. While capture_ is set, the same steps fill a string instead of the file.
 */
#include "print/rtf_writer.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "foundation/resource_text.h"
#include "foundation/string_table.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

namespace zuv {

using namespace rtf_text;

namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// True when the text is well-formed UTF-8 (shortest forms, no surrogates, up to U+10FFFF).
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t n = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // i + n is the index of the last continuation byte, so a sequence cut off by the end of the
    // text is refused before the loop can read past it.
    if (i + n >= text.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Each length has a smallest value it may carry: C0 80 would decode to 0 with n = 1 and is
    // refused as an overlong form.
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

// The code point at i of valid UTF-8; i moves past it.
uint32_t DecodeUtf8(std::string_view text, size_t& i) {
  // Has no checks of its own, so the whole text must have passed IsValidUtf8. Example: C3 A4 gives
  // 3 << 6 | 0x24 = 0xE4, and i moves by 2.
  const auto c = static_cast<unsigned char>(text[i]);
  size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
  uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1Fu) : n == 2 ? (c & 0x0Fu) : (c & 0x07u);
  for (size_t k = 1; k <= n; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
  i += n + 1;
  return cp;
}

// Zero means no replacement, which cannot clash with a resource id since those start at 1434. The
// cases fit both input forms, as Latin-1 bytes equal their code points.
int32_t ReplacementOf(uint32_t cp) {
  switch (cp) {
    case 0xC4:
      return kUpperAUmlaut;
    case 0xD6:
      return kUpperOUmlaut;
    case 0xDC:
      return kUpperUUmlaut;
    case 0xDF:
      return kSharpS;
    case 0xE4:
      return kLowerAUmlaut;
    case 0xF6:
      return kLowerOUmlaut;
    case 0xFC:
      return kLowerUUmlaut;
    default:
      return 0;
  }
}

// A character written as itself.
bool IsPlain(char c) {
  // The unsigned cast keeps bytes above 127 from comparing as negative where char is signed.
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte < 0x7F && c != '\\' && c != '{' && c != '}' && c != '"';
}

std::string Suffix(int n) {
  // Styles count from 0 in the code but from 1 in the settings keys: style 0 reads the keys ending
  // in 1.
  return std::to_string(n + 1);
}

// The String-to-number conversion of the settings: leading digits, 0 when none; kept
// to a size whose doubled value RTF can hold.
int ToPointSize(const std::string& text) {
  long value = std::strtol(text.c_str(), nullptr, 10);
  // The upper limit doubles to 32766, which still fits a signed 16-bit number. Negative sizes
  // become 0, and "12pt" gives 12.
  return static_cast<int>(std::clamp(value, 0L, 16383L));
}

}  // namespace

// ---- control texts ---------------------------------------------------------------------

namespace rtf_text {

// The range's ids that nothing reads: kept free in the resource files.
bool IsUsedId(int32_t id) {
  constexpr int32_t kUnused[] = {1441, 1444, 1445, 1446, 1447, 1448, 1485, 1496, 1502};
  if (id < kFirst || id > kLast) return false;
  return std::find(std::begin(kUnused), std::end(kUnused), id) == std::end(kUnused);
}

std::vector<int32_t> UsedIds() {
  std::vector<int32_t> ids;
  for (int32_t id = kFirst; id <= kLast; ++id) {
    if (IsUsedId(id)) ids.push_back(id);
  }
  return ids;
}

}  // namespace rtf_text

void RtfControlTexts::Load() {
  // The slot is the id less kFirst, so 1436 lands in slot 2; slots of unused ids stay empty.
  for (int32_t id : UsedIds()) texts_[static_cast<size_t>(id - kFirst)] = LoadResourceString(id);
}

const std::string& RtfControlTexts::Get(int32_t id) const {
  // Returns a reference, so the empty answer has to be a member that outlives the call.
  if (id < kFirst || id > kLast) return empty_;
  return texts_[static_cast<size_t>(id - kFirst)];
}

// ---- settings --------------------------------------------------------------------------

RtfWriter::RtfWriter() {
  // Must come before the settings: the file name, the group and the key names are themselves
  // control texts.
  texts_.Load();
  ReadSettings();
}

std::string RtfWriter::SettingsPath() const {
  // Only the name counts: the settings never go to a working directory.
  return GetUserFilePath(GetFileName(texts_.Get(kSettingsFile)));
}

void RtfWriter::ReadSettings() {
  IniFile ini(SettingsPath());
  ini.Load();
  ini.SetGroup(texts_.Get(kSettingsGroup));
  // The group holds a key with the group's own name, which serves as the marker that settings
  // exist. While it has a value, the defaults are not written over the user's styles.
  if (ini.ReadKey(texts_.Get(kSettingsGroup)).empty()) {
    WriteDefaultSettings();
    // The defaults were saved through another IniFile object, so this one has to read the file
    // again.
    ini.Load();
    ini.SetGroup(texts_.Get(kSettingsGroup));
    // Defaults that could not be saved are still the ones to use.
    if (ini.ReadKey(texts_.Get(kSettingsGroup)).empty()) FillDefaults(ini);
  }
  ReadStyles(ini);
}

void RtfWriter::ReadStyles(const IniFile& ini) {
  for (int n = 0; n < StyleCount; ++n) {
    RtfStyle& style = styles_[static_cast<size_t>(n)];
    const std::string suffix = Suffix(n);
    style.StyleName = ini.ReadKey(texts_.Get(kStyleNamePrefix) + suffix);
    style.FontName = ini.ReadKey(texts_.Get(kFontNamePrefix) + suffix);
    style.PointSize = ToPointSize(ini.ReadKey(texts_.Get(kPointSizePrefix) + suffix));
    const std::string attributes = ini.ReadKey(texts_.Get(kAttributesPrefix) + suffix);
    // The letters may stand in any order and count only in lower case: "ub" sets bold and
    // underline.
    style.Bold = attributes.find('b') != std::string::npos ? 1 : 0;
    style.Italic = attributes.find('i') != std::string::npos ? 1 : 0;
    style.Underline = attributes.find('u') != std::string::npos ? 1 : 0;
  }
}

void RtfWriter::FillDefaults(IniFile& ini) {
  const auto text = [this](int32_t id) { return texts_.Get(id); };
  ini.SetGroup(text(kSettingsGroup));
  ini.WriteKey(text(kSettingsGroup), "5");
  struct Row {
    int32_t nameKey, nameValue, fontKey, sizeKey;
    const char* size;
    int32_t attributeKey;
    const char* attributes;  // or null: the text of attributeValue
    int32_t attributeValue;
  };
  // One row per style, in style order. The key texts must match what ReadStyles builds from prefix
  // and number: text 1480 has to agree with text 1517 followed by "1", or the default is never
  // found.
  const Row rows[] = {
      {1480, 1481, 1482, 1484, "10", 1486, "u", 0},
      {1487, 1488, 1489, 1490, "10", 1491, "i", 0},
      {1492, 1493, 1494, 1495, "12", 1497, "b", 0},
      {1498, 1499, 1500, 1501, "8", 1503, nullptr, 1504},
      {1505, 1506, 1507, 1508, "10", 1509, nullptr, 1510},
  };
  for (const Row& row : rows) {
    ini.WriteKey(text(row.nameKey), text(row.nameValue));
    ini.WriteKey(text(row.fontKey), text(1483));
    ini.WriteKey(text(row.sizeKey), row.size);
    ini.WriteKey(text(row.attributeKey),
                 row.attributes ? std::string(row.attributes) : text(row.attributeValue));
  }
  ini.SetGroup(text(kSecondGroup));
  ini.WriteKey(text(kSecondGroup), "1");
  ini.WriteKey(text(kSecondKey1), text(kSecondValue1));
  ini.WriteKey(text(kSecondKey2), text(kSecondValue2));
  // Leaves the settings group selected, because ReadStyles reads from the current group right
  // after the fallback in ReadSettings.
  ini.SetGroup(text(kSettingsGroup));
}

void RtfWriter::WriteDefaultSettings() {
  IniFile ini(SettingsPath());
  ini.Load();
  FillDefaults(ini);
  EnsureParentDirectory(ini.Path());
  // The outcome is not looked at here; ReadSettings finds out by reading the marker key again.
  ini.Save();
}

// ---- emitting --------------------------------------------------------------------------

void RtfWriter::Delimit() {
  // The blank is held back until plain text really follows: \b and then x becomes "\b x", while \b
  // and then \i needs none.
  if (delimiterPending_) {
    Out(' ');
    delimiterPending_ = false;
  }
}

void RtfWriter::PutOpenBrace() {
  Out('{');
  delimiterPending_ = false;
}

void RtfWriter::PutCloseBrace() {
  Out('}');
  delimiterPending_ = false;
}

void RtfWriter::WriteControlString(std::string_view word) {
  Out('\\');
  OutText(word);
  // A word ending in a letter or digit would swallow the text after it; a control symbol such as
  // \* ends by itself.
  delimiterPending_ = !word.empty() && (IsAsciiLetter(word.back()) || IsAsciiDigit(word.back()));
}

void RtfWriter::WriteNumber(int64_t number) {
  char digits[24];
  int n = 0;
  // A negative number comes out as 0, so a caller that needs a sign writes it first, as putUnit
  // does.
  uint64_t value = number < 0 ? 0 : static_cast<uint64_t>(number);
  do {
    // Digits arise lowest first and are put out backwards. The do loop makes 0 print as "0", and
    // 24 places hold the 20 digits of the largest value.
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (n > 0) Out(digits[--n]);
}

void RtfWriter::WriteControlStringNumber(std::string_view word, int64_t number) {
  Out('\\');
  OutText(word);
  WriteNumber(number);
  delimiterPending_ = true;
}

void RtfWriter::WriteControl(int32_t id) {
  WriteControlString(texts_.Get(id));
}

void RtfWriter::WriteControlNumber(int32_t id, int64_t number) {
  WriteControlStringNumber(texts_.Get(id), number);
}

void RtfWriter::WriteRaw(std::string_view text) {
  // Empty text must not use up the pending delimiter.
  if (text.empty()) return;
  Delimit();
  OutText(text);
}

void RtfWriter::PutText(char c) {
  Delimit();
  Out(c);
}

void RtfWriter::PutReplacement(int32_t id) {
  const std::string& text = texts_.Get(id);
  if (text.empty()) return;
  // A replacement that starts with plain text needs the delimiter; a control symbol
  // or word ends the one before it by itself.
  if (text.front() != '\\') Delimit();
  OutText(text);
  // Ends in a control word (\tab, \line): the next letter needs a delimiter.
  size_t slash = text.rfind('\\');
  // Looks at the last backslash. For \tab a letter follows it, so a blank is due; for \'e4 an
  // apostrophe follows, and for an escaped backslash nothing does, so none is due.
  delimiterPending_ = slash != std::string::npos && slash + 1 < text.size() &&
                      IsAsciiLetter(text[slash + 1]) &&
                      (IsAsciiLetter(text.back()) || IsAsciiDigit(text.back()));
}

void RtfWriter::PutHexEscape(uint32_t byte) {
  static const char kHex[] = "0123456789abcdef";
  Out('\\');
  Out('\'');
  Out(kHex[(byte >> 4) & 0xF]);
  Out(kHex[byte & 0xF]);
  // The escape has a fixed length, so text may follow directly.
  delimiterPending_ = false;
}

void RtfWriter::WriteEscaped(std::string_view text) {
  // Decided once for the whole text: a single bad byte makes every byte above 127 count as
  // Latin-1. C3 A4 alone is one letter, but with a stray FF later it becomes two.
  const bool utf8 = IsValidUtf8(text);
  size_t i = 0;
  while (i < text.size()) {
    // A run of plain characters goes out in one piece.
    size_t run = i;
    while (run < text.size() && IsPlain(text[run])) ++run;
    if (run > i) {
      Delimit();
      OutText(text.substr(i, run - i));
      i = run;
      continue;
    }
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      // Moved on before the switch, so the CR case sees the next character at text[i].
      ++i;
      switch (c) {
        case '\t':
          PutReplacement(kTab);
          break;
        case '\n':
          PutReplacement(kLineBreak);
          break;
        case '\r':
          // CR LF is one line end; a CR alone ends a line as well.
          if (i >= text.size() || text[i] != '\n') PutReplacement(kLineBreak);
          break;
        // A form feed is dropped and leaves nothing in the output.
        case '\f':
          break;
        case '"':
          PutReplacement(kQuote);
          break;
        case '\\':
          PutReplacement(kBackslash);
          break;
        case '{':
          PutReplacement(kOpenBrace);
          break;
        case '}':
          PutReplacement(kCloseBrace);
          break;
        default:
          // Control bytes, NUL included, never go into the file raw.
          PutHexEscape(byte);
          break;
      }
      continue;
    }
    uint32_t cp = byte;
    if (utf8) {
      cp = DecodeUtf8(text, i);
    } else {
      ++i;
    }
    if (int32_t id = ReplacementOf(cp)) {
      PutReplacement(id);
      continue;
    }
    if (cp < 0x100) {
      PutHexEscape(cp);
      continue;
    }
    // \uN takes a signed 16-bit number and one fallback character; beyond the basic
    // plane the character is written as its two UTF-16 halves.
    const auto putUnit = [this](uint32_t unit) {
      Out('\\');
      Out('u');
      const int32_t value =
          unit > 0x7FFF ? static_cast<int32_t>(unit) - 0x10000 : static_cast<int32_t>(unit);
      if (value < 0) Out('-');
      WriteNumber(value < 0 ? -value : value);
      Out('?');
      delimiterPending_ = false;
    };
    if (cp > 0xFFFF) {
      // Example: U+1F600 less 0x10000 is 0xF600, which gives the halves 0xD83D and 0xDE00.
      cp -= 0x10000;
      putUnit(0xD800 + (cp >> 10));
      putUnit(0xDC00 + (cp & 0x3FF));
    } else {
      putUnit(cp);
    }
  }
}

// ---- document --------------------------------------------------------------------------

bool RtfWriter::Open(const std::string& path) {
  if (!file_.Open(path)) return false;
  // An earlier file may have left the flag set.
  delimiterPending_ = false;
  // This group stays open until Close.
  PutOpenBrace();
  WriteControl(kDocument);
  WriteControl(kCharset);
  WriteFontTable();
  WriteStyleSheet();
  WriteControl(kParagraphEnd);
  WriteControl(kParagraphReset);
  return true;
}

void RtfWriter::WriteFontTable() {
  PutOpenBrace();
  WriteControl(kFontTable);
  for (int n = 0; n < StyleCount; ++n) {
    const RtfStyle& style = styles_[static_cast<size_t>(n)];
    PutOpenBrace();
    // Font and style share the number 100 + n, so BeginParagraph can name both from one index.
    WriteControlStringNumber("f", 100 + n);
    WriteControl(kFontFamily);
    WriteControlNumber(kFontCharset, 0);
    if (!style.FontName.empty()) {
      WriteEscaped(style.FontName);
      PutText(';');
    }
    PutCloseBrace();
  }
  PutCloseBrace();
}

void RtfWriter::WriteStyleSheet() {
  PutOpenBrace();
  WriteControl(kStyleSheet);
  for (int n = 0; n < StyleCount; ++n) {
    const RtfStyle& style = styles_[static_cast<size_t>(n)];
    PutOpenBrace();
    WriteControlStringNumber("s", 100 + n);
    WriteControlStringNumber("f", 100 + n);
    // RTF counts font sizes in half points: 12 points are written as 24.
    WriteControlNumber(kFontSize, 2 * static_cast<int64_t>(style.PointSize));
    if (style.Bold) WriteControlString("b");
    if (style.Italic) WriteControlString("i");
    if (style.Underline) WriteControl(kUnderline);
    WriteControlNumber(kStyleBasedOn, 0);
    WriteControlNumber(kStyleNext, 100 + n);
    if (!style.StyleName.empty()) {
      WriteEscaped(style.StyleName);
      PutText(';');
    }
    PutCloseBrace();
  }
  PutCloseBrace();
}

void RtfWriter::BeginParagraph(int n, bool inTable) {
  // A style outside the range falls to the nearest one: 7 becomes 4 and -1 becomes 0.
  n = std::clamp(n, 0, StyleCount - 1);
  const RtfStyle& style = styles_[static_cast<size_t>(n)];
  // The resets drop what the paragraph before left behind. The style's font, size and attributes
  // are then spelled out again, since naming a style does not make an RTF reader apply its
  // formatting.
  WriteControl(kParagraphReset);
  WriteControl(kCharacterReset);
  WriteControlStringNumber("s", 100 + n);
  if (inTable) WriteControl(kInTable);
  if (style.Bold) WriteControlString("b");
  if (style.Italic) WriteControlString("i");
  if (style.Underline) WriteControl(kUnderline);
  WriteControlStringNumber("f", 100 + n);
  WriteControlNumber(kFontSize, 2 * static_cast<int64_t>(style.PointSize));
}

void RtfWriter::WriteHeader(std::string_view text) {
  // The formatting goes out ahead of the group, so it also stays in force after the closing brace
  // until the next BeginParagraph resets it.
  BeginParagraph(0, false);
  PutOpenBrace();
  WriteControl(kHeader);
  WriteEscaped(text);
  PutCloseBrace();
}

void RtfWriter::WriteFooter(std::string_view text) {
  BeginParagraph(1, false);
  PutOpenBrace();
  WriteControl(kFooter);
  WriteEscaped(text);
  PutCloseBrace();
}

void RtfWriter::Write(std::string_view text, int style) {
  BeginParagraph(style, false);
  WriteEscaped(text);
  WriteControl(kParagraphEnd);
}

void RtfWriter::WriteRowDefinition(const std::vector<int64_t>& boundaries, bool firstRow,
                                   bool lastRow) {
  const size_t columns = boundaries.size();
  WriteControl(kRowDefinition);
  for (size_t c = 0; c < columns; ++c) {
    const auto edge = [this](int32_t word, bool outer) {
      WriteControl(word);
      WriteControl(kBorderKind);
      WriteControlNumber(kBorderWidth, outer ? OuterBorderWidth : InnerBorderWidth);
    };
    // An edge is thick only on the outside of the table; in a table with a single row both top and
    // bottom are.
    edge(kCellTop, firstRow);
    edge(kCellLeft, c == 0);
    edge(kCellBottom, lastRow);
    edge(kCellRight, c + 1 == columns);
    WriteControlNumber(kCellBoundary, boundaries[c]);
  }
}

void RtfWriter::WriteTable(StringTable& table, int style) {
  const int32_t rows = table.Rows();
  const int32_t columns = table.Columns();
  int64_t sum = 0;
  for (int32_t c = 0; c < columns; ++c) sum += table.ColumnWidth(c);
  std::vector<int64_t> boundaries(static_cast<size_t>(columns));
  int64_t edge = 0;
  for (int32_t c = 0; c < columns; ++c) {
    // Boundaries are running right edges. Widths 1, 1 and 2 give 2268, 4536 and 9072. Shares are
    // rounded down, so five equal columns end at 9070; with a sum of 0 all edges stay 0.
    edge += sum > 0 ? table.ColumnWidth(c) * kTableWidth / sum : 0;
    boundaries[static_cast<size_t>(c)] = edge;
  }
  // The rows between the first and the last share one definition: made once.
  std::string middle;
  for (int32_t r = 0; r < rows; ++r) {
    const bool firstRow = r == 0;
    const bool lastRow = r == rows - 1;
    if (firstRow || lastRow) {
      WriteRowDefinition(boundaries, firstRow, lastRow);
    } else {
      if (middle.empty()) {
        // Row definitions hold control words only, so a delimiter pending from earlier output
        // cannot slip into the captured text.
        capture_ = &middle;
        WriteRowDefinition(boundaries, false, false);
        // Must be cleared before anything else is written, or the rest would go into the string.
        capture_ = nullptr;
      }
      OutText(middle);
      // OutText does not keep track of delimiters, and the reused piece ends in a control word, so
      // the flag is set by hand.
      delimiterPending_ = true;
    }
    BeginParagraph(style, true);
    for (int32_t c = 0; c < columns; ++c) {
      const char* cell = table.GetCell(r, c);
      // A null cell writes no text but still gets its end mark, which keeps the later cells in
      // their columns.
      if (cell) WriteEscaped(cell);
      WriteControl(kCellEnd);
    }
    WriteControl(kParagraphReset);
    WriteControl(kInTable);
    WriteControl(kRowEnd);
  }
  // The reset ends the table state, so the closing paragraph lies outside the table. A table
  // without rows writes just these two words.
  WriteControl(kParagraphReset);
  WriteControl(kParagraphEnd);
}

bool RtfWriter::Close() {
  if (!file_.IsOpen()) return false;
  // Closes the group begun in Open; it must go out before the commit.
  PutCloseBrace();
  return file_.Commit();
}

}  // namespace zuv
