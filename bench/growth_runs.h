#pragma once
// The CPU seconds of a benchmark at each size, kept for the closing lines that give the time
// of each large size against its small one (linear work: about the ratio of the sizes).
#include <cstdio>
#include <iterator>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/process_counters.h"
#include "bench/program_allocator.h"

namespace zuv_bench {

inline std::map<std::string, std::map<int, double>>& GrowthRuns() {
  static std::map<std::string, std::map<int, double>> runs;
  return runs;
}

// The fastest of a few runs of work(), in CPU seconds of the process; kept under name and size.
template <typename Work>
double FastestRun(const std::string& name, int size, int runs, Work work) {
  double best = 0;
  for (int run = 0; run < runs; ++run) {
    const double taken = work();
    best = run == 0 ? taken : std::min(best, taken);
  }
  GrowthRuns()[name][size] = best;
  return best;
}

inline void PrintGrowth() {
  for (const auto& [name, sizes] : GrowthRuns()) {
    for (auto small = sizes.begin(); small != sizes.end(); ++small) {
      for (auto large = std::next(small); large != sizes.end(); ++large) {
        if (small->second <= 0) continue;
        std::printf("growth %-34s %7d -> %7d (%5.1fx the size): %6.1fx the time\n", name.c_str(),
                    small->first, large->first, static_cast<double>(large->first) / small->first,
                    large->second / small->second);
      }
    }
  }
}

// A growth benchmark's main: the allocator as the program sets it, setUp (when given) before
// the runs, and the growth lines after them.
inline int RunGrowthBenchmarks(int argc, char** argv, void (*setUp)() = nullptr) {
  SetAllocatorAsTheProgramDoes(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (setUp) setUp();
  benchmark::RunSpecifiedBenchmarks();
  PrintGrowth();
  benchmark::Shutdown();
  return 0;
}

}  // namespace zuv_bench
