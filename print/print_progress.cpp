/*
 * Asks the GUI's printProgress hook for the job's progress; an empty factory gives null.
 */
#include "print/print_progress.h"

#include "print/print_hooks.h"

namespace zuv {

std::unique_ptr<PrintProgress> CreatePrintProgress(Printer& printer) {
  const PrintProgressFactory& factory = RequireHook(GetPrintHooks().printProgress, "printProgress");
  return factory ? factory(printer) : nullptr;
}

}  // namespace zuv
