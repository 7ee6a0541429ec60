#pragma once
// A document window inside the main window's MDI area: the widget of its QMdiSubWindow.
// The dispatcher offers every command to the active one first; the window is also the
// parent of the dialogs its commands run. Every document window of the program (class
// tree, QRV diagram, class list, overview, class and editor windows) derives from it.
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "frame/menu_tables.h"
#include "platform/services.h"

class QMdiArea;
class QMenu;

namespace zuv {

class MenuBar;
class Objectbase;

class ChildWindow : public QWidget, public PlatformWindow {
 public:
  explicit ChildWindow(QWidget* parent = nullptr);
  ~ChildWindow() override;

  // --- the frame's command interface
  // True when the window handled the command; false leaves it to the frame.
  virtual bool ExecuteCommand(uint16_t id) = 0;
  // Whether the window's command is enabled; nothing when the window does not know it.
  virtual std::optional<bool> IsCommandEnabled(uint16_t id) const {
    (void)id;
    return std::nullopt;
  }
  // The check mark of an item whose state the window keeps; nothing for the others.
  virtual std::optional<bool> IsCommandChecked(uint16_t id) const {
    (void)id;
    return std::nullopt;
  }
  // The menu bar of the window's kind.
  virtual MenuBarKind MenuKind() const = 0;
  // A bar of the window's own (the editor's), installed in place of the bar of its kind;
  // null for windows that use the frame's bars.
  virtual MenuBar* OwnMenuBar() { return nullptr; }
  // The objectbase the window shows (null for windows of none, such as an editor).
  virtual Objectbase* GetObjectbase() const { return nullptr; }
  // The window's help id (its resource id); 0 for a window without a topic of its own.
  virtual int32_t HelpId() const { return 0; }

  // --- life in the MDI area
  // The window became (stopped being) the frame's active document window.
  virtual void Activate() {}
  virtual void Deactivate() {}
  // The close request of the window's frame: true lets it close, and the sub-window
  // deletes itself once control is back in the event loop.
  virtual bool QueryClose() { return true; }

  // Puts the window into a sub-window of the area, hidden. deleteOnClose: whether a close
  // that QueryClose allowed deletes the window (windows that only hide say false). The
  // frame is sized so that the window keeps the size it was given before and never gets
  // less than its controls need.
  QMdiSubWindow* AddToMdiArea(QMdiArea& area, bool deleteOnClose = true);
  QMdiSubWindow* SubWindow() const;
  // Shows (and activates) or hides the window's frame.
  void ShowWindow();
  void HideWindow();
  bool IsWindowShown() const;
  void SetTitle(const std::string& title);
  std::string Title() const;
  // Deletes the window with its frame once control is back in the event loop, so that
  // no window is deleted inside one of its own handlers.
  void DestroyLater();
  // Hides the frame and deletes it (with the window) now: for owners that delete the
  // windows they made, never from the window's own handlers.
  static void Destroy(ChildWindow* window);

  // A command of one of the window's popups: the window first, then the frame.
  bool Dispatch(uint16_t id);
  // Runs a popup at a screen position; answers the id of the item chosen, 0 for none.
  uint16_t RunPopup(QMenu& menu, QPoint globalPosition);
  // Tests answer popups through a runner that the window or a widget it lies in (such as
  // the MDI area) carries; null takes it away, and QMenu::exec runs them again.
  using PopupRunner = std::function<uint16_t(QMenu& menu, QPoint globalPosition)>;
  static void SetPopupRunner(QWidget& owner, PopupRunner runner);

  // The size the window was given before it went into its frame, never below what its
  // controls need.
  QSize sizeHint() const override;

  // --- PlatformWindow
  void EnableInput(bool enable) override;
  bool IsInputEnabled() const override { return isEnabled(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<QMdiSubWindow> subWindow_;
  // The control that had the focus when the input was disabled.
  QPointer<QWidget> disabledFocus_;
  QSize ownSize_;
};

}  // namespace zuv
