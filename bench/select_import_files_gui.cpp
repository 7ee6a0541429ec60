// "Select files to import": adding N paths one at a time, one in ten a repeat of an
// earlier one, for 1,000 and 10,000 paths. Counters: the time in milliseconds and the
// growth from 1,000 to 10,000 paths. The allocator is set as the program sets it
// (--plain-allocator for the C library's defaults).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "bench/program_allocator.h"
#include "dialogs/import_dialogs.h"
#include "foundation/main_application.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"

namespace {

using Clock = std::chrono::steady_clock;

std::map<int, double>& Totals() {
  static std::map<int, double> totals;
  return totals;
}

void BM_SelectImportFilesAdd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  zuv::MainApplication app(zuv::GetServices());
  zuv::Objectbase ob;
  std::vector<std::string> paths;
  paths.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int file = (i % 10 == 9) ? i - 5 : i;  // every tenth path was added before
    paths.push_back("/home/project/src/module" + std::to_string(file) + ".cpp");
  }
  const size_t distinct = static_cast<size_t>(count - count / 10);
  double total = 0;
  for (auto _ : state) {
    zuv::SelectImportFilesDialog dialog(nullptr, ob, nullptr);
    const auto start = Clock::now();
    for (const std::string& path : paths) dialog.AddPaths({path});
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (dialog.Paths().size() != distinct) state.SkipWithError("a path was lost or doubled");
  }
  const double each = total / static_cast<double>(state.iterations());
  state.counters["add ms"] = each;
  Totals()[count] = each;
  if (count != 1000 && Totals().count(1000)) state.counters["growth"] = each / Totals()[1000];
}

BENCHMARK(BM_SelectImportFilesAdd)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  zuv_bench::SetAllocatorAsTheProgramDoes(argc, argv);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
