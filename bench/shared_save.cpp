// Saves an objectbase that was loaded from a shared file, as a second instance does,
// through the real Save: the lock beside the file, the check of the bytes on disk against
// those loaded, the temporary file, its sync and the rename. Beside it, in the same run,
// the same bytes written to a temporary file, synced and renamed over a target with
// nothing else. The counter is the ratio of the two times; the passes alternate, so that
// both meet the disk in the same state.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/main_application.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase.h"
#include "platform/file_lock.h"
#include "platform/file_stamp.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

void Fill(zuv::Objectbase& ob, int classes, int slotsPerClass) {
  for (int c = 0; c < classes; ++c) {
    auto* cls = new zuv::ModelClass(&ob);
    cls->SetName(("Class" + std::to_string(c)).c_str());
    cls->AssignComment("A class of a shared project, with a comment of some length to it");
    ob.GetClassList().Append(cls);
    for (int s = 0; s < slotsPerClass; ++s) {
      auto* slot = new zuv::Slot(cls);
      slot->SetKind(s % 2 ? zuv::SlotKind::kMethod : zuv::SlotKind::kInteger);
      slot->SetName(("m_slot" + std::to_string(s)).c_str());
      slot->SetComment("what the slot is for, in a line or two of text");
      if (s % 2) {
        slot->SetReturnType("int");
        slot->SetParameterList("int a, int b");
        slot->SetBody("return a + b; // and more lines of the body that the method has");
      }
    }
  }
}

// The bytes into a temporary file beside the target, synced, renamed over it.
bool SyncedWrite(const std::string& bytes, const std::string& target) {
  const std::string temporary = target + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool ok = done == bytes.size() && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok && std::rename(temporary.c_str(), target.c_str()) == 0;
}

void BM_SharedSaveAgainstSyncedWrite(benchmark::State& state) {
  zuv::MainApplication app(zuv::GetServices());
  zuv::SetApplication(&app);
  app.LoadResourceLibraries(ZUV_RESOURCE_DIR);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zuv-bench-shared-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "shared.zuv").string();
  const std::string plain = (dir / "plain.zuv").string();
  {
    zuv::Objectbase first;
    first.GetLayoutOptions().backupFiles = false;
    Fill(first, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!first.Save(nullptr, path)) state.SkipWithError("first save failed");
  }
  auto ob = std::make_unique<zuv::Objectbase>();
  if (!ob->Load(path, nullptr)) state.SkipWithError("load failed");
  ob->GetLayoutOptions().backupFiles = false;
  std::string bytes;
  zuv::ReadWholeFile(path, bytes);

  double save = 0;
  double write = 0;
  double digest = 0;
  bool first = true;  // one untimed round, so that both find the disk as the others left it
  for (auto _ : state) {
    for (int round = first ? 0 : 1; round < 2; ++round) {
      ob->SetModified();
      const Clock::time_point a = Clock::now();
      const bool saved = ob->Save(nullptr, path);
      const double s = Seconds(a);
      const Clock::time_point b = Clock::now();
      const bool written = SyncedWrite(bytes, plain);
      const double w = Seconds(b);
      if (!saved || !written) state.SkipWithError("a save or a write failed");
      const Clock::time_point c = Clock::now();
      benchmark::DoNotOptimize(zuv::StampOfPath(path));
      { zuv::FileLock lock = zuv::FileLock::Acquire(path); }
      const double d = Seconds(c);
      if (round == 1) {
        save += s;
        write += w;
        digest += d;
      }
    }
    first = false;
  }
  if (write > 0) {
    const double runs = static_cast<double>(state.iterations());
    state.counters["save/synced write"] = save / write;
    state.counters["bytes"] = static_cast<double>(bytes.size());
    std::printf(
        "shared save, %.1f MB: save %.1f ms, the same bytes to a synced temporary file and "
        "renamed %.1f ms a run: save/synced write %.2f (the lock taken and let go and a stamp "
        "of the file read again: %.1f ms)\n",
        static_cast<double>(bytes.size()) / 1e6, 1000 * save / runs, 1000 * write / runs,
        save / write, 1000 * digest / runs);
  }
  ob.reset();
  zuv::SetApplication(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SharedSaveAgainstSyncedWrite)
    ->Args({1500, 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
