#pragma once
// What the new and existing subclass dialogs give on OK, and which way the classes they
// name are linked to the class the command started from.
#include <string>

#include "model/slot_kind.h"

namespace zuv {

enum class InheritanceDirection { kSubclasses, kSuperclasses };

struct NewSubclassChoice {
  std::string names;  // comma-separated; the existing-class dialog leaves it empty
  bool isVirtual = false;
  AccessKind access = AccessKind::kPrivate;
  bool setDefault = false;  // the choice becomes the objectbase's default inheritance
};

}  // namespace zuv
