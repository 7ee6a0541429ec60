// An ini file of one group with many keys (about 38 bytes a line), loaded and then read key
// by key, at a small and a large size. Measured in CPU time; the closing lines give the
// growth from the small to the large size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/growth_runs.h"
#include "bench/program_allocator.h"
#include "platform/ini_file.h"

namespace {

std::string KeyName(int k) {
  return "SomeLongerKeyName" + std::to_string(k);
}

// The name depends only on the process id, so both benchmarks write to the same path; each one
// truncates the file here and removes it when done. The stream closes on return, so the text is
// flushed before a caller loads it.
std::string WriteFile(int keys) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zuv_bench_ini_" + std::to_string(getpid()) + ".ini"))
                               .string();
  std::ofstream out(path);
  out << "[Group]\n";
  for (int k = 0; k < keys; ++k) out << KeyName(k) << "=value of the key " << k << "\n";
  return path;
}

void BM_IniLoad(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const std::string path = WriteFile(keys);
  double seconds = 0;
  for (auto _ : state) {
    // Each of the three runs loads into a new IniFile. Its construction comes before the clock
    // starts and its destruction after the result is computed, so neither is timed.
    seconds = zuv_bench::FastestRun("ini load", keys, 3, [&] {
      zuv::IniFile ini(path);
      const double start = zuv::CpuSeconds();
      ini.Load();
      return zuv::CpuSeconds() - start;
    });
  }
  state.counters["ms"] = seconds * 1e3;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(BM_IniLoad)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IniReadEveryKey(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const std::string path = WriteFile(keys);
  zuv::IniFile ini(path);
  ini.Load();
  ini.SetGroup("Group");
  std::vector<std::string> names;
  // Names are built ahead of the clock, so string building stays out of the measured time.
  for (int k = 0; k < keys; ++k) names.push_back(KeyName(k));
  double seconds = 0;
  for (auto _ : state) {
    seconds = zuv_bench::FastestRun("ini read every key", keys, 3, [&] {
      size_t total = 0;
      const double start = zuv::CpuSeconds();
      // With 4000 keys a run makes 4000 reads by name, then walks the keys by index. At 40000,
      // constant-cost lookups would take about 10 times as long, while a scan per lookup would
      // take about 100 times.
      for (const std::string& name : names) total += ini.ReadKey(name).size();
      for (size_t k = 0; k < ini.GetKeyCount(); ++k) total += ini.GetKeyName(k).size();
      // Keeps the compiler from dropping the reads as unused.
      benchmark::DoNotOptimize(total);
      return zuv::CpuSeconds() - start;
    });
  }
  state.counters["ms"] = seconds * 1e3;
  std::filesystem::remove(path);
}
BENCHMARK(BM_IniReadEveryKey)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return zuv_bench::RunGrowthBenchmarks(argc, argv);
}
