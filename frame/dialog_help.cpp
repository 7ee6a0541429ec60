/*
 * Finds the help id that belongs to a widget and opens its topic through the services reached from
 * that widget. Both the Help button and F1 end in ShowHelpFor, which does nothing for id 0 or
 * while no help is installed. Ids come from the dialog and document-window classes, or from a
 * property that SetHelpId stores.
 */
#include "frame/dialog_help.h"

#include <QKeyEvent>
#include <QPushButton>

#include "frame/child_window.h"
#include "frame/modal_dialog_base.h"
#include "frame/object_edit_dialog.h"
#include "platform/qt/widget_services.h"
#include "platform/services.h"

namespace zuv {

namespace {

constexpr char kHelpIdProperty[] = "zuvHelpId";

void ShowHelpFor(const QWidget* where, int32_t helpId) {
  Services& services = ServicesOfWidget(where);
  if (helpId != 0 && services.HasHelp()) services.ShowHelp(helpId);
}

// A widget of none of the three classes that was never given an id lacks the property; the empty
// QVariant converts to 0, and HelpIdOf then goes on to the parent.
int32_t OwnHelpId(const QWidget& widget) {
  if (auto* dialog = dynamic_cast<const ModalDialogBase*>(&widget)) return dialog->HelpId();
  if (auto* dialog = dynamic_cast<const ObjectEditDialog*>(&widget)) return dialog->HelpId();
  if (auto* window = dynamic_cast<const ChildWindow*>(&widget)) return window->HelpId();
  return widget.property(kHelpIdProperty).toInt();
}

}  // namespace

void ConnectHelpButton(QPushButton& button, int32_t helpId) {
  button.setAutoDefault(false);
  // Decided once, here: help installed later does not enable the button until it is connected
  // again.
  button.setEnabled(helpId != 0 && ServicesOfWidget(&button).HasHelp());
  // A layout and its behaviour class may both connect it: the topic opens once.
  QObject::disconnect(&button, &QPushButton::clicked, &button, nullptr);
  QObject::connect(&button, &QPushButton::clicked, &button,
                   [&button, helpId] { ShowHelpFor(&button, helpId); });
}

bool HandleHelpKey(const QWidget* window, QKeyEvent& event, int32_t helpId) {
  if (event.key() != Qt::Key_F1 || event.modifiers() != Qt::NoModifier) return false;
  ShowHelpFor(window, helpId);
  event.accept();
  return true;
}

void SetHelpId(QWidget& window, int32_t helpId) {
  window.setProperty(kHelpIdProperty, helpId);
}

int32_t HelpIdOf(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (const int32_t id = OwnHelpId(*widget)) return id;
    // Help ids do not reach across windows: a dialog's focus is no document window's.
    if (widget->isWindow()) break;
  }
  return 0;
}

}  // namespace zuv
