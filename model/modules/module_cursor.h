#pragma once
// Where the next of a series of module look-ups is expected: a load names the modules in
// the order it read them, so the module after the last one found is tried before the
// name index.
#include <cstdint>

#include "foundation/object_list.h"

namespace zuv {

class ModuleLists;

struct ModuleCursor {
  const ModuleLists* lists = nullptr;
  const ObjectList::Node* next = nullptr;
  // The list's change count when the cursor was set: any change since starts it afresh.
  uint64_t changes = 0;
};

}  // namespace zuv
