// Opens "Find and Replace" on 1,000 and on 10,000 classes with half of them remembered
// as chosen last time (the scope Classes). Counters: the time to open the dialog in
// milliseconds and, for 10,000 classes, its growth against 1,000.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <map>
#include <string>

#include "dialogs/find_replace_dialog.h"
#include "foundation/main_application.h"
#include "model/model_class.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"

namespace {

using Clock = std::chrono::steady_clock;

std::map<int, double>& OpenTimes() {
  static std::map<int, double> times;
  return times;
}

void BM_OpenFindReplaceDialog(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  zuv::MainApplication app(zuv::GetServices());
  zuv::Objectbase ob;
  zuv::FindReplaceMemory memory;
  memory.scopeClasses = true;
  for (int i = 0; i < count; ++i) {
    auto* cls = new zuv::ModelClass(&ob);
    cls->SetName("Class" + std::to_string(i));
    ob.AddClass(cls);
    // Every second class, in an order other than the list's.
    if (i % 2 == 1) memory.chosen.push_back("Class" + std::to_string(count - i));
  }
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    zuv::FindReplaceDialog dialog(nullptr, ob, memory);
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ++runs;
    benchmark::DoNotOptimize(dialog.FindText());
  }
  const double open = total / runs;
  OpenTimes()[count] = open;
  state.counters["open ms"] = open;
  if (count == 10000 && OpenTimes().count(1000)) {
    state.counters["growth"] = open / OpenTimes()[1000];
  }
}

BENCHMARK(BM_OpenFindReplaceDialog)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
