#pragma once
// Where the module-owned elements live. A load makes them by the ten thousand (every
// module holds its meta commands), so they take slots of a few sizes cut from large
// blocks instead of a heap allocation each. A freed slot is kept for the next element of
// its size; the blocks stay for the run of the program. The model is used from one thread.
#include <cstddef>

namespace zuv {

class ModuleElementStorage {
 public:
  // Sizes up to this are served from slots (in steps of kSlotStep); larger ones from the heap.
  static constexpr size_t kLargestSlot = 128;
  static constexpr size_t kSlotStep = 16;

  static void* Allocate(size_t size);
  // Size is the one given to Allocate.
  static void Free(void* slot, size_t size);
  // Slots handed out and not freed yet.
  static size_t SlotsInUse();
};

}  // namespace zuv
