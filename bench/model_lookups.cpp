// Lookups that grow with the model: opening an objectbase whose ten views hold every
// class, importing one header of one-line classes into an objectbase with ten views, one
// header repeated in one file, and Generate all over classes with reference slots; each
// at 1,000 and 20,000 classes (or copies). The counter "us_per_class" stays flat when the
// work grows linearly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/main_application.h"
#include "generator/generation_driver.h"
#include "generator/module_file_writer.h"
#include "importer/importer_hooks.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_file.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/source_import.h"
#include "platform/file_handle.h"
#include "platform/services.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

std::filesystem::path ScratchDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("zuv_bench_lookups_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void AddViews(zuv::Objectbase& ob, int views) {
  for (int v = 0; v < views; ++v) {
    auto* view = new zuv::View();
    view->SetName(zuv::CharString("View" + std::to_string(v)));
    ob.GetViewList().Append(view);
  }
}

// Classes (in a header and a source module each, or a pair for every 5,000 classes, since a
// module holds at most 32,767 elements), in chains of ten (each derives from the one before),
// each holding a reference to the first class.
void Fill(zuv::Objectbase& ob, int classes, bool modules) {
  zuv::Module* defaults = ob.GetDefaultModule();
  zuv::ModelClass* first = nullptr;
  zuv::ModelClass* previous = nullptr;
  zuv::Module* header = nullptr;
  zuv::Module* source = nullptr;
  for (int c = 0; c < classes; ++c) {
    const std::string name = "Class" + std::to_string(c);
    if (modules || c % 5000 == 0) {
      const std::string stem = modules ? name : "Block" + std::to_string(c / 5000);
      header = zuv::Module::ConstructFromTemplate(*defaults, stem + " header");
      header->SetHeader(true);
      header->SetFileName(stem + ".h");
      source = zuv::Module::ConstructFromTemplate(*defaults, stem + " source");
      source->SetFileName(stem + ".cpp");
      (new zuv::IncludeModuleElement(source))->SetModule(header);
    }
    auto* cls = new zuv::ModelClass(&ob);
    cls->SetClassType(ob.FindClassType("class"));
    cls->AssignOwnName(name);
    ob.AddClass(cls);
    cls->MoveToModule(header);
    if (!first) first = cls;
    if (previous && c % 10 != 0) ob.AddInheritance(previous, cls, 0, 1, "");
    auto* link = new zuv::Slot(cls);
    link->SetKind(zuv::SlotKind::kReference);
    link->SetName("first");
    link->SetAccess(1);
    link->SetValueClass(first);
    link->MoveDefinitionToModule(source);
    previous = cls;
  }
}

void Report(benchmark::State& state, double seconds, int classes) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["classes"] = classes;
  state.counters["us_per_class"] = classes > 0 ? seconds / runs / classes * 1e6 : 0;
}

void BM_OpenWithViews(benchmark::State& state) {
  const int classes = static_cast<int>(state.range(0));
  const std::filesystem::path dir = ScratchDir("open");
  const std::string path = (dir / "views.zuv").string();
  {
    zuv::Objectbase ob;
    ob.SetDirectory(dir.string());
    AddViews(ob, 10);
    Fill(ob, classes, false);  // a module pair per class would not fit the file
    zuv::FileHandle file = zuv::CreateFileForWriting(path);
    std::string message;
    if (!zuv::WriteObjectbaseFile(ob, file, message) || !file.Close()) {
      state.SkipWithError(message.c_str());
      return;
    }
    ob.GetModuleLists()->DeleteAllModules();
  }
  double seconds = 0;
  int loadedClasses = 0;
  for (auto _ : state) {
    auto ob = std::make_unique<zuv::Objectbase>();
    zuv::FileHandle file = zuv::OpenFileForReading(path);
    std::string reason;
    const Clock::time_point start = Clock::now();
    const zuv::ReadOutcome outcome = zuv::ReadObjectbaseFile(*ob, file, nullptr, reason);
    seconds += Seconds(start);
    if (outcome != zuv::ReadOutcome::Loaded) {
      state.SkipWithError(reason.c_str());
      return;
    }
    loadedClasses = ob->GetViewList().ItemAt(10)->GetClassList().Count();
    ob->GetModuleLists()->DeleteAllModules();
  }
  Report(state, seconds, loadedClasses);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenWithViews)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One file of the given text, imported ("import selected files only") into an objectbase
// with ten views.
double Import(const std::string& text, int& classes) {
  const std::filesystem::path dir = ScratchDir("import");
  const std::string path = (dir / "many.h").string();
  std::ofstream(path) << text;
  zuv::Objectbase ob;
  ob.SetDirectory(dir.string());
  ob.SetWarnings(false);
  AddViews(ob, 10);
  zuv::SourceImportChoices choices;
  choices.mode = zuv::kImportSelectedOnly;
  const Clock::time_point start = Clock::now();
  zuv::ImportFiles(ob, {path}, choices, nullptr);
  const double seconds = Seconds(start);
  classes = ob.GetClassList().Count();
  ob.GetModuleLists()->DeleteAllModules();
  std::filesystem::remove_all(dir);
  return seconds;
}

void BM_ImportOneLineClasses(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string text;
  for (int c = 0; c < count; ++c) {
    text += "class C" + std::to_string(c);
    if (c % 10 != 0) text += " : public C" + std::to_string(c - 1);
    text += " { int x; C0* p; };\n";
  }
  double seconds = 0;
  int classes = 0;
  for (auto _ : state) seconds += Import(text, classes);
  Report(state, seconds, classes);
}
BENCHMARK(BM_ImportOneLineClasses)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same 20 classes over and over: the model stays small, the text grows.
void BM_ImportRepeatedHeader(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  std::string one;
  for (int c = 0; c < 20; ++c) {
    one += "class R" + std::to_string(c) + (c % 10 ? " : public R" + std::to_string(c - 1) : "") +
           " {\n public:\n  int value() const;\n  R0* first;\n};\n";
  }
  std::string text;
  for (int i = 0; i < copies; ++i) text += one;
  double seconds = 0;
  int classes = 0;
  for (auto _ : state) seconds += Import(text, classes);
  const double runs = static_cast<double>(state.iterations());
  state.counters["classes"] = classes;
  state.counters["us_per_copy"] = seconds / runs / copies * 1e6;
}
BENCHMARK(BM_ImportRepeatedHeader)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GenerateAll(benchmark::State& state) {
  const int classes = static_cast<int>(state.range(0));
  zuv::HooksInUse<zuv::ModelHooks> generator(
      zuv::WithHook(&zuv::ModelHooks::moduleWriter, &zuv::GetModuleFileWriter()));
  const std::filesystem::path dir = ScratchDir("generate");
  zuv::Objectbase ob;
  ob.SetDirectory(dir.string());
  ob.SetWarnings(false);
  ob.UpdateSettings([](zuv::StoredSettings& s) {
    s.headerPath = "";
    s.sourcePath = "";
  });
  Fill(ob, classes, true);
  double seconds = 0;
  for (auto _ : state) {
    for (zuv::Module* module : ob.GetModuleLists()->Modules()) module->SetFileTime(0);
    const Clock::time_point start = Clock::now();
    zuv::GenerateSources(ob, nullptr, zuv::GenerationMode::kGenerateAll);
    seconds += Seconds(start);
  }
  Report(state, seconds, classes);
  ob.GetModuleLists()->DeleteAllModules();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GenerateAll)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  auto* app = new zuv::MainApplication(zuv::GetServices());
  zuv::SetApplication(app);
  app->LoadResourceLibraries(ZUV_RESOURCE_DIR);
  zuv::HooksInUse<zuv::ObjectbaseHooks> importer(
      zuv::ChangedHooks<zuv::ObjectbaseHooks>(&zuv::AddImporterHooks));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
