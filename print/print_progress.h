#pragma once
// The progress shown while a printer job runs: the GUI's progress dialog (the
// printProgress hook, handed to each document by its printing).
#include <functional>
#include <memory>

namespace zuv {

class Printer;

class PrintProgress {
 public:
  virtual ~PrintProgress() = default;
};

// The progress of a job on the printer (taking over its job handlers), or null.
using PrintProgressFactory = std::function<std::unique_ptr<PrintProgress>(Printer&)>;

}  // namespace zuv
