#pragma once
// A clock that tests set and advance by hand.
#include <cstdint>

#include "platform/clock.h"
#include "platform/platform_hooks.h"

namespace zuv {

class SettableClock : public Clock {
 public:
  // 1 March 2021, 12:00:00 UTC: a fixed, unremarkable time.
  static constexpr int64_t kDefaultTime = 1614600000;

  explicit SettableClock(int64_t now = kDefaultTime) : now_(now) {}
  int64_t Now() const override { return now_; }
  void Set(int64_t now) { now_ = now; }
  void Advance(int64_t seconds) { now_ += seconds; }

 private:
  int64_t now_;
};

// Puts a clock in use for the life of a scope; the previous one returns after it.
class ScopedClock {
 public:
  explicit ScopedClock(const Clock& clock) : inUse_(WithHook(&PlatformHooks::clock, &clock)) {}

 private:
  HooksInUse<PlatformHooks> inUse_;
};

}  // namespace zuv
