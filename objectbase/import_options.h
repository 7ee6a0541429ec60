#pragma once
// The import options an objectbase keeps between runs of the source importer: what the
// "Import source..." and "Import from objectbase" dialogs show again next time.
#include <cstdint>

#include "foundation/char_string.h"

namespace zuv {

// Import modes of the source importer.
inline constexpr int32_t kImportAll = 624;
inline constexpr int32_t kImportExecuteInclude = 625;
inline constexpr int32_t kImportSelectedOnly = 626;

struct ImportOptions {
  int32_t mode = kImportExecuteInclude;
  CharString includePath;  // ";"-separated
  bool assignComments = false;
  CharString objectbasePath;  // the file chosen for Import from objectbase
  int32_t tokenBufferSize = 30000;
  int32_t importerValue = -1;

  bool operator==(const ImportOptions&) const = default;
};

}  // namespace zuv
