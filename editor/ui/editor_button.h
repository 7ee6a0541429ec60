#pragma once
// The push button beside a SourceEditControl that opens its text in a maximized
// EditorFrameWindow; while that window is open the control is disabled and the button
// reads "get!". The window's closed Link brings a changed text back into the control and
// marks it modified.
#include <QPointer>
#include <QPushButton>

#include <string>

#include "editor/ui/editor_frame_window.h"
#include "editor/ui/source_edit_control.h"

namespace zuv {

class EditorManager;

class EditorButton : public QPushButton {
  Q_OBJECT

 public:
  static constexpr const char* kOpenCaption = "get!";
  // The full-size window's style.
  static constexpr uint16_t kWindowStyle = 0x1F0;

  explicit EditorButton(const QString& text, QWidget* parent = nullptr);
  // Deletes an open window without asking and without taking its text.
  ~EditorButton() override;

  void SetControl(SourceEditControl* control) { control_ = control; }
  SourceEditControl* GetControl() const { return control_; }
  // The title of the window it opens.
  void SetTitle(std::string title) { title_ = std::move(title); }
  const std::string& GetTitle() const { return title_; }

  // A click: closes the open window (its text comes back when changed), else opens one;
  // without a control only a beep.
  void Click();
  // Opens the window on the control's text, or raises the open one.
  void OpenEditor();
  bool IsEditorOpen() const { return window_ != nullptr; }
  EditorFrameWindow* GetWindow() const { return window_; }
  EditorFrameWindow* EditorControl() const { return window_; }
  // The open window's close request: a changed text is asked about (Yes brings it back,
  // No drops it, Cancel keeps the window and answers false); true when none is open.
  bool CloseEditor();
  // The window's closed Link: text is null when it did not change.
  void EditorClosed(const std::string* text);
  int BeepCount() const { return beeps_; }

 private:
  // The window went without its closed Link (deleted elsewhere).
  void WindowGone();

  QPointer<SourceEditControl> control_;
  std::string title_;
  QString savedCaption_;
  EditorManager* manager_;
  QPointer<EditorFrameWindow> window_;
  int beeps_ = 0;
};

}  // namespace zuv
