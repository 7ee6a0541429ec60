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

// The clock in use: the platform hooks' clock, else the system clock.
const Clock& CurrentClock();
// The operating system's clock.
const Clock& TheSystemClock();
// Shorthand for CurrentClock().Now().
int64_t CurrentTime();

}  // namespace zuv
