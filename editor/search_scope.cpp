/*
 * Walks the lines of a range in either direction and copies out the searchable part of the current
 * one. The constructor settles the range and takes the first line; Start and NextLine move the
 * current line, and TakeText then refills the text. In a backward scope from lies on the lower
 * line and to on the upper one, so the walk counts line numbers down.
 */
#include "editor/search_scope.h"

#include <algorithm>

#include "editor/source_buffer.h"

namespace zuv {

SearchScope::SearchScope(bool forward, const SourceBuffer* buffer, TextPosition from,
                         TextPosition to)
    : buffer_(buffer), from_(from), to_(to), forward_(forward) {
  if (!buffer_) return;
  const int32_t count = buffer_->Count();
  if (!forward_ && to_ != kNoPosition) {
    // The search starts on to's line at the column it was given; the line itself is
    // searchable to its own end.
    columnOffset_ = to_.column;
    to_.column = buffer_->LineLength(to_.line);
  }
  if (to_ == kNoPosition) {
    to_ = forward_ ? buffer_->EndPosition() : TextPosition{buffer_->LineLength(0), 0};
  }
  if (from_ == kNoPosition) {
    from_ = forward_ ? TextPosition{0, 0} : TextPosition{0, count - 1};
  }
  // A range outside the text or running the wrong way leaves state_ at kFinished, so HasLine is
  // false from the outset.
  if (from_.line < 0 || from_.line >= count || to_.line < 0 || to_.line >= count) return;
  if (forward_ ? (to_.line < from_.line || (to_.line == from_.line && to_.column < from_.column))
               : to_.line > from_.line)
    return;
  state_ = kLineAvailable;
  currentLine_ = from_.line;
  TakeText();
}

void SearchScope::TakeText() {
  const SourceLineNode* node = buffer_->LineAt(currentLine_);
  text_.clear();
  textColumn_ = 0;
  if (!node) return;
  const std::string_view line = node->Text();
  const int32_t length = node->Length();
  if (currentLine_ == from_.line) {
    if (from_.column >= length) {
      textColumn_ = length;
      return;
    }
    int32_t start = std::max(from_.column, 0);
    // In a forward scope from column 4 to column 9 of one line, bytes 4 to 8 are taken and
    // textColumn_ is 4. The lower bound start keeps the length from going negative.
    int32_t end = to_.line == from_.line ? std::clamp(to_.column, start, length) : length;
    text_.assign(line, static_cast<size_t>(start), static_cast<size_t>(end - start));
    textColumn_ = start;
  } else if (currentLine_ == to_.line && forward_) {
    text_.assign(line, 0, static_cast<size_t>(std::clamp(to_.column, 0, length)));
  } else {
    text_ = line;
  }
}

void SearchScope::Start(TextPosition position) {
  if (!buffer_) return;
  bool outside = forward_ ? to_ < position
                          : position.line < to_.line ||
                                (position.line == to_.line && position.column > to_.column);
  if (outside || position.line < 0 || position.line >= buffer_->Count()) {
    state_ = kFinished;
    text_.clear();
    return;
  }
  // A position before from, in the scope's direction, starts at from's line. The position's column
  // does not narrow the text.
  currentLine_ =
      forward_ ? std::max(position.line, from_.line) : std::min(position.line, from_.line);
  state_ = kLineAvailable;
  TakeText();
}

void SearchScope::NextLine() {
  if (state_ == kFinished) return;
  if (forward_ && currentLine_ < to_.line) {
    ++currentLine_;
  } else if (!forward_ && currentLine_ > to_.line) {
    --currentLine_;
  } else {
    state_ = kFinished;
    text_.clear();
    return;
  }
  TakeText();
}

int32_t SearchScope::ColumnOffset() const {
  return !forward_ && state_ == kLineAvailable && currentLine_ == to_.line ? columnOffset_ : 0;
}

void SearchScope::ReplaceText(int32_t position, int32_t count, std::string_view replacement) {
  // Changes this copy of the line, not the buffer; position and count are clamped to it.
  size_t pos =
      static_cast<size_t>(std::clamp<int32_t>(position, 0, static_cast<int32_t>(text_.size())));
  size_t n = std::min(static_cast<size_t>(std::max(count, 0)), text_.size() - pos);
  text_.replace(pos, n, replacement);
}

}  // namespace zuv
