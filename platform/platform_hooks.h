#pragma once
// The window system's services and the clock, handed over by the application object
// (a test's stand-ins in tests). Both are optional: without them the silent services
// (Cancel to every question) and the system clock are used.
#include "platform/hooks.h"

namespace zuv {

class Clock;
class Services;

struct PlatformHooks {
  Services* services = nullptr;
  const Clock* clock = nullptr;
};

// The platform hooks in use (empty without an application).
inline const PlatformHooks& GetPlatformHooks() {
  return HooksInUse<PlatformHooks>::Current();
}

}  // namespace zuv
