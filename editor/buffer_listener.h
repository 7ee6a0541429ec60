#pragma once
// The notice a SourceBuffer sends after its text changed, and the interface of those who
// listen to it (the colouring first, then the views).
#include <cstdint>

#include "editor/text_position.h"

namespace zuv {

// One edit, or all the edits of one transaction. The lines [firstLine, firstLine +
// oldLineCount) of the text before were replaced by [firstLine, firstLine + newLineCount);
// the lines after them are the same, shifted by the difference.
struct BufferChange {
  uint64_t revision = 0;  // the buffer's revision after the change
  // The earliest position the change touched, in the text after it.
  TextPosition from;
  int32_t firstLine = 0;
  int32_t oldLineCount = 0;
  int32_t newLineCount = 0;
  // The whole text was replaced (SetText, Load).
  bool wholeText = false;

  bool LineCountChanged() const { return oldLineCount != newLineCount; }
};

class BufferListener {
 public:
  virtual void BufferChanged(const BufferChange& change) = 0;

 protected:
  ~BufferListener() = default;
};

}  // namespace zuv
