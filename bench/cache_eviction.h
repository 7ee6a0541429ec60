#pragma once
// Reads a buffer larger than the machine's caches, so that what a benchmark measures next
// comes from memory at every size. Without it a small model, just made, sits in the caches
// while a large one does not, and the growth between them counts the cache size as well.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace zuv_bench {

inline void EvictCaches() {
  constexpr size_t kBytes = size_t{96} << 20;
  constexpr size_t kLine = 64;
  static std::vector<char> buffer(kBytes, 1);
  char sum = 0;
  for (size_t at = 0; at < buffer.size(); at += kLine) sum = static_cast<char>(sum + buffer[at]);
  benchmark::DoNotOptimize(sum);
}

}  // namespace zuv_bench
