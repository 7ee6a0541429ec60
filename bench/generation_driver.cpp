// Generate all for 1,600 classes of 20 slots each, a header and a source per class, into
// an empty directory, beside writing the same bytes plainly (open, write, close) under the
// same names into another empty directory, in one run; the counter "ratio" is generation
// time over plain time, each the best of the runs. Generation's time includes the one
// sync that makes its files durable; "sync_s" is that part of it, and "plain_sync_s" what
// the same sync costs after the plain writes, for comparison.
// Then Generate all and Update source again on the unchanged model: their times and the
// number of files they wrote (replaced files get new inodes).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "foundation/main_application.h"
#include "generator/generation_driver.h"
#include "generator/module_file_writer.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/modules/module_writer.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase.h"
#include "platform/deferred_sync.h"
#include "platform/services.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// Makes what was written into the directory durable, as generation's run does at its end.
void SyncDirectory(const std::filesystem::path& dir) {
  // The descriptor only names the filesystem: syncfs flushes everything pending on the filesystem
  // that holds the directory, so other programs' unwritten data can add to the time measured
  // around this call.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::syncfs(fd);
  ::close(fd);
}

// Builds one header module, one source module and one class per step. The header comes first
// because the source's include element points to it, and the class must exist before its slots,
// which are constructed with it.
void Fill(zuv::Objectbase& ob, int classes, int slots) {
  static const zuv::SlotKind kinds[] = {zuv::SlotKind::kInteger, zuv::SlotKind::kMethod,
                                        zuv::SlotKind::kChar, zuv::SlotKind::kMethod};
  zuv::Module* defaults = ob.GetModelStore().Modules().GetDefaultModule();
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
    cls->AssignComment("A generated class for the benchmark");
    ob.GetClassList().Append(cls);
    cls->MoveToModule(header);
    for (int s = 0; s < slots; ++s) {
      auto* slot = new zuv::Slot(cls);
      // The kinds repeat every four slots, so 20 slots give five integers, five chars and ten
      // methods.
      const zuv::SlotKind kind = kinds[s % 4];
      slot->SetKind(kind);
      slot->SetName("m_slot" + std::to_string(s));
      slot->SetAccess(1);
      slot->SetComment("slot comment");
      if (kind == zuv::SlotKind::kMethod) {
        slot->SetReturnType("int");
        slot->SetParameterList("int a, int b");
        slot->SetBody("return a + b;");
      }
      // The class itself went to the header module, while the definition of every slot, data slots
      // as well as methods, goes to the source module.
      slot->MoveDefinitionToModule(source);
    }
  }
}

// Keeps each file's bytes in memory under its full path, so the plain writes can repeat them
// without reading inside their timed part. Subdirectories are not descended into, and a file that
// cannot be opened is left out of the map and so out of the file count.
std::map<std::string, std::string> ReadAll(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::FILE* in = std::fopen(entry.path().c_str(), "rb");
    if (!in) continue;
    std::string bytes;
    char buffer[65536];
    // A short read is appended and the loop ends at the first read of zero bytes: a file of 70,000
    // bytes arrives as 65,536, then 4,464, then 0.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
    std::fclose(in);
    files[entry.path().string()] = std::move(bytes);
  }
  return files;
}

std::map<std::string, ino_t> Inodes(const std::filesystem::path& dir) {
  std::map<std::string, ino_t> inodes;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    struct stat st;
    if (::stat(entry.path().c_str(), &st) == 0) inodes[entry.path().string()] = st.st_ino;
  }
  return inodes;
}

// Counts paths that are new or whose inode changed; a path that disappeared is not counted, nor is
// a file rewritten in place. With a:1, b:2 before and a:1, b:5, c:7 after, the result is 2.
int Written(const std::map<std::string, ino_t>& before, const std::map<std::string, ino_t>& after) {
  int written = 0;
  for (const auto& [path, inode] : after) {
    auto found = before.find(path);
    if (found == before.end() || found->second != inode) ++written;
  }
  return written;
}

void BM_GenerateAllAgainstPlainWrites(benchmark::State& state) {
  const int classes = static_cast<int>(state.range(0));
  const int slots = static_cast<int>(state.range(1));
  zuv::MainApplication app(zuv::GetServices());
  zuv::SetApplication(&app);
  app.LoadResourceLibraries(ZUV_RESOURCE_DIR);
  zuv::HooksInUse<zuv::ModelHooks> generator(
      zuv::WithHook(&zuv::ModelHooks::moduleWriter, &zuv::GetModuleFileWriter()));

  // The process id keeps runs at the same time apart, and the plain directory is a sibling of this
  // one, under the same temporary directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zuv-bench-generate-" + std::to_string(getpid()));
  const std::filesystem::path plainDir = dir.string() + "-plain";
  std::filesystem::create_directories(dir);
  // Held by pointer so that it can be destroyed before the application is unset at the end; a
  // plain local would outlive that call.
  auto ob = std::make_unique<zuv::Objectbase>();
  ob->Document().SetDirectory(dir.string());
  ob->GetLayoutOptions().warnings = false;
  ob->UpdateSettings([](zuv::StoredSettings& s) {
    s.headerPath = "";
    s.sourcePath = "";
  });
  ob->ClearModified();
  Fill(*ob, classes, slots);

  // Starting from infinity lets the first pass set every best time, and with it the sync time,
  // which has no minimum of its own.
  constexpr double kNone = std::numeric_limits<double>::infinity();
  double generate = kNone, sync = 0, plain = kNone, plainSync = kNone, again = kNone,
         update = kNone;
  int files = 0, writtenAgain = 0, writtenUpdate = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Flushes the removal of the last pass's files before the clock starts, so generation does not
    // pay for it.
    SyncDirectory(dir);
    // The modules still carry the times of files just removed. The repeated runs further down
    // leave the times alone, since they are to find an unchanged model.
    for (zuv::Module* module : ob->GetModuleLists()->Modules()) module->SetFileTime(0);
    // The benchmark's own run takes the sync from generation's, to time it apart.
    auto start = Clock::now();
    zuv::DeferredSync durable;
    zuv::GenerateSources(*ob, nullptr, zuv::GenerationMode::kGenerateAll);
    const auto syncStart = Clock::now();
    durable.Finish();
    const double total = Seconds(start);
    // The sync time is taken from the pass with the best total, so it stays a part of that total:
    // totals of 2.0 and 1.8 with syncs of 0.5 and 0.6 report 1.8 and 0.6.
    if (total < generate) {
      generate = total;
      sync = Seconds(syncStart);
    }

    const std::map<std::string, std::string> written = ReadAll(dir);
    files = static_cast<int>(written.size());
    std::filesystem::remove_all(plainDir);
    std::filesystem::create_directories(plainDir);
    SyncDirectory(plainDir);
    start = Clock::now();
    for (const auto& [path, bytes] : written) {
      // Only the file name is kept from the generated path, which moves the target into the plain
      // directory.
      const std::filesystem::path target = plainDir / std::filesystem::path(path).filename();
      std::FILE* out = std::fopen(target.c_str(), "wb");
      if (!out) continue;
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
    }
    plain = std::min(plain, Seconds(start));
    start = Clock::now();
    SyncDirectory(plainDir);
    // This minimum is independent of the one for the writes, so the two may come from different
    // passes.
    plainSync = std::min(plainSync, Seconds(start));

    std::map<std::string, ino_t> before = Inodes(dir);
    start = Clock::now();
    zuv::GenerateSources(*ob, nullptr, zuv::GenerationMode::kGenerateAll);
    again = std::min(again, Seconds(start));
    std::map<std::string, ino_t> after = Inodes(dir);
    // Overwritten in each pass, so the counter reports the last pass, while the times are the best
    // of all passes.
    writtenAgain = Written(before, after);

    start = Clock::now();
    zuv::GenerateSources(*ob, nullptr, zuv::GenerationMode::kUpdateSource);
    update = std::min(update, Seconds(start));
    // The inodes left by the second Generate all are the baseline here, so only files replaced by
    // Update source count.
    writtenUpdate = Written(after, Inodes(dir));
  }
  state.counters["files"] = files;
  state.counters["generate_s"] = generate;
  state.counters["sync_s"] = sync;
  state.counters["plain_s"] = plain;
  state.counters["plain_sync_s"] = plainSync;
  // The numerator includes the sync and the denominator does not: 3.0 s against 1.5 s of plain
  // writes gives 2, whatever the plain sync cost.
  state.counters["ratio"] = plain > 0 ? generate / plain : 0;
  state.counters["unchanged_all_s"] = again;
  state.counters["unchanged_all_written"] = writtenAgain;
  state.counters["unchanged_update_s"] = update;
  state.counters["unchanged_update_written"] = writtenUpdate;

  // The modules go while their objectbase still exists, and the objectbase goes while the
  // application is still set.
  ob->GetModuleLists()->DeleteAllModules();
  ob.reset();
  zuv::SetApplication(nullptr);
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(plainDir);
}

// The arguments are classes, then slots per class, 32,000 slots in all; the three iterations are
// the runs from which the best times are taken.
BENCHMARK(BM_GenerateAllAgainstPlainWrites)
    ->Args({1600, 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
