// Building a graph as the class tree does: every node added first, then the edges, in
// chains of ten under a root each. Measured in CPU time at a small and a large size; the
// closing lines give the growth.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/growth_runs.h"
#include "bench/program_allocator.h"
#include "foundation/graph.h"

namespace {

void BM_GraphConnect(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  double seconds = 0;
  for (auto _ : state) {
    seconds = zuv_bench::FastestRun("graph connect", nodes, 3, [&] {
      zuv::Graph graph;
      std::vector<zuv::GraphNode*> made;
      made.reserve(static_cast<size_t>(nodes));
      const double start = zuv::CpuSeconds();
      for (int n = 0; n < nodes; ++n) {
        made.push_back(new zuv::GraphNode(n, nullptr, 0));
        graph.AddNode(made.back());
      }
      for (int n = 0; n < nodes; ++n) {
        if (n % 10 != 0)
          graph.Connect(made[static_cast<size_t>(n - 1)], made[static_cast<size_t>(n)]);
      }
      benchmark::DoNotOptimize(graph.Roots().Count());
      return zuv::CpuSeconds() - start;
    });
  }
  state.counters["ms"] = seconds * 1e3;
  state.counters["us_per_node"] = seconds / nodes * 1e6;
}
BENCHMARK(BM_GraphConnect)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return zuv_bench::RunGrowthBenchmarks(argc, argv);
}
