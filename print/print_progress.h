#pragma once
// The progress shown while a printer job runs: the GUI's progress dialog (the
// printProgress hook).
#include <functional>
#include <memory>

namespace zuv {

class Printer;

class PrintProgress {
 public:
  virtual ~PrintProgress() = default;
};

using PrintProgressFactory = std::function<std::unique_ptr<PrintProgress>(Printer&)>;

// The progress of a job on the printer (taking over its job handlers), or null.
std::unique_ptr<PrintProgress> CreatePrintProgress(Printer& printer);

}  // namespace zuv
