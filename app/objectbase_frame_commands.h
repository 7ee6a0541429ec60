#pragma once
// The main window's commands on the current objectbase that the objectbase itself
// carries out: its dialogs, the windows it keeps and the editors on its make files.
// Each is enabled only while what it calls is installed.
namespace zuv {

class FrameCommands;

void InstallObjectbaseCommands(FrameCommands& commands);

}  // namespace zuv
