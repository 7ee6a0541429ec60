#pragma once
// The wall clock, replaceable so that tests can set the time.
#include <cstdint>

namespace zuv {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1 January 1970.
  virtual int64_t Now() const = 0;
};

// The clock in use: the system clock unless one was installed.
const Clock& CurrentClock();
// Installs a clock (null restores the system clock). The caller keeps ownership.
void InstallClock(const Clock* clock);
// Shorthand for CurrentClock().Now().
int64_t CurrentTime();

}  // namespace zuv
