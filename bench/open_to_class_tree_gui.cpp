// Opens an objectbase of 20,000 and of 50,000 classes as the program does (Load, then a
// class tree window built, shown and painted once), in CPU time of the process: the
// fastest of three opens, and the first, whose memory is all fresh (as the program's
// open is), with the memory the load and the tree take. The model: four inheritance levels (a root,
// three, nine and twenty-seven classes in each block of forty), a header and a source module per
// 100 classes, five views holding a fifth of the classes each, a reference slot to the
// block's root in every class, an integer and a method, and a relation to the class before
// in every tenth class. Also: a class of 32,768 instances read from a file, renaming one
// class of 40,000 with the class tree open, and making and naming 40,000 classes, each
// beside a tenth of the size for the growth.
//
// --write-model N FILE writes the model of N classes to FILE and ends, for a run of the
// program itself on it.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/growth_runs.h"
#include "bench/module_pair.h"
#include "bench/process_counters.h"
#include "foundation/main_application.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_file.h"
#include "objectbase/objectbase_questions.h"
#include "platform/file_handle.h"
#include "platform/services.h"
#include "windows/ui/class_tree_window.h"

namespace {

using zuv::CpuSeconds;
using zuv::PageFaults;

constexpr int kBlock = 40;
constexpr int kClassesPerModulePair = 100;
constexpr int kViews = 5;

// The parent of the class at place j of its block of forty (four levels).
int ParentInBlock(int j) {
  if (j == 0) return -1;
  if (j <= 3) return 0;
  if (j <= 12) return 1 + (j - 4) / 3;
  return 4 + (j - 13) / 3;
}

void FillShapedModel(zuv::Objectbase& ob, int classes, int instancesInFirst = 0) {
  zuv::Module* defaults = ob.GetModelStore().Modules().GetDefaultModule();
  std::vector<zuv::View*> views;
  for (int v = 0; v < kViews; ++v) {
    auto* view = new zuv::View();
    view->SetName(zuv::CharString("View" + std::to_string(v)));
    view->SetAutoAdd(false);
    ob.GetViewList().Append(view);
    views.push_back(view);
  }
  std::vector<zuv::ModelClass*> made;
  made.reserve(static_cast<size_t>(classes));
  zuv::Module* header = nullptr;
  zuv::Module* source = nullptr;
  for (int c = 0; c < classes; ++c) {
    if (c % kClassesPerModulePair == 0) {
      const std::string stem = "Block" + std::to_string(c / kClassesPerModulePair);
      const zuv::ModulePair pair = zuv::MakeModulePair(*defaults, stem);
      header = pair.header;
      source = pair.source;
    }
    auto* cls = new zuv::ModelClass(&ob);
    cls->SetClassType(ob.FindClassType("class"));
    cls->AssignOwnName("Class" + std::to_string(c));
    cls->AssignComment("A generated class");
    ob.AddClass(cls);
    cls->MoveToModule(header);
    made.push_back(cls);
    const int j = c % kBlock;
    zuv::ModelClass* root = made[static_cast<size_t>(c - j)];
    if (const int parent = ParentInBlock(j); parent >= 0) {
      ob.AddInheritance(made[static_cast<size_t>(c - j + parent)], cls, 0, 1, "");
    }
    views[static_cast<size_t>(c % kViews)]->AddClass(cls, true);
    auto* count = new zuv::Slot(cls);
    count->SetKind(zuv::SlotKind::kInteger);
    count->SetName("m_count");
    count->SetInitialValue("0");
    auto* method = new zuv::Slot(cls);
    method->SetKind(zuv::SlotKind::kMethod);
    method->SetName("Size");
    method->SetReturnType("int");
    method->SetBody("return m_count;");
    method->SetAccess(1);
    method->MoveDefinitionToModule(source);
    if (cls != root) {
      auto* reference = new zuv::Slot(cls);
      reference->SetKind(zuv::SlotKind::kReference);
      reference->SetName("m_root");
      reference->SetValueClass(root);
    }
    if (c % 10 == 9) {
      auto* related = new zuv::Slot(cls);
      related->SetKind(zuv::SlotKind::kReference);
      related->SetName("m_before");
      related->SetValueClass(made[static_cast<size_t>(c - 1)]);
      ob.GetModelContext().ApplySlotRelationRules(*cls, *related);
    }
  }
  for (int i = 0; i < instancesInFirst; ++i) {
    made.front()->AddInstance(new zuv::Instance("item" + std::to_string(i)));
  }
}

bool WriteModel(int classes, const std::string& path, int instancesInFirst = 0) {
  zuv::Objectbase ob;
  ob.Document().SetDirectory(std::filesystem::path(path).parent_path().string());
  FillShapedModel(ob, classes, instancesInFirst);
  zuv::FileHandle file = zuv::CreateFileForWriting(path);
  std::string message;
  if (!zuv::WriteObjectbaseFile(ob, file, message) || !file.Close()) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), message.c_str());
    return false;
  }
  return true;
}

// Written by a child process, so that the memory of the model made for it is not there for
// the open to reuse.
bool WriteModelApart(int classes, const std::string& path, int instancesInFirst = 0) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) _exit(WriteModel(classes, path, instancesInFirst) ? 0 : 1);
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ScratchFile(const std::string& name) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("zuv_bench_open_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

struct OpenTimes {
  double load = 0;
  double tree = 0;
  int64_t faults = 0;
  // What the process holds in memory more after the load, and after the tree (MB): a first
  // open takes all of it fresh from the system.
  double loadMb = 0;
  double treeMb = 0;
};

double ResidentMb() {
  long pages = 0;
  long resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Load as the program does, then the class tree window made, shown and painted once.
OpenTimes OpenOnce(const std::string& path, bool withTree) {
  OpenTimes times;
  zuv::ObjectbaseWiring wiring;
  wiring.application = &zuv::GetApplication();
  auto* ob = new zuv::Objectbase(wiring);
  zuv::GetApplication().AddObjectbase(ob);
  zuv::PlainAnswers answers(zuv::Answer::No);
  const double resident = ResidentMb();
  const int64_t faults = PageFaults();
  const double start = CpuSeconds();
  if (!ob->Load(path, nullptr, answers)) std::fprintf(stderr, "cannot load %s\n", path.c_str());
  times.load = CpuSeconds() - start;
  times.loadMb = ResidentMb() - resident;
  if (withTree) {
    auto window = std::make_unique<zuv::ClassTreeWindow>(ob);
    window->resize(1280, 1024);
    window->show();
    QImage image(1280, 1024, QImage::Format_RGB32);
    window->render(&image);
    QApplication::processEvents();
    times.tree = CpuSeconds() - start - times.load;
    times.faults = PageFaults() - faults;
    times.treeMb = ResidentMb() - resident - times.loadMb;
    window.reset();
  }
  delete ob;
  return times;
}

void BM_OpenToClassTree(benchmark::State& state) {
  const int classes = static_cast<int>(state.range(0));
  const std::string path = ScratchFile("classes" + std::to_string(classes) + ".zuv");
  if (!WriteModelApart(classes, path)) {
    state.SkipWithError("cannot write the model");
    return;
  }
  OpenTimes best;
  OpenTimes first;
  for (auto _ : state) {
    double fastest = 0;
    zuv_bench::FastestRun("open to class tree", classes, 3, [&] {
      const OpenTimes times = OpenOnce(path, true);
      if (fastest == 0) first = times;
      if (fastest == 0 || times.load + times.tree < fastest) {
        fastest = times.load + times.tree;
        best = times;
      }
      return times.load + times.tree;
    });
  }
  state.counters["cpu s"] = best.load + best.tree;
  state.counters["load s"] = best.load;
  state.counters["tree s"] = best.tree;
  state.counters["faults"] = static_cast<double>(best.faults);
  // The first open of the process is the program's: its memory is fresh.
  state.counters["first cpu s"] = first.load + first.tree;
  state.counters["first load MB"] = first.loadMb;
  state.counters["first tree MB"] = first.treeMb;
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenToClassTree)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One class holding all the instances, read from a file.
void BM_LoadInstancesOfOneClass(benchmark::State& state) {
  const int instances = static_cast<int>(state.range(0));
  const std::string path = ScratchFile("instances" + std::to_string(instances) + ".zuv");
  if (!WriteModelApart(100, path, instances)) {
    state.SkipWithError("cannot write the model");
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    seconds = zuv_bench::FastestRun("load instances of one class", instances, 3,
                                    [&] { return OpenOnce(path, false).load; });
  }
  state.counters["load s"] = seconds;
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadInstancesOfOneClass)
    ->Arg(3276)
    ->Arg(32768)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Renaming one class and back, with the class tree open (the window rebuilds).
void BM_RenameClassWithTreeOpen(benchmark::State& state) {
  const int classes = static_cast<int>(state.range(0));
  zuv::ObjectbaseWiring wiring;
  wiring.application = &zuv::GetApplication();
  auto* ob = new zuv::Objectbase(wiring);
  zuv::GetApplication().AddObjectbase(ob);
  FillShapedModel(*ob, classes);
  auto window = std::make_unique<zuv::ClassTreeWindow>(ob);
  zuv::ModelClass* cls = ob->FindClassByQualifiedName("Class" + std::to_string(classes / 2));
  window->show();
  QApplication::processEvents();
  const std::string name = cls->GetName().Str();
  double seconds = 0;
  double named = 0;
  double references = 0;
  // As the class window renames: the name, the objectbase told, the references renamed,
  // and the tree redrawn at its next paint.
  auto rename = [&](const std::string& from, const std::string& to) {
    const double start = CpuSeconds();
    cls->SetName(to);
    named += CpuSeconds() - start;
    ob->ClassRenamed(*cls);
    const double renaming = CpuSeconds();
    ob->RenameIdentifier(from, to, true, false);
    references += CpuSeconds() - renaming;
    ob->UpdateWindows(zuv::RedrawKind::kRebuild, cls, nullptr);
    window->repaint();
    return CpuSeconds() - start;
  };
  for (auto _ : state) {
    seconds = zuv_bench::FastestRun("rename a class, tree open", classes, 3, [&] {
      return (rename(name, "Renamed") + rename("Renamed", name)) / 2;
    });
  }
  state.counters["rename s"] = seconds;
  state.counters["SetName s"] = named / 6;
  state.counters["references s"] = references / 6;
  window.reset();
  delete ob;
}
BENCHMARK(BM_RenameClassWithTreeOpen)
    ->Arg(4000)
    ->Arg(40000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Classes made and named one by one, as new classes are (each makes its header module),
// named before they are listed and after.
void BM_NameNewClasses(benchmark::State& state) {
  const int classes = static_cast<int>(state.range(0));
  double before = 0;
  double after = 0;
  for (auto _ : state) {
    for (const bool listedFirst : {false, true}) {
      const double seconds = zuv_bench::FastestRun(
          listedFirst ? "name new classes, listed first" : "name new classes", classes, 3, [&] {
            auto ob = std::make_unique<zuv::Objectbase>();
            const double start = CpuSeconds();
            for (int c = 0; c < classes; ++c) {
              auto* cls = new zuv::ModelClass(ob.get());
              if (listedFirst) ob->AddClass(cls);
              cls->SetName("Class" + std::to_string(c));
              if (!listedFirst) ob->AddClass(cls);
            }
            return CpuSeconds() - start;
          });
      (listedFirst ? after : before) = seconds;
    }
  }
  state.counters["named s"] = before;
  state.counters["listed first s"] = after;
}
BENCHMARK(BM_NameNewClasses)->Arg(4000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write-model") == 0) {
    zuv::MainApplication app(zuv::GetServices());
    return WriteModel(std::atoi(argv[2]), argv[3]) ? 0 : 1;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  zuv::MainApplication app(zuv::GetServices());
  return zuv_bench::RunGrowthBenchmarks(argc, argv);
}
