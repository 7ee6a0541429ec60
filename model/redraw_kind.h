#pragma once
// What a window asked to redraw does: rebuild its picture from the model first, or only
// repaint what it shows.
#include <cstdint>

namespace zuv {

enum class RedrawKind : int32_t { kRebuild = 0, kRepaint = 1 };

}  // namespace zuv
