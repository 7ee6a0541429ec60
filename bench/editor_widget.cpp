// The editor in its Qt widget, offscreen, for a 1,000-line and a 100,000-line C++ file in one
// run: (a) a plain read of the file's bytes, (b) SourceBuffer::Load alone (with the colouring
// the editor attaches, which colours lines as they are asked for), (b') the same load with every
// line's colours asked for, last line first, (c) opening the file in an EditorWidget up to the
// end of its first paint into an image; then a page down with its repaint, and one character
// typed in the middle line with its repaint.
//
// LoadAgainstRead times the load beside a plain read of the same file in one run, pass after
// pass: the read takes the file's size and reads it whole into a block it keeps until the pass
// ends, as the load does with its bytes; each pass frees what it took before its clock stops.
// Warm, each timed pass follows an untimed one of its own kind and finds the memory that one
// gave back, as far as the allocator kept it; cold, the allocator returns its free memory to
// the system before every pass, so each pass pays for the pages it touches. The counters are
// the ratios to that read and to a read through an ifstream (ReadBytes); the page faults of
// each pass are printed beside them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "bench/process_counters.h"
#include "bench/program_allocator.h"
#include "bench/sample_source.h"
#include "editor/editor_manager.h"
#include "editor/source_buffer.h"
#include "editor/source_editor.h"
#include "editor/syntax_scanner.h"
#include "editor/ui/editor_widget.h"
#include "foundation/main_application.h"
#include "platform/ini_file.h"

namespace zuv {
namespace {

constexpr int kWidth = 660;
constexpr int kHeight = 496;

struct Setup {
  Setup() : app(GetServices()), manager(ini, app.GetServices()) {
    app.LoadResourceLibraries(ZUV_RESOURCE_DIR);
    SetApplication(&app);
    std::string pattern = (std::filesystem::temp_directory_path() / "zuv_bench_XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
  }
  ~Setup() {
    widgets.clear();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  const std::string& File(int lines) {
    std::string& path = files[lines];
    if (path.empty()) {
      path = dir + "/file" + std::to_string(lines) + ".cpp";
      std::ofstream(path, std::ios::binary) << MakeSampleSource(lines, true);
    }
    return path;
  }
  // A shown widget on the file, painted once.
  EditorWidget& Widget(int lines) {
    auto& widget = widgets[lines];
    if (!widget) {
      widget = std::make_unique<EditorWidget>();
      widget->resize(kWidth, kHeight);
      widget->OpenFile(manager, File(lines), "T", "");
      widget->show();
      // Painting needs the window exposed.
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
      widget->repaint();
    }
    return *widget;
  }

  MainApplication app;
  IniFile ini;
  EditorManager manager;
  std::string dir;
  std::map<int, std::string> files;
  std::map<int, std::unique_ptr<EditorWidget>> widgets;
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void ReadBytes(benchmark::State& state) {
  const std::string& path = TheSetup().File(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
  }
}

void BufferLoad(benchmark::State& state) {
  const std::string& path = TheSetup().File(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SourceBuffer buffer;
    SyntaxScanner scanner;
    scanner.Attach(&buffer);
    buffer.SetScanner(&scanner);
    benchmark::DoNotOptimize(buffer.Load(path).Ok());
  }
}

// The file's bytes in one block of its size, as the load reads them; the block's address, or
// null when the file could not be read whole.
char* ReadPlain(const std::string& path, size_t& size) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  char* block = nullptr;
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    size = static_cast<size_t>(st.st_size);
    block = static_cast<char*>(std::malloc(size + 1));
    size_t got = 0;
    while (block && got < size) {
      const ssize_t n = read(fd, block + got, size - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (block && got < size) {
      std::free(block);
      block = nullptr;
    }
  }
  close(fd);
  return block;
}

std::string ReadThroughStream(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Wall-clock and CPU seconds and page faults of one kind of pass, added up.
struct PassTime {
  double wall = 0;
  double cpu = 0;
  long faults = 0;
};

enum class Memory { Warm, Cold };

// Times a pass. A warm pass comes right after an untimed one of its own kind, whose memory
// it finds; a cold one starts on memory given back to the system.
template <typename Pass>
void Time(PassTime& into, Memory memory, Pass pass) {
  if (memory == Memory::Warm)
    pass();
  else
    malloc_trim(0);
  const auto wall = std::chrono::steady_clock::now();
  const double cpu = CpuSeconds();
  const int64_t faults = PageFaults();
  pass();
  into.faults += PageFaults() - faults;
  into.cpu += CpuSeconds() - cpu;
  into.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
}

void LoadAgainstRead(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const Memory memory = static_cast<Memory>(state.range(1));
  const std::string& path = TheSetup().File(lines);
  PassTime load, read, stream;
  size_t size = 0;
  for (auto _ : state) {
    Time(read, memory, [&] {
      char* bytes = ReadPlain(path, size);
      if (!bytes) state.SkipWithError("the file could not be read");
      benchmark::DoNotOptimize(bytes);
      std::free(bytes);
    });
    Time(load, memory, [&] {
      SourceBuffer buffer;
      SyntaxScanner scanner;
      scanner.Attach(&buffer);
      buffer.SetScanner(&scanner);
      if (!buffer.Load(path).Ok() || buffer.Count() != lines + 1)
        state.SkipWithError("the load failed");
    });
    Time(stream, memory, [&] {
      const std::string bytes = ReadThroughStream(path);
      benchmark::DoNotOptimize(bytes.data());
    });
  }
  if (read.wall <= 0 || stream.wall <= 0 || read.cpu <= 0 || stream.cpu <= 0) return;
  const double runs = static_cast<double>(state.iterations());
  state.counters["load/read"] = load.wall / read.wall;
  state.counters["load/ifstream"] = load.wall / stream.wall;
  state.counters["cpu load/read"] = load.cpu / read.cpu;
  std::printf(
      "editor load, %d lines (%zu bytes), %s: load/read %.2f, load/ifstream read %.2f; in CPU "
      "time %.2f and %.2f (a pass: load %.2f ms, read %.2f ms, ifstream read %.2f ms; page "
      "faults %.0f, %.0f and %.0f)\n",
      lines, size, memory == Memory::Cold ? "cold" : "warm", load.wall / read.wall,
      load.wall / stream.wall, load.cpu / read.cpu, load.cpu / stream.cpu, 1000 * load.wall / runs,
      1000 * read.wall / runs, 1000 * stream.wall / runs, static_cast<double>(load.faults) / runs,
      static_cast<double>(read.faults) / runs, static_cast<double>(stream.faults) / runs);
}

void BufferLoadAndColourAll(benchmark::State& state) {
  const std::string& path = TheSetup().File(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SourceBuffer buffer;
    SyntaxScanner scanner;
    scanner.Attach(&buffer);
    buffer.SetScanner(&scanner);
    benchmark::DoNotOptimize(buffer.Load(path).Ok());
    benchmark::DoNotOptimize(buffer.Tail()->AttributeAt(0));
  }
}

void OpenAndFirstPaint(benchmark::State& state) {
  Setup& setup = TheSetup();
  const std::string& path = setup.File(static_cast<int>(state.range(0)));
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    auto widget = std::make_unique<EditorWidget>();
    widget->resize(kWidth, kHeight);
    widget->OpenFile(setup.manager, path, "T", "");
    widget->render(&image);
    state.PauseTiming();
    widget.reset();
    state.ResumeTiming();
  }
}

void PageDown(benchmark::State& state) {
  EditorWidget& widget = TheSetup().Widget(static_cast<int>(state.range(0)));
  SourceEditor& editor = *widget.Editor();
  const int32_t last = editor.Buffer().Count() - 1;
  for (auto _ : state) {
    if (editor.Cursor().Line() >= last - editor.Display().VisibleLines()) {
      state.PauseTiming();
      editor.ExecuteCommand(EditorCommand::TextStart);
      widget.Update();
      state.ResumeTiming();
    }
    editor.ExecuteCommand(EditorCommand::PageDown);
    widget.Update();
  }
}

void TypeInTheMiddleLine(benchmark::State& state) {
  EditorWidget& widget = TheSetup().Widget(static_cast<int>(state.range(0)));
  SourceEditor& editor = *widget.Editor();
  editor.MoveCursorTo(false, {8, editor.Buffer().Count() / 2 + 3});
  widget.Update();
  bool typed = false;
  for (auto _ : state) {
    // Type and take back in turn, so the line keeps its length.
    editor.ExecuteCommand(typed ? EditorCommand::Backspace : EditorCommand::InsertCharacter, "x");
    widget.Update();
    typed = !typed;
  }
}

BENCHMARK(ReadBytes)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BufferLoad)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
// A fixed number of passes, so each figure is printed once.
BENCHMARK(LoadAgainstRead)
    ->Args({1000, static_cast<int>(Memory::Warm)})
    ->Args({1000, static_cast<int>(Memory::Cold)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);
BENCHMARK(LoadAgainstRead)
    ->Args({100000, static_cast<int>(Memory::Warm)})
    ->Args({100000, static_cast<int>(Memory::Cold)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BufferLoadAndColourAll)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndFirstPaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PageDown)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TypeInTheMiddleLine)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zuv

int main(int argc, char** argv) {
  zuv_bench::SetAllocatorAsTheProgramDoes(argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
