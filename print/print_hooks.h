#pragma once
// What the GUI does for printing, handed over by the application object to its printing,
// which hands each document its part.
#include "print/documentation_options_dialog.h"
#include "print/print_progress.h"

namespace zuv {

struct PrintHooks {
  // "Print documentation": edits the documentation options before the job.
  DocumentationOptionsDialog documentationOptions;
  // The progress shown while a printer job runs (it may answer none).
  PrintProgressFactory printProgress;
};

}  // namespace zuv
