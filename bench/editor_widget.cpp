// The editor in its Qt widget, offscreen, for a 1,000-line and a 100,000-line C++ file in one
// run: (a) a plain read of the file's bytes, (b) SourceBuffer::Load alone (with the colouring
// the editor attaches, which colours lines as they are asked for), (b') the same load with every
// line's colours asked for, last line first, (c) opening the file in an EditorWidget up to the
// end of its first paint into an image; then a page down with its repaint, and one character
// typed in the middle line with its repaint.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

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
  Setup() : app(GetServices()), manager(ini) {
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
    if (editor.Cursor().Line() >= last - editor.VisibleLines()) {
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
BENCHMARK(BufferLoadAndColourAll)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndFirstPaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PageDown)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TypeInTheMiddleLine)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zuv

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
