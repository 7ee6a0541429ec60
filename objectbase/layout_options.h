#pragma once
// Three options of an objectbase that its window-layout file stores: a flag keeps the
// byte it was read from, so that a file is written back as it was read.
#include "foundation/stored_flag.h"

namespace zuv {

struct LayoutOptions {
  StoredFlag showInheritanceHandles = true;
  StoredFlag backupFiles;
  // Questions before an operation that deletes or overwrites (and the changed-modules
  // check).
  StoredFlag warnings = true;
};

}  // namespace zuv
