/*
 * Lets a change show if none has since Restart, or once the interval has passed since the last.
 */
#include "foundation/progress_throttle.h"

namespace zuv {

bool ProgressThrottle::Due(int32_t intervalMs) {
  if (intervalMs <= 0) return true;
  const auto now = std::chrono::steady_clock::now();
  if (shown_ && now - last_ < std::chrono::milliseconds(intervalMs)) return false;
  shown_ = true;
  last_ = now;
  return true;
}

}  // namespace zuv
