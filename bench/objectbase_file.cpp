// Saves and loads a large objectbase through the real Save and Load, beside a plain copy
// of the same file's bytes (read whole, written to another file). The counters save/copy
// and load/copy are the ratios of the times.
//
// The file stores the total slot count in 16 bits, so 5,000 classes with 20 slots each
// (100,000 slots) are refused by the save; the runs take the most the format holds:
// 5,000 classes with 6 slots each, and 1,600 classes with 20 slots each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/main_application.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

void Fill(zuv::Objectbase& ob, int kClasses, int kSlotsPerClass) {
  static const zuv::SlotKind kinds[] = {zuv::SlotKind::kInteger, zuv::SlotKind::kMethod,
                                        zuv::SlotKind::kChar, zuv::SlotKind::kReference};
  std::vector<zuv::ModelClass*> made;
  made.reserve(kClasses);
  for (int c = 0; c < kClasses; ++c) {
    auto* cls = new zuv::ModelClass(&ob);
    cls->SetName(("Class" + std::to_string(c)).c_str());
    cls->AssignComment("A generated class for the benchmark");
    ob.classes.Append(cls);
    made.push_back(cls);
    if (c > 0 && c % 10 != 0) {
      zuv::ModelClass* base = made[c - c % 10];  // groups of ten under one root
      base->AddSubclassLink(cls, 1, 2, "");
      cls->AddSuperclassLink(base, 1, 2, "");
    }
    for (int s = 0; s < kSlotsPerClass; ++s) {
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

bool PlainCopy(const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  std::fseek(in, 0, SEEK_END);
  const long size = std::ftell(in);
  std::fseek(in, 0, SEEK_SET);
  std::string bytes(static_cast<size_t>(size), '\0');
  const size_t read = std::fread(bytes.data(), 1, bytes.size(), in);
  std::fclose(in);
  std::FILE* out = std::fopen(to.c_str(), "wb");
  if (!out) return false;
  const size_t written = std::fwrite(bytes.data(), 1, read, out);
  const bool closed = std::fclose(out) == 0;
  return read == bytes.size() && written == read && closed;
}

void BM_ObjectbaseSaveLoadAgainstCopy(benchmark::State& state) {
  const int classes = static_cast<int>(state.range(0));
  const int slotsPerClass = static_cast<int>(state.range(1));
  zuv::MainApplication app(zuv::GetServices());
  zuv::SetApplication(&app);
  app.LoadResourceLibraries(ZUV_RESOURCE_DIR);

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zuv-bench-obfile-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "big.zuv").string();
  const std::string copyPath = (dir / "copy.zuv").string();

  auto source = std::make_unique<zuv::Objectbase>();
  source->backupFiles = 0;
  Fill(*source, classes, slotsPerClass);

  double save = 0, load = 0, copy = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    if (!source->Save(nullptr, path)) {
      state.SkipWithError("save failed");
      break;
    }
    save += Seconds(t);

    auto loaded = std::make_unique<zuv::Objectbase>();
    t = Clock::now();
    if (!loaded->Load(path, nullptr) || loaded->classes.Count() != classes) {
      state.SkipWithError("load failed");
      break;
    }
    load += Seconds(t);
    loaded.reset();

    t = Clock::now();
    if (!PlainCopy(path, copyPath)) {
      state.SkipWithError("copy failed");
      break;
    }
    copy += Seconds(t);
  }
  if (copy > 0) {
    state.counters["save/copy"] = save / copy;
    state.counters["load/copy"] = load / copy;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    const double runs = static_cast<double>(state.iterations());
    std::printf("objectbase file, %d classes x %d slots: save/copy %.2f, load/copy %.2f "
                "(%.0f bytes; a run: save %.1f ms, load %.1f ms, copy %.1f ms)\n",
                classes, slotsPerClass, save / copy, load / copy,
                static_cast<double>(std::filesystem::file_size(path)), 1000 * save / runs,
                1000 * load / runs, 1000 * copy / runs);
  }
  source.reset();
  zuv::SetApplication(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ObjectbaseSaveLoadAgainstCopy)
    ->Args({5000, 6})
    ->Args({1600, 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
