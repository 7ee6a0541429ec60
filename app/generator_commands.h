#pragma once
// The frame's generator commands: Generate all, Update source, Generate makefile, Make
// program and Build program, each on the current objectbase.
namespace zuv {

class FrameCommands;
class MainApplication;

// app: the application that runs make.
void InstallGeneratorCommands(FrameCommands& commands, MainApplication& app);

}  // namespace zuv
