#pragma once
// Help of the dialogs: the Help button and F1 show the dialog's help id through the
// frame's help seam; while no help is installed the Help buttons are disabled.
#include <cstdint>

class QKeyEvent;
class QPushButton;
class QWidget;

namespace zuv {

// Help button id of every dialog template.
inline constexpr int32_t kHelpButtonId = 324;

// Ties the button to the help id and enables it only when help is installed. The help
// goes through the services the button's window carries.
void ConnectHelpButton(QPushButton& button, int32_t helpId);
// F1 in the window shows the help id (nothing for id 0 or without help), through the
// services the window carries; true when the key was F1.
bool HandleHelpKey(const QWidget* window, QKeyEvent& event, int32_t helpId);

// Gives a window outside the dialog and document-window bases (the editor's dialogs) its
// help id.
void SetHelpId(QWidget& window, int32_t helpId);
// The help id of the first dialog or document window at or above the widget; 0 for none.
int32_t HelpIdOf(const QWidget* widget);

}  // namespace zuv
