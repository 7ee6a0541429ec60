#pragma once
// A headless host for the editing engine: fixed metrics from the recording device, every
// request of the engine recorded, and a model of the screen in character cells that is
// kept only through what the engine invalidates, moves and paints.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_host_window.h"
#include "editor/editor_manager.h"
#include "editor/editor_view.h"
#include "editor/goto_line_input.h"
#include "editor/search_options.h"
#include "editor/source_editor.h"
#include "foundation/main_application.h"
#include "platform/testing/recording_output_device.h"
#include "platform/testing/test_services.h"

namespace zuv {

// One character cell as painted.
struct ScreenCell {
  std::string text;   // the character, empty when nothing was drawn
  std::string style;  // font, colours
  bool inverted = false;
  bool broken = false;  // partly drawn or partly inverted
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

struct ScrollRecord {
  Rectangle area;
  int32_t dx = 0;
  int32_t dy = 0;
};

class TestEditorHost : public EditorHostWindow, public EditorView, public EditorMenu {
 public:
  // 60 whole columns and 20 whole lines: the text area ends on cell borders.
  static constexpr Size kDefaultSize{500, 336};
  static constexpr int32_t kBarExtent = 16;

  explicit TestEditorHost(Size size = kDefaultSize) : device_(size), size_(size) {}
  ~TestEditorHost() override { editor.reset(); }

  std::unique_ptr<SourceEditor> editor;
  SourceEditor& Open(EditorManager& manager, bool hasFile = false);
  SourceEditor& OpenText(EditorManager& manager, std::string_view text,
                         const std::string& title = "text");

  // ---- recorded requests
  std::string title;
  std::map<EditorStatusField, std::string> status;
  std::vector<EditorStatusField> fieldOrder;
  std::map<EditorScrollBar, std::pair<int32_t, int32_t>> ranges;
  std::map<EditorScrollBar, int32_t> thumbs;
  Point caret;
  bool caretShown = false;
  std::vector<Rectangle> invalidated;  // since ClearRequests
  std::vector<ScrollRecord> scrolls;
  int updates = 0;
  int beeps = 0;
  std::map<int32_t, bool> enabled;
  std::map<int32_t, bool> checked;
  std::vector<bool> modifiedReports;
  std::vector<std::pair<EditorHostKind, bool>> openedWindows;
  std::vector<WindowArrangement> arrangements;
  int exits = 0;
  int closeAlls = 0;
  int aboutBoxes = 0;
  bool agreeToClose = true;
  int closeRequests = 0;
  bool deleted = false;
  std::optional<EditorFont> fontDialogAnswer;
  std::optional<EditorFont> fontDialogGiven;
  bool hasMenu = true;
  std::vector<std::pair<int32_t, int32_t>> defaultKeys;  // key code, character
  std::optional<EditorOpenChoice> openChoice;            // the open dialog's answer
  // What the user types into the "Goto line" dialog, one OK each; Cancel after the last.
  std::vector<std::string> gotoFields;
  // What the user enters into a search dialog, one OK each; Cancel after the last.
  struct SearchEntry {
    std::string text;
    std::string replacement;
    int end = kSearchOk;
  };
  std::vector<SearchEntry> searchEntries;
  // Answers of the confirmation dialog: the button and the "~Confirmation" box.
  std::vector<std::pair<int, bool>> confirmAnswers;
  std::vector<std::string> confirmQuestions;
  void ClearRequests() {
    invalidated.clear();
    scrolls.clear();
    updates = 0;
  }

  // ---- the screen model
  // Paints the invalid parts (as the event loop would) and gives the screen.
  const std::vector<std::vector<ScreenCell>>& Screen();
  // What one full paint of the text area shows.
  std::vector<std::vector<ScreenCell>> FullPaint();
  // Cells where the screen and a full paint differ, as "row:column" texts.
  std::vector<std::string> StaleCells();
  int32_t Rows() const;
  int32_t Columns() const;
  // Whether a cell lies wholly inside one of the rectangles invalidated since ClearRequests.
  bool IsCellInvalidated(int32_t row, int32_t column) const;

  // ---- EditorHostWindow
  OutputDevice& Device() override { return device_; }
  Size GetOutputSize() const override { return size_; }
  PlatformWindow* AsPlatformWindow() override { return nullptr; }
  void SetTitle(const std::string& text) override { title = text; }
  std::string GetTitle() const override { return title; }
  void SetTextPointer() override {}
  int32_t StatusBarHeight() const override { return kBarExtent; }
  void AddStatusField(EditorStatusField field, int32_t) override { fieldOrder.push_back(field); }
  void SetStatusField(EditorStatusField field, const std::string& text) override {
    status[field] = text;
  }
  int32_t ScrollBarExtent() const override { return kBarExtent; }
  void PlaceControls(const Rectangle&, const Rectangle&, const Rectangle&) override {}
  void SetScrollRange(EditorScrollBar bar, int32_t minimum, int32_t maximum) override {
    ranges[bar] = {minimum, maximum};
  }
  void SetScrollPage(EditorScrollBar, int32_t) override {}
  void SetScrollThumb(EditorScrollBar bar, int32_t position) override { thumbs[bar] = position; }
  void SetCaretSize(Size) override {}
  void MoveCaret(Point position) override { caret = position; }
  void ShowCaret(bool visible) override { caretShown = visible; }
  void Invalidate(const Rectangle& rect) override;
  void ScrollContents(const Rectangle& area, int32_t dx, int32_t dy) override;
  void Update() override;
  void Beep() override { ++beeps; }
  void CaptureMouse(bool) override {}

  // ---- EditorView
  EditorMenu* GetMenu() override { return hasMenu ? this : nullptr; }
  bool DefaultCloseRequest() override {
    ++closeRequests;
    return agreeToClose;
  }
  void SetModified(bool modified) override { modifiedReports.push_back(modified); }
  void DefaultKeyInput(int32_t keyCode, int32_t character) override {
    defaultKeys.emplace_back(keyCode, character);
  }
  void DefaultMouseMove(const EditorMouseEvent&) override {}
  PlatformWindow* GetDialogParent() override { return nullptr; }
  void DeleteHost() override {
    deleted = true;
    editor.reset();
  }
  void OpenEditorWindow(EditorHostKind kind, bool askForFile) override {
    openedWindows.emplace_back(kind, askForFile);
  }
  void ExitApplication() override { ++exits; }
  void ArrangeWindows(WindowArrangement arrangement) override {
    arrangements.push_back(arrangement);
  }
  void CloseAllWindows() override { ++closeAlls; }
  void ShowAboutBox(EditorManager&) override { ++aboutBoxes; }
  std::optional<EditorOpenChoice> RunOpenDialog() override { return openChoice; }
  std::optional<int32_t> RunGotoLineDialog(int32_t highestLine) override {
    for (const std::string& field : gotoFields) {
      const GotoLineInput input = CheckGotoLine(field, highestLine);
      if (input.Accepted()) return input.line;
      GetServices().ShowInfo(input.message);
    }
    return std::nullopt;
  }
  int RunFindDialog(SearchOptions& options, std::string& searchText) override {
    std::string unused;
    return RunSearchDialog(options, searchText, unused, false);
  }
  int RunReplaceDialog(SearchOptions& options, std::string& searchText,
                       std::string& replacement) override {
    return RunSearchDialog(options, searchText, replacement, true);
  }
  int RunConfirmReplaceDialog(const std::string& question, bool& confirm) override {
    confirmQuestions.push_back(question);
    if (confirmAnswers.empty()) return kConfirmCancel;
    const auto [answer, box] = confirmAnswers.front();
    confirmAnswers.erase(confirmAnswers.begin());
    confirm = box;
    return answer;
  }
  int RunSearchDialog(SearchOptions& options, std::string& searchText, std::string& replacement,
                      bool replace) {
    const std::vector<SearchEntry> entries = std::move(searchEntries);
    searchEntries.clear();
    for (const SearchEntry& entry : entries) {
      if (!CheckSearchInput(options, entry.text, replace ? &entry.replacement : nullptr,
                            GetServices(), nullptr))
        continue;
      options.AddToHistory(entry.text);
      searchText = entry.text;
      replacement = entry.replacement;
      return entry.end;
    }
    return kSearchCancelled;
  }
  std::optional<EditorFont> RunFontDialog(const EditorFont& initial) override {
    fontDialogGiven = initial;
    return fontDialogAnswer;
  }

  // ---- EditorMenu
  void EnableItem(int32_t id, bool enable) override { enabled[id] = enable; }
  void CheckItem(int32_t id, bool check) override { checked[id] = check; }

 private:
  using Grid = std::vector<std::vector<ScreenCell>>;
  Grid BlankGrid() const;
  Rectangle CellRect(int32_t row, int32_t column) const;
  void PaintInto(Grid& grid, const Rectangle& rect);

  RecordingOutputDevice device_;
  Size size_;
  Grid screen_;
  bool screenValid_ = false;
  std::vector<Rectangle> pending_;
};

// The application, services, resource texts and a fresh "zuv.ini" of one test.
class EditorTestEnvironment {
 public:
  EditorTestEnvironment();
  ~EditorTestEnvironment();

  TestServices services;
  MainApplication app{services};
  std::filesystem::path dir;
  IniFile& Ini() { return app.UserIni(); }
  std::string IniPath() const { return (dir / "zuv.ini").string(); }
  // The ini file as stored on disk.
  IniFile Stored() const;

 private:
  ScopedServices scoped_{services};
};

}  // namespace zuv
