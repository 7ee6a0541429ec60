#pragma once
// The "confirm replacement" dialog: Yes, No or Cancel, with the "~Confirmation" box that
// lets the rest of the run replace without asking.
#include <QDialog>

#include <cstdint>
#include <string>

#include "platform/services.h"

class QCheckBox;
class QKeyEvent;
class QShowEvent;
class QPushButton;

namespace zuv {

class ConfirmReplaceDialog : public QDialog, public PlatformWindow {
 public:
  static constexpr int32_t kResourceId = 4105;

  ConfirmReplaceDialog(QWidget* parent, const std::string& question, bool confirm);

  bool Confirm() const;
  QCheckBox* ConfirmationBox() const { return confirmBox_; }
  QPushButton* YesButton() const { return yes_; }
  QPushButton* NoButton() const { return no_; }
  QPushButton* CancelButton() const { return cancel_; }

  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }

 protected:
  // Centred on the screen once its size is final.
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QCheckBox* confirmBox_ = nullptr;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace zuv
