#include "print/print_progress.h"

namespace zuv {

namespace {

PrintProgressFactory& Factory() {
  static PrintProgressFactory factory;
  return factory;
}

}  // namespace

void InstallPrintProgressFactory(PrintProgressFactory factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<PrintProgress> CreatePrintProgress(Printer& printer) {
  if (!Factory()) return nullptr;
  return Factory()(printer);
}

}  // namespace zuv
