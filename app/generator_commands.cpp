/*
 * Connects the generator's functions to the frame's command ids. Each handler passes through
 * Command, which turns the current objectbase from a pointer into a reference, so the generator
 * code is not run without one. The services and the parent window are looked up when a command
 * runs, not when it is installed.
 */
#include "app/generator_commands.h"

#include <functional>

#include "foundation/main_application.h"
#include "frame/command_ids.h"
#include "frame/frame_services.h"
#include "frame/user_questions.h"
#include "generator/generation_driver.h"
#include "generator/makefile_writer.h"
#include "objectbase/objectbase_open_save.h"

namespace zuv {
namespace {

PlatformWindow* Parent() {
  return GetObjectbaseFrame(nullptr).GetApplicationWindow();
}

// The null test stays inside the handler, so a call that bypasses needsObjectbase does nothing.
FrameCommand Command(std::function<void(Objectbase&)> run) {
  FrameCommand command;
  command.run = [run = std::move(run)](Objectbase* current, QWidget*) {
    if (current) run(*current);
  };
  command.needsObjectbase = true;
  return command;
}

}  // namespace

void InstallGeneratorCommands(FrameCommands& commands, MainApplication& app) {
  commands.Install(kCmdGenerateAll, Command([](Objectbase& ob) {
                     UserQuestions questions(CurrentServices());
                     GenerateSources(ob, Parent(), GenerationMode::kGenerateAll, questions);
                   }));
  commands.Install(kCmdUpdateSource, Command([](Objectbase& ob) {
                     UserQuestions questions(CurrentServices());
                     GenerateSources(ob, Parent(), GenerationMode::kUpdateSource, questions);
                   }));
  commands.Install(kCmdGenerateMakefile, Command([](Objectbase& ob) {
                     GenerateMakefile(GeneratorContextOf(ob), Parent());
                   }));
  // Captured by reference: app must outlive the installed commands.
  commands.Install(kCmdMakeProgram,
                   Command([&app](Objectbase& ob) { MakeProgram(GeneratorContextOf(ob), app); }));
  commands.Install(kCmdBuildProgram, Command([&app](Objectbase& ob) {
                     // Make runs only if the makefile was generated; otherwise the build stops
                     // here.
                     if (GenerateMakefile(GeneratorContextOf(ob), Parent()))
                       MakeProgram(GeneratorContextOf(ob), app);
                   }));
}

}  // namespace zuv
