#pragma once
// How often a progress display changes: the first change after a start shows at once, then
// at most one an interval (the window system's, Services::ProgressIntervalMs, which the
// display hands in from the services it shows through). A change
// kept back is shown by the next one that comes due. Every progress display of a long
// operation (the progress window, the import window's line, the print dialog's page)
// asks one of these before it repaints.
#include <chrono>
#include <cstdint>

namespace zuv {

class ProgressThrottle {
 public:
  // The next change shows at once.
  void Restart() { shown_ = false; }
  // True when a change may show now, at most one an interval of intervalMs (none: every
  // change shows); it then counts as shown.
  bool Due(int32_t intervalMs);

 private:
  std::chrono::steady_clock::time_point last_{};
  bool shown_ = false;
};

}  // namespace zuv
