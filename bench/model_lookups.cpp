// Lookups that grow with the model: opening an objectbase whose ten views hold every
// class, one whose classes all derive from one root and one whose classes form one chain;
// importing one header of one-line classes into an objectbase with ten views, and one
// header repeated in one file; and Generate all over classes with reference slots. Each at a small
// and a large size, measured in CPU time of the process. The counter "us_per_class" stays flat when
// the work grows linearly; the closing lines give the time of each large size against
// its small one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/module_pair.h"
#include "bench/process_counters.h"
#include "bench/program_allocator.h"
#include "foundation/main_application.h"
#include "generator/generation_driver.h"
#include "generator/module_file_writer.h"
#include "importer/importer_hooks.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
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

// CPU time of the process: the machine's other load does not count.
double CpuNow() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Seconds(double from) {
  return CpuNow() - from;
}

// Seconds of one run by benchmark and size, for the growth lines at the end.
std::map<std::string, std::map<int, double>>& Runs() {
  static std::map<std::string, std::map<int, double>> runs;
  return runs;
}

// Every size is measured five times and keeps its fastest run, so that a small size and a
// large one are compared alike: a large size measured once would pay alone for the memory
// its first run takes from the system.
int Repeats(int) {
  return 5;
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

// How the classes of Fill inherit.
enum class Tree {
  kChainsOfTen,  // each derives from the one before, in chains of ten
  kOneRoot,      // every class derives from the first, as from a common root
  kOneChain,     // each derives from the one before, all in one chain
};

// Classes (in a header and a source module each, or a pair for every 5,000 classes, since a
// module holds at most 32,767 elements), inheriting as the tree says, each holding a
// reference to the first class.
void Fill(zuv::Objectbase& ob, int classes, bool modules, Tree tree = Tree::kChainsOfTen) {
  zuv::Module* defaults = ob.GetModelStore().Modules().GetDefaultModule();
  zuv::ModelClass* first = nullptr;
  zuv::ModelClass* previous = nullptr;
  zuv::Module* header = nullptr;
  zuv::Module* source = nullptr;
  for (int c = 0; c < classes; ++c) {
    const std::string name = "Class" + std::to_string(c);
    if (modules || c % 5000 == 0) {
      const std::string stem = modules ? name : "Block" + std::to_string(c / 5000);
      const zuv::ModulePair pair = zuv::MakeModulePair(*defaults, stem);
      header = pair.header;
      source = pair.source;
    }
    auto* cls = new zuv::ModelClass(&ob);
    cls->SetClassType(ob.FindClassType("class"));
    cls->AssignOwnName(name);
    ob.AddClass(cls);
    cls->MoveToModule(header);
    if (!first) first = cls;
    if (tree == Tree::kOneRoot) {
      if (cls != first) ob.AddInheritance(first, cls, 0, 1, "");
    } else if (tree == Tree::kOneChain) {
      if (previous) ob.AddInheritance(previous, cls, 0, 1, "");
    } else if (previous && c % 10 != 0) {
      ob.AddInheritance(previous, cls, 0, 1, "");
    }
    auto* link = new zuv::Slot(cls);
    link->SetKind(zuv::SlotKind::kReference);
    link->SetName("first");
    link->SetAccess(1);
    link->SetValueClass(first);
    link->MoveDefinitionToModule(source);
    previous = cls;
  }
}

// seconds: the fastest run.
void Report(benchmark::State& state, const char* name, double seconds, int classes) {
  state.counters["classes"] = classes;
  state.counters["us_per_class"] = classes > 0 ? seconds / classes * 1e6 : 0;
  state.counters["ms"] = seconds * 1e3;
  Runs()[name][static_cast<int>(state.range(0))] = seconds;
}

// Writes the file of the given classes and opens it, keeping the fastest run.
void OpenFile(benchmark::State& state, const char* name, int views, Tree tree) {
  const int classes = static_cast<int>(state.range(0));
  const std::filesystem::path dir = ScratchDir("open");
  const std::string path = (dir / "views.zuv").string();
  {
    zuv::Objectbase ob;
    ob.Document().SetDirectory(dir.string());
    AddViews(ob, views);
    Fill(ob, classes, false, tree);  // a module pair per class would not fit the file
    zuv::FileHandle file = zuv::CreateFileForWriting(path);
    std::string message;
    if (!zuv::WriteObjectbaseFile(ob, file, message) || !file.Close()) {
      state.SkipWithError(message.c_str());
      return;
    }
  }  // closed as the program closes a file
  double seconds = 0;
  int loadedClasses = 0;
  for (auto _ : state) {
    for (int run = 0; run < Repeats(classes); ++run) {
      auto ob = std::make_unique<zuv::Objectbase>();
      zuv::FileHandle file = zuv::OpenFileForReading(path);
      std::string reason;
      const double start = CpuNow();
      const zuv::ReadOutcome outcome = zuv::ReadObjectbaseFile(*ob, file, nullptr, reason);
      const double taken = Seconds(start);
      seconds = run == 0 ? taken : std::min(seconds, taken);
      if (outcome != zuv::ReadOutcome::Loaded) {
        state.SkipWithError(reason.c_str());
        return;
      }
      // With views, the classes of the last view: each view holds every class.
      loadedClasses = views > 0 ? ob->GetViewList().ItemAt(views)->GetClassList().Count()
                                : ob->GetClassList().Count();
      ob.reset();  // closed as the program closes a file
    }
  }
  Report(state, name, seconds, loadedClasses);
  std::filesystem::remove_all(dir);
}
void BM_OpenWithViews(benchmark::State& state) {
  OpenFile(state, "open with views", 10, Tree::kChainsOfTen);
}
BENCHMARK(BM_OpenWithViews)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every class derives from one root: the links of one class grow with the model.
void BM_OpenOneRoot(benchmark::State& state) {
  OpenFile(state, "open, one root", 0, Tree::kOneRoot);
}
BENCHMARK(BM_OpenOneRoot)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every class derives from the one before: the subclass tree of a class is as deep as the
// model is large.
void BM_OpenOneChain(benchmark::State& state) {
  OpenFile(state, "open, one chain", 0, Tree::kOneChain);
}
BENCHMARK(BM_OpenOneChain)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One file of the given text, imported ("import selected files only") into an objectbase
// with ten views; faults: the page faults the import took.
double Import(const std::string& text, int& classes, int64_t& faults) {
  const std::filesystem::path dir = ScratchDir("import");
  const std::string path = (dir / "many.h").string();
  std::ofstream(path) << text;
  zuv::Objectbase ob;
  ob.Document().SetDirectory(dir.string());
  ob.GetLayoutOptions().warnings = false;
  AddViews(ob, 10);
  zuv::SourceImportChoices choices;
  choices.mode = zuv::kImportSelectedOnly;
  const int64_t faultsBefore = zuv::PageFaults();
  const double start = CpuNow();
  zuv::ImportFiles(ob, {path}, choices, nullptr);
  const double seconds = Seconds(start);
  faults = zuv::PageFaults() - faultsBefore;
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
  int64_t faults = 0;
  for (auto _ : state) {
    for (int run = 0; run < Repeats(count); ++run) {
      int64_t takenFaults = 0;
      const double taken = Import(text, classes, takenFaults);
      if (run == 0 || taken < seconds) {
        seconds = taken;
        faults = takenFaults;
      }
    }
  }
  Report(state, "import one-line classes", seconds, classes);
  // Fresh pages cost much on some machines: the fastest run's faults, a class.
  state.counters["faults_per_class"] = classes > 0 ? static_cast<double>(faults) / classes : 0;
}
BENCHMARK(BM_ImportOneLineClasses)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(32000)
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
  for (auto _ : state) {
    for (int run = 0; run < Repeats(copies); ++run) {
      int64_t faults = 0;
      const double taken = Import(text, classes, faults);
      seconds = run == 0 ? taken : std::min(seconds, taken);
    }
  }
  state.counters["classes"] = classes;
  state.counters["us_per_copy"] = seconds / copies * 1e6;
  Runs()["import a repeated header"][copies] = seconds;
}
BENCHMARK(BM_ImportRepeatedHeader)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GenerateAll(benchmark::State& state) {
  const int classes = static_cast<int>(state.range(0));
  zuv::HooksInUse<zuv::ModelHooks> generator(
      zuv::WithHook(&zuv::ModelHooks::moduleWriter, &zuv::GetModuleFileWriter()));
  const std::filesystem::path dir = ScratchDir("generate");
  zuv::Objectbase ob;
  ob.Document().SetDirectory(dir.string());
  ob.GetLayoutOptions().warnings = false;
  ob.UpdateSettings([](zuv::StoredSettings& s) {
    s.headerPath = "";
    s.sourcePath = "";
  });
  Fill(ob, classes, true);
  // Every size writes over files it wrote before, so that none pays alone for making them.
  zuv::GenerateSources(ob, nullptr, zuv::GenerationMode::kGenerateAll);
  double seconds = 0;
  for (auto _ : state) {
    for (int run = 0; run < Repeats(classes); ++run) {
      for (zuv::Module* module : ob.GetModuleLists()->Modules()) module->SetFileTime(0);
      const double start = CpuNow();
      zuv::GenerateSources(ob, nullptr, zuv::GenerationMode::kGenerateAll);
      const double taken = Seconds(start);
      seconds = run == 0 ? taken : std::min(seconds, taken);
    }
  }
  Report(state, "generate all", seconds, classes);
  ob.GetModuleLists()->DeleteAllModules();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GenerateAll)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each large size's time against the small one measured beside it.
void PrintGrowth() {
  for (const auto& [name, sizes] : Runs()) {
    for (auto small = sizes.begin(); small != sizes.end(); ++small) {
      for (auto large = std::next(small); large != sizes.end(); ++large) {
        if (large->first < small->first * 10 || small->second <= 0) continue;
        std::printf("growth %-26s %6d -> %6d (%5.1fx the size): %6.1fx the time\n", name.c_str(),
                    small->first, large->first, static_cast<double>(large->first) / small->first,
                    large->second / small->second);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  zuv_bench::SetAllocatorAsTheProgramDoes(argc, argv);
  benchmark::Initialize(&argc, argv);
  auto* app = new zuv::MainApplication(zuv::GetServices());
  zuv::SetApplication(app);
  app->LoadResourceLibraries(ZUV_RESOURCE_DIR);
  zuv::HooksInUse<zuv::ObjectbaseHooks> importer(
      zuv::ChangedHooks<zuv::ObjectbaseHooks>(&zuv::AddImporterHooks));
  benchmark::RunSpecifiedBenchmarks();
  PrintGrowth();
  benchmark::Shutdown();
  return 0;
}
