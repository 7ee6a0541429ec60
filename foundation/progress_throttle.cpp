#include "foundation/progress_throttle.h"

#include "foundation/main_application.h"

namespace zuv {

bool ProgressThrottle::Due() {
  const int32_t interval = CurrentServices().ProgressIntervalMs();
  if (interval <= 0) return true;
  const auto now = std::chrono::steady_clock::now();
  if (shown_ && now - last_ < std::chrono::milliseconds(interval)) return false;
  shown_ = true;
  last_ = now;
  return true;
}

}  // namespace zuv
