#pragma once
// Where the most numerous small objects live: the model's classes, slots, inheritance
// links, modules and module elements, the blocks of texts and the first node blocks of
// lists. A load makes them by the ten thousand, so they take slots of a few sizes cut
// from large blocks instead of a heap allocation each, and objects of one kind made one
// after another lie side by side. A freed slot is kept for the next object of its size;
// the blocks stay for the run of the program. Used from one thread (the model's).
#include <cstddef>
#include <cstdint>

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

// The kinds whose objects take slots apart from those of every other kind of their size:
// a pass over thousands of them then meets only them, side by side, instead of one of
// them among objects of another kind that were made in between (a slot and a module are
// of one size).
enum class StorageLane : uint8_t {
  kShared,
  kModules,
};
constexpr size_t kStorageLanes = static_cast<size_t>(StorageLane::kModules) + 1;

class SmallObjectStorage {
 public:
  // Sizes up to this are served from slots (in steps of kSlotStep); larger ones from the heap.
  static constexpr size_t kLargestSlot = 1024;
  static constexpr size_t kSlotStep = 16;
  static constexpr size_t kCacheLine = 64;

  // Inline, so that an object's known size picks its slot size when it is compiled: a
  // load takes slots by the hundred thousand. A new block is cut out of line.
  static void* Allocate(size_t size, StorageLane lane = StorageLane::kShared);
  // Size and lane are those given to Allocate.
  static void Free(void* slot, size_t size, StorageLane lane = StorageLane::kShared);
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
  static Slots slots_[kStorageLanes];

  static void* AllocateOutOfLine(size_t size, StorageLane lane);
  static void FreeOutOfLine(void* slot, size_t size, StorageLane lane);
  static void PrefetchSlot(const void* slot, size_t bytes);
};

// Asks for a free slot's cache lines ahead of its use, for writing; two lines a step (a
// line beyond a slot's end is only a hint too).
inline void SmallObjectStorage::PrefetchSlot(const void* slot, size_t bytes) {
  const char* at = static_cast<const char*>(slot);
  for (const char* end = at + bytes; at < end; at += 2 * kCacheLine) {
    __builtin_prefetch(at, 1);
    __builtin_prefetch(at + kCacheLine, 1);
  }
}

inline void* SmallObjectStorage::Allocate(size_t size, StorageLane lane) {
#if !ZUV_SMALL_STORAGE_ASAN
  Slots& pool = slots_[static_cast<size_t>(lane)];
  // 1 to kLargestSlot, in one comparison.
  if (size - 1 < kLargestSlot) {
    const size_t sizeClass = (size - 1) / kSlotStep;
    const size_t bytes = (sizeClass + 1) * kSlotStep;
    if (FreeSlot* free = pool.free[sizeClass]) {
      FreeSlot* next = free->next;
      pool.free[sizeClass] = next;
      ++pool.inUse;
      // The next slot of this size is asked for soon (a load makes many objects of one
      // kind in a row): its bytes are fetched now, so that neither the free list's link
      // nor the constructor's writes wait for memory then.
      if (next) PrefetchSlot(next, bytes);
      return free;
    }
    char* slot = pool.uncut[sizeClass];
    if (static_cast<size_t>(pool.blockEnd[sizeClass] - slot) >= bytes) {
      pool.uncut[sizeClass] = slot + bytes;
      ++pool.inUse;
      return slot;
    }
  }
#endif
  return AllocateOutOfLine(size, lane);
}

inline void SmallObjectStorage::Free(void* slot, size_t size, StorageLane lane) {
#if !ZUV_SMALL_STORAGE_ASAN
  if (slot && size - 1 < kLargestSlot) {
    Slots& pool = slots_[static_cast<size_t>(lane)];
    const size_t sizeClass = (size - 1) / kSlotStep;
    auto* free = static_cast<FreeSlot*>(slot);
    free->next = pool.free[sizeClass];
    pool.free[sizeClass] = free;
    --pool.inUse;
    return;
  }
#endif
  FreeOutOfLine(slot, size, lane);
}

inline size_t SmallObjectStorage::SlotsInUse() {
  size_t inUse = 0;
  for (const Slots& pool : slots_) inUse += pool.inUse;
  return inUse;
}

// The base of a kind whose objects live in the storage, in the given lane.
template <StorageLane Lane>
struct InSmallObjectStorageLane {
  static void* operator new(size_t size) { return SmallObjectStorage::Allocate(size, Lane); }
  static void operator delete(void* p, size_t size) { SmallObjectStorage::Free(p, size, Lane); }
};
using InSmallObjectStorage = InSmallObjectStorageLane<StorageLane::kShared>;

}  // namespace zuv
