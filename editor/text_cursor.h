#pragma once
// A character reader over a SourceBuffer: steps forward and backward across line ends,
// reports each line end as a line feed and knows when it has run off either end.
// Characters are whole UTF-8 characters (their code point) on a valid UTF-8 line, else
// single bytes.
#include <cstdint>

#include "editor/source_buffer.h"
#include "editor/text_position.h"
#include "editor/utf8_text.h"

namespace zuv {

class TextCursor {
 public:
  enum State : uint8_t { kInside = 0, kBeforeStart = 1, kPastEnd = 2 };

  TextCursor() = default;
  TextCursor(const SourceBuffer* buffer, TextPosition position) : buffer_(buffer) {
    SetPosition(position);
  }

  // A line beyond the last means the end of the text; the column is clamped to the line.
  void SetPosition(TextPosition position);

  void Next() {
    prevColumn_ = column_;
    prevLine_ = line_;
    // The common step: from one ASCII byte to another on the same line.
    if (state_ == kInside && column_ + 1 < lineLength_) {
      const std::string_view text = node_->Text();
      const auto here = static_cast<unsigned char>(text[static_cast<size_t>(column_)]);
      const auto next = static_cast<unsigned char>(text[static_cast<size_t>(column_) + 1]);
      if (here < 0x80 && next < 0x80) {
        ++column_;
        char_ = next;
        return;
      }
    }
    if (state_ == kInside) {
      if (column_ < lineLength_) {
        column_ = static_cast<int32_t>(NextCharIndex(node_->Text(), column_, utf8_));
      } else if (node_->Next()) {
        node_ = node_->Next();
        ++line_;
        column_ = 0;
        LoadLine();
      } else {
        state_ = kPastEnd;
      }
    } else if (state_ == kBeforeStart) {
      // Moves to the start but stays off the text.
      node_ = buffer_->Head();
      line_ = 0;
      column_ = 0;
      LoadLine();
    }
    Read();
  }

  void Prev() {
    prevColumn_ = column_;
    prevLine_ = line_;
    if (state_ == kBeforeStart) return;
    if (column_ > 0) {
      column_ = static_cast<int32_t>(PrevCharIndex(node_->Text(), column_, utf8_));
    } else if (state_ == kInside && node_->Previous()) {
      node_ = node_->Previous();
      --line_;
      LoadLine();
      column_ = lineLength_;
    } else if (state_ == kInside) {
      state_ = kBeforeStart;
    }
    Read();
  }

  // Jumps along the current line to a character start at or before its end, or to the end;
  // the previous position becomes where the cursor was. Nothing when off the text.
  void SetColumnOnLine(int32_t column) {
    if (state_ != kInside) return;
    prevColumn_ = column_;
    prevLine_ = line_;
    column_ = column < lineLength_ ? column : lineLength_;
    Read();
  }
  void ToLineEnd() { SetColumnOnLine(lineLength_); }

  int32_t Char() const { return char_; }
  State GetState() const { return state_; }
  bool IsOff() const { return state_ != kInside; }
  TextPosition Position() const { return {column_, line_}; }
  TextPosition PreviousPosition() const { return {prevColumn_, prevLine_}; }
  int32_t Column() const { return column_; }
  int32_t Line() const { return line_; }
  bool AtLineEnd() const { return column_ >= lineLength_; }
  const SourceLineNode* Node() const { return node_; }
  const SourceBuffer* Buffer() const { return buffer_; }

  bool IsBefore(TextPosition position) const { return Position() < position; }
  // True when only blanks, tabs and line ends stand before the cursor on its line.
  bool IsFirstOnLine() const;

 private:
  void LoadLine() {
    lineLength_ = node_->Length();
    utf8_ = node_->IsUtf8();
  }
  void Read() {
    if (state_ != kInside) {
      char_ = 0;
    } else if (column_ < lineLength_) {
      char_ = CharAt(node_->Text(), static_cast<size_t>(column_), utf8_);
    } else {
      char_ = '\n';
    }
  }

  int32_t column_ = 0;
  int32_t line_ = 0;
  int32_t prevColumn_ = 0;
  int32_t prevLine_ = 0;
  const SourceBuffer* buffer_ = nullptr;
  const SourceLineNode* node_ = nullptr;
  int32_t lineLength_ = 0;
  int32_t char_ = 0;
  State state_ = kInside;
  bool utf8_ = false;
};

}  // namespace zuv
