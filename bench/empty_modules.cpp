// Removing the empty modules of an objectbase whose classes hold a few slots each, with an
// empty module for every two classes: run on every open, save, import and Generate all.
// Measured in CPU time at a small and a large size, with the model as the fill left it and
// with the caches emptied first; the closing lines give the growth. Also
// the open of such a file (saved with the empty modules kept) that answers Yes to the
// question, as the program's open does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/cache_eviction.h"
#include "bench/growth_runs.h"
#include "bench/program_allocator.h"
#include "foundation/main_application.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_questions.h"
#include "platform/services.h"

namespace {

// The fastest of several rounds at each size: the pass takes a fraction of a millisecond
// at the small size, where one slow round would set the growth.
constexpr int kRounds = 7;

void Fill(zuv::Objectbase& ob, int classes) {
  for (int c = 0; c < classes; ++c) {
    auto* cls = new zuv::ModelClass(&ob);
    cls->AssignOwnName("Class" + std::to_string(c));
    ob.AddClass(cls);
    for (int s = 0; s < 4; ++s) {
      auto* slot = new zuv::Slot(cls);
      slot->SetKind(zuv::SlotKind::kInteger);
      slot->SetName(("m_slot" + std::to_string(s)).c_str());
    }
    if (c % 2 == 0) zuv::Module::ConstructNamed(ob.GetModuleLists(), "empty" + std::to_string(c));
  }
}

// Right after the fill, as a save or Generate all finds the model; with cold, from memory
// at both sizes, as after the question an open asks.
void RemoveEmptyModulesAt(benchmark::State& state, const char* name, bool cold) {
  const int classes = static_cast<int>(state.range(0));
  double seconds = 0;
  for (auto _ : state) {
    seconds = zuv_bench::FastestRun(name, classes, kRounds, [&] {
      zuv::Objectbase ob;
      ob.GetLayoutOptions().warnings = false;
      Fill(ob, classes);
      if (cold) zuv_bench::EvictCaches();
      const double start = zuv::CpuSeconds();
      ob.RemoveEmptyModules();
      const double taken = zuv::CpuSeconds() - start;
      ob.GetModuleLists()->DeleteAllModules();
      return taken;
    });
  }
  state.counters["ms"] = seconds * 1e3;
  state.counters["us_per_class"] = seconds / classes * 1e6;
}

void BM_RemoveEmptyModules(benchmark::State& state) {
  RemoveEmptyModulesAt(state, "remove empty modules", false);
}
BENCHMARK(BM_RemoveEmptyModules)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_RemoveEmptyModulesCold(benchmark::State& state) {
  RemoveEmptyModulesAt(state, "remove empty modules, caches cold", true);
}
BENCHMARK(BM_RemoveEmptyModulesCold)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_OpenAnsweringYes(benchmark::State& state) {
  const int classes = static_cast<int>(state.range(0));
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("zuv-bench-empty-modules-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "empty modules.zuv").string();
  {
    zuv::Objectbase ob;
    ob.GetLayoutOptions().backupFiles = false;
    Fill(ob, classes);
    zuv::PlainAnswers keep(zuv::Answer::No);
    if (!ob.Save(nullptr, path, keep)) state.SkipWithError("save failed");
    ob.GetModuleLists()->DeleteAllModules();
  }
  double seconds = 0;
  for (auto _ : state) {
    seconds = zuv_bench::FastestRun("open answering Yes", classes, 3, [&] {
      zuv::Objectbase ob;
      ob.GetLayoutOptions().warnings = true;
      zuv::PlainAnswers yes(zuv::Answer::Yes);
      const double start = zuv::CpuSeconds();
      const bool ok = ob.Load(path, nullptr, yes);
      const double taken = zuv::CpuSeconds() - start;
      if (!ok || yes.questions.size() != 1 || ob.GetModuleLists()->FindModule("empty0")) {
        state.SkipWithError("the open did not remove the empty modules");
      }
      return taken;
    });
  }
  std::filesystem::remove_all(dir);
  state.counters["ms"] = seconds * 1e3;
}
BENCHMARK(BM_OpenAnsweringYes)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return zuv_bench::RunGrowthBenchmarks(
      argc, argv, [] { zuv::SetApplication(new zuv::MainApplication(zuv::GetServices())); });
}
