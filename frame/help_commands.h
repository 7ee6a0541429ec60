#pragma once
// The Help popup's commands: the index, help on help, the topic of the focus, the topics
// of the menus and those of the keyboard, the mouse and the tool bar.
#include <cstdint>
#include <optional>

namespace zuv {

class FrameCommands;
class MainWindow;
class Services;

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
// The topic a Help-popup command shows; nothing for any other id.
std::optional<int32_t> HelpIdOfCommand(uint16_t id, const MainWindow* frame);
// Each Help-popup command shows its topic through the services, enabled while they have
// help installed.
void InstallHelpCommands(FrameCommands& commands, Services& services);

}  // namespace zuv
