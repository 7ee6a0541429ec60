// The documentation of 500 and 5,000 classes (five slots and one superclass each, a view,
// ten modules) with every section, laid out into pages and written as RTF, in one run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "foundation/main_application.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "platform/paths.h"
#include "platform/testing/recording_printer.h"
#include "print/documentation_document.h"

namespace zuv {
namespace {

// An objectbase of n classes in a directory with the modules' files.
std::unique_ptr<Objectbase> MakeObjectbase(int classes, const std::string& directory) {
  auto ob = std::make_unique<Objectbase>();
  ob->Document().SetDirectory(directory);
  ob->UpdateSettings([](StoredSettings& s) { s.name = "Benchmark"; });
  ob->ClearModified();
  Module* modules[10];
  for (int m = 0; m < 10; ++m) {
    const std::string file = "module" + std::to_string(m) + ".h";
    // The file goes into the directory given to the document above, while the module below stores
    // only the bare file name.
    WriteWholeFile(JoinPath(directory, file), "// module " + std::to_string(m) + "\nint x;\n");
    modules[m] = new Module(ob->GetModuleLists(), "module" + std::to_string(m));
    modules[m]->SetFileName(file);
    modules[m]->SetHeader(true);
  }
  auto* view = new View();
  view->SetName(CharString("All"));
  ob->GetViewList().Append(view);
  ModelClass* previous = nullptr;
  // Listed in reverse, so the build sorts them.
  for (int i = classes - 1; i >= 0; --i) {
    auto* cls = new ModelClass(ob.get());
    cls->SetDeclaringSlotPending(true);
    cls->SetName("Class" + std::to_string(i));
    cls->SetDeclaringSlotPending(false);
    cls->AssignComment("The class number " + std::to_string(i) + ".");
    ob->GetClassList().Append(cls);
    // The remainder spreads the classes evenly: 500 classes give each module 50, and 5,000 give it
    // 500.
    cls->MoveToModule(modules[i % 10]);
    view->AddClass(cls, true);
    const SlotKind kinds[] = {SlotKind::kInteger, SlotKind::kDouble, SlotKind::kMethod,
                              SlotKind::kMethod, SlotKind::kPointerToChar};
    for (int s = 0; s < 5; ++s) {
      auto* slot = new Slot(cls);
      slot->SetKind(kinds[s]);
      slot->SetName("member" + std::to_string(s));
      slot->SetComment("What member " + std::to_string(s) + " holds.");
    }
    // The loop counts down, so previous is the class numbered one higher. Class0 gets Class1 as
    // superclass, Class1 gets Class2 and so on, one chain as deep as the objectbase; the highest
    // number, made first, has no superclass. The link is entered at both ends, with the superclass
    // and with the subclass.
    if (previous) {
      cls->AddSuperclassLink(previous, 0, 1, nullptr);
      previous->AddSubclassLink(cls, 0, 1, nullptr);
    }
    previous = cls;
  }
  DocumentationOptions& options = ob->GetDocumentationOptions();
  options.relationships = 1;
  options.style = DocumentationStyle::kImplementation;
  return ob;
}

// The objectbases are declared last and so destroyed first, while the application and the printer
// still exist.
struct Setup {
  Setup() : app(GetServices()) {
    // mkdtemp() replaces the X's in this array, so it must be writable; home stays empty if no
    // directory could be made.
    char dir[] = "/tmp/zuv_bench_XXXXXX";
    if (mkdtemp(dir)) home = dir;
    setenv("ZUV_HOME", home.c_str(), 1);
    app.LoadResourceLibraries(ZUV_RESOURCE_DIR);
    // The application is a member and its address is handed out here, so a Setup must not move.
    // TheSetup() keeps the one instance in a static.
    SetApplication(&app);
    app.SetPrinter(&printer);
  }
  // Builds the objectbase of a given size at the first request and keeps it, because the library
  // may call a benchmark function several times while it settles the number of iterations.
  Objectbase& Model(int classes) {
    auto& ob = objectbases[classes];
    if (!ob) ob = MakeObjectbase(classes, home);
    return *ob;
  }
  MainApplication app;
  RecordingPrinter printer;
  std::string home;
  std::map<int, std::unique_ptr<Objectbase>> objectbases;
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void DocumentAllSections(benchmark::State& state) {
  Setup& setup = TheSetup();
  // Fetched before the loop, so building the classes is not timed.
  Objectbase& ob = setup.Model(static_cast<int>(state.range(0)));
  const std::string path = setup.home + "/documentation.rtf";
  int32_t pages = 0;
  for (auto _ : state) {
    // A new document in each iteration, so no page laid out earlier is reused.
    DocumentationDocument document(nullptr, setup.printer, ob.GetDocumentationOptions(),
                                   PrintedObjectbaseOf(ob));
    document.PrepareDevice();
    document.SetTitle("Benchmark");
    // Pages count from 1 and are asked for until one is missing. With three pages the loop stops
    // at 4 and 3 is stored; with none it stops at 1 and 0 is stored.
    int32_t page = 1;
    while (document.PageExists(page)) ++page;
    pages = page - 1;
    if (!document.PrintToRtfFile(path)) state.SkipWithError("the RTF file was not written");
  }
  // The page count of the last iteration, not a sum over all of them.
  state.counters["pages"] = pages;
  state.SetComplexityN(state.range(0));
}

BENCHMARK(DocumentAllSections)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zuv

BENCHMARK_MAIN();
