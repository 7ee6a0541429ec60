#pragma once
// Where the most numerous small objects live: the model's classes, slots, inheritance
// links, modules and module elements, the blocks of texts and the first node blocks of
// lists. A load makes them by the ten thousand, so they take slots of a few sizes cut
// from large blocks instead of a heap allocation each, and objects of one kind made one
// after another lie side by side. A freed slot is kept for the next object of its size;
// the blocks stay for the run of the program. Used from one thread (the model's).
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ZUV_SMALL_STORAGE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUV_SMALL_STORAGE_ASAN 1
#endif
#endif
#ifndef ZUV_SMALL_STORAGE_ASAN
#define ZUV_SMALL_STORAGE_ASAN 0
#endif

namespace zuv {

class SmallObjectStorage {
 public:
  // Sizes up to this are served from slots (in steps of kSlotStep); larger ones from the heap.
  static constexpr size_t kLargestSlot = 1024;
  static constexpr size_t kSlotStep = 16;

  // Inline, so that an object's known size picks its slot size when it is compiled: a
  // load takes slots by the hundred thousand. A new block is cut out of line.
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

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  static constexpr size_t kSizeClasses = kLargestSlot / kSlotStep;
  struct Slots {
    FreeSlot* free[kSizeClasses];
    // The part of each size's newest block that no slot was cut from yet.
    char* uncut[kSizeClasses];
    char* blockEnd[kSizeClasses];
    size_t inUse;
  };
  // Zero before any constructor runs, and never destroyed: an object held by a static
  // one may go after the end of main.
  static Slots slots_;

  static void* AllocateOutOfLine(size_t size);
  static void FreeOutOfLine(void* slot, size_t size);
  static void PrefetchSlot(const void* slot, size_t bytes);
};

// Asks for a free slot's cache lines ahead of its use, for writing; two lines a step (a
// line beyond a slot's end is only a hint too).
inline void SmallObjectStorage::PrefetchSlot(const void* slot, size_t bytes) {
  constexpr size_t kCacheLine = 64;
  const char* at = static_cast<const char*>(slot);
  for (const char* end = at + bytes; at < end; at += 2 * kCacheLine) {
    __builtin_prefetch(at, 1);
    __builtin_prefetch(at + kCacheLine, 1);
  }
}

inline void* SmallObjectStorage::Allocate(size_t size) {
#if !ZUV_SMALL_STORAGE_ASAN
  // 1 to kLargestSlot, in one comparison.
  if (size - 1 < kLargestSlot) {
    const size_t sizeClass = (size - 1) / kSlotStep;
    const size_t bytes = (sizeClass + 1) * kSlotStep;
    if (FreeSlot* free = slots_.free[sizeClass]) {
      FreeSlot* next = free->next;
      slots_.free[sizeClass] = next;
      ++slots_.inUse;
      // The next slot of this size is asked for soon (a load makes many objects of one
      // kind in a row): its bytes are fetched now, so that neither the free list's link
      // nor the constructor's writes wait for memory then.
      if (next) PrefetchSlot(next, bytes);
      return free;
    }
    char* slot = slots_.uncut[sizeClass];
    if (static_cast<size_t>(slots_.blockEnd[sizeClass] - slot) >= bytes) {
      slots_.uncut[sizeClass] = slot + bytes;
      ++slots_.inUse;
      return slot;
    }
  }
#endif
  return AllocateOutOfLine(size);
}

inline void SmallObjectStorage::Free(void* slot, size_t size) {
#if !ZUV_SMALL_STORAGE_ASAN
  if (slot && size - 1 < kLargestSlot) {
    const size_t sizeClass = (size - 1) / kSlotStep;
    auto* free = static_cast<FreeSlot*>(slot);
    free->next = slots_.free[sizeClass];
    slots_.free[sizeClass] = free;
    --slots_.inUse;
    return;
  }
#endif
  FreeOutOfLine(slot, size);
}

inline size_t SmallObjectStorage::SlotsInUse() {
  return slots_.inUse;
}

// The base of a kind whose objects live in the storage.
struct InSmallObjectStorage {
  static void* operator new(size_t size) { return SmallObjectStorage::Allocate(size); }
  static void operator delete(void* p, size_t size) { SmallObjectStorage::Free(p, size); }
};

}  // namespace zuv
