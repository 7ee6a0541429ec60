#pragma once
// The push button beside a SourceEditControl that opens its text in a full-size editor
// window; closing that window puts the text back into the control.
#include <QDialog>
#include <QPointer>
#include <QPushButton>

#include <string>

namespace zuv {

class SourceEditControl;

class EditorButton : public QPushButton {
 public:
  explicit EditorButton(const QString& text, QWidget* parent = nullptr);
  ~EditorButton() override;

  void SetControl(SourceEditControl* control) { control_ = control; }
  SourceEditControl* GetControl() const { return control_; }
  // The title of the window it opens.
  void SetTitle(std::string title) { title_ = std::move(title); }
  const std::string& GetTitle() const { return title_; }

  // Opens the editor window on the control's text (or raises the open one).
  void OpenEditor();
  bool IsEditorOpen() const { return window_ != nullptr; }
  SourceEditControl* EditorControl() const;
  // Closes an open editor window, its text back into the control; true when none is
  // open afterwards.
  bool CloseEditor();

 private:
  class EditorWindow;
  QPointer<SourceEditControl> control_;
  std::string title_;
  QPointer<QDialog> window_;  // an EditorWindow
};

}  // namespace zuv
