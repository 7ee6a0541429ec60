#pragma once
// The program's main window: the menu bar of the active window's kind, a tool bar made
// from it, the MDI area of the document windows and the status bar with its clock.
// Every menu item, tool button and accelerator ends in ExecuteCommand.
#include <QMainWindow>

#include <functional>
#include <set>

#include "platform/services.h"

class QMdiArea;
class QToolBar;

namespace zuv {

class ChildWindow;
class CommandImages;
class MenuBar;
class StatusBarClock;

inline constexpr char kMainWindowTitle[] = "ZUV/C++ v1.3";

class MainWindow : public QMainWindow, public PlatformWindow {
 public:
  explicit MainWindow(QWidget* parent = nullptr, bool showSeconds = true);
  ~MainWindow() override;

  QMdiArea* MdiArea() const { return mdiArea_; }
  QToolBar* ToolBar() const { return toolBar_; }
  StatusBarClock* Clock() const { return clock_; }
  int GetToolBarHeight() const;

  // The active document window's command interface, or null.
  ChildWindow* ActiveChild() const;
  // The active document window first; then the frame's own commands (recent files and
  // the command table, through the frame handler). True when the id was handled.
  bool ExecuteCommand(uint16_t id);
  // The frame's own commands alone (a document window's popup asked its window first).
  bool ExecuteFrameCommand(uint16_t id) { return frameHandler_ ? frameHandler_(id) : false; }
  void SetFrameHandler(std::function<bool(uint16_t)> handler) {
    frameHandler_ = std::move(handler);
  }
  // Asked before any command goes anywhere: true refuses it (the application is busy).
  void SetRefuseHandler(std::function<bool(uint16_t)> handler) {
    refuseHandler_ = std::move(handler);
  }
  bool RefusesCommand(uint16_t id) const { return refuseHandler_ && refuseHandler_(id); }
  // Asked when the window is to close: true lets it close.
  void SetCloseHandler(std::function<bool()> handler) { closeHandler_ = std::move(handler); }
  // Called when the window becomes active.
  void SetActivateHandler(std::function<void()> handler) { activateHandler_ = std::move(handler); }
  // A document window asks for the bar of the active window to be installed.
  void SetMenuBarHandler(std::function<void()> handler) { menuBarHandler_ = std::move(handler); }
  void RequestMenuBar() {
    if (menuBarHandler_) menuBarHandler_();
  }
  // Document-window commands whose implementation lands with another part of the
  // program: the application declares them available once that part is there.
  void SetCommandAvailable(uint16_t id, bool available);
  bool IsCommandAvailable(uint16_t id) const { return availableCommands_.count(id) != 0; }

  // Refills the tool bar from a menu bar: the items with a picture, grouped by popup
  // with a separator after each group. The buttons are the menu items themselves, so
  // they share the items' enabled state.
  void RebuildToolBar(const MenuBar& bar, const CommandImages& images);
  // The message line of the status bar.
  void ShowStatusText(const QString& text);

  // PlatformWindow
  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The keyboard focus goes with the active document window: when the frame gets the
  // focus back (a dialog closed, input enabled again) Qt activates the window holding it.
  void KeepFocusInActiveChild();

  QMdiArea* mdiArea_;
  QToolBar* toolBar_;
  std::set<uint16_t> availableCommands_;
  StatusBarClock* clock_;
  std::function<bool(uint16_t)> frameHandler_;
  std::function<bool(uint16_t)> refuseHandler_;
  std::function<bool()> closeHandler_;
  std::function<void()> activateHandler_;
  std::function<void()> menuBarHandler_;
};

}  // namespace zuv
