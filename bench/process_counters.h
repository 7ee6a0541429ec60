#pragma once
// What the process itself has spent so far: CPU time, and page faults (which a machine with
// costly faults pays for on every first touch of fresh memory).
#include <sys/resource.h>
#include <time.h>

#include <cstdint>

namespace zuv {

inline double CpuSeconds() {
  struct timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

inline int64_t PageFaults() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<int64_t>(usage.ru_minflt) + static_cast<int64_t>(usage.ru_majflt);
}

}  // namespace zuv
