/*
 * Answers the time from the clock that the platform hooks name, or from one shared std::time clock
 * when they name none.
 */
#include "platform/clock.h"

#include <ctime>

#include "platform/platform_hooks.h"

namespace zuv {
namespace {

class SystemClock : public Clock {
 public:
  int64_t Now() const override { return static_cast<int64_t>(std::time(nullptr)); }
};

SystemClock systemClock;

}  // namespace

const Clock& CurrentClock() {
  // Looked up on each call, not cached.
  const Clock* clock = GetPlatformHooks().clock;
  return clock ? *clock : systemClock;
}
const Clock& TheSystemClock() {
  return systemClock;
}
int64_t CurrentTime() {
  return CurrentClock().Now();
}

}  // namespace zuv
