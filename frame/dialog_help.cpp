#include "frame/dialog_help.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/services.h"

namespace zuv {

namespace {

void ShowHelpFor(int32_t helpId) {
  Services& services = GetServices();
  if (helpId != 0 && services.HasHelp()) services.ShowHelp(helpId);
}

}  // namespace

void ConnectHelpButton(QPushButton& button, int32_t helpId) {
  button.setAutoDefault(false);
  button.setEnabled(helpId != 0 && GetServices().HasHelp());
  QObject::connect(&button, &QPushButton::clicked, &button, [helpId] { ShowHelpFor(helpId); });
}

bool HandleHelpKey(QKeyEvent& event, int32_t helpId) {
  if (event.key() != Qt::Key_F1 || event.modifiers() != Qt::NoModifier) return false;
  ShowHelpFor(helpId);
  event.accept();
  return true;
}

}  // namespace zuv
