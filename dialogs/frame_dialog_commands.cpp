#include "dialogs/frame_dialog_commands.h"

#include <QWidget>

#include "dialogs/about_dialog.h"
#include "frame/command_ids.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"

namespace zuv {

FrameDialogCommands::FrameDialogCommands(FrameCommands& commands) : commands_(commands) {
  InstallFindReplaceUi(&findReplaceUi_);
  commands_.Install(kCmdFindReplace,
                    {[](Objectbase* current, QWidget* mainWindow) {
                       FindReplaceUi* ui = GetFindReplaceUi();
                       if (current && ui) {
                         current->FindAndReplace(dynamic_cast<PlatformWindow*>(mainWindow), *ui);
                       }
                     },
                     true},
                    [] { return GetFindReplaceUi() != nullptr; });
  commands_.Install(kCmdAbout,
                    {[](Objectbase*, QWidget* mainWindow) { RunAboutDialog(mainWindow); }, false});
}

FrameDialogCommands::~FrameDialogCommands() {
  commands_.Uninstall(kCmdFindReplace);
  commands_.Uninstall(kCmdAbout);
  if (GetFindReplaceUi() == &findReplaceUi_) InstallFindReplaceUi(nullptr);
}

}  // namespace zuv
