#include "model/modules/comment_generation_mode.h"

namespace zuv {
namespace {
int32_t commentGenerationMode = 1;
}  // namespace

int32_t GetCommentGenerationMode() {
  return commentGenerationMode;
}

void SetCommentGenerationMode(int32_t mode) {
  commentGenerationMode = mode;
}

}  // namespace zuv
