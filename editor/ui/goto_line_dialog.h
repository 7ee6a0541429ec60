#pragma once
// The "Goto line" dialog: a line number from 1 to the editor's line count. A wrong entry is
// explained and keeps the dialog open; after one, only Cancel closes it.
#include <QDialog>

#include <cstdint>

#include "platform/services.h"

class QCloseEvent;
class QKeyEvent;
class QShowEvent;
class QLineEdit;
class QPushButton;

namespace zuv {

class GotoLineDialog : public QDialog, public PlatformWindow {
 public:
  static constexpr int32_t kResourceId = 4102;

  GotoLineDialog(QWidget* parent, int32_t highestLine, Services& services);

  // The accepted line (1-based), 0 until accepted.
  int32_t GetLine() const { return line_; }
  QLineEdit* Field() const { return field_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }

 protected:
  // Centred on the screen once its size is final.
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OkClicked();
  void CancelClicked();

  Services& services_;
  QLineEdit* field_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  int32_t highestLine_ = 0;
  int32_t line_ = 0;
  bool closeAllowed_ = true;
};

}  // namespace zuv
