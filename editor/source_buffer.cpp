#include "editor/source_buffer.h"

#include <algorithm>
#include <cassert>

#include "editor/syntax_scanner.h"
#include "editor/utf8_text.h"

namespace zuv {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

size_t LeadingBlanks(const std::string& text) {
  size_t n = 0;
  while (n < text.size() && IsBlank(text[n])) ++n;
  return n;
}

}  // namespace

// ---- SourceLineNode ------------------------------------------------------------------

std::string SourceLineNode::Substring(int32_t start, int32_t count) const {
  if (start < 0) start = 0;
  if (count <= 0 || static_cast<size_t>(start) >= text_.size()) return {};
  return text_.substr(static_cast<size_t>(start), static_cast<size_t>(count));
}

bool SourceLineNode::IsUtf8() const {
  if (utf8_ < 0) utf8_ = IsValidUtf8(text_) ? 1 : 0;
  return utf8_ == 1;
}

void SourceLineNode::ClearAttributesFrom(size_t column) {
  if (column < attributes_.size()) {
    std::fill(attributes_.begin() + static_cast<std::ptrdiff_t>(column), attributes_.end(), '\0');
  }
}

// ---- construction and whole text -----------------------------------------------------

SourceBuffer::SourceBuffer(SyntaxScanner* scanner, int32_t tabSize) : scanner_(scanner) {
  SetTabSize(tabSize);
  Reset();
}

SourceBuffer::~SourceBuffer() {
  Clear();
}

void SourceBuffer::SetTabSize(int32_t tabSize) {
  tabSize_ = tabSize > 0 ? tabSize : kDefaultTabSize;
}

void SourceBuffer::Clear() {
  SourceLineNode* node = head_;
  while (node) {
    SourceLineNode* next = node->next_;
    delete node;
    node = next;
  }
  head_ = tail_ = cached_ = nullptr;
  count_ = 0;
  uncolouredLines_ = 0;
  cachedIndex_ = 0;
}

void SourceBuffer::Reset() {
  Clear();
  head_ = tail_ = cached_ = new SourceLineNode;
  count_ = 1;
  cachedIndex_ = 0;
}

void SourceBuffer::SetText(std::string_view text) {
  Reset();
  InsertText(0, 0, text);
  cached_ = head_;
  cachedIndex_ = 0;
  if (scanner_) scanner_->ScanAll();
}

bool SourceBuffer::IsSeparator(int32_t character) const {
  switch (character) {
    case ' ':
    case '!':
    case '"':
    case '%':
    case '&':
    case '/':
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
    case ',':
    case '.':
    case '-':
    case '+':
    case '*':
    case '~':
    case '>':
    case '<':
    case '|':
    case '^':
    case '\n':
    case '\t':
    case '#':
    case '\'':
    case '`':
    case 0xB4:  // acute accent
    case 0xB0:  // degree sign
      return true;
    default:
      return false;
  }
}

// ---- line access ---------------------------------------------------------------------

SourceLineNode* SourceBuffer::LineAt(int32_t index) const {
  if (index < 0 || index >= count_) return nullptr;
  if (cached_ && index == cachedIndex_) return cached_;
  if (index == 0) {
    cached_ = head_;
    cachedIndex_ = 0;
    return head_;
  }
  if (index == count_ - 1) {
    cached_ = tail_;
    cachedIndex_ = index;
    return tail_;
  }
  return WalkTo(index);
}

SourceLineNode* SourceBuffer::WalkTo(int32_t i) const {
  SourceLineNode* node;
  int32_t c = cachedIndex_;
  if (!cached_) {
    cached_ = head_;
    c = 0;
  }
  if (c < i) {
    if (i - c < count_ - 1 - i) {
      node = cached_;
      for (int32_t k = c; k < i; ++k) node = node->next_;
    } else {
      node = tail_;
      for (int32_t k = count_ - 1; k > i; --k) node = node->prev_;
    }
  } else {
    if (i >= c - i) {
      node = cached_;
      for (int32_t k = c; k > i; --k) node = node->prev_;
    } else {
      node = head_;
      for (int32_t k = 0; k < i; ++k) node = node->next_;
    }
  }
  cached_ = node;
  cachedIndex_ = i;
  return node;
}

int32_t SourceBuffer::LineLength(int32_t line) const {
  SourceLineNode* node = LineAt(line);
  return node ? node->Length() : 0;
}

TextPosition SourceBuffer::EndPosition() const {
  return {tail_ ? tail_->Length() : 0, count_ > 0 ? count_ - 1 : 0};
}

bool SourceBuffer::IsValidPosition(TextPosition position) const {
  SourceLineNode* node = LineAt(position.line);
  return node && position.column >= 0 && position.column <= node->Length();
}

SourceLineNode* SourceBuffer::NewNodeAfter(SourceLineNode* node) {
  auto* created = new SourceLineNode;
  created->prev_ = node;
  created->next_ = node->next_;
  if (node->next_) {
    assert(node->next_->prev_ == node && "n->prev == p");
    node->next_->prev_ = created;
  } else {
    tail_ = created;
  }
  node->next_ = created;
  ++count_;
  MarkUncoloured(created, 0);
  return created;
}

void SourceBuffer::Unlink(SourceLineNode* node) {
  if (node->prev_)
    node->prev_->next_ = node->next_;
  else
    head_ = node->next_;
  if (node->next_)
    node->next_->prev_ = node->prev_;
  else
    tail_ = node->prev_;
  if (cached_ == node) {
    cached_ = head_;
    cachedIndex_ = 0;
  }
  MarkColoured(node);
  delete node;
  --count_;
}

void SourceBuffer::LineChanged(SourceLineNode* node, size_t column, bool wasUtf8) {
  node->TextChanged();
  if (node->IsUtf8() != wasUtf8) column = 0;
  node->ClearAttributesFrom(column);
  MarkUncoloured(node, column);
}

void SourceBuffer::MarkUncoloured(SourceLineNode* node, size_t column) {
  const int32_t from = static_cast<int32_t>(std::min(column, node->text_.size()));
  if (node->uncolouredFrom_ < 0) {
    ++uncolouredLines_;
    node->uncolouredFrom_ = from;
  } else {
    node->uncolouredFrom_ = std::min(node->uncolouredFrom_, from);
  }
}

void SourceBuffer::MarkColoured(SourceLineNode* node) {
  if (node->uncolouredFrom_ < 0) return;
  node->uncolouredFrom_ = -1;
  --uncolouredLines_;
}

// ---- text out ------------------------------------------------------------------------

std::optional<std::string> SourceBuffer::GetText(size_t limit) const {
  size_t total = 0;
  for (SourceLineNode* node = head_; node; node = node->next_) {
    total += node->text_.size() + (node->next_ ? 2 : 0);
  }
  if (total >= limit) return std::nullopt;
  std::string text;
  text.reserve(total);
  for (SourceLineNode* node = head_; node; node = node->next_) {
    text += node->text_;
    if (node->next_) text += "\r\n";
  }
  return text;
}

std::optional<std::string> SourceBuffer::GetRangeText(TextPosition from, TextPosition to,
                                                      size_t limit) const {
  if (!(from < to)) return std::nullopt;
  if (from.line < 0 || from.line >= count_) return std::nullopt;
  if (to.line >= count_) to = EndPosition();
  SourceLineNode* node = LineAt(from.line);
  size_t first = static_cast<size_t>(std::clamp(from.column, 0, node->Length()));
  std::string text;
  if (from.line == to.line) {
    size_t last = static_cast<size_t>(std::clamp(to.column, 0, node->Length()));
    if (last > first) text.assign(node->text_, first, last - first);
  } else {
    text.assign(node->text_, first, std::string::npos);
    text += "\r\n";
    for (int32_t line = from.line + 1; line < to.line; ++line) {
      node = node->next_;
      text += node->text_;
      text += "\r\n";
      if (text.size() >= limit) return std::nullopt;
    }
    node = node->next_;
    size_t last = static_cast<size_t>(std::clamp(to.column, 0, node->Length()));
    text.append(node->text_, 0, last);
  }
  if (text.size() >= limit) return std::nullopt;
  return text;
}

std::string SourceBuffer::ExpandedSlice(int32_t line, int32_t firstColumn, int32_t count) const {
  SourceLineNode* node = LineAt(line);
  std::string slice;
  if (!node || count <= 0) return slice;
  const std::string& text = node->text_;
  const bool utf8 = node->IsUtf8();
  const int64_t end = static_cast<int64_t>(firstColumn) + count;
  int64_t column = 0;
  size_t pos = 0;
  while (pos < text.size() && column < end) {
    size_t next = NextCharIndex(text, pos, utf8);
    if (text[pos] == '\t') {
      int64_t stop = (column / tabSize_ + 1) * tabSize_;
      for (; column < stop && column < end; ++column) {
        if (column >= firstColumn) slice += ' ';
      }
    } else {
      if (column >= firstColumn) slice.append(text, pos, next - pos);
      ++column;
    }
    pos = next;
  }
  return slice;
}

int64_t SourceBuffer::PositionToOffset(TextPosition position) const {
  int64_t offset = 0;
  SourceLineNode* node = head_;
  for (int32_t line = 0; node && line < position.line; ++line, node = node->next_) {
    offset += node->Length() + 2;
  }
  return offset + position.column;
}

TextPosition SourceBuffer::OffsetToPosition(int64_t offset) const {
  int32_t line = 0;
  for (SourceLineNode* node = head_; node; node = node->next_, ++line) {
    if (offset <= node->Length()) return {static_cast<int32_t>(offset), line};
    if (offset < node->Length() + 2 && node->next_) return {node->Length(), line};
    offset -= node->Length() + 2;
  }
  return EndPosition();
}

// ---- changes -------------------------------------------------------------------------

bool SourceBuffer::InsertChar(int32_t column, int32_t line, std::string_view character) {
  if (character.empty() || character == "\n" || !LineAt(line)) return false;
  InsertText(column, line, character);
  return true;
}

TextPosition SourceBuffer::InsertText(int32_t column, int32_t line, std::string_view text) {
  SourceLineNode* node = LineAt(line);
  if (!node) return {column, line};
  const bool wasUtf8 = node->IsUtf8();
  const size_t oldLength = node->text_.size();
  size_t col = column > 0 ? static_cast<size_t>(column) : 0;
  if (col > node->text_.size()) {
    // Past the end: blanks up to the column first.
    node->text_.resize(col, ' ');
    node->attributes_.resize(col, '\0');
  }
  if (text.empty()) {
    if (col > oldLength) LineChanged(node, oldLength, wasUtf8);
    return {static_cast<int32_t>(col), line};
  }
  std::string suffix(node->text_, col, std::string::npos);
  node->text_.resize(col);
  node->attributes_.resize(col);

  SourceLineNode* current = node;
  int32_t currentLine = line;
  size_t pos = 0;
  for (;;) {
    size_t brk = text.find_first_of("\r\n", pos);
    std::string_view piece = text.substr(pos, brk == std::string_view::npos ? brk : brk - pos);
    current->text_.append(piece);
    current->attributes_.append(piece.size(), '\0');
    if (brk == std::string_view::npos) break;
    pos = brk + 1;
    if (text[brk] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    current = NewNodeAfter(current);
    ++currentLine;
  }
  TextPosition after{current->Length(), currentLine};
  current->text_ += suffix;
  current->attributes_.append(suffix.size(), '\0');
  // New lines hold only bytes that are 0; the first line is checked for its UTF-8 form.
  LineChanged(node, std::min(col, oldLength), wasUtf8);
  if (current != node) current->TextChanged();
  cached_ = current;
  cachedIndex_ = currentLine;
  return after;
}

std::string SourceBuffer::OverwriteChar(int32_t column, int32_t line, std::string_view character) {
  SourceLineNode* node = LineAt(line);
  if (!node || column < 0 || column >= node->Length() || character.empty() ||
      character.find_first_of("\r\n") != std::string_view::npos)
    return {};
  const bool utf8 = node->IsUtf8();
  size_t start = CharStartIndex(node->text_, static_cast<size_t>(column), utf8);
  size_t end = NextCharIndex(node->text_, start, utf8);
  std::string old = node->text_.substr(start, end - start);
  node->text_.replace(start, end - start, character);
  node->attributes_.replace(start, end - start, character.size(), '\0');
  // The rest of the line too: what follows may read differently ("#" first on its line).
  LineChanged(node, start, utf8);
  return old;
}

std::string SourceBuffer::DeleteChar(int32_t column, int32_t line) {
  SourceLineNode* node = LineAt(line);
  if (!node || column < 0 || column > node->Length()) return {};
  if (column == node->Length()) {
    SourceLineNode* next = node->next_;
    if (!next) return "\r";
    const bool wasUtf8 = node->IsUtf8();
    const size_t joinedAt = node->text_.size();
    node->text_ += next->text_;
    node->attributes_.append(next->text_.size(), '\0');
    LineChanged(node, joinedAt, wasUtf8);
    Unlink(next);
    cached_ = node;
    cachedIndex_ = line;
    return "\r";
  }
  const bool utf8 = node->IsUtf8();
  size_t start = CharStartIndex(node->text_, static_cast<size_t>(column), utf8);
  size_t end = NextCharIndex(node->text_, start, utf8);
  std::string old = node->text_.substr(start, end - start);
  node->text_.erase(start, end - start);
  node->attributes_.erase(start, end - start);
  LineChanged(node, start, utf8);
  return old;
}

void SourceBuffer::DeleteRange(TextPosition a, TextPosition b) {
  TextPosition start = std::min(a, b);
  TextPosition end = std::max(a, b);
  if (start.line < 0 || start.line >= count_) return;
  if (end.line >= count_) end = EndPosition();
  SourceLineNode* first = LineAt(start.line);
  const bool wasUtf8 = first->IsUtf8();
  size_t startColumn = static_cast<size_t>(std::clamp(start.column, 0, first->Length()));
  if (start.line == end.line) {
    size_t endColumn = static_cast<size_t>(std::clamp(end.column, 0, first->Length()));
    if (endColumn <= startColumn) return;
    first->text_.erase(startColumn, endColumn - startColumn);
    first->attributes_.erase(startColumn, endColumn - startColumn);
    LineChanged(first, startColumn, wasUtf8);
    return;
  }
  SourceLineNode* last = first;
  for (int32_t line = start.line; line < end.line; ++line) last = last->next_;
  size_t endColumn = static_cast<size_t>(std::clamp(end.column, 0, last->Length()));
  first->text_.resize(startColumn);
  first->attributes_.resize(startColumn);
  first->text_.append(last->text_, endColumn, std::string::npos);
  first->attributes_.resize(first->text_.size(), '\0');
  LineChanged(first, startColumn, wasUtf8);
  SourceLineNode* node = first->next_;
  for (;;) {
    SourceLineNode* next = node->next_;
    bool done = node == last;
    Unlink(node);
    if (done) break;
    node = next;
  }
  cached_ = first;
  cachedIndex_ = start.line;
}

void SourceBuffer::IndentLine(int32_t line) {
  SourceLineNode* node = LineAt(line);
  if (!node || LeadingBlankCount(line) == node->Length()) return;
  node->text_.insert(0, 1, '\t');
  node->attributes_.assign(node->text_.size(), '\0');
  node->TextChanged();
  MarkUncoloured(node, 0);
}

void SourceBuffer::UnindentLine(int32_t line) {
  SourceLineNode* node = LineAt(line);
  if (!node || LeadingBlankCount(line) == 0) return;
  size_t n = 0;
  while (n < node->text_.size() && node->text_[n] == ' ') ++n;
  if (n < node->text_.size() && node->text_[n] == '\t') ++n;
  if (n == 0) return;
  node->text_.erase(0, n);
  node->attributes_.assign(node->text_.size(), '\0');
  node->TextChanged();
  MarkUncoloured(node, 0);
}

// ---- tabs and columns ----------------------------------------------------------------

int32_t SourceBuffer::IndexToColumn(int32_t line, int32_t& index) const {
  SourceLineNode* node = LineAt(line);
  if (!node) {
    index = 0;
    return 0;
  }
  const std::string& text = node->text_;
  const bool utf8 = node->IsUtf8();
  size_t wanted = index > 0 ? static_cast<size_t>(index) : 0;
  size_t pos = 0;
  int32_t column = 0;
  while (pos < text.size()) {
    size_t next = NextCharIndex(text, pos, utf8);
    if (next > wanted) break;
    column = text[pos] == '\t' ? (column / tabSize_ + 1) * tabSize_ : column + 1;
    pos = next;
  }
  index = static_cast<int32_t>(pos);
  return column;
}

int32_t SourceBuffer::ColumnOfIndex(int32_t line, int32_t index) const {
  if (!LineAt(line)) return kNoColumn;
  return IndexToColumn(line, index);
}

int32_t SourceBuffer::ColumnToIndex(int32_t line, int32_t& column) const {
  SourceLineNode* node = LineAt(line);
  if (!node) {
    column = 0;
    return 0;
  }
  const std::string& text = node->text_;
  const bool utf8 = node->IsUtf8();
  size_t pos = 0;
  int32_t reached = 0;
  while (pos < text.size()) {
    int32_t after = text[pos] == '\t' ? (reached / tabSize_ + 1) * tabSize_ : reached + 1;
    if (after > column) break;
    reached = after;
    pos = NextCharIndex(text, pos, utf8);
  }
  column = reached;
  return static_cast<int32_t>(pos);
}

int32_t SourceBuffer::LeadingBlankCount(int32_t line) const {
  SourceLineNode* node = LineAt(line);
  if (!node) return 0;
  for (;;) {
    size_t n = LeadingBlanks(node->text_);
    if (n < node->text_.size() || !node->prev_) return static_cast<int32_t>(n);
    node = node->prev_;
  }
}

int32_t SourceBuffer::IndentWidth(int32_t line) const {
  SourceLineNode* node = LineAt(line);
  if (!node) return 0;
  for (;;) {
    size_t n = LeadingBlanks(node->text_);
    if (n < node->text_.size() || !node->prev_) {
      int32_t width = 0;
      for (size_t k = 0; k < n; ++k) {
        width = node->text_[k] == '\t' ? (width / tabSize_ + 1) * tabSize_ : width + 1;
      }
      return width;
    }
    node = node->prev_;
  }
}

// ---- CursorPosition ------------------------------------------------------------------

int32_t CursorPosition::ClampLine(int32_t line) const {
  return std::clamp(line, 0, std::max(buffer_->Count() - 1, 0));
}

bool CursorPosition::SetIndex(int32_t index, int32_t line) {
  if (!buffer_) return false;
  line = ClampLine(line);
  if (index == index_ && line == line_) return false;
  int32_t clamped = std::max(index, 0);
  int32_t column = buffer_->IndexToColumn(line, clamped);
  bool changed = line != line_ || clamped != index_ || column != column_;
  line_ = line;
  index_ = clamped;
  column_ = column;
  return changed;
}

bool CursorPosition::SetColumn(int32_t column, int32_t line) {
  if (!buffer_) return false;
  line = ClampLine(line);
  if (column == column_ && line == line_) return false;
  int32_t snapped = std::max(column, 0);
  int32_t index = buffer_->ColumnToIndex(line, snapped);
  bool changed = line != line_ || index != index_ || snapped != column_;
  line_ = line;
  index_ = index;
  column_ = snapped;
  return changed;
}

bool CursorPosition::SetLine(int32_t line) {
  if (!buffer_) return false;
  line = ClampLine(line);
  if (line == line_) return false;
  int32_t snapped = column_;
  index_ = buffer_->ColumnToIndex(line, snapped);
  column_ = snapped;
  line_ = line;
  return true;
}

}  // namespace zuv
