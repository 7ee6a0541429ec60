/*
 * Keeps the modeless dialogs in one shared registry, which each enters in its constructor and
 * leaves in its destructor. The close box, Escape and CloseAll end in Close, while window
 * activation leads to the refill. The application window is found by its property, so it must be
 * marked before a dialog is constructed to become that dialog's parent.
 */
#include "frame/object_edit_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <algorithm>

#include "frame/dialog_help.h"
#include "platform/qt/widget_services.h"

namespace zuv {

namespace {

// The property that marks the application window among the top-level windows.
constexpr char kApplicationWindowProperty[] = "zuvApplicationWindow";

std::vector<ObjectEditDialog*>& Registry() {
  static std::vector<ObjectEditDialog*> dialogs;
  return dialogs;
}

}  // namespace

ObjectEditDialog::ObjectEditDialog(int32_t resourceId)
    : QDialog(ApplicationWindow()), helpId_(resourceId) {
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose, false);
  Registry().push_back(this);
}

ObjectEditDialog::~ObjectEditDialog() {
  auto& dialogs = Registry();
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
}

void ObjectEditDialog::Show() {
  // A closed dialog may still be waiting for its deletion; showing it would bring back a window
  // about to vanish.
  if (IsClosed()) return;
  show();
  raise();
  activateWindow();
}

Services& ObjectEditDialog::EditorServices() const {
  return ServicesOfWidget(this);
}

void ObjectEditDialog::MarkApplicationWindow(QWidget& window) {
  window.setProperty(kApplicationWindowProperty, true);
}

QWidget* ObjectEditDialog::ApplicationWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->property(kApplicationWindowProperty).toBool()) return window;
  }
  return nullptr;
}

std::vector<ObjectEditDialog*> ObjectEditDialog::LiveDialogs() {
  return Registry();
}

void ObjectEditDialog::CloseAll() {
  // Close may make an owner let go of other editors; walk a copy and re-check.
  for (ObjectEditDialog* dialog : LiveDialogs()) {
    auto& dialogs = Registry();
    // The copied pointer may belong to a dialog deleted meanwhile, so it is only compared, not
    // dereferenced, until the registry confirms it.
    if (std::find(dialogs.begin(), dialogs.end(), dialog) == dialogs.end()) continue;
    if (!dialog->IsClosed()) dialog->Close();
  }
}

bool ObjectEditDialog::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !IsClosed()) OnActivate();
  return QDialog::event(event);
}

void ObjectEditDialog::closeEvent(QCloseEvent* event) {
  // The close box: hide and post the deletion, as Cancel does.
  event->ignore();
  Close();
}

void ObjectEditDialog::keyPressEvent(QKeyEvent* event) {
  if (HandleHelpKey(this, *event, helpId_)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace zuv
