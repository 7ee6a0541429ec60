#pragma once
// Base of the modal dialogs: a command creates one, runs it with Execute and deletes it.
// Execute answers 0 when the dialog was cancelled (Cancel, Escape, the close box),
// otherwise the code given to EndDialog (1 for OK).
#include <QDialog>

#include <cstdint>

namespace zuv {

class ModalDialogBase : public QDialog {
 public:
  struct StyleTag {};
  // Tag of the constructor for a dialog without a template (the print preview).
  static constexpr StyleTag CreateWithStyle{};

  // parent null: the application window. The help id is the dialog id.
  ModalDialogBase(QWidget* parent, int32_t resourceId);
  // A dialog built from window flags alone; it has no help id.
  ModalDialogBase(StyleTag, QWidget* parent, Qt::WindowFlags style);

  int32_t HelpId() const { return helpId_; }

  int Execute();
  void EndDialog(int code) { done(code); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int32_t helpId_;
};

}  // namespace zuv
