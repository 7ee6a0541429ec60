#include "foundation/small_object_storage.h"

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

#include "platform/huge_page_memory.h"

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
#if ZUV_SMALL_STORAGE_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace zuv {
namespace {

constexpr size_t kSizeClasses =
    SmallObjectStorage::kLargestSlot / SmallObjectStorage::kSlotStep;
constexpr size_t kBlockBytes = 64 * 1024;

struct FreeSlot {
  FreeSlot* next;
};

struct SlotStorage {
  FreeSlot* free[kSizeClasses] = {};
  // The part of the newest huge page that no block was cut from yet.
  char* uncutPage = nullptr;
  char* pageEnd = nullptr;
  // The part of each size's newest block that no slot was cut from yet.
  char* uncut[kSizeClasses] = {};
  char* blockEnd[kSizeClasses] = {};
  std::vector<void*> blocks;
  size_t inUse = 0;
#if ZUV_SMALL_STORAGE_ASAN
  bool useSlots = false;
  // The blocks' starts in order, to tell a slot from a heap block when it is freed.
  std::vector<char*> sortedBlocks;
#endif
};

SlotStorage& Storage() {
  // Never destroyed: an object held by a static one may go after the end of main.
  static SlotStorage* storage = new SlotStorage;
  return *storage;
}

// Memory not handed out is closed to the address sanitizer, so that a use of an object
// after its deletion is still caught.
void MarkFree(void* slot, size_t bytes) {
#if ZUV_SMALL_STORAGE_ASAN
  ASAN_POISON_MEMORY_REGION(slot, bytes);
#endif
  (void)slot;
  (void)bytes;
}

// A slot handed out opens its size only: the bytes it was rounded up by stay closed, so
// that a write past the end of an object is caught as on the heap.
void MarkInUse(void* slot, size_t size, size_t bytes) {
#if ZUV_SMALL_STORAGE_ASAN
  ASAN_UNPOISON_MEMORY_REGION(slot, size);
  if (bytes > size) ASAN_POISON_MEMORY_REGION(static_cast<char*>(slot) + size, bytes - size);
#endif
  (void)slot;
  (void)size;
  (void)bytes;
}

#if ZUV_SMALL_STORAGE_ASAN
bool IsSlot(const SlotStorage& storage, const void* p) {
  const char* at = static_cast<const char*>(p);
  auto after = std::upper_bound(storage.sortedBlocks.begin(), storage.sortedBlocks.end(), at,
                                std::less<const char*>());
  return after != storage.sortedBlocks.begin() &&
         std::less<const char*>()(at, *(after - 1) + kBlockBytes);
}
#endif

// Asks for a free slot's cache lines ahead of its use, for writing; two lines a step (a
// line beyond a slot's end is only a hint too).
void PrefetchSlot(const void* slot, size_t bytes) {
  constexpr size_t kCacheLine = 64;
  const char* at = static_cast<const char*>(slot);
  for (const char* end = at + bytes; at < end; at += 2 * kCacheLine) {
    __builtin_prefetch(at, 1);
    __builtin_prefetch(at + kCacheLine, 1);
  }
}

// A new block: cut from a huge page where the system gives them, else from the heap.
char* NewBlock(SlotStorage& storage) {
  static_assert(kHugePageBytes % kBlockBytes == 0, "blocks fill a huge page");
  if (storage.uncutPage == storage.pageEnd) {
    char* page = static_cast<char*>(MapHugePageMemory());
    if (!page) return static_cast<char*>(::operator new(kBlockBytes));
    storage.uncutPage = page;
    storage.pageEnd = page + kHugePageBytes;
  }
  char* block = storage.uncutPage;
  storage.uncutPage += kBlockBytes;
  return block;
}

}  // namespace

void SmallObjectStorage::UseSlotsUnderSanitizer(bool use) {
#if ZUV_SMALL_STORAGE_ASAN
  Storage().useSlots = use;
#endif
  (void)use;
}

void* SmallObjectStorage::Allocate(size_t size) {
  if (size == 0 || size > kLargestSlot) return ::operator new(size);
#if ZUV_SMALL_STORAGE_ASAN
  if (!Storage().useSlots) return ::operator new(size);
#endif
  const size_t sizeClass = (size - 1) / kSlotStep;
  const size_t bytes = (sizeClass + 1) * kSlotStep;
  SlotStorage& storage = Storage();
  void* slot;
  if (FreeSlot* free = storage.free[sizeClass]) {
#if ZUV_SMALL_STORAGE_ASAN
    ASAN_UNPOISON_MEMORY_REGION(free, sizeof(FreeSlot));
#endif
    storage.free[sizeClass] = free->next;
    slot = free;
    // The next slot of this size is asked for soon (a load makes many objects of one
    // kind in a row): its bytes are fetched now, so that neither the free list's link nor
    // the constructor's writes wait for memory then.
    if (FreeSlot* next = storage.free[sizeClass]) PrefetchSlot(next, bytes);
  } else {
    if (static_cast<size_t>(storage.blockEnd[sizeClass] - storage.uncut[sizeClass]) < bytes) {
      // Room first, so that the block is never lost to a failed append; in steps that
      // grow with the storage, not one place at a time.
      if (storage.blocks.size() == storage.blocks.capacity()) {
        storage.blocks.reserve(2 * storage.blocks.size() + 16);
      }
#if ZUV_SMALL_STORAGE_ASAN
      if (storage.sortedBlocks.size() == storage.sortedBlocks.capacity()) {
        storage.sortedBlocks.reserve(2 * storage.sortedBlocks.size() + 16);
      }
#endif
      char* block = NewBlock(storage);
      storage.blocks.push_back(block);
#if ZUV_SMALL_STORAGE_ASAN
      storage.sortedBlocks.insert(std::upper_bound(storage.sortedBlocks.begin(),
                                                   storage.sortedBlocks.end(), block,
                                                   std::less<const char*>()),
                                  block);
#endif
      MarkFree(block, kBlockBytes);
      storage.uncut[sizeClass] = block;
      storage.blockEnd[sizeClass] = block + kBlockBytes;
    }
    slot = storage.uncut[sizeClass];
    storage.uncut[sizeClass] += bytes;
  }
  MarkInUse(slot, size, bytes);
  ++storage.inUse;
  return slot;
}

void SmallObjectStorage::Free(void* slot, size_t size) {
  if (!slot) return;
  SlotStorage& storage = Storage();
#if ZUV_SMALL_STORAGE_ASAN
  const bool heapBlock = !IsSlot(storage, slot);
#else
  const bool heapBlock = false;
#endif
  if (size == 0 || size > kLargestSlot || heapBlock) {
    ::operator delete(slot);
    return;
  }
  const size_t sizeClass = (size - 1) / kSlotStep;
#if ZUV_SMALL_STORAGE_ASAN
  ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(FreeSlot));
#endif
  auto* free = static_cast<FreeSlot*>(slot);
  free->next = storage.free[sizeClass];
  storage.free[sizeClass] = free;
  MarkFree(slot, (sizeClass + 1) * kSlotStep);
  --storage.inUse;
}

size_t SmallObjectStorage::SlotsInUse() {
  return Storage().inUse;
}

}  // namespace zuv
