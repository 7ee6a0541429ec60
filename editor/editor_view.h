#pragma once
// What a source editor asks of the host that embeds it: its menu, closing, the modified
// report, default input handling, the parent of dialogs and the host actions of the
// editor's menu.
#include <cstdint>
#include <optional>
#include <string>

#include "editor/editor_font.h"

namespace zuv {

class EditorManager;
class PlatformWindow;
struct EditorMouseEvent;
struct SearchOptions;

// The kind of host; it decides which window "New" and "Open..." create.
enum class EditorHostKind : uint8_t { EmbeddedControl = 0, FrameWindow = 1, EditorWindow = 2 };

enum class WindowArrangement { Cascade, ArrangeIcons, Tile, Horizontal, Vertical };

// The editor's menu as the engine sets its state.
class EditorMenu {
 public:
  virtual ~EditorMenu() = default;
  virtual void EnableItem(int32_t id, bool enable) = 0;
  virtual void CheckItem(int32_t id, bool check) = 0;
};

// What the editor's open dialog chose: a file, or with "~Create" a new file's name.
struct EditorOpenChoice {
  std::string path;
  bool created = false;
};

class EditorView {
 public:
  virtual ~EditorView() = default;

  // The host's menu, or null when it has none.
  virtual EditorMenu* GetMenu() = 0;
  // The host's own answer to a close, asked by the editor after its own question (never
  // the window's close request, which would ask again); false when it refuses.
  virtual bool DefaultCloseRequest() = 0;
  virtual void SetModified(bool modified) = 0;
  virtual void DefaultKeyInput(int32_t keyCode, int32_t character) = 0;
  virtual void DefaultMouseMove(const EditorMouseEvent& event) = 0;
  virtual PlatformWindow* GetDialogParent() = 0;
  // Destroys the whole host, the editor with it.
  virtual void DeleteHost() = 0;
  // A control inside a dialog or window, which its holder deletes: the manager's
  // close-all leaves it alone.
  virtual bool IsEmbeddedControl() const { return false; }

  // Host actions of the menu. A new window of a kind, empty or asking for a file.
  virtual void OpenEditorWindow(EditorHostKind kind, bool askForFile) = 0;
  virtual void ExitApplication() = 0;
  virtual void ArrangeWindows(WindowArrangement arrangement) = 0;
  virtual void CloseAllWindows() = 0;
  virtual void ShowAboutBox(EditorManager& manager) = 0;
  // The font dialog; the chosen font, or none on Cancel.
  virtual std::optional<EditorFont> RunFontDialog(const EditorFont& initial) = 0;
  // The search dialogs (end codes of search_options.h). They check their fields and add the
  // search text to the options' history before they end with OK.
  virtual int RunFindDialog(SearchOptions& options, std::string& searchText) {
    (void)options;
    (void)searchText;
    return 0;
  }
  virtual int RunReplaceDialog(SearchOptions& options, std::string& searchText,
                               std::string& replacement) {
    (void)options;
    (void)searchText;
    (void)replacement;
    return 0;
  }
  // Yes, No or Cancel; confirm holds the dialog's "~Confirmation" check box.
  virtual int RunConfirmReplaceDialog(const std::string& question, bool& confirm) {
    (void)question;
    (void)confirm;
    return 0;
  }
  // The open dialog with its "~Create" button; none when cancelled.
  virtual std::optional<EditorOpenChoice> RunOpenDialog() { return std::nullopt; }
  // The "Goto line" dialog: the accepted line (1 .. highest line), none when cancelled.
  virtual std::optional<int32_t> RunGotoLineDialog(int32_t highestLine) {
    (void)highestLine;
    return std::nullopt;
  }
};

}  // namespace zuv
