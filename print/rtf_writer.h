#pragma once
// Writes a text document as one RTF file: a font table and a style sheet of five styles
// (title, date line, heading, table cells, single-cell text), then paragraphs and tables.
// The control words and the names of the style settings are resource texts; the writer
// fixes the structure, the numbers and the escaping. The output is 7-bit RTF: letters
// above 127 are written by character (UTF-8 when the text is valid UTF-8, else Latin-1).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "print/output_file.h"

namespace zuv {

class IniFile;
class StringTable;

struct RtfStyle {
  int Bold = 0;
  int Italic = 0;
  int Underline = 0;
  int PointSize = 0;
  std::string StyleName;
  std::string FontName;
};

// Resource ids of the writer's texts.
namespace rtf_text {
inline constexpr int32_t kFirst = 1434;
inline constexpr int32_t kLast = 1520;
inline constexpr int32_t kDocument = 1434;  // rtf1
inline constexpr int32_t kCharset = 1435;   // ansi
inline constexpr int32_t kParagraphEnd = 1436;
inline constexpr int32_t kParagraphReset = 1437;
inline constexpr int32_t kHeader = 1438;
inline constexpr int32_t kFooter = 1439;
inline constexpr int32_t kRowDefinition = 1440;
inline constexpr int32_t kBorderKind = 1442;
inline constexpr int32_t kBorderWidth = 1443;
inline constexpr int32_t kCellTop = 1449;
inline constexpr int32_t kCellLeft = 1450;
inline constexpr int32_t kCellBottom = 1451;
inline constexpr int32_t kCellRight = 1452;
inline constexpr int32_t kCellBoundary = 1453;
inline constexpr int32_t kCellEnd = 1454;
inline constexpr int32_t kInTable = 1455;
inline constexpr int32_t kRowEnd = 1456;
inline constexpr int32_t kFontTable = 1457;
inline constexpr int32_t kFontFamily = 1458;
inline constexpr int32_t kFontCharset = 1459;
inline constexpr int32_t kStyleSheet = 1460;
inline constexpr int32_t kFontSize = 1461;
inline constexpr int32_t kUnderline = 1462;
inline constexpr int32_t kStyleBasedOn = 1463;
inline constexpr int32_t kStyleNext = 1464;
inline constexpr int32_t kBackslash = 1465;
inline constexpr int32_t kOpenBrace = 1466;
inline constexpr int32_t kCloseBrace = 1467;
inline constexpr int32_t kQuote = 1468;
inline constexpr int32_t kUpperAUmlaut = 1469;
inline constexpr int32_t kLowerAUmlaut = 1470;
inline constexpr int32_t kLowerOUmlaut = 1471;
inline constexpr int32_t kUpperOUmlaut = 1472;
inline constexpr int32_t kLowerUUmlaut = 1473;
inline constexpr int32_t kUpperUUmlaut = 1474;
inline constexpr int32_t kSharpS = 1475;
inline constexpr int32_t kTab = 1476;
inline constexpr int32_t kLineBreak = 1477;
inline constexpr int32_t kSettingsFile = 1478;
inline constexpr int32_t kSettingsGroup = 1479;
inline constexpr int32_t kSecondGroup = 1511;
inline constexpr int32_t kSecondKey1 = 1512;
inline constexpr int32_t kSecondValue1 = 1513;
inline constexpr int32_t kSecondKey2 = 1514;
inline constexpr int32_t kSecondValue2 = 1515;
inline constexpr int32_t kCharacterReset = 1516;
inline constexpr int32_t kStyleNamePrefix = 1517;
inline constexpr int32_t kFontNamePrefix = 1518;
inline constexpr int32_t kPointSizePrefix = 1519;
inline constexpr int32_t kAttributesPrefix = 1520;

// The ids the writer reads, and only those: the range has gaps that no resource file
// fills, and asking for one of them would show a "String not found" box.
bool IsUsedId(int32_t id);
std::vector<int32_t> UsedIds();

}  // namespace rtf_text

// The writer's control texts, loaded once; a missing text is empty.
class RtfControlTexts {
 public:
  void Load();
  const std::string& Get(int32_t id) const;

 private:
  std::array<std::string, rtf_text::kLast - rtf_text::kFirst + 1> texts_;
  std::string empty_;
};

class RtfWriter {
 public:
  static constexpr int StyleCount = 5;
  static constexpr int OuterBorderWidth = 30;
  static constexpr int InnerBorderWidth = 15;
  // The whole table is at most this wide, in twips (16 cm).
  static constexpr int32_t kTableWidth = 9072;

  // Loads the control texts and reads the style settings (writing the defaults first
  // when the settings group is missing).
  RtfWriter();

  // Starts the file (through a temporary file beside it) and writes the document head;
  // false and the reason when it cannot be made.
  bool Open(const std::string& path);
  void WriteHeader(std::string_view text);
  void WriteFooter(std::string_view text);
  void Write(std::string_view text, int style);
  void WriteTable(StringTable& table, int style);
  // Writes the closing brace and puts the file in place; false and the reason when a
  // write or the close failed (the old file then stays).
  bool Close();
  // Throws an unfinished file away.
  void Discard() { file_.Discard(); }
  const std::string& ErrorText() const { return file_.ErrorText(); }

  const RtfStyle& Style(int n) const { return styles_[static_cast<size_t>(n)]; }
  void ReadSettings();
  void WriteDefaultSettings();
  // The settings file: text 1478 in the user's settings folder.
  std::string SettingsPath() const;

  // The emitting steps.
  void PutOpenBrace();
  void PutCloseBrace();
  void WriteControl(int32_t id);
  void WriteControlNumber(int32_t id, int64_t number);
  void WriteControlString(std::string_view word);
  void WriteControlStringNumber(std::string_view word, int64_t number);
  void WriteRaw(std::string_view text);
  void WriteEscaped(std::string_view text);

 private:
  void BeginParagraph(int style, bool inTable);
  void WriteFontTable();
  void WriteStyleSheet();
  void WriteNumber(int64_t number);
  // Ends a control word before text: RTF takes one blank after it as its delimiter.
  void Delimit();
  void PutText(char c);
  // All output goes through these: to the file, or to a text while a piece is made once
  // for reuse.
  void Out(char c) {
    if (capture_) {
      capture_->push_back(c);
    } else {
      file_.Put(c);
    }
  }
  void OutText(std::string_view text) {
    if (capture_) {
      capture_->append(text);
    } else {
      file_.Write(text);
    }
  }
  void WriteRowDefinition(const std::vector<int64_t>& boundaries, bool firstRow, bool lastRow);
  void PutReplacement(int32_t id);
  // \'hh: a byte written as two hex digits.
  void PutHexEscape(uint32_t byte);
  void ReadStyles(const IniFile& ini);
  void FillDefaults(IniFile& ini);

  OutputFile file_;
  std::array<RtfStyle, StyleCount> styles_;
  RtfControlTexts texts_;
  bool delimiterPending_ = false;
  std::string* capture_ = nullptr;
};

}  // namespace zuv
