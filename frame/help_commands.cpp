/*
 * Turns the commands of the Help popup into help topic ids and shows them through the services.
 * Installation registers one closure per command; when run, it asks for the command's topic and
 * shows it if there is one. The closures keep a reference to the services, which must therefore
 * outlive the installed commands.
 */
#include "frame/help_commands.h"

#include <QApplication>

#include "foundation/help_topics.h"
#include "frame/child_window.h"
#include "frame/command_ids.h"
#include "frame/dialog_help.h"
#include "frame/frame_services.h"
#include "frame/main_window.h"
#include "platform/services.h"

namespace zuv {

namespace {

constexpr uint16_t kHelpCommands[] = {
    kCmdHelpIndex,   kCmdHelpOnHelp,    kCmdHelpTopic,    kCmdHelpFile,  kCmdHelpEdit,
    kCmdHelpSource,  kCmdHelpDatatypes, kCmdHelpMake,     kCmdHelpView,  kCmdHelpUser,
    kCmdHelpOptions, kCmdHelpWindow,    kCmdHelpKeyboard, kCmdHelpMouse, kCmdHelpToolbar};

}  // namespace

int32_t ActualTopicHelpId(const MainWindow& frame) {
  ChildWindow* active = frame.ActiveChild();
  if (!active) return kHelpIdIndex;
  const QWidget* focus = QApplication::focusWidget();
  // Focus outside the active window, as on a tool bar, is ignored; an id of 0 falls through to the
  // window's.
  int32_t id = focus && active->isAncestorOf(focus) ? HelpIdOf(focus) : 0;
  if (id == 0) id = active->HelpId();
  return id != 0 ? id : kHelpIdIndex;
}

std::optional<int32_t> HelpIdOfCommand(uint16_t id, const MainWindow* frame) {
  switch (id) {
    case kCmdHelpIndex:
      return kHelpIdIndex;
    case kCmdHelpOnHelp:
      return kHelpIdHelpOnHelp;
    case kCmdHelpTopic:
      return frame ? ActualTopicHelpId(*frame) : kHelpIdIndex;
    case kCmdHelpWindow:
      return kHelpWindowMenu;
    default:
      break;
  }
  // Relies on command ids and topics running in the same order: kCmdHelpFile + 2 gives 8853 + 2 =
  // 8855, the source menu's topic.
  if (id >= kCmdHelpFile && id <= kCmdHelpOptions) return kHelpFileMenu + (id - kCmdHelpFile);
  if (id >= kCmdHelpKeyboard && id <= kCmdHelpToolbar) {
    return kHelpKeyboard + (id - kCmdHelpKeyboard);
  }
  return std::nullopt;
}

void InstallHelpCommands(FrameCommands& commands, Services& services) {
  for (uint16_t id : kHelpCommands) {
    commands.Install(id,
                     {[id, &services](Objectbase*, QWidget* mainWindow) {
                        // The cast gives null for another kind of window, and the actual topic
                        // then becomes the index.
                        if (std::optional<int32_t> helpId =
                                HelpIdOfCommand(id, dynamic_cast<const MainWindow*>(mainWindow))) {
                          services.ShowHelp(*helpId);
                        }
                      },
                      false},
                     [&services] { return services.HasHelp(); });
  }
}

}  // namespace zuv
