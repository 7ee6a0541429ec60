// The editing engine alone, painting into the recording device: a page down with its
// paint, and one keystroke in the middle line with its paint, for a 1,000-line and a
// 100,000-line C++ text in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/sample_source.h"
#include "editor/editor_manager.h"
#include "editor/source_editor.h"
#include "foundation/main_application.h"
#include "platform/ini_file.h"
#include "platform/testing/recording_output_device.h"

namespace zuv {
namespace {

// A host that paints what is invalidated whenever the engine asks for it.
class BenchHost : public EditorHostWindow, public EditorView {
 public:
  // Null until SourceEditor's constructor has returned, because the editor needs a finished host
  // first.
  std::unique_ptr<SourceEditor> editor;

  // Clearing the device first keeps the recording down to one paint, however many iterations run.
  // Paint() must not call Invalidate() on this host: adding to pending_ would break the loop over
  // it.
  void PaintPending() {
    device_.Clear();
    for (const Rectangle& rect : pending_) editor->Paint(device_, rect);
    pending_.clear();
  }

  OutputDevice& Device() override { return device_; }
  // The same size as the recording device below; the two have to change together.
  Size GetOutputSize() const override { return {660, 496}; }
  PlatformWindow* AsPlatformWindow() override { return nullptr; }
  void SetTitle(const std::string& text) override { title_ = text; }
  std::string GetTitle() const override { return title_; }
  void SetTextPointer() override {}
  int32_t StatusBarHeight() const override { return 16; }
  void AddStatusField(EditorStatusField, int32_t) override {}
  void SetStatusField(EditorStatusField, const std::string&) override {}
  int32_t ScrollBarExtent() const override { return 16; }
  void PlaceControls(const Rectangle&, const Rectangle&, const Rectangle&) override {}
  void SetScrollRange(EditorScrollBar, int32_t, int32_t) override {}
  void SetScrollPage(EditorScrollBar, int32_t) override {}
  void SetScrollThumb(EditorScrollBar, int32_t) override {}
  void SetCaretSize(Size) override {}
  void MoveCaret(Point) override {}
  void ShowCaret(bool) override {}
  void Invalidate(const Rectangle& rect) override { pending_.push_back(rect); }
  // Nothing is shifted: the whole area is queued for painting, whatever the distance. A scroll
  // therefore costs a full repaint of that area here.
  void ScrollContents(const Rectangle& area, int32_t, int32_t) override {
    pending_.push_back(area);
  }
  void Update() override {
    // The engine may ask for an update while the editor is still being constructed. The rectangles
    // then wait for the PaintPending() call in Setup::Host().
    if (editor) PaintPending();
  }
  void Beep() override {}
  void CaptureMouse(bool) override {}

  EditorMenu* GetMenu() override { return nullptr; }
  bool DefaultCloseRequest() override { return true; }
  void SetModified(bool) override {}
  void DefaultKeyInput(int32_t, int32_t) override {}
  void DefaultMouseMove(const EditorMouseEvent&) override {}
  PlatformWindow* GetDialogParent() override { return nullptr; }
  void DeleteHost() override {}
  void OpenEditorWindow(EditorHostKind, bool) override {}
  void ExitApplication() override {}
  void ArrangeWindows(WindowArrangement) override {}
  void CloseAllWindows() override {}
  void ShowAboutBox(EditorManager&) override {}
  std::optional<EditorFont> RunFontDialog(const EditorFont&) override { return std::nullopt; }

 private:
  RecordingOutputDevice device_{Size{660, 496}};
  std::vector<Rectangle> pending_;
  std::string title_;
};

// The order of the members matters: the manager is built from ini and the application's services,
// so both come before it. The hosts come last, so their editors are destroyed before the manager
// they refer to.
struct Setup {
  Setup() : app(GetServices()), manager(ini, app.GetServices()) {
    app.LoadResourceLibraries(ZUV_RESOURCE_DIR);
    SetApplication(&app);
  }
  MainApplication app;
  IniFile ini;
  EditorManager manager;
  std::map<int, std::unique_ptr<BenchHost>> hosts;

  // Creates the host for a size once and paints it fully, so neither loading the text nor the
  // first paint falls into a measured loop. Later calls get the same host with the cursor where it
  // was left.
  BenchHost& Host(int lines) {
    auto& host = hosts[lines];
    if (!host) {
      host = std::make_unique<BenchHost>();
      // The host is passed twice because it plays both roles, window and view.
      host->editor = std::make_unique<SourceEditor>(*host, *host, manager,
                                                    MakeSampleSource(lines, false), "T");
      host->PaintPending();
    }
    return *host;
  }
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void PageDown(benchmark::State& state) {
  BenchHost& host = TheSetup().Host(static_cast<int>(state.range(0)));
  SourceEditor& editor = *host.editor;
  const int32_t last = editor.Buffer().Count() - 1;
  for (auto _ : state) {
    // At the last line a page down would have nowhere to go, so the cursor returns to the start
    // first. That jump is part of the measured iteration, and comes more often in the short text.
    if (editor.Cursor().Line() >= last) editor.ExecuteCommand(EditorCommand::TextStart);
    editor.ExecuteCommand(EditorCommand::PageDown);
    host.PaintPending();
  }
}

void TypeInTheMiddleLine(benchmark::State& state) {
  BenchHost& host = TheSetup().Host(static_cast<int>(state.range(0)));
  SourceEditor& editor = *host.editor;
  // With 1,000 lines the second number is 503. The cursor is placed explicitly because PageDown()
  // shares this host, and the repaint it causes is done before the loop.
  editor.MoveCursorTo(false, {8, editor.Buffer().Count() / 2 + 3});
  host.PaintPending();
  bool typed = false;
  for (auto _ : state) {
    // Type and take back in turn, so the line keeps its length.
    editor.ExecuteCommand(typed ? EditorCommand::Backspace : EditorCommand::InsertCharacter, "x");
    host.PaintPending();
    typed = !typed;
  }
}

// Both sizes run in one process, so their times can be compared directly: work that depends only
// on the visible part should cost about the same for 1,000 and 100,000 lines.
BENCHMARK(PageDown)->Arg(1000)->Arg(100000);
BENCHMARK(TypeInTheMiddleLine)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace zuv

BENCHMARK_MAIN();
