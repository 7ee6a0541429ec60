// The query window's search over 10,000 classes with 20 slots each: an exact search and a
// prefix search, each beside a plain loop that compares the same names in the same order
// (class name, its slots, its instances; then the datatypes and the module elements).
// Counter "ratio": the search's time over the loop's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "foundation/main_application.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module_element.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"
#include "windows/query_search.h"

namespace {

// Builds one model in memory and times two ways of finding names in it. All four benchmarks go
// through Run, which refills a vector of found elements on each iteration, times the work with its
// own steady clock and hands the mean to Record. Record keeps the means in the map behind Times,
// where the second benchmark of a pair finds the time of the first. The model and the map are
// function-local statics, built on first use, so a ratio needs both halves of a pair to run in one
// process.
constexpr int kClasses = 10000;
constexpr int kSlots = 20;

struct Model {
  Model() : app(zuv::GetServices()) {
    for (int i = 0; i < kClasses; ++i) {
      auto* cls = new zuv::ModelClass(&ob);
      cls->SetName("Class" + std::to_string(i));
      ob.GetClassList().Append(cls);
      for (int s = 0; s < kSlots; ++s) {
        auto* slot = new zuv::Slot(cls);
        slot->SetKind(s % 4 == 0 ? zuv::SlotKind::kMethod : zuv::SlotKind::kInteger);
        // The name carries both numbers, so no two slots share one: slot 7 of class 9999 is
        // member7_9999, the one slot that the exact pattern names.
        slot->SetName("member" + std::to_string(s) + "_" + std::to_string(i));
      }
    }
  }
  // app is declared before ob, so it is constructed first and destroyed last, and the objectbase
  // lives wholly within its lifetime.
  zuv::MainApplication app;
  zuv::Objectbase ob;
};

Model& TheModel() {
  static Model model;
  return model;
}

// The same names in the same order, compared as the search compares them.
size_t PlainLoop(zuv::Objectbase& ob, const zuv::QueryPattern& pattern,
                 std::vector<zuv::ModuleElement*>& found) {
  found.clear();
  for (zuv::ModelClass* cls : ob.GetClassList()) {
    if (pattern.Matches(cls->GetName().View())) found.push_back(&cls->GetDeclarationElement());
    for (zuv::Slot* slot : cls->Slots()) {
      if (pattern.Matches(slot->GetName().View())) found.push_back(&slot->GetDefinitionElement());
    }
    for (zuv::Instance* instance : cls->Instances()) {
      if (pattern.Matches(instance->GetName().View())) {
        found.push_back(&instance->GetDeclarationElement());
      }
    }
  }
  for (zuv::Datatype* datatype : ob.GetDatatypeList()) {
    if (pattern.Matches(datatype->GetName().View())) found.push_back(&datatype->GetElement());
  }
  for (zuv::ModuleElement* element : ob.GetModuleLists()->AllElements()) {
    if (element->GetKind() == zuv::ModuleElementKind::kPreProcDefinition) found.push_back(element);
  }
  return found.size();
}

std::map<std::string, double>& Times() {
  static std::map<std::string, double> times;
  return times;
}

void Record(benchmark::State& state, const std::string& key, const std::string& other,
            double millis) {
  Times()[key] = millis;
  state.counters["ms"] = millis;
  // The loops are registered first, so each search finds its loop's time here; a run filtered to
  // one half shows no ratio. Both branches give search over loop: 6 ms against 4 ms is 1.5,
  // whichever half reports it.
  if (Times().count(other)) {
    const bool isSearch = key.rfind("search", 0) == 0;
    state.counters["ratio"] = isSearch ? millis / Times()[other] : Times()[other] / millis;
  }
}

void Run(benchmark::State& state, const zuv::QueryPattern& pattern, bool search,
         const std::string& name) {
  // Fetched before the timed loop, so building the model on the first call counts in no
  // measurement. The vector also outlives the iterations, so PlainLoop's clear keeps its capacity.
  Model& model = TheModel();
  std::vector<zuv::ModuleElement*> found;
  size_t count = 0;
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (search) {
      zuv::YieldPacer pacer;
      zuv::RunQuerySearch(model.ob, pattern, zuv::QueryKind::kAll, found, pacer,
                          [] { return true; });
      count = found.size();
    } else {
      count = PlainLoop(model.ob, pattern, found);
    }
    total +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = static_cast<double>(count);
  const std::string key = (search ? "search " : "loop ") + name;
  const std::string other = (search ? "loop " : "search ") + name;
  Record(state, key, other, total / static_cast<double>(state.iterations()));
}

void BM_LoopExact(benchmark::State& state) {
  Run(state, {"member7_9999", true}, false, "exact");
}
void BM_SearchExact(benchmark::State& state) {
  Run(state, {"member7_9999", true}, true, "exact");
}
void BM_LoopPrefix(benchmark::State& state) {
  // member1 begins the names of slot 1 and of slots 10 to 19, so 11 of the 20 slots in each class
  // match, 110,000 in all.
  Run(state, {"member1", false}, false, "prefix");
}
void BM_SearchPrefix(benchmark::State& state) {
  Run(state, {"member1", false}, true, "prefix");
}
BENCHMARK(BM_LoopExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopPrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPrefix)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
