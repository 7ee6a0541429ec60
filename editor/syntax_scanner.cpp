#include "editor/syntax_scanner.h"
#include "foundation/word_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "editor/utf8_text.h"

namespace zuv {

namespace {

constexpr std::string_view kTypeWords[] = {"char",  "double", "float",    "int", "long",
                                           "short", "signed", "unsigned", "void"};
constexpr std::string_view kKeywords[] = {
    "auto",    "break",  "case",    "catch",    "class",   "const",     "continue", "default",
    "delete",  "do",     "else",    "enum",     "extern",  "for",       "friend",   "goto",
    "if",      "inline", "new",     "operator", "private", "protected", "public",   "register",
    "return",  "sizeof", "static",  "struct",   "switch",  "template",  "throw",    "try",
    "typedef", "union",  "virtual", "volatile", "while"};

// False for a word that neither table holds: they hold only lower-case words of 2 to 9
// letters.
constexpr bool MayBeReserved(std::string_view word) {
  return word.size() >= 2 && word.size() <= 9 && word[0] >= 'a' && word[0] <= 'w' &&
         word.back() >= 'a' && word.back() <= 'z';
}

template <size_t N>
constexpr bool AllMayBeReserved(const std::string_view (&table)[N]) {
  for (std::string_view word : table) {
    if (!MayBeReserved(word)) return false;
  }
  return true;
}
static_assert(AllMayBeReserved(kTypeWords) && AllMayBeReserved(kKeywords));

// The words of both tables by length and first letter, a few in each place.
class ReservedWords {
 public:
  ReservedWords() {
    for (std::string_view word : kTypeWords) Add(word, TokenClass::Type);
    for (std::string_view word : kKeywords) Add(word, TokenClass::Keyword);
  }
  // Type or Keyword for a word of a table, Name for any other.
  TokenClass ClassOf(std::string_view word) const {
    if (!MayBeReserved(word)) return TokenClass::Name;
    for (const Entry& entry : places_[Place(word)]) {
      if (entry.word == word) return entry.kind;
    }
    return TokenClass::Name;
  }

 private:
  struct Entry {
    std::string_view word;
    TokenClass kind;
  };
  static size_t Place(std::string_view word) {
    return (word.size() - 2) * 23 + static_cast<size_t>(word[0] - 'a');
  }
  void Add(std::string_view word, TokenClass kind) { places_[Place(word)].push_back({word, kind}); }

  std::array<std::vector<Entry>, 8 * 23> places_;
};

const ReservedWords& TheReservedWords() {
  static const ReservedWords words;
  return words;
}

bool IsLetter(int32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(int32_t c) {
  return c >= '0' && c <= '9';
}
bool IsHexDigit(int32_t c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsNumberTerminator(int32_t c) {
  switch (c) {
    case ' ':
    case '\n':
    case '\r':
    case '\t':
    case '/':
    case '!':
    case '%':
    case '&':
    case '(':
    case ')':
    case '[':
    case ']':
    case '=':
    case '{':
    case '}':
    case '?':
    case ':':
    case ';':
    case '-':
    case '+':
    case '*':
    case '>':
    case '<':
    case '|':
    case '^':
    case ',':
      return true;
    default:
      return false;
  }
}

bool IsPunctuator(int32_t c) {
  switch (c) {
    case '!':
    case '%':
    case '&':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '.':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '?':
    case '[':
    case ']':
    case '^':
    case '{':
    case '|':
    case '}':
      return true;
    default:
      return false;
  }
}

}  // namespace

const std::vector<ColourSegment>& ColourSegmentLists::Segments(TokenClass kind) const {
  static const std::vector<ColourSegment> kNone;
  const int k = static_cast<int>(kind);
  return k >= 1 && k <= 14 ? lists[static_cast<size_t>(k - 1)] : kNone;
}

SyntaxScanner::~SyntaxScanner() {
  if (colouring_) buffer_->SetColourer(nullptr);
}

void SyntaxScanner::Attach(SourceBuffer* buffer) {
  if (colouring_ && buffer_ != buffer) buffer_->SetColourer(nullptr);
  buffer_ = buffer;
  scan_ = TextCursor(buffer, {0, 0});
  tokenStart_ = {0, 0};
  tokenNode_ = nullptr;
  typeHook_ = nullptr;
}

// ---- tokens --------------------------------------------------------------------------

void SyntaxScanner::ScanWhitespace() {
  // Blanks, tabs and carriage returns are single bytes on any line.
  while (!Off()) {
    if (scan_.AtLineEnd()) {
      Step();
      return;
    }
    const std::string_view text = scan_.Node()->Text();
    size_t stop = static_cast<size_t>(scan_.Column());
    const size_t start = stop;
    while (stop < text.size() && (text[stop] == ' ' || text[stop] == '\t' || text[stop] == '\r'))
      ++stop;
    if (stop == start) return;
    scan_.SetColumnOnLine(static_cast<int32_t>(stop));
    if (!scan_.AtLineEnd()) return;
  }
}

void SyntaxScanner::ScanBlockComment() {
  // A line end between "*" and "/" ends nothing; "*" and "/" are single bytes on any line.
  while (!Off()) {
    if (!scan_.AtLineEnd()) {
      const size_t close = scan_.Node()->Text().find("*/", static_cast<size_t>(scan_.Column()));
      if (close != std::string::npos) {
        scan_.SetColumnOnLine(static_cast<int32_t>(close + 2));
        return;
      }
      scan_.ToLineEnd();
    }
    Step();
  }
}

void SyntaxScanner::ScanToLineEnd() {
  scan_.ToLineEnd();
}

void SyntaxScanner::ScanPreprocessor() {
  for (;;) {
    ScanToLineEnd();
    if (Off()) return;
    const std::string_view text = scan_.Node()->Text();
    if (text.empty() || text.back() != '\\') return;
    Step();  // the escaped line end belongs to the directive
    if (Off()) return;
  }
}

void SyntaxScanner::ScanString() {
  // Jumps to the next quote or backslash of the line (single bytes on any line); what a
  // backslash escapes is one character, or the line end.
  while (!Off()) {
    if (scan_.AtLineEnd()) {
      Step();
      return;
    }
    const SourceLineNode* node = scan_.Node();
    const std::string_view text = node->Text();
    const size_t found = text.find_first_of("\"\\", static_cast<size_t>(scan_.Column()));
    if (found == std::string::npos) {
      scan_.ToLineEnd();
      continue;
    }
    if (text[found] == '"') {
      scan_.SetColumnOnLine(static_cast<int32_t>(found + 1));
      return;
    }
    if (found + 1 < text.size()) {
      scan_.SetColumnOnLine(static_cast<int32_t>(NextCharIndex(text, found + 1, node->IsUtf8())));
    } else {
      scan_.ToLineEnd();
      Step();
    }
  }
}

void SyntaxScanner::ScanCharLiteral() {
  while (!Off() && !scan_.AtLineEnd()) {
    int32_t c = Ch();
    Step();
    if (c == '\\') {
      if (!Off() && !scan_.AtLineEnd()) Step();
    } else if (c == '\'') {
      return;
    }
  }
}

TokenClass SyntaxScanner::ScanNumber() {
  const int32_t first = Ch();
  Step();
  if (Off()) return TokenClass::Integer;
  int32_t c = Ch();
  if (c == 'x' || c == 'X') {
    Step();
    if (Off() || scan_.AtLineEnd() || !IsHexDigit(Ch())) return TokenClass::NotValid;
    while (!Off() && !scan_.AtLineEnd() && IsHexDigit(Ch())) Step();
    return Off() || IsNumberTerminator(Ch()) ? TokenClass::Hex : TokenClass::NotValid;
  }
  bool dot = false, suffixL = false, moreDigits = false;
  while (!Off() && !scan_.AtLineEnd()) {
    c = Ch();
    if (c == '.')
      dot = true;
    else if (c == 'L')
      suffixL = true;
    else if (IsDigit(c))
      moreDigits = true;
    else
      break;
    Step();
  }
  if (!Off() && !IsNumberTerminator(Ch())) return TokenClass::NotValid;
  if (dot) return TokenClass::Float;
  if (first == '0' && moreDigits && !suffixL) return TokenClass::Octal;
  return TokenClass::Integer;
}

TokenClass SyntaxScanner::ScanScheme() {
  bool first = scan_.IsFirstOnLine();
  Step();
  if (first && !Off() && !scan_.AtLineEnd() && Ch() == '@') {
    ScanToLineEnd();
    return TokenClass::Scheme;
  }
  return TokenClass::NotValid;
}

TokenClass SyntaxScanner::ClassifyWord() {
  const int32_t start = scan_.Column();
  const SourceLineNode* node = scan_.Node();
  Step();
  // Word characters are ASCII: bytes of other characters are none of them.
  const std::string_view text = node->Text();
  size_t stop = static_cast<size_t>(scan_.Column());
  while (stop < text.size() && IsWordChar(text[stop])) ++stop;
  scan_.SetColumnOnLine(static_cast<int32_t>(stop));
  size_t length = std::min(stop - static_cast<size_t>(start), kComparedWordLength);
  std::string_view word(text.data() + start, length);
  const TokenClass reserved = TheReservedWords().ClassOf(word);
  if (reserved == TokenClass::Type) return TokenClass::Type;
  if (typeHook_ && typeHook_(word)) return TokenClass::Type;
  return reserved;
}

TokenClass SyntaxScanner::ScanToken() {
  if (!buffer_ || Off()) return TokenClass::EndOfText;
  tokenStart_ = scan_.Position();
  tokenNode_ = scan_.Node();
  TokenClass kind;
  if (scan_.AtLineEnd()) {
    kind = TokenClass::Whitespace;
    ScanWhitespace();
  } else {
    const int32_t c = Ch();
    switch (c) {
      case '\t':
      case ' ':
      case '\r':
        kind = TokenClass::Whitespace;
        ScanWhitespace();
        break;
      case '/':
        Step();
        kind = TokenClass::Punctuator;
        if (!Off() && !scan_.AtLineEnd() && Ch() == '*') {
          Step();
          ScanBlockComment();
          kind = TokenClass::Comment;
        } else if (!Off() && !scan_.AtLineEnd() && Ch() == '/') {
          Step();
          ScanToLineEnd();
          kind = TokenClass::Comment;
        }
        break;
      case '"':
        Step();
        ScanString();
        kind = TokenClass::String;
        break;
      case '\'':
        Step();
        ScanCharLiteral();
        kind = TokenClass::Char;
        break;
      case '#': {
        bool first = scan_.IsFirstOnLine();
        Step();
        if (first) ScanPreprocessor();
        kind = TokenClass::Preprocessor;
        break;
      }
      case '@':
        kind = ScanScheme();
        break;
      case '~':
        Step();
        if (Off() || IsDigit(Ch())) {
          kind = TokenClass::Punctuator;
        } else {
          scan_.Prev();
          kind = ClassifyWord();
        }
        break;
      default:
        if (IsDigit(c)) {
          kind = ScanNumber();
        } else if (IsLetter(c)) {
          kind = ClassifyWord();
        } else {
          Step();
          kind = IsPunctuator(c) ? TokenClass::Punctuator : TokenClass::NotValid;
        }
        break;
    }
  }
  WriteAttributes(AttributeCodeOf(kind));
  return kind;
}

void SyntaxScanner::WriteAttributes(uint8_t code) {
  auto* node = const_cast<SourceLineNode*>(tokenNode_);
  const TextPosition end = scan_.Position();
  int32_t line = tokenStart_.line;
  size_t column = static_cast<size_t>(tokenStart_.column);
  for (;;) {
    const size_t size = node->bytes_.Size();
    size_t stop = line == end.line ? static_cast<size_t>(end.column) : size;
    stop = std::min(stop, size);
    if (column < stop) std::memset(node->AttributeData() + column, code, stop - column);
    if (line >= end.line || !node->next_) break;
    node = node->next_;
    ++line;
    column = 0;
  }
  auto* first = const_cast<SourceLineNode*>(tokenNode_);
  if (static_cast<size_t>(tokenStart_.column) < first->bytes_.Size()) {
    first->AttributeData()[tokenStart_.column] = static_cast<char>(code | kTokenStartBit);
  }
}

void SyntaxScanner::ScanAll() {
  if (!buffer_) return;
  scan_ = TextCursor(buffer_, {0, 0});
  // Each line is marked coloured once the scan has left it, while it is still at hand.
  SourceLineNode* marked = buffer_->head_;
  auto mark = [this](SourceLineNode* node) {
    buffer_->MarkColoured(node);
    node->unscanned_ = false;
  };
  while (ScanToken() != TokenClass::EndOfText) {
    for (; marked && marked != scan_.Node(); marked = marked->next_) mark(marked);
  }
  for (; marked; marked = marked->next_) mark(marked);
  buffer_->firstUnscanned_ = nullptr;
  buffer_->unscannedFrom_ = buffer_->count_;
}

void SyntaxScanner::ColourOnDemand() {
  if (!buffer_) return;
  buffer_->UnscanAll();
  buffer_->SetColourer(this);
}

void SyntaxScanner::ColourThrough(const SourceLineNode* target) {
  if (!buffer_ || !target->unscanned_ || !buffer_->firstUnscanned_) return;
  // A scan in progress (ScanToken by hand) goes on where it was.
  const TextCursor savedScan = scan_;
  const TextPosition savedStart = tokenStart_;
  const SourceLineNode* savedNode = tokenNode_;
  SourceLineNode* node = buffer_->firstUnscanned_;
  int32_t line = buffer_->unscannedFrom_;
  scan_ = TextCursor(buffer_, {0, line});
  bool reached = false;
  for (TokenClass kind; (kind = ScanToken()) != TokenClass::EndOfText;) {
    const SourceLineNode* at = Off() ? nullptr : scan_.Node();
    for (; node && node != at; node = node->next_, ++line) {
      node->unscanned_ = false;
      reached = reached || node == target;
    }
    if (Off() || (reached && IsRestartPoint(kind))) break;
  }
  buffer_->firstUnscanned_ = node;
  buffer_->unscannedFrom_ = node ? line : buffer_->count_;
  scan_ = savedScan;
  tokenStart_ = savedStart;
  tokenNode_ = savedNode;
}

bool SyntaxScanner::IsRestartPoint(TokenClass last) const {
  // A line end ends only a whitespace token without a look at the next line; a directive
  // that goes on over an empty line ends at that line's start too, but that line's text
  // decided where it ends.
  return last == TokenClass::Whitespace && scan_.Column() == 0 && !Off();
}

void SyntaxScanner::PassUnscannedLines() {
  const SourceLineNode* at = Off() ? nullptr : scan_.Node();
  SourceLineNode* node = buffer_->firstUnscanned_;
  for (; node && node != at; node = node->next_) {
    node->unscanned_ = false;
    ++buffer_->unscannedFrom_;
  }
  buffer_->firstUnscanned_ = node;
  if (!node) buffer_->unscannedFrom_ = buffer_->count_;
}

void SyntaxScanner::Recolour(TextPosition edit, TextPosition& first, TextPosition& last) {
  Recolour(edit).Clip(first, last);
}

RecolouredSpan SyntaxScanner::Recolour(TextPosition edit) {
  RecolouredSpan span;
  if (!buffer_ || buffer_->Count() == 0) return span;
  // What is not scanned yet, this scanner colours when it is asked for.
  buffer_->SetColourer(this);
  span.edit = edit;
  // A change among the unscanned lines leaves the scan before them as it was.
  bool keptClass = false;
  if (edit.line < buffer_->unscannedFrom_) {
    span.rescanned = true;
    keptClass = Rescan(edit, span.start, span.end);
  }
  // Changes that the edit position does not reach (several changes before one recolour,
  // such as a block indented line by line) are rescanned from their own first byte.
  bool more = false;
  while (buffer_->uncolouredLines_ > 0) {
    const int32_t before = buffer_->uncolouredLines_;
    TextPosition from, to;
    Rescan(FirstUncoloured(), from, to);
    span.start = span.rescanned ? std::min(span.start, from) : from;
    span.end = span.rescanned ? std::max(span.end, to) : to;
    span.rescanned = true;
    more = true;
    // Each rescan colours at least the line it starts on; never loop on a miscount.
    if (buffer_->uncolouredLines_ >= before) break;
  }
  span.fromEdit = keptClass && !more;
  return span;
}

void RecolouredSpan::Clip(TextPosition& first, TextPosition& last) const {
  if (!rescanned) return;
  first = fromEdit ? edit : std::max(first, start);
  last = std::min(last, end);
}

TextPosition SyntaxScanner::FirstUncoloured() const {
  int32_t line = 0;
  for (const SourceLineNode* node = buffer_->Head(); node; node = node->Next(), ++line) {
    if (node->uncolouredFrom_ >= 0) return {node->uncolouredFrom_, line};
  }
  return buffer_->EndPosition();
}

bool SyntaxScanner::Rescan(TextPosition edit, TextPosition& start, TextPosition& end) {
  // From the character that holds the byte before the change: a change inside a UTF-8
  // character changes the character it splits, which starts before the change.
  TextCursor cursor(buffer_, edit);
  if (edit.line < buffer_->Count()) {
    const int32_t column = std::clamp(edit.column, 0, cursor.Node()->Length());
    if (column > 0) cursor.SetPosition({column - 1, cursor.Line()});
  } else if (cursor.Column() != 0) {
    cursor.Prev();
  }
  const uint8_t stored = cursor.Node()->StoredAttributeAt(cursor.Column()) & kTokenCodeMask;
  // Back to the start of the token that held the change.
  while (cursor.Position() != TextPosition{0, 0}) {
    uint8_t attribute = cursor.Node()->StoredAttributeAt(cursor.Column());
    if ((attribute & kTokenStartBit) && !cursor.AtLineEnd()) break;
    cursor.Prev();
    if (cursor.IsOff()) {
      cursor.SetPosition({0, 0});
      break;
    }
  }
  start = cursor.Position();
  if (start == TextPosition{0, 0} && buffer_->Head()->Length() > 0) {
    buffer_->Head()->AttributeData()[0] = static_cast<char>(kTokenStartBit);
  }
  scan_ = TextCursor(buffer_, start);
  TokenClass kind = ScanToken();
  const bool keptClass = kind != TokenClass::EndOfText && AttributeCodeOf(kind) == stored;
  while (kind != TokenClass::EndOfText && !Off()) {
    if (scan_.Line() >= buffer_->unscannedFrom_) {
      // Among the unscanned lines, whose bytes tell nothing, up to a place that their
      // colouring on demand can start from.
      if (IsRestartPoint(kind)) break;
      kind = ScanToken();
      continue;
    }
    // Stop where a new token boundary meets an old token start. Every byte a change
    // touched, and the rest of its line, is 0 (SourceBuffer::LineChanged), so an old start
    // met here lies after the changed text: from it on, the old bytes are what a scan of
    // the text from there writes.
    uint8_t old = scan_.Node()->StoredAttributeAt(scan_.Column());
    bool meets = (old & kTokenStartBit) && !scan_.AtLineEnd();
    if (meets && stored == AttributeCodeOf(TokenClass::Comment) && !keptClass && (old & 2))
      meets = false;
    if (meets) break;
    kind = ScanToken();
  }
  end = scan_.Position();
  // The lines whose uncoloured bytes the rescan covered: those it left, and at the end
  // of the text the last one too.
  const bool toTheEnd = Off();
  if (toTheEnd || end.line >= buffer_->unscannedFrom_) PassUnscannedLines();
  auto* node = const_cast<SourceLineNode*>(buffer_->LineAt(start.line));
  for (int32_t line = start.line; node && (line < end.line || (toTheEnd && line == end.line));
       ++line, node = node->next_) {
    if (node->uncolouredFrom_ >= (line == start.line ? start.column : 0)) {
      buffer_->MarkColoured(node);
    }
  }
  return keptClass;
}

// ---- painting ------------------------------------------------------------------------

ColourSegmentLists SourceBuffer::CollectColourSegments(int32_t firstColumn, int32_t firstLine,
                                                       int32_t endColumn, int32_t endLine) const {
  ColourSegmentLists result;
  if (endLine < firstLine || endColumn < firstColumn) return result;
  std::vector<size_t> offsets;  // byte offset of each display column of the slice
  for (int32_t i = std::max(firstLine, 0); i < endLine && i < count_; ++i) {
    std::string slice = ExpandedSlice(i, firstColumn, endColumn - firstColumn);
    if (slice.empty()) continue;
    const bool sliceUtf8 = IsValidUtf8(slice);
    offsets.clear();
    for (size_t k = 0; k < slice.size(); k = NextCharIndex(slice, k, sliceUtf8))
      offsets.push_back(k);
    offsets.push_back(slice.size());
    const int32_t sliceColumns = static_cast<int32_t>(offsets.size()) - 1;

    SourceLineNode* node = LineAt(i);
    const std::string_view text = node->Text();
    const std::string_view attributes = node->Attributes();
    const bool utf8 = node->IsUtf8();
    size_t pos = 0;
    int32_t column = 0;
    auto advance = [&](size_t at) {
      column = text[at] == '\t' ? (column / tabSize_ + 1) * tabSize_ : column + 1;
      return NextCharIndex(text, at, utf8);
    };
    while (pos < text.size()) {
      const uint8_t code = static_cast<uint8_t>(attributes[pos]) & kTokenCodeMask;
      if (code <= 1) {
        pos = advance(pos);
        continue;
      }
      const int32_t x0 = column;
      pos = advance(pos);
      while (pos < text.size() && static_cast<uint8_t>(attributes[pos]) == code) pos = advance(pos);
      const int32_t x1 = column;
      const std::optional<TokenClass> kind = KindOfAttributeCode(code);
      if (!kind || x0 >= endColumn || x1 <= firstColumn) continue;
      int32_t from = std::min(std::max(x0, firstColumn) - firstColumn, sliceColumns);
      int32_t to = std::min(std::min(x1, endColumn) - firstColumn, sliceColumns);
      if (to <= from) continue;
      ColourSegment segment;
      segment.text =
          slice.substr(offsets[static_cast<size_t>(from)],
                       offsets[static_cast<size_t>(to)] - offsets[static_cast<size_t>(from)]);
      segment.column = from;
      segment.row = i - firstLine;
      result.lists[static_cast<size_t>(static_cast<int>(*kind) - 1)].push_back(std::move(segment));
    }
  }
  return result;
}

}  // namespace zuv
