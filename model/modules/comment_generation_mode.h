#pragma once
// The generator's program-wide comment generation mode: 0 full comments, 1 short,
// 2 none. The objectbase file stores it; loading an objectbase sets it.
#include <cstdint>

namespace zuv {

int32_t GetCommentGenerationMode();
void SetCommentGenerationMode(int32_t mode);

}  // namespace zuv
