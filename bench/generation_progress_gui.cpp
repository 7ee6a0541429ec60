// Generate all over classes in a header and a source module each, with the progress
// window of the real window system (Qt, offscreen) open over it as in the program, at
// 1,500 and 15,000 classes; then Generate all again over the unchanged model, which writes
// nothing. Each also with the window showing every change of its lines, as it did before
// they were throttled. Measured in CPU time; the closing lines give the growth from the
// small to the large size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "bench/growth_runs.h"
#include "bench/program_allocator.h"
#include "foundation/main_application.h"
#include "generator/generation_driver.h"
#include "generator/module_file_writer.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase.h"
#include "platform/qt/qt_services.h"
#include "platform/testing/test_services.h"

namespace {

// The window system with every change of a progress line shown at once.
class EveryChangeServices : public zuv::QtServices {
 public:
  int32_t ProgressIntervalMs() const override { return 0; }
};

zuv::MainApplication* throttledApp = nullptr;
zuv::MainApplication* everyChangeApp = nullptr;

void Fill(zuv::Objectbase& ob, int classes) {
  zuv::Module* defaults = ob.GetModelStore().Modules().GetDefaultModule();
  zuv::ModelClass* first = nullptr;
  for (int c = 0; c < classes; ++c) {
    const std::string name = "Class" + std::to_string(c);
    zuv::Module* header = zuv::Module::ConstructFromTemplate(*defaults, name + " header");
    header->SetHeader(true);
    header->SetFileName(name + ".h");
    zuv::Module* source = zuv::Module::ConstructFromTemplate(*defaults, name + " source");
    source->SetFileName(name + ".cpp");
    (new zuv::IncludeModuleElement(source))->SetModule(header);
    auto* cls = new zuv::ModelClass(&ob);
    cls->SetClassType(ob.FindClassType("class"));
    cls->AssignOwnName(name);
    ob.AddClass(cls);
    cls->MoveToModule(header);
    if (!first) first = cls;
    auto* link = new zuv::Slot(cls);
    link->SetKind(zuv::SlotKind::kReference);
    link->SetName("first");
    link->SetAccess(1);
    link->SetValueClass(first);
    link->MoveDefinitionToModule(source);
  }
}

void BM_GenerateAllWithProgressWindow(benchmark::State& state) {
  const int classes = static_cast<int>(state.range(0));
  const bool everyChange = state.range(1) != 0;
  zuv::SetApplication(everyChange ? everyChangeApp : throttledApp);
  const std::string suffix = everyChange ? ", every change shown" : "";
  zuv::HooksInUse<zuv::ModelHooks> generator(
      zuv::WithHook(&zuv::ModelHooks::moduleWriter, &zuv::GetModuleFileWriter()));
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zuv_bench_progress_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  zuv::Objectbase ob;
  ob.Document().SetDirectory(dir.string());
  ob.GetLayoutOptions().warnings = false;
  ob.UpdateSettings([](zuv::StoredSettings& s) {
    s.headerPath = "";
    s.sourcePath = "";
  });
  Fill(ob, classes);
  zuv::GenerateSources(ob, nullptr, zuv::GenerationMode::kGenerateAll);  // the files exist
  double all = 0;
  double unchanged = 0;
  for (auto _ : state) {
    all = zuv_bench::FastestRun("generate all" + suffix, classes, 2, [&] {
      for (zuv::Module* module : ob.GetModuleLists()->Modules()) module->SetFileTime(0);
      const double start = zuv::CpuSeconds();
      zuv::GenerateSources(ob, nullptr, zuv::GenerationMode::kGenerateAll);
      return zuv::CpuSeconds() - start;
    });
    unchanged = zuv_bench::FastestRun("generate all, unchanged" + suffix, classes, 2, [&] {
      const double start = zuv::CpuSeconds();
      zuv::GenerateSources(ob, nullptr, zuv::GenerationMode::kGenerateAll);
      return zuv::CpuSeconds() - start;
    });
  }
  state.counters["all_ms"] = all * 1e3;
  state.counters["unchanged_ms"] = unchanged * 1e3;
  ob.GetModuleLists()->DeleteAllModules();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GenerateAllWithProgressWindow)
    ->Args({1500, 0})
    ->Args({15000, 0})
    ->Args({1500, 1})
    ->Args({15000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  zuv_bench::SetAllocatorAsTheProgramDoes(argc, argv);
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  zuv::QtServices services;
  EveryChangeServices everyChange;
  zuv::ScopedServices scoped(services);
  throttledApp = new zuv::MainApplication(services);
  everyChangeApp = new zuv::MainApplication(everyChange);
  for (zuv::MainApplication* app : {throttledApp, everyChangeApp}) {
    app->LoadResourceLibraries(ZUV_RESOURCE_DIR);
  }
  benchmark::RunSpecifiedBenchmarks();
  zuv_bench::PrintGrowth();
  benchmark::Shutdown();
  return 0;
}
