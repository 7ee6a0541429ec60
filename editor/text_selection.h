#pragma once
// The cursor and the marked block of a source editor: what its commands move and change,
// and what its view draws as caret and highlight.
#include "editor/source_buffer.h"
#include "editor/text_position.h"

namespace zuv {

struct TextSelection {
  CursorPosition cursor;
  // The block's ends stay when it is hidden; blockMarked says whether it shows.
  TextPosition blockBegin = kNoPosition;
  TextPosition blockEnd = kNoPosition;
  bool blockMarked = false;
};

}  // namespace zuv
