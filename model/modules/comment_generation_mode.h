#pragma once
// The generator's program-wide comment generation mode. The objectbase file stores it as
// a number (a value outside the names is kept as read); loading an objectbase sets it.
#include <cstdint>

namespace zuv {

enum class CommentGenerationMode : int32_t { kFull = 0, kShort = 1, kNone = 2 };

constexpr int32_t CommentModeCode(CommentGenerationMode mode) {
  return static_cast<int32_t>(mode);
}

CommentGenerationMode GetCommentGenerationMode();
void SetCommentGenerationMode(CommentGenerationMode mode);

}  // namespace zuv
