#pragma once
// Where the most numerous small objects live: the model's classes, slots, inheritance
// links, modules and module elements, the blocks of texts and the first node blocks of
// lists. A load makes them by the ten thousand, so they take slots of a few sizes cut
// from large blocks instead of a heap allocation each, and objects of one kind made one
// after another lie side by side. A freed slot is kept for the next object of its size;
// the blocks stay for the run of the program. Used from one thread (the model's).
#include <cstddef>

namespace zuv {

class SmallObjectStorage {
 public:
  // Sizes up to this are served from slots (in steps of kSlotStep); larger ones from the heap.
  static constexpr size_t kLargestSlot = 1024;
  static constexpr size_t kSlotStep = 16;

  static void* Allocate(size_t size);
  // Size is the one given to Allocate.
  static void Free(void* slot, size_t size);
  // Slots handed out and not freed yet.
  static size_t SlotsInUse();

  // Under the address sanitizer every object takes a heap block of its own, so that the
  // leak checker sees each one, unless slots are asked for (the storage's own tests). A
  // slot or block is freed the way it was handed out, whatever the setting is by then.
  // Without the sanitizer, slots are always used.
  static void UseSlotsUnderSanitizer(bool use);
};

// The base of a kind whose objects live in the storage.
struct InSmallObjectStorage {
  static void* operator new(size_t size) { return SmallObjectStorage::Allocate(size); }
  static void operator delete(void* p, size_t size) { SmallObjectStorage::Free(p, size); }
};

}  // namespace zuv
