#pragma once
// The lines of a search range, handed to the search one at a time in the direction of the
// search: only the part of each line that lies inside the range.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/text_position.h"

namespace zuv {

class SourceBuffer;

class SearchScope {
 public:
  // from and to may be kNoPosition: a forward scope then runs from the start to the end of
  // the text, a backward one from the last line up to the first.
  SearchScope(bool forward, const SourceBuffer* buffer, TextPosition from = kNoPosition,
              TextPosition to = kNoPosition);

  // Restarts at a position inside the scope.
  void Start(TextPosition position);
  // Moves to the next line in the scope's direction.
  void NextLine();

  bool HasLine() const { return state_ == kLineAvailable; }
  bool IsForward() const { return forward_; }
  int32_t CurrentLine() const { return currentLine_; }
  // The searchable part of the current line and the line column where it begins.
  const std::string& Text() const { return text_; }
  int32_t TextColumn() const { return textColumn_; }
  // Where the search begins in a line it moves to: 0, except on the line of `to` in a
  // backward scope, where it is the column `to` was given with.
  int32_t ColumnOffset() const;
  // Replaces count bytes of the current text at a position (a replacement made in the
  // line being searched).
  void ReplaceText(int32_t position, int32_t count, std::string_view replacement);
  TextPosition From() const { return from_; }
  TextPosition To() const { return to_; }

 private:
  enum State : uint8_t { kLineAvailable = 0, kFinished = 2 };
  void TakeText();

  const SourceBuffer* buffer_;
  TextPosition from_;
  TextPosition to_;
  std::string text_;
  int32_t textColumn_ = 0;
  int32_t currentLine_ = 0;
  State state_ = kFinished;
  bool forward_;
  int32_t columnOffset_ = 0;
};

}  // namespace zuv
