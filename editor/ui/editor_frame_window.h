#pragma once
// A free-standing editor window: the editor button opens one, maximized, on a control's
// text. Its right-button menu is the popup 4108; its close request asks about a changed
// text and the window deletes itself when the close is granted.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/ui/editor_widget.h"

namespace zuv {

class EditorManager;

class EditorFrameWindow : public EditorWidget {
  Q_OBJECT

 public:
  // Style bits the file form adds.
  static constexpr uint16_t kFileStyle = 0x1F0;

  // An untitled empty text.
  EditorFrameWindow(QWidget* parent, EditorManager& manager, uint16_t style);
  // A given text under a title (the editor button's form).
  EditorFrameWindow(QWidget* parent, EditorManager& manager, std::string_view text,
                    const std::string& title, uint16_t style);
  // A file (the default text when it does not exist).
  EditorFrameWindow(QWidget* parent, EditorManager& manager, const std::string& fileName,
                    const std::string& title, std::string_view defaultText, uint16_t style);
  ~EditorFrameWindow() override;

  // The close request: the engine's question; granted, the window deletes itself.
  bool CloseRequest();
  // Closes without asking (a changed text goes to the closed Link); granted, the window
  // deletes itself.
  bool Close();

  // ---- EditorView
  bool DefaultCloseRequest() override { return true; }
  void DeleteHost() override;

 protected:
  std::unique_ptr<EditorMenuBar> CreateMenu() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Opened(bool ok, uint16_t style);
  void DeleteSelf();

  bool deleting_ = false;
};

}  // namespace zuv
