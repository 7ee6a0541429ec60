#include "foundation/progress_throttle.h"

#include "foundation/main_application.h"
#include "platform/services.h"

namespace zuv {

bool ProgressThrottle::Due() {
  MainApplication* app = GetApplicationOrNull();
  const int32_t interval = (app ? app->GetServices() : GetServices()).ProgressIntervalMs();
  if (interval <= 0) return true;
  const auto now = std::chrono::steady_clock::now();
  if (shown_ && now - last_ < std::chrono::milliseconds(interval)) return false;
  shown_ = true;
  last_ = now;
  return true;
}

}  // namespace zuv
