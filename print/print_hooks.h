#pragma once
// What the GUI does for printing, handed over by the application object.
#include "platform/hooks.h"
#include "print/documentation_options_dialog.h"
#include "print/print_progress.h"

namespace zuv {

struct PrintHooks {
  // "Print documentation": edits the documentation options before the job.
  DocumentationOptionsDialog documentationOptions;
  // The progress shown while a printer job runs (it may answer none).
  PrintProgressFactory printProgress;
};

// The print hooks in use (empty without an application).
inline const PrintHooks& GetPrintHooks() {
  return HooksInUse<PrintHooks>::Current();
}

}  // namespace zuv
