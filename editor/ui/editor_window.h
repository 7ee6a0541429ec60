#pragma once
// An editor window among the document windows of the main window's MDI area. While it is
// active its own menu bar 3901 is the frame's, with "~Window" as the window list; every
// menu id reaches its editor first. Closing the last document window tells the manager.
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frame/child_window.h"

class QMdiArea;

namespace zuv {

class EditorManager;
class EditorWidget;

class EditorWindow : public ChildWindow {
 public:
  // Style bit every editor window adds.
  static constexpr uint32_t kWindowStyle = 0x100;

  // An untitled empty text.
  EditorWindow(QWidget* parent, EditorManager& manager, uint32_t style = 0);
  // A file under a title; the default text when it does not exist. An empty name asks for
  // a file with the open dialog.
  EditorWindow(QWidget* parent, EditorManager& manager, const std::string& fileName,
               const std::string& title, std::string_view defaultText, uint32_t style = 0);
  ~EditorWindow() override;

  // Makes a window in the area and shows it active; null (and no window) when the editor
  // could not open its text.
  static EditorWindow* OpenInArea(QMdiArea& area, EditorManager& manager);
  static EditorWindow* OpenInArea(QMdiArea& area, EditorManager& manager,
                                  const std::string& fileName, const std::string& title,
                                  std::string_view defaultText);

  EditorWidget& View() const;
  bool OpenFailed() const;
  EditorManager& Manager() const { return manager_; }

  // ---- ChildWindow
  bool ExecuteCommand(uint16_t id) override;
  std::optional<bool> IsCommandEnabled(uint16_t id) const override;
  std::optional<bool> IsCommandChecked(uint16_t id) const override;
  MenuBarKind MenuKind() const override { return MenuBarKind::Editor; }
  MenuBar* OwnMenuBar() override;
  void Activate() override;
  bool QueryClose() override;

  // The manager's close: the window goes once control is back in the event loop.
  void DeleteWindow();
  // Makes the window's bar the frame's (the bar of the active document window).
  void ActivateMenu();

 private:
  class Host;
  void Opened(bool ok);
  QMdiArea* Area() const;

  EditorManager& manager_;
  Host* view_;
  QPointer<QMdiArea> area_;
  bool deleting_ = false;
};

// The editor's about box 4106 "C++ Editor", centred on the screen.
void ShowEditorAboutBox(QWidget* parent, EditorManager& manager);

}  // namespace zuv
