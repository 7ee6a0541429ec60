#include "platform/clock.h"

#include <gtest/gtest.h>

namespace zuv {
namespace {

class FixedClock : public Clock {
 public:
  int64_t Now() const override { return 42; }
};

TEST(Clock, InstalledClockReplacesSystemClock) {
  FixedClock fixed;
  InstallClock(&fixed);
  EXPECT_EQ(CurrentTime(), 42);
  InstallClock(nullptr);
  EXPECT_GT(CurrentTime(), 1600000000);
}

}  // namespace
}  // namespace zuv
