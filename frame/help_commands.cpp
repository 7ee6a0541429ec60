#include "frame/help_commands.h"

#include <QApplication>

#include "foundation/help_topics.h"
#include "frame/child_window.h"
#include "frame/dialog_help.h"
#include "frame/main_window.h"

namespace zuv {

int32_t ActualTopicHelpId(const MainWindow& frame) {
  ChildWindow* active = frame.ActiveChild();
  if (!active) return kHelpIdIndex;
  const QWidget* focus = QApplication::focusWidget();
  int32_t id = focus && active->isAncestorOf(focus) ? HelpIdOf(focus) : 0;
  if (id == 0) id = active->HelpId();
  return id != 0 ? id : kHelpIdIndex;
}

}  // namespace zuv
