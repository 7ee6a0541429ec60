#pragma once
// The program's wiring: every layer's hooks as bin/zuv runs with them, and their use for
// the life of the application object.
#include "model/model_hooks.h"
#include "objectbase/objectbase_hooks.h"
#include "platform/platform_hooks.h"
#include "print/print_hooks.h"

namespace zuv {

class GuiApplication;

struct ProgramHooks {
  PlatformHooks platform;
  ModelHooks model;
  ObjectbaseHooks objectbase;
  PrintHooks print;
};

// The hooks of the program: the GUI's dialogs and windows, the importer, the generator,
// and the application's own parts (services, frame, editors, Find/Replace, printing).
ProgramHooks MakeProgramHooks(GuiApplication& app);

// Every layer's hooks in use while it lives.
class ProgramHooksInUse {
 public:
  explicit ProgramHooksInUse(ProgramHooks hooks);

  HooksInUse<PlatformHooks> platform;
  HooksInUse<ModelHooks> model;
  HooksInUse<ObjectbaseHooks> objectbase;
  HooksInUse<PrintHooks> print;
};

}  // namespace zuv
