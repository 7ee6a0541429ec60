#pragma once
// The progress shown while a printer job runs. The GUI installs the factory of its
// progress dialog; without one a job runs without it.
#include <functional>
#include <memory>

namespace zuv {

class Printer;

class PrintProgress {
 public:
  virtual ~PrintProgress() = default;
};

using PrintProgressFactory = std::function<std::unique_ptr<PrintProgress>(Printer&)>;

void InstallPrintProgressFactory(PrintProgressFactory factory);
// The progress of a job on the printer (taking over its job handlers), or null.
std::unique_ptr<PrintProgress> CreatePrintProgress(Printer& printer);

}  // namespace zuv
