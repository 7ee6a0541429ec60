#include "dialogs/dialog_find_replace_ui.h"

#include <QWidget>

#include "dialogs/found_dialog.h"
#include "platform/services.h"

namespace zuv {

bool DialogFindReplaceUi::RunFindDialog(PlatformWindow* parent, Objectbase& objectbase,
                                        FindReplaceSettings& settings) {
  parent_ = parent;
  FindReplaceDialog dialog(dynamic_cast<QWidget*>(parent), objectbase, memory_);
  if (dialog.Execute() != 1) return false;
  dialog.GetSettings(settings);
  return true;
}

FoundAnswer DialogFindReplaceUi::RunFoundWindow(std::string_view context, FoundText& text,
                                                bool findOnly) {
  // The parent of the find dialog is the parent of every "Found..." of the command.
  FoundDialog dialog(dynamic_cast<QWidget*>(parent_), findOnly);
  return dialog.Run(context, text);
}

}  // namespace zuv
