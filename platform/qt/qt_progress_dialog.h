#pragma once
// The progress window's dialog on Qt: two text lines and a Cancel button.
#include <QDialog>
#include <QPointer>

#include <functional>

#include "platform/services.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace zuv {

// The dialog widget (315, "ZUV/C++"): the two lines in a group box and "~Cancel", hidden
// when cancelling is not allowed. Closing it (Escape, the title bar) counts as Cancel
// when the button is shown; the window itself stays until its owner deletes it.
class ProgressDialogWidget : public QDialog {
 public:
  explicit ProgressDialogWidget(QWidget* parent);
  QLabel* FirstLine() const { return first_; }
  QLabel* SecondLine() const { return second_; }
  QPushButton* CancelButton() const { return cancel_; }
  void SetCancelHandler(std::function<void()> handler) { handler_ = std::move(handler); }
  void PressCancel();
  void reject() override { PressCancel(); }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QGroupBox* lines_;
  QLabel* first_;
  QLabel* second_;
  QPushButton* cancel_;
  std::function<void()> handler_;
};

class QtProgressDialog : public ProgressDialog {
 public:
  explicit QtProgressDialog(QWidget* parent);
  ~QtProgressDialog() override;
  QtProgressDialog(const QtProgressDialog&) = delete;
  QtProgressDialog& operator=(const QtProgressDialog&) = delete;

  // Null when the parent took the widget with it.
  ProgressDialogWidget* Widget() const { return widget_.data(); }

  void SetFirstLine(const std::string& text) override;
  void SetSecondLine(const std::string& text) override;
  void SetCancelVisible(bool visible) override;
  void SetCancelHandler(std::function<void()> handler) override;
  void Show() override;
  void Update() override;

 private:
  QPointer<ProgressDialogWidget> widget_;
};

}  // namespace zuv
