#pragma once
// How an identifier replacement treats an object: it changes the fields, or only tells
// whether it would (so that what a user may not change can be named).
#include <cstdint>

namespace zuv {

enum class Replacement : uint8_t { kApply, kProbe };

}  // namespace zuv
