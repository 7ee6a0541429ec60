/*
 * Holds one mode for the whole program, kShort until set; the setter stores any value without a
 * range check.
 */
#include "model/modules/comment_generation_mode.h"

namespace zuv {
namespace {
CommentGenerationMode commentGenerationMode = CommentGenerationMode::kShort;
}  // namespace

CommentGenerationMode GetCommentGenerationMode() {
  return commentGenerationMode;
}

void SetCommentGenerationMode(CommentGenerationMode mode) {
  commentGenerationMode = mode;
}

}  // namespace zuv
