#include "foundation/small_object_storage.h"

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

#include "platform/huge_page_memory.h"

#if ZUV_SMALL_STORAGE_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace zuv {

SmallObjectStorage::Slots SmallObjectStorage::slots_[kStorageLanes] = {};

namespace {

constexpr size_t kBlockBytes = 64 * 1024;

// What only a new block touches.
struct BlockStorage {
  // The part of the newest huge page that no block was cut from yet.
  char* uncutPage = nullptr;
  char* pageEnd = nullptr;
  std::vector<void*> blocks;
#if ZUV_SMALL_STORAGE_ASAN
  bool useSlots = false;
  // The blocks' starts in order, to tell a slot from a heap block when it is freed.
  std::vector<char*> sortedBlocks;
#endif
};

BlockStorage& Storage() {
  // Never destroyed: an object held by a static one may go after the end of main.
  static BlockStorage* storage = new BlockStorage;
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
bool IsSlot(const BlockStorage& storage, const void* p) {
  const char* at = static_cast<const char*>(p);
  auto after = std::upper_bound(storage.sortedBlocks.begin(), storage.sortedBlocks.end(), at,
                                std::less<const char*>());
  return after != storage.sortedBlocks.begin() &&
         std::less<const char*>()(at, *(after - 1) + kBlockBytes);
}
#endif

// A new block: cut from a huge page where the system gives them, else from the heap.
char* NewBlock(BlockStorage& storage) {
  static_assert(kHugePageBytes % kBlockBytes == 0, "blocks fill a huge page");
  if (storage.uncutPage == storage.pageEnd) {
    char* page = static_cast<char*>(MapHugePageMemory());
    // On a cache line, so that a slot size of whole lines keeps each slot on lines of its own.
    if (!page) {
      return static_cast<char*>(
          ::operator new (kBlockBytes, std::align_val_t{SmallObjectStorage::kCacheLine}));
    }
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

// Sizes beyond the slots, a size whose block is used up, and every slot under the
// sanitizer.
void* SmallObjectStorage::AllocateOutOfLine(size_t size, StorageLane lane) {
  if (size == 0 || size > kLargestSlot) return ::operator new(size);
#if ZUV_SMALL_STORAGE_ASAN
  if (!Storage().useSlots) return ::operator new(size);
#endif
  const size_t sizeClass = (size - 1) / kSlotStep;
  const size_t bytes = (sizeClass + 1) * kSlotStep;
  Slots& pool = slots_[static_cast<size_t>(lane)];
  void* slot;
  if (FreeSlot* free = pool.free[sizeClass]) {
#if ZUV_SMALL_STORAGE_ASAN
    ASAN_UNPOISON_MEMORY_REGION(free, sizeof(FreeSlot));
#endif
    pool.free[sizeClass] = free->next;
    slot = free;
    if (FreeSlot* next = pool.free[sizeClass]) PrefetchSlot(next, bytes);
  } else {
    if (static_cast<size_t>(pool.blockEnd[sizeClass] - pool.uncut[sizeClass]) < bytes) {
      BlockStorage& storage = Storage();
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
      storage.sortedBlocks.insert(
          std::upper_bound(storage.sortedBlocks.begin(), storage.sortedBlocks.end(), block,
                           std::less<const char*>()),
          block);
#endif
      MarkFree(block, kBlockBytes);
      pool.uncut[sizeClass] = block;
      pool.blockEnd[sizeClass] = block + kBlockBytes;
    }
    slot = pool.uncut[sizeClass];
    pool.uncut[sizeClass] += bytes;
  }
  MarkInUse(slot, size, bytes);
  ++pool.inUse;
  return slot;
}

// Sizes beyond the slots, null, and every block under the sanitizer.
void SmallObjectStorage::FreeOutOfLine(void* slot, size_t size, StorageLane lane) {
  if (!slot) return;
#if ZUV_SMALL_STORAGE_ASAN
  const bool heapBlock = !IsSlot(Storage(), slot);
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
  Slots& pool = slots_[static_cast<size_t>(lane)];
  auto* free = static_cast<FreeSlot*>(slot);
  free->next = pool.free[sizeClass];
  pool.free[sizeClass] = free;
  MarkFree(slot, (sizeClass + 1) * kSlotStep);
  --pool.inUse;
}

}  // namespace zuv
