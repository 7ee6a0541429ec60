#pragma once
// C++ colouring. The scanner reads a SourceBuffer token by token across line ends and
// writes each token's class into the attribute bytes of its characters, marking the first
// one. After a change, Recolour rescans from the token that held the change only until the
// new token boundaries meet the stored ones again.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/source_buffer.h"
#include "editor/text_cursor.h"
#include "editor/text_position.h"

namespace zuv {

// The colouring classes; the settings index styles and fonts by this number.
enum class TokenClass : uint8_t {
  Whitespace = 0,
  Comment = 1,
  Keyword = 2,
  Type = 3,
  Name = 4,
  Preprocessor = 5,
  Punctuator = 6,
  Char = 7,
  String = 8,
  Integer = 9,
  Octal = 10,
  Hex = 11,
  Float = 12,
  Scheme = 13,
  NotValid = 14,
  // Not a class: what ScanToken gives when the text is exhausted.
  EndOfText = 16,
};
inline constexpr int kTokenClassCount = 15;

// The attribute code of a class (Char and String swap their numbers).
inline constexpr uint8_t AttributeCodeOf(TokenClass kind) {
  return kind == TokenClass::Char     ? 9
         : kind == TokenClass::String ? 8
                                      : static_cast<uint8_t>(static_cast<int>(kind) + 1);
}
// The class of an attribute code (start bit removed); nullopt for 0 and codes beyond 15.
inline constexpr std::optional<TokenClass> KindOfAttributeCode(uint8_t code) {
  if (code < 1 || code > 15) return std::nullopt;
  return code == 9   ? TokenClass::Char
         : code == 8 ? TokenClass::String
                     : static_cast<TokenClass>(code - 1);
}

// One piece of coloured text for painting (tabs expanded).
struct ColourSegment {
  std::string text;
  int32_t column = 0;  // display column relative to the first visible column
  int32_t row = 0;     // line relative to the first visible line
};

// The segments of a visible area, one list per class from Comment to NotValid
// (whitespace has none).
struct ColourSegmentLists {
  std::array<std::vector<ColourSegment>, 14> lists;

  bool HasSegments(TokenClass kind) const { return !Segments(kind).empty(); }
  // The segments of a class; empty for Whitespace and EndOfText.
  const std::vector<ColourSegment>& Segments(TokenClass kind) const;
};

// What one recolour rescanned, for the repaint: from start (or from the edit itself when
// the token there kept its class and nothing else was left uncoloured) to end.
struct RecolouredSpan {
  bool rescanned = false;
  bool fromEdit = false;
  TextPosition edit;
  TextPosition start;
  TextPosition end;

  // Narrows a repaint area to the span: first becomes at least its start, last at most
  // its end.
  void Clip(TextPosition& first, TextPosition& last) const;
};

class SyntaxScanner {
 public:
  // Asked whether a word (at most 39 characters of it) is a type word.
  using TypeHook = std::function<bool(std::string_view word)>;
  static constexpr size_t kComparedWordLength = 39;

  SyntaxScanner() = default;
  explicit SyntaxScanner(SourceBuffer* buffer) { Attach(buffer); }
  ~SyntaxScanner();
  SyntaxScanner(const SyntaxScanner&) = delete;
  SyntaxScanner& operator=(const SyntaxScanner&) = delete;

  void Attach(SourceBuffer* buffer);
  void SetTypeHook(TypeHook hook) { typeHook_ = std::move(hook); }
  const TypeHook& GetTypeHook() const { return typeHook_; }

  // Scans the token at the scan position, writes its attribute bytes and gives its class
  // (EndOfText when the scan position is already off the text).
  TokenClass ScanToken();
  void ScanAll();
  // Colours the whole text anew, each line when it is first asked for its attributes.
  void ColourOnDemand();
  // Recolours after a change at an edit position (the earliest position the change
  // touched). first and last bound the area to repaint: first becomes at least the start
  // of the rescan, last at most its end.
  void Recolour(TextPosition edit, TextPosition& first, TextPosition& last);
  RecolouredSpan Recolour(TextPosition edit);

  TextPosition TokenStart() const { return tokenStart_; }
  TextPosition ScanPosition() const { return scan_.Position(); }
  void SetScanPosition(TextPosition position) { scan_.SetPosition(position); }

 private:
  void Step() { scan_.Next(); }
  bool Off() const { return scan_.IsOff(); }
  int32_t Ch() const { return scan_.Char(); }
  void ScanWhitespace();
  void ScanBlockComment();
  void ScanToLineEnd();
  void ScanPreprocessor();
  void ScanString();
  void ScanCharLiteral();
  TokenClass ScanNumber();
  TokenClass ScanScheme();
  TokenClass ClassifyWord();
  void WriteAttributes(uint8_t code);
  // Rescans from the token that holds the byte before a change until the new token
  // boundaries meet the stored ones; gives the range and whether the first token kept its
  // class.
  bool Rescan(TextPosition edit, TextPosition& start, TextPosition& end);
  // The first byte of the first line that a change left uncoloured.
  TextPosition FirstUncoloured() const;
  // Scans on from the first unscanned line until a line and all lines before it are
  // scanned (SourceBuffer::ColourUnscanned).
  void ColourThrough(const SourceLineNode* target);
  // True when the scan position, just after a token of that class, is a line start that a
  // scan of the lines from there on may start from, as if nothing came before.
  bool IsRestartPoint(TokenClass last) const;
  // The scan has left the unscanned lines before the scan position: they are scanned, and
  // the first unscanned line is the scan position's (none at the end of the text).
  void PassUnscannedLines();

  SourceBuffer* buffer_ = nullptr;
  TextCursor scan_;
  TextPosition tokenStart_;
  const SourceLineNode* tokenNode_ = nullptr;
  TypeHook typeHook_;
  // The buffer's colourer (SourceBuffer::SetColourer keeps it).
  bool colouring_ = false;
  friend class SourceBuffer;
};

}  // namespace zuv
