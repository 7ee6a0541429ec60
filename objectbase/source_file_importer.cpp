/*
 * Holds one importer pointer for the whole program, null until one is installed and never deleted
 * here.
 */
#include "objectbase/source_file_importer.h"

namespace zuv {
namespace {

SourceFileImporter* installed = nullptr;

}  // namespace

SourceFileImporter* GetSourceFileImporter() {
  return installed;
}

void InstallSourceFileImporter(SourceFileImporter* importer) {
  installed = importer;
}

}  // namespace zuv
