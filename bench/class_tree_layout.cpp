// Arrange of a class tree of 1,000 and of 10,000 classes (ten levels, several roots, a
// few classes with a second superclass); prints the growth ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "foundation/class_tree_layout.h"

namespace {

using zuv::ClassTreeLayout;
using zuv::GraphNode;
using zuv::Rectangle;

std::unique_ptr<ClassTreeLayout> BuildTree(int32_t classes) {
  constexpr int32_t kLevels = 10;
  constexpr int32_t kRoots = 5;
  auto layout = std::make_unique<ClassTreeLayout>();
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFFFF;
  };
  std::vector<std::vector<GraphNode*>> levels(kLevels);
  auto make = [&](int32_t level) {
    auto* node = new GraphNode(0, nullptr, 0);
    node->SetRect(Rectangle(0, 0, 60 + static_cast<int32_t>(next() % 100), 20));
    layout->AddNode(node);
    levels[static_cast<size_t>(level)].push_back(node);
    return node;
  };
  for (int32_t i = 0; i < kRoots; ++i) make(0);
  const int32_t perLevel = (classes - kRoots) / (kLevels - 1);
  for (int32_t level = 1; level < kLevels; ++level) {
    int32_t count = level == kLevels - 1 ? classes - kRoots - perLevel * (kLevels - 2) : perLevel;
    const auto& above = levels[static_cast<size_t>(level - 1)];
    for (int32_t i = 0; i < count; ++i) {
      GraphNode* parent = above[next() % above.size()];
      GraphNode* node = make(level);
      layout->Connect(parent, node);
      // Now and then a second superclass on the same level as the first.
      if (next() % 50 == 0) {
        GraphNode* second = above[next() % above.size()];
        if (second != parent) layout->Connect(second, node);
      }
    }
  }
  return layout;
}

void BM_ArrangeClassTree(benchmark::State& state) {
  auto layout = BuildTree(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    layout->Arrange();
    benchmark::DoNotOptimize(layout->Bounds());
  }
  state.counters["classes"] = static_cast<double>(layout->Nodes().Count());
}
BENCHMARK(BM_ArrangeClassTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Console output as usual, and the time per run of each size kept for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      double perRun = run.GetAdjustedRealTime();
      times[run.benchmark_name()] = perRun;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto small = reporter.times.find("BM_ArrangeClassTree/1000");
  auto large = reporter.times.find("BM_ArrangeClassTree/10000");
  if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0) {
    std::printf("Arrange growth ratio 10,000 / 1,000 classes: %.2fx (aim: at most 15x)\n",
                large->second / small->second);
  }
  benchmark::Shutdown();
  return 0;
}
