#pragma once
// A clock that tests set and advance by hand.
#include <cstdint>

#include "platform/clock.h"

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

// Installs a clock for the life of a scope and restores the system clock.
class ScopedClock {
 public:
  explicit ScopedClock(const Clock& clock) { InstallClock(&clock); }
  ~ScopedClock() { InstallClock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace zuv
