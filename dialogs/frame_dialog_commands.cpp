/*
 * Ties two menu commands to the life of one object: the constructor installs their handlers and
 * the destructor removes them, so the command table must outlive the object.
 */
#include "dialogs/frame_dialog_commands.h"

#include <QWidget>

#include "dialogs/about_dialog.h"
#include "frame/command_ids.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"

namespace zuv {

FrameDialogCommands::FrameDialogCommands(FrameCommands& commands) : commands_(commands) {
  commands_.Install(
      kCmdFindReplace,
      {[](Objectbase* current, QWidget* mainWindow) {
         // Without a current objectbase the command does nothing.
         if (!current) return;
         if (FindReplaceUi* ui = RequireHook(current->Hooks().findReplaceUi, "findReplaceUi")) {
           // The cast yields null for a window that is not a PlatformWindow.
           current->FindAndReplace(dynamic_cast<PlatformWindow*>(mainWindow), *ui);
         }
       },
       true},
      [] { return GetFindReplaceUi(nullptr) != nullptr; });
  commands_.Install(kCmdAbout,
                    {[](Objectbase*, QWidget* mainWindow) { RunAboutDialog(mainWindow); }, false});
}

FrameDialogCommands::~FrameDialogCommands() {
  commands_.Uninstall(kCmdFindReplace);
  commands_.Uninstall(kCmdAbout);
}

}  // namespace zuv
