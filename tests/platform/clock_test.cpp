/*
 * Checks that CurrentTime answers from a handed-over clock while its hooks are in use, and from
 * the system clock after they end.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/platform_hooks.h"

namespace zuv {
namespace {

class FixedClock : public Clock {
 public:
  int64_t Now() const override { return 42; }
};

TEST(Clock, HandedOverClockReplacesSystemClock) {
  FixedClock fixed;
  {
    HooksInUse<PlatformHooks> inUse(WithHook(&PlatformHooks::clock, &fixed));
    EXPECT_EQ(CurrentTime(), 42);
  }
  EXPECT_GT(CurrentTime(), 1600000000);
}

}  // namespace
}  // namespace zuv
