// The import-state layer: the importer's working state starts cleared.
#include "objectbase/objectbase.h"

namespace zuv {

ObjectbaseImportState::ObjectbaseImportState() {
  currentImportFile = "";
}

ObjectbaseImportState::~ObjectbaseImportState() = default;

}  // namespace zuv
