// Opening the QRV diagram of a model whose classes all derive from one root, so that one
// box holds a line for every class: the diagram built (the sides of every line chosen and
// ordered) and then painted whole once, as a first paint does. Measured in CPU time at a
// small and a large size; the closing lines give the growth.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/growth_runs.h"
#include "bench/program_allocator.h"
#include "foundation/main_application.h"
#include "model/model_class.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"
#include "support/qrv_stand_in_window.h"
#include "windows/qrv_diagram.h"

namespace {

// Counts what the diagram draws without keeping it: the time is the diagram's own.
class CountingDevice : public zuv::RecordingOutputDevice {
 public:
  void SetPen(const zuv::Pen&) override { ++calls; }
  void SetBrush(const zuv::Brush&) override { ++calls; }
  void SetFont(const zuv::Font&) override { ++calls; }
  void SetTextColor(const zuv::Color&) override { ++calls; }
  void SetRasterOp(zuv::RasterOp) override { ++calls; }
  void DrawLine(zuv::Point, zuv::Point) override { ++calls; }
  void DrawRect(const zuv::Rectangle&) override { ++calls; }
  void DrawEllipse(const zuv::Rectangle&) override { ++calls; }
  void DrawPolygon(const std::vector<zuv::Point>&) override { ++calls; }
  void DrawPolyLine(const std::vector<zuv::Point>&) override { ++calls; }
  void DrawText(zuv::Point, const std::string&) override { ++calls; }
  void InvertRect(const zuv::Rectangle&) override { ++calls; }
  void SetOrigin(zuv::Point) override { ++calls; }
  void SetClipRect(const zuv::Rectangle&) override { ++calls; }
  void ClearClip() override { ++calls; }
  size_t calls = 0;
};

// The root first, then its subclasses on a grid around it.
void Fill(zuv::Objectbase& ob, int classes) {
  zuv::ModelClass* root = nullptr;
  const int columns = 100;
  for (int c = 0; c < classes; ++c) {
    auto* cls = new zuv::ModelClass(&ob);
    cls->SetName("Class" + std::to_string(c));
    cls->SetQrvPositionX(2 * (c % columns));
    cls->SetQrvPositionY(2 * (c / columns));
    ob.AddClass(cls);
    if (!root) {
      root = cls;
      root->SetQrvPositionX(columns);
      root->SetQrvPositionY(classes / columns);
    } else {
      ob.AddInheritance(root, cls, 0, 1, "");
    }
  }
}

// The fastest of several rounds: the machine may be shared, and a round is short.
constexpr int kRounds = 7;

void BM_QrvOneRootOpen(benchmark::State& state) {
  const int classes = static_cast<int>(state.range(0));
  zuv::Objectbase ob;
  Fill(ob, classes);
  zuv::MetricDevice measure;
  zuv::QrvStandInWindow window(&ob, &measure);
  double build = 0;
  double paint = 0;
  size_t drawn = 0;
  for (auto _ : state) {
    zuv_bench::FastestRun("qrv one root: open", classes, kRounds, [&] {
      zuv::QrvDiagram diagram;
      const double start = zuv::CpuSeconds();
      diagram.Rebuild(window);
      const double built = zuv::CpuSeconds();
      CountingDevice device;
      diagram.Paint(window, device, diagram.Bounds());
      const double end = zuv::CpuSeconds();
      drawn = device.calls;
      build = built - start;
      paint = end - built;
      return end - start;
    });
  }
  state.counters["build_ms"] = build * 1e3;
  state.counters["paint_ms"] = paint * 1e3;
  state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_QrvOneRootOpen)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return zuv_bench::RunGrowthBenchmarks(
      argc, argv, [] { zuv::SetApplication(new zuv::MainApplication(zuv::GetServices())); });
}
