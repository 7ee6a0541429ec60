#pragma once
// The topics of the Help popup's commands (the application's command table names them):
// the menus, the keyboard, the mouse and the tool bar, and the topic of the focus.
#include <cstdint>

namespace zuv {

class MainWindow;

// The topics of the Help popup's items.
enum HelpTopicId : int32_t {
  kHelpFileMenu = 8853,  // to kHelpOptionsMenu in the Help popup's order
  kHelpEditMenu = 8854,
  kHelpSourceMenu = 8855,
  kHelpDatatypesMenu = 8856,
  kHelpMakeMenu = 8857,
  kHelpViewMenu = 8858,
  kHelpUserMenu = 8859,
  kHelpOptionsMenu = 8860,
  kHelpWindowMenu = 8861,
  kHelpKeyboard = 8862,
  kHelpMouse = 8863,
  kHelpToolBar = 8864,
};

// "Actual topic": the help id of the focus inside the active document window (the
// window's own when the focus has none); the index without a document window.
int32_t ActualTopicHelpId(const MainWindow& frame);

}  // namespace zuv
