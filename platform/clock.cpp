#include "platform/clock.h"

#include <ctime>

namespace zuv {
namespace {

class SystemClock : public Clock {
 public:
  int64_t Now() const override { return static_cast<int64_t>(std::time(nullptr)); }
};

SystemClock systemClock;
const Clock* installed = nullptr;

}  // namespace

const Clock& CurrentClock() { return installed ? *installed : systemClock; }
void InstallClock(const Clock* clock) { installed = clock; }
int64_t CurrentTime() { return CurrentClock().Now(); }

}  // namespace zuv
