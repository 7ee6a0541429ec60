#pragma once
// For the tests of the small-object storage's slots: under the address sanitizer objects
// take heap blocks of their own unless slots are asked for, and this asks for them while
// it stands. Whatever was made in between is freed the way it was made.
#include "foundation/small_object_storage.h"

namespace zuv {

class ScopedSmallObjectSlots {
 public:
  ScopedSmallObjectSlots() { SmallObjectStorage::UseSlotsUnderSanitizer(true); }
  ~ScopedSmallObjectSlots() { SmallObjectStorage::UseSlotsUnderSanitizer(false); }
  ScopedSmallObjectSlots(const ScopedSmallObjectSlots&) = delete;
  ScopedSmallObjectSlots& operator=(const ScopedSmallObjectSlots&) = delete;
};

}  // namespace zuv
