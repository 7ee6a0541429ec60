// Saves and loads a large objectbase through the real Save and Load, beside three passes
// over the same file: a plain copy of its bytes (read whole, written to another file), a
// pass that reads every record in order through the record primitives alone, building
// nothing, and the copy again with a save's safety steps (a temporary file, synced and
// renamed over the target), which bound what a save can reach on the disk at hand. The
// counters are the ratios of the times; the runs of 2,500 and 20,000 classes also give
// the growth of the load time between them.
//
// Each pass is also timed in CPU time of the process (user and kernel, page faults
// included), whose ratios hold on a machine busy with other work, where the wall-clock
// ones swing with the scheduler. The page faults of each pass are counted too: on a
// machine where a fault is dear, the memory a load touches for the first time is much of
// its cost.
//
// One untimed round of all the passes comes first, so that every timed pass finds the
// file, the copy's target and the allocator as the runs before it left them: the copy
// is as warm as the load.
//
// The file stores the class, link and total slot counts in 16 bits: the runs take the
// most slots the format holds (32,767) spread over 2,500, 10,000 and 20,000 classes,
// besides 5,000 classes with 6 slots each and 1,600 classes with 20 slots each.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/process_counters.h"
#include "bench/program_allocator.h"
#include "foundation/main_application.h"
#include "foundation/records.h"
#include "model/model_class.h"
#include "model/modules/module_element.h"
#include "model/record_context.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase.h"
#include "platform/file_handle.h"
#include "platform/services.h"

namespace {

using Clock = std::chrono::steady_clock;
using zuv::CpuSeconds;
using zuv::PageFaults;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// Wall-clock and CPU time and page faults of one pass, added up over the runs.
struct PassTime {
  double wall = 0;
  double cpu = 0;
  int64_t faults = 0;
};

class PassClock {
 public:
  explicit PassClock(PassTime& into)
      : into_(into), wall_(Clock::now()), cpu_(CpuSeconds()), faults_(PageFaults()) {}
  ~PassClock() {
    into_.wall += Seconds(wall_);
    into_.cpu += CpuSeconds() - cpu_;
    into_.faults += PageFaults() - faults_;
  }
  PassClock(const PassClock&) = delete;
  PassClock& operator=(const PassClock&) = delete;

 private:
  PassTime& into_;
  Clock::time_point wall_;
  double cpu_;
  int64_t faults_;
};

// kSlots slots in all, spread evenly over the classes.
void Fill(zuv::Objectbase& ob, int kClasses, int kSlots) {
  static const zuv::SlotKind kinds[] = {zuv::SlotKind::kInteger, zuv::SlotKind::kMethod,
                                        zuv::SlotKind::kChar, zuv::SlotKind::kReference};
  std::vector<zuv::ModelClass*> made;
  made.reserve(kClasses);
  for (int c = 0; c < kClasses; ++c) {
    auto* cls = new zuv::ModelClass(&ob);
    cls->SetName(("Class" + std::to_string(c)).c_str());
    cls->AssignComment("A generated class for the benchmark");
    ob.GetClassList().Append(cls);
    made.push_back(cls);
    if (c > 0 && c % 10 != 0) {
      zuv::ModelClass* base = made[c - c % 10];  // groups of ten under one root
      base->AddSubclassLink(cls, 1, 2, "");
      cls->AddSuperclassLink(base, 1, 2, "");
    }
    const int slotsHere = kSlots / kClasses + (c < kSlots % kClasses ? 1 : 0);
    for (int s = 0; s < slotsHere; ++s) {
      auto* slot = new zuv::Slot(cls);
      const zuv::SlotKind kind = kinds[s % 4];
      slot->SetKind(kind);
      slot->SetName(("m_slot" + std::to_string(s)).c_str());
      slot->SetComment("slot comment");
      if (kind == zuv::SlotKind::kInteger) slot->SetInitialValue("42");
      if (kind == zuv::SlotKind::kMethod) {
        slot->SetReturnType("int");
        slot->SetParameterList("int a, int b");
        slot->SetBody("return a + b;");
      }
      if (kind == zuv::SlotKind::kReference) slot->SetValueClass(made[c / 2]);
    }
  }
}

// The whole file through stdio; false when it cannot be opened or read whole.
bool ReadWhole(const std::string& from, std::string& bytes) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  std::fseek(in, 0, SEEK_END);
  const long size = std::ftell(in);
  std::fseek(in, 0, SEEK_SET);
  bytes.assign(static_cast<size_t>(size), '\0');
  const size_t read = std::fread(bytes.data(), 1, bytes.size(), in);
  std::fclose(in);
  return read == bytes.size();
}

bool PlainCopy(const std::string& from, const std::string& to) {
  std::string bytes;
  if (!ReadWhole(from, bytes)) return false;
  std::FILE* out = std::fopen(to.c_str(), "wb");
  if (!out) return false;
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), out);
  const bool closed = std::fclose(out) == 0;
  return written == bytes.size() && closed;
}

// The same copy with the safety steps of a save: into a temporary file beside the target,
// synced, then renamed over it. A save cannot be faster than this on the same disk.
bool SyncedCopy(const std::string& from, const std::string& to) {
  std::string bytes;
  if (!ReadWhole(from, bytes)) return false;
  const std::string temporary = to + ".tmp";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return false;
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), out);
  const bool synced = std::fflush(out) == 0 && ::fsync(fileno(out)) == 0;
  const bool closed = std::fclose(out) == 0;
  return written == bytes.size() && synced && closed &&
         std::rename(temporary.c_str(), to.c_str()) == 0;
}

// Every record of a file this program wrote in plain mode, read in order through the
// record primitives; nothing is built. The layout is that of the current format
// version; the pass checks that it ends exactly at the end of the file.
class RecordsOnlyPass {
 public:
  explicit RecordsOnlyPass(zuv::FileHandle& file) : f_(file) {}

  bool Run() {
    const int32_t kind = I16();
    if (kind != zuv::kKindWordPlainRelations || I16() != zuv::kObjectbaseFormatVersion) {
      return false;
    }
    for (int32_t n = I16(); n > 0; --n) {  // modules
      T(), T(), T(), F(), F(), T(), I32(), I16();
    }
    for (int32_t n = I16(); n > 0; --n) {  // classes
      I32(), T(), I16();
      T(), T(), T(), F(), F(), Stamps(), F(), T(), T(), T(), F(), F(), I16(), T();
    }
    for (int32_t n = 2 * I16(); n > 0; --n) I32(), I32(), F(), I16(), T(), F();  // links
    for (int32_t n = I16(); n > 0; --n) {                                        // slots
      I32();
      T();
      I16(), I16();
      const int32_t slotKind = I16();
      T(), I16(), T(), T(), T(), I16(), I16(), I16(), T(), T(), T(), T(), T(), Stamps();
      Datatype();
      I16(), T();
      if (slotKind == Code(zuv::SlotKind::kSlotType)) T();
      T(), T(), I16(), I16(), T();
      if (slotKind == Code(zuv::SlotKind::kClass)) I32();
      if (slotKind == Code(zuv::SlotKind::kInclude)) T(), I16();
      if (slotKind == Code(zuv::SlotKind::kPreProc) || slotKind == Code(zuv::SlotKind::kUserEntry))
        T();
      I16(), T();
    }
    for (int32_t n = I16(); n > 0; --n) I32(), T(), T(), Stamps(), T(), T(), T(), T();
    for (int32_t n = I16(); n > 0; --n) Datatype();
    Settings();
    RelationsBlock();
    return !f_.IsDamaged() && f_.Remaining() == 0;
  }
  int64_t Sink() const { return sink_; }

 private:
  static int32_t Code(zuv::SlotKind kind) { return zuv::KindCode(kind); }
  int32_t I16() {
    const int32_t v = zuv::ReadInt16(f_);
    sink_ += v;
    return f_.IsDamaged() ? 0 : v;
  }
  int32_t I32() {
    const int32_t v = zuv::ReadInt32(f_);
    sink_ += v;
    return v;
  }
  uint8_t F() {
    uint8_t v = 0;
    zuv::StreamReadFlag(f_, v);
    sink_ += v;
    return v;
  }
  void T() {
    zuv::StreamReadCharString(f_, text_);
    sink_ += text_.Length();
  }
  void Stamps() { T(), I32(), T(), T(), I32(); }
  void Datatype() {
    T(), F(), F(), T(), T();
    for (int32_t n = I16(); n > 0; --n) T();
    Stamps();
    T();
  }
  void Settings() {
    T(), T(), T();  // global types module, makefile, reserved text
    F();            // link extra object
    // Extra link object, makefile scheme, project files, make options, names.
    for (int i = 0; i < 2 + 3 + 8 + 3; ++i) T();
    for (int32_t n = I16(); n > 0; --n) {  // views
      T(), T(), F();
      for (int32_t c = I16(); c > 0; --c) T();
      Stamps();
    }
    for (int i = 0; i < 4; ++i) T();
    for (int32_t n = I16(); n > 0; --n) T(), T(), I16(), T(), I16();  // container classes
    F(), F(), F(), I16(), F();
    if (F()) T();
    I16();
    for (int32_t n = I16(); n > 0; --n) {  // element lists
      T();
      for (int32_t e = I16(); e > 0; --e) {
        switch (static_cast<zuv::ModuleElementKind>(I16())) {
          case zuv::ModuleElementKind::kComment:
          case zuv::ModuleElementKind::kIncludeModule:
          case zuv::ModuleElementKind::kMemberDefinition:
            T(), I16();
            break;
          case zuv::ModuleElementKind::kMetaCommand:
            I16();
            break;
          default:
            T();
            break;
        }
      }
      Stamps();
    }
    F(), F(), I32(), I16(), I16(), I16();
  }
  void RelationsBlock() {
    I16();
    for (int32_t n = I16(); n > 0; --n) {
      T(), I16(), I16();
      for (int32_t p = I16(); p > 0; --p) T(), I16(), I16();
    }
    for (int32_t n = I16(); n > 0; --n) I16(), T(), T(), T(), T(), I16(), I16(), F(), T(), T(), T();
    for (int32_t n = I16(); n > 0; --n) T(), I16(), T();
    for (int32_t n = I16(); n > 0; --n) T(), T();
  }

  zuv::FileHandle& f_;
  zuv::CharString text_;
  int64_t sink_ = 0;
};

bool RecordsOnly(const std::string& path, int64_t& sink) {
  zuv::FileHandle file = zuv::OpenFileForReading(path);
  if (!file.IsOpen()) return false;
  RecordsOnlyPass pass(file);
  const bool whole = pass.Run();
  sink += pass.Sink();
  return whole;
}

// Load time per class count, for the growth between the runs.
std::map<int, double>& LoadTimes() {
  static std::map<int, double> times;
  return times;
}

void BM_ObjectbaseSaveLoadAgainstCopy(benchmark::State& state) {
  const int classes = static_cast<int>(state.range(0));
  const int slots = static_cast<int>(state.range(1));
  zuv::MainApplication app(zuv::GetServices());
  zuv::SetApplication(&app);
  app.LoadResourceLibraries(ZUV_RESOURCE_DIR);

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zuv-bench-obfile-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "big.zuv").string();
  const std::string copyPath = (dir / "copy.zuv").string();
  const std::string syncedPath = (dir / "synced.zuv").string();

  auto source = std::make_unique<zuv::Objectbase>();
  source->GetLayoutOptions().backupFiles = false;
  Fill(*source, classes, slots);

  PassTime saveTime, loadTime, copyTime, recordsTime, syncedTime;
  int64_t sink = 0;
  // The five passes once, timed into the given totals; the error of the first that failed.
  auto round = [&](PassTime& save, PassTime& load, PassTime& copy, PassTime& records,
                   PassTime& synced) -> const char* {
    bool ok;
    {
      PassClock clock(save);
      ok = source->Save(nullptr, path);
    }
    if (!ok) return "save failed";

    auto loaded = std::make_unique<zuv::Objectbase>();
    {
      PassClock clock(load);
      ok = loaded->Load(path, nullptr);
    }
    if (!ok || loaded->GetClassList().Count() != classes) return "load failed";
    loaded.reset();

    {
      PassClock clock(copy);
      ok = PlainCopy(path, copyPath);
    }
    if (!ok) return "copy failed";

    {
      PassClock clock(records);
      ok = RecordsOnly(path, sink);
    }
    if (!ok) return "the records-only pass did not read the file whole";

    {
      PassClock clock(synced);
      ok = SyncedCopy(path, syncedPath);
    }
    if (!ok) return "synced copy failed";
    return nullptr;
  };
  PassTime untimed;
  if (const char* error = round(untimed, untimed, untimed, untimed, untimed)) {
    state.SkipWithError(error);
  }
  for (auto _ : state) {
    if (const char* error = round(saveTime, loadTime, copyTime, recordsTime, syncedTime)) {
      state.SkipWithError(error);
      break;
    }
  }
  benchmark::DoNotOptimize(sink);
  const double save = saveTime.wall, load = loadTime.wall, copy = copyTime.wall,
               records = recordsTime.wall;
  if (copy > 0 && records > 0) {
    state.counters["save/copy"] = save / copy;
    state.counters["load/copy"] = load / copy;
    state.counters["load/records"] = load / records;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    const double runs = static_cast<double>(state.iterations());
    LoadTimes()[classes] = load / runs;
    std::printf(
        "objectbase file, %d classes, %d slots: save/copy %.2f, load/copy %.2f, "
        "load/records %.2f (%.0f bytes; a run: save %.1f ms, load %.1f ms = %.2f us a "
        "class, copy %.1f ms, records only %.1f ms)\n",
        classes, slots, save / copy, load / copy, load / records,
        static_cast<double>(std::filesystem::file_size(path)), 1000 * save / runs,
        1000 * load / runs, 1e6 * load / runs / classes, 1000 * copy / runs, 1000 * records / runs);
    if (syncedTime.wall > 0) {
      state.counters["save/synced copy"] = save / syncedTime.wall;
      std::printf("  beside a copy through a synced temporary file (%.1f ms a run): save %.2f\n",
                  1000 * syncedTime.wall / runs, save / syncedTime.wall);
    }
    if (copyTime.cpu > 0 && recordsTime.cpu > 0) {
      state.counters["cpu save/copy"] = saveTime.cpu / copyTime.cpu;
      state.counters["cpu load/copy"] = loadTime.cpu / copyTime.cpu;
      state.counters["cpu load/records"] = loadTime.cpu / recordsTime.cpu;
      std::printf(
          "  in CPU time: save/copy %.2f, load/copy %.2f, load/records %.2f (a run: save %.1f "
          "ms, load %.1f ms, copy %.1f ms, records only %.1f ms)\n",
          saveTime.cpu / copyTime.cpu, loadTime.cpu / copyTime.cpu, loadTime.cpu / recordsTime.cpu,
          1000 * saveTime.cpu / runs, 1000 * loadTime.cpu / runs, 1000 * copyTime.cpu / runs,
          1000 * recordsTime.cpu / runs);
    }
    std::printf("  page faults a run: save %.0f, load %.0f, copy %.0f, records only %.0f\n",
                static_cast<double>(saveTime.faults) / runs,
                static_cast<double>(loadTime.faults) / runs,
                static_cast<double>(copyTime.faults) / runs,
                static_cast<double>(recordsTime.faults) / runs);
    if (classes == 20000 && LoadTimes().count(2500)) {
      const double growth = LoadTimes()[20000] / LoadTimes()[2500];
      state.counters["growth from 2500"] = growth;
      std::printf("load growth from 2,500 to 20,000 classes: %.2fx\n", growth);
    }
  }
  source.reset();
  zuv::SetApplication(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ObjectbaseSaveLoadAgainstCopy)
    ->Args({2500, 32767})
    ->Args({5000, 30000})
    ->Args({1600, 32000})
    ->Args({10000, 32767})
    ->Args({20000, 32767})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  zuv_bench::SetAllocatorAsTheProgramDoes(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
