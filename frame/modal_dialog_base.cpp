/*
 * Runs a dialog modally: construction settles parent and help id, Execute blocks until the dialog
 * is done, and key presses pass the help handling first.
 */
#include "frame/modal_dialog_base.h"

#include <QKeyEvent>

#include "frame/dialog_help.h"
#include "frame/object_edit_dialog.h"

namespace zuv {

ModalDialogBase::ModalDialogBase(QWidget* parent, int32_t resourceId)
    : QDialog(parent ? parent : ObjectEditDialog::ApplicationWindow()), helpId_(resourceId) {
  setModal(true);
}

ModalDialogBase::ModalDialogBase(StyleTag, QWidget* parent, Qt::WindowFlags style)
    : QDialog(parent ? parent : ObjectEditDialog::ApplicationWindow(), style), helpId_(0) {
  setModal(true);
}

int ModalDialogBase::Execute() {
  // QDialog answers Rejected (0) for Cancel, Escape and the close box.
  return exec();
}

void ModalDialogBase::keyPressEvent(QKeyEvent* event) {
  // A key taken for help stops here, so QDialog does not act on it as well.
  if (HandleHelpKey(this, *event, helpId_)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace zuv
