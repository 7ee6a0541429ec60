// Arrange of a class tree of 1,000 and of 10,000 classes (ten levels, several roots, a
// few classes with a second superclass); prints the growth ratio of the two.
//
// Each size cycles through distinct trees that hold 10,000 classes together (ten trees of
// 1,000, one of 10,000), one Arrange per iteration. Arranging one small tree over and
// over would keep all its memory in cache and let the processor learn its branches,
// which a tree of 10,000 never allows; the ratio would then measure the cache size, not
// the growth of the layout.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "windows/class_tree_layout.h"

namespace {

using zuv::ClassTreeLayout;
using zuv::GraphNode;
using zuv::Rectangle;

std::unique_ptr<ClassTreeLayout> BuildTree(int32_t classes, uint32_t firstSeed) {
  constexpr int32_t kLevels = 10;
  constexpr int32_t kRoots = 5;
  auto layout = std::make_unique<ClassTreeLayout>();
  uint32_t seed = firstSeed;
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

constexpr int32_t kClassesPerCycle = 10000;

void BM_ArrangeClassTree(benchmark::State& state) {
  const auto classes = static_cast<int32_t>(state.range(0));
  std::vector<std::unique_ptr<ClassTreeLayout>> trees;
  for (int32_t i = 0; i < std::max(1, kClassesPerCycle / classes); ++i) {
    trees.push_back(BuildTree(classes, 12345u + 7919u * static_cast<uint32_t>(i)));
  }
  size_t next = 0;
  for (auto _ : state) {
    ClassTreeLayout& layout = *trees[next];
    next = (next + 1) % trees.size();
    layout.Arrange();
    benchmark::DoNotOptimize(layout.Bounds());
  }
  state.counters["classes"] = static_cast<double>(trees.front()->Nodes().Count());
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
