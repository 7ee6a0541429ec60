/*
 * Places a cursor on a buffer and builds the buffer's word motions, word tests and bracket
 * matching on top of it. Each query makes its own TextCursor, steps it with Next or Prev across
 * line ends and returns where it stopped, so nothing is kept between calls. The stepping loops
 * also end when the cursor runs off the text. The word tests reuse WordEnd and WordLeft, and the
 * two bracket queries share one numbering of the brackets.
 */
#include "editor/text_cursor.h"

#include <algorithm>
#include <string_view>

namespace zuv {

void TextCursor::SetPosition(TextPosition position) {
  prevColumn_ = position.column;
  prevLine_ = position.line;
  // With no lines there is no node to read, so the cursor counts as off the text at once and its
  // character is 0.
  if (!buffer_ || buffer_->Count() == 0) {
    node_ = nullptr;
    lineLength_ = 0;
    state_ = kPastEnd;
    char_ = 0;
    return;
  }
  if (position.line >= buffer_->Count()) {
    line_ = buffer_->Count() - 1;
    node_ = buffer_->LineAt(line_);
    LoadLine();
    column_ = lineLength_;
  } else {
    line_ = std::max(position.line, 0);
    node_ = buffer_->LineAt(line_);
    LoadLine();
    column_ = std::clamp(position.column, 0, lineLength_);
    // Read decodes from column_ on, so the column must be the start of a character and not a byte
    // within one.
    column_ = static_cast<int32_t>(CharStartIndex(node_->Text(), column_, utf8_));
  }
  state_ = kInside;
  Read();
}

bool TextCursor::IsFirstOnLine() const {
  if (!node_) return true;
  const std::string_view text = node_->Text();
  int32_t end = std::min(column_, lineLength_);
  for (int32_t k = 0; k < end; ++k) {
    char c = text[static_cast<size_t>(k)];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

// ---- word motions --------------------------------------------------------------------

TextPosition SourceBuffer::WordEnd(TextPosition position) const {
  TextCursor cursor(this, position);
  while (!cursor.IsOff() && !IsSeparator(cursor.Char())) cursor.Next();
  return cursor.Position();
}

TextPosition SourceBuffer::WordRight(TextPosition position) const {
  TextCursor cursor(this, position);
  while (!cursor.IsOff() && !IsSeparator(cursor.Char())) cursor.Next();
  while (!cursor.IsOff() && IsSeparator(cursor.Char())) cursor.Next();
  return cursor.Position();
}

// Walks back until it has left the word, then takes one step forward onto its first character. If
// the blank is a separator, column 4 of "ab cd" stops on the blank at 2 and gives 3, while column
// 3 goes on to the word before and gives 0.
TextPosition SourceBuffer::WordLeft(TextPosition position) const {
  TextCursor cursor(this, position);
  auto atStart = [&cursor] { return cursor.GetState() == TextCursor::kBeforeStart; };
  auto backOverSeparators = [&] {
    while (!cursor.IsOff() && IsSeparator(cursor.Char())) cursor.Prev();
  };
  auto backOverWord = [&] {
    int32_t passed = 0;
    while (!cursor.IsOff() && !IsSeparator(cursor.Char())) {
      cursor.Prev();
      ++passed;
    }
    return passed;
  };
  if (cursor.IsOff() || IsSeparator(cursor.Char())) {
    backOverSeparators();
    // Only separators lay before the position, so there is no word to find and the start of the
    // text is the answer.
    if (atStart()) return {0, 0};
    backOverWord();
  } else if (backOverWord() == 1) {
    // At the first character of a word: the word before.
    backOverSeparators();
    if (!atStart()) backOverWord();
  }
  // The word begins the text. Next from before the start would leave the cursor off the text, so
  // the position is given directly.
  if (atStart()) return {0, 0};
  cursor.Next();
  return cursor.Position();
}

bool SourceBuffer::IsWordEnd(TextPosition position) const {
  if (position.line <= 0 && position.column <= 0) return false;
  TextCursor cursor(this, position);
  TextPosition here = cursor.Position();
  cursor.Prev();
  // From a separator, WordEnd returns its own start, which differs from here, so the test fails as
  // it should after a blank.
  if (cursor.IsOff()) return false;
  return WordEnd(cursor.Position()) == here;
}

bool SourceBuffer::IsWordStart(TextPosition position) const {
  TextCursor cursor(this, position);
  TextPosition here = cursor.Position();
  // Steps into the word first, because WordLeft from a word's first character would go to the word
  // before.
  cursor.Next();
  if (cursor.IsOff()) return false;
  return WordLeft(cursor.Position()) == here;
}

// ---- brackets ------------------------------------------------------------------------

namespace {

// Brackets by number; a bracket and its partner differ in the lowest bit.
const char* const kBrackets[] = {"(", ")", "<", ">", "[", "]", "{", "}", "/*", "*/"};

// Gives the index into kBrackets, or -1. Openers are even and closers odd. A comment mark is found
// only from its first character, with the second on the same line.
int BracketIndexAt(const TextCursor& cursor) {
  if (cursor.IsOff() || cursor.AtLineEnd()) return -1;
  switch (cursor.Char()) {
    case '(':
      return 0;
    case ')':
      return 1;
    case '<':
      return 2;
    case '>':
      return 3;
    case '[':
      return 4;
    case ']':
      return 5;
    case '{':
      return 6;
    case '}':
      return 7;
    case '/':
    case '*': {
      const std::string_view text = cursor.Node()->Text();
      size_t next = static_cast<size_t>(cursor.Column()) + 1;
      if (next >= text.size()) return -1;
      if (cursor.Char() == '/' && text[next] == '*') return 8;
      if (cursor.Char() == '*' && text[next] == '/') return 9;
      return -1;
    }
    default:
      return -1;
  }
}

}  // namespace

bool SourceBuffer::BracketAt(TextPosition position, std::string* bracket,
                             std::string* partner) const {
  TextCursor cursor(this, position);
  int index = BracketIndexAt(cursor);
  if (index < 0) return false;
  // Appended character by character: g++ 12 warns falsely on assigning short literals here.
  auto put = [](std::string* out, const char* text) {
    if (!out) return;
    out->clear();
    for (; *text; ++text) out->push_back(*text);
  };
  put(bracket, kBrackets[index]);
  put(partner, kBrackets[index ^ 1]);
  return true;
}

bool SourceBuffer::FindMatchingBracket(TextPosition& position) const {
  TextCursor cursor(this, position);
  int bracket = BracketIndexAt(cursor);
  if (bracket < 0) return false;
  const int partner = bracket ^ 1;
  // An opener searches forward, a closer backward.
  const bool forward = (bracket & 1) == 0;
  // Counts only brackets of the same kind. In "(a(b))" from column 0 the depth goes to 2 at column
  // 2, 1 at column 4 and 0 at column 5, the match. Without a match, position stays unchanged.
  int32_t depth = 1;
  for (;;) {
    if (forward)
      cursor.Next();
    else
      cursor.Prev();
    if (cursor.IsOff()) return false;
    int found = BracketIndexAt(cursor);
    if (found == bracket) {
      ++depth;
    } else if (found == partner && --depth == 0) {
      position = cursor.Position();
      return true;
    }
  }
}

}  // namespace zuv
