// Importing every C++ library header that g++ ships (import selected files only, each
// once, assign comments on) into an empty objectbase, beside universal-ctags indexing the
// same files ('ctags --languages=C++ -R', and '--language-force=C++' for the headers
// without an extension), in one run. Twice: with no macro list, and with the macros a
// user of these headers gives. The figure is the import's CPU time over ctags's.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/main_application.h"
#include "foundation/resource_text.h"
#include "importer/importer_hooks.h"
#include "importer/member_updates.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/source_import.h"
#include "platform/ini_file.h"
#include "platform/services.h"
#include "scanner/cpp_macro_list.h"

// POSIX leaves the declaration of environ to the program. Run passes it to posix_spawnp so that
// ctags starts with this process's environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// User and system time of this process, or of its waited-for children.
double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  // Whole seconds and microseconds are joined into one number: tv_sec 2 and tv_usec 500000 give
  // 2.5.
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The macro list of the scanner: none, or the names a user gives for these headers.
const std::vector<std::string> kUserMacros = {
    "_GLIBCXX_VISIBILITY", "_GLIBCXX_NOEXCEPT_IF",          "_GLIBCXX_DEPRECATED_SUGGEST",
    "__attribute__",       "_GLIBCXX20_DEPRECATED_SUGGEST", "__glibcxx_requires_valid_range"};

// Builds the list by way of an in-memory ini group with keys numbered from 1: two names give
// Count=2, Macro1 and Macro2. An empty vector writes Count=0 and still goes through Load, so both
// variants of the measurement take the same path.
zuv::CppMacroList UseMacros(const std::vector<std::string>& names) {
  zuv::IniFile macros;
  macros.SetGroup("C++ Macros");
  macros.WriteKey("Count", std::to_string(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    macros.WriteKey("Macro" + std::to_string(i + 1), names[i]);
  }
  zuv::CppMacroList list;
  // The callback fetches texts by resource id, so the resource libraries must be loaded first;
  // main does that before it runs a benchmark.
  list.Load(macros, [](int32_t id) { return zuv::LoadResourceString(id); });
  return list;
}

// The compiler's own C++ include directory: the first "/c++/" entry of its search list.
std::string FindStdIncludeDir() {
  std::string dir;
  // With -v, g++ prints its search list on stderr, hence the 2>&1: popen's pipe carries only
  // stdout.
  FILE* p = popen("g++ -x c++ -E -v /dev/null 2>&1", "r");
  if (!p) return dir;
  char line[4096];
  bool inList = false;
  // Reading goes on to the end of the output after a hit, so the dir.empty() test is what keeps
  // the first match.
  while (std::fgets(line, sizeof line, p)) {
    std::string l(line);
    if (l.find("search starts here") != std::string::npos) inList = true;
    if (l.find("End of search list") != std::string::npos) inList = false;
    if (inList && dir.empty() && l.find("/c++/") != std::string::npos) {
      // Entries are indented and end in a line feed: " /usr/include/c++/12\n" becomes
      // "/usr/include/c++/12".
      l.erase(0, l.find_first_not_of(' '));
      l.erase(l.find_last_not_of("\r\n ") + 1);
      std::error_code ec;
      // A candidate that is no directory leaves dir empty, so a later entry can still be taken.
      // The error code overload reports a failed lookup as false instead of throwing.
      if (std::filesystem::is_directory(l, ec)) dir = l;
    }
  }
  pclose(p);
  return dir;
}

// withoutExtension is a subset of files, while bytes covers all of files. An empty dir means that
// no include directory was found, and then the other members stay empty too.
struct HeaderSet {
  std::string dir;
  std::vector<std::string> files;
  std::vector<std::string> withoutExtension;
  uintmax_t bytes = 0;
};

HeaderSet CollectHeaders() {
  HeaderSet set;
  set.dir = FindStdIncludeDir();
  if (set.dir.empty()) return set;
  std::error_code ec;
  // A directory that cannot be opened sets ec and gives an empty range; main then stops on the
  // empty file list.
  for (auto& e : std::filesystem::recursive_directory_iterator(set.dir, ec)) {
    if (!e.is_regular_file(ec)) continue;
    set.files.push_back(e.path().string());
    if (!e.path().has_extension()) set.withoutExtension.push_back(e.path().string());
    set.bytes += e.file_size(ec);
  }
  // Directory iteration has no specified order. Sorting gives ImportFiles the same sequence on
  // each run over the same tree.
  std::sort(set.files.begin(), set.files.end());
  return set;
}

// Runs a program with an argument vector (no shell); its exit code.
int Run(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers refer to the strings in arguments, which outlive the spawn and the wait. The cast
  // is needed because the argv parameter of posix_spawnp takes non-const char pointers.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  // A child ended by a signal gives -1, as a failed spawn does, so a caller need only compare with
  // 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ImportResult {
  double seconds = 0;
  double cpu = 0;
  int classes = 0;
  int slots = 0;
  int modules = 0;
  int datatypes = 0;
};

ImportResult ImportAll(const HeaderSet& set, const zuv::CppMacroList& macros) {
  // Each call fills a fresh objectbase, so no round finds classes left by an earlier one.
  zuv::Objectbase ob;
  ob.CppMacros() = macros;
  ob.Document().SetDirectory(set.dir);
  ob.GetLayoutOptions().warnings = false;
  zuv::SourceImportChoices choices;
  choices.mode = zuv::kImportSelectedOnly;
  choices.assignComments = true;
  // The clocks enclose ImportFiles alone: the set-up above and the counting below are not part of
  // seconds or cpu.
  const Clock::time_point start = Clock::now();
  const double cpuStart = CpuSeconds(RUSAGE_SELF);
  zuv::ImportFiles(ob, set.files, choices, nullptr);
  ImportResult result;
  result.cpu = CpuSeconds(RUSAGE_SELF) - cpuStart;
  result.seconds = Seconds(start);
  result.classes = ob.GetClassList().Count();
  for (zuv::ModelClass* cls : ob.GetClassList()) result.slots += cls->Slots().Count();
  result.modules = ob.GetModelStore().Modules().Modules().Count();
  result.datatypes = ob.GetDatatypeList().Count();
  // The counts are taken before this call, as the module count would not survive it.
  ob.GetModuleLists()->DeleteAllModules();
  return result;
}

// The CPU time ctags takes over the same files (its children's time), or -1.
double CtagsAll(const HeaderSet& set, const std::string& listFile, const std::string& tags) {
  // The children's counter adds up over the whole life of the process and already holds the g++
  // run of FindStdIncludeDir, so only the difference counts. Run waits for each child, which
  // brings its time into the second reading.
  const double start = CpuSeconds(RUSAGE_CHILDREN);
  int a = Run({"ctags", "--languages=C++", "-R", "-f", tags, set.dir});
  // The second run writes a tag file of its own, with "2" appended, so it does not replace the
  // first one's; main removes both.
  int b = Run({"ctags", "--language-force=C++", "-f", tags + "2", "-L", listFile});
  if (a != 0 || b != 0) return -1;
  return CpuSeconds(RUSAGE_CHILDREN) - start;
}

// Argument 0: no macro list; 1: the user's macros.
void BM_ImportStdHeaders(benchmark::State& state) {
  // Collected on the first call and kept for both arguments, outside the timed loop.
  static const HeaderSet set = CollectHeaders();
  const zuv::CppMacroList macros =
      UseMacros(state.range(0) ? kUserMacros : std::vector<std::string>());
  // The time reported here covers all of ImportAll, including making and destroying the
  // objectbase, so it is larger than the seconds and cpu that ImportAll measures itself.
  for (auto _ : state) benchmark::DoNotOptimize(ImportAll(set, macros).classes);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(set.bytes));
}
BENCHMARK(BM_ImportStdHeaders)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  auto* app = new zuv::MainApplication(zuv::GetServices());
  zuv::SetApplication(app);
  app->LoadResourceLibraries(ZUV_RESOURCE_DIR);
  // Stays alive to the end of main, so the registered benchmark and the rounds below both run with
  // the importer hooks.
  zuv::HooksInUse<zuv::ObjectbaseHooks> importer(
      zuv::ChangedHooks<zuv::ObjectbaseHooks>(&zuv::AddImporterHooks));
  const HeaderSet set = CollectHeaders();
  if (set.files.empty()) {
    std::fprintf(stderr, "no C++ library headers found through g++\n");
    return 1;
  }
  const std::string listFile =
      (std::filesystem::temp_directory_path() / "zuv_bench_ctags_list.txt").string();
  const std::string tagFile =
      (std::filesystem::temp_directory_path() / "zuv_bench_ctags_tags").string();
  {
    // The inner block closes the stream, so the list is fully written before ctags reads it.
    std::ofstream list(listFile);
    for (const std::string& f : set.withoutExtension) list << f << '\n';
  }
  benchmark::RunSpecifiedBenchmarks();
  std::printf("%zu files (%zu without extension), %ju bytes\n", set.files.size(),
              set.withoutExtension.size(), set.bytes);
  struct Variant {
    const char* name;
    std::vector<std::string> macros;
  };
  const Variant variants[] = {{"no macro list", {}}, {"the user's six macros", kUserMacros}};
  for (const Variant& variant : variants) {
    const zuv::CppMacroList macros = UseMacros(variant.macros);
    // The three minima are in seconds and start far above a real measurement, so the first round
    // replaces them.
    double import = 1e9;
    double wall = 1e9;
    double ctags = 1e9;
    ImportResult last;
    for (int round = 0; round < 3; ++round) {
      // Import and ctags take turns within a round, so both meet similar machine conditions. The
      // smallest of three times is the one least disturbed by other load.
      last = ImportAll(set, macros);
      import = std::min(import, last.cpu);
      wall = std::min(wall, last.seconds);
      const double c = CtagsAll(set, listFile, tagFile);
      if (c < 0) {
        std::fprintf(stderr,
                     "ctags did not run (universal-ctags is installed by setup.sh bench)\n");
        return 1;
      }
      ctags = std::min(ctags, c);
    }
    std::printf("%s: %d classes, %d members, %d datatypes, %d modules\n", variant.name,
                last.classes, last.slots, last.datatypes, last.modules);
    // The ratio divides the two minima, which may come from different rounds: 0.9 s against 0.3 s
    // prints 900.0 ms, 300.0 ms and 3.00x.
    std::printf("  import CPU %.1f ms (wall %.1f ms), ctags CPU %.1f ms, ratio %.2fx\n",
                import * 1e3, wall * 1e3, ctags * 1e3, import / ctags);
  }
  std::filesystem::remove(listFile);
  std::filesystem::remove(tagFile);
  std::filesystem::remove(tagFile + "2");
  benchmark::Shutdown();
  return 0;
}
