// The small-object storage: every slot handed out is distinct, whole and aligned however
// the sizes mix and past the end of a block; a freed slot comes back for its own size
// only; sizes beyond the slots go to the heap. A list's first blocks live there too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <set>
#include <vector>

#include "foundation/object_list.h"
#include "foundation/small_object_storage.h"
#include "support/small_object_slots.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUV_STORAGE_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZUV_STORAGE_TEST_ASAN 1
#endif
#ifdef ZUV_STORAGE_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace zuv {
namespace {

TEST(SmallObjectStorage, HandsOutDistinctSlotsAndReusesFreedOnes) {
  ScopedSmallObjectSlots slots;
  using Storage = SmallObjectStorage;
  const size_t before = Storage::SlotsInUse();
  struct Taken {
    unsigned char* at;
    size_t size;
  };
  std::vector<Taken> taken;
  // Enough of the smallest size to pass the end of a block.
  const size_t sizes[] = {1, 16, 17, 40, 48, 64, 100, 500, 912, Storage::kLargestSlot};
  for (int round = 0; round < 600; ++round) {
    for (const size_t size : sizes) {
      auto* at = static_cast<unsigned char*>(Storage::Allocate(size));
      ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % alignof(std::max_align_t), 0u);
      for (size_t i = 0; i < size; ++i) at[i] = static_cast<unsigned char>(size + round);
      taken.push_back({at, size});
    }
  }
  EXPECT_EQ(Storage::SlotsInUse(), before + taken.size());
  std::set<unsigned char*> starts;
  for (size_t n = 0; n < taken.size(); ++n) {
    const Taken& t = taken[n];
    EXPECT_TRUE(starts.insert(t.at).second);
    const auto expected = static_cast<unsigned char>(t.size + n / std::size(sizes));
    for (size_t i = 0; i < t.size; ++i) ASSERT_EQ(t.at[i], expected) << t.size << ", " << n;
  }
  // Slots do not overlap: the sorted starts lie at least a slot apart.
  for (auto it = starts.begin(), next = std::next(it); next != starts.end(); ++it, ++next) {
    EXPECT_GE(static_cast<size_t>(*next - *it), Storage::kSlotStep);
  }

  // A freed slot is the next one of its size class, and of no other.
  Taken a48 = taken[4], a64 = taken[5];
  Storage::Free(a48.at, 48);
  Storage::Free(a64.at, 64);
  EXPECT_EQ(Storage::Allocate(33), a48.at);  // 33 to 48 bytes share a class
  EXPECT_EQ(Storage::Allocate(64), a64.at);
  for (const Taken& t : taken) Storage::Free(t.at, t.size);
  EXPECT_EQ(Storage::SlotsInUse(), before);

  void* large = Storage::Allocate(Storage::kLargestSlot + 1);
  EXPECT_EQ(Storage::SlotsInUse(), before);
  Storage::Free(large, Storage::kLargestSlot + 1);
  Storage::Free(nullptr, 48);
}

// A kind with a lane of its own shares no slot with the kinds of its size elsewhere: a
// slot freed in one lane comes back only in that lane, and objects made one after another
// in a lane lie side by side whatever the other lanes take in between.
TEST(SmallObjectStorage, ALaneKeepsItsSlotsApartFromTheOthersOfItsSize) {
  ScopedSmallObjectSlots slots;
  using Storage = SmallObjectStorage;
  constexpr size_t kSize = 496;
  const size_t before = Storage::SlotsInUse();
  std::vector<char*> lane;
  std::vector<char*> shared;
  for (int i = 0; i < 300; ++i) {  // past the end of a block in both lanes
    lane.push_back(static_cast<char*>(Storage::Allocate(kSize, StorageLane::kModules)));
    shared.push_back(static_cast<char*>(Storage::Allocate(kSize)));
  }
  EXPECT_EQ(Storage::SlotsInUse(), before + lane.size() + shared.size());
  size_t adjacent = 0;
  for (size_t i = 1; i < lane.size(); ++i) {
    adjacent += static_cast<size_t>(lane[i] - lane[i - 1]) == kSize ? 1 : 0;
  }
  EXPECT_GE(adjacent, lane.size() - 3);  // only where a new block starts
  const std::set<char*> sharedStarts(shared.begin(), shared.end());
  for (char* at : lane) EXPECT_FALSE(sharedStarts.count(at));

  Storage::Free(lane[7], kSize, StorageLane::kModules);
  char* other = static_cast<char*>(Storage::Allocate(kSize));
  EXPECT_NE(other, lane[7]);
  EXPECT_EQ(Storage::Allocate(kSize, StorageLane::kModules), lane[7]);
  Storage::Free(other, kSize);
  for (char* at : lane) Storage::Free(at, kSize, StorageLane::kModules);
  for (char* at : shared) Storage::Free(at, kSize);
  EXPECT_EQ(Storage::SlotsInUse(), before);
}

#ifdef ZUV_STORAGE_TEST_ASAN
// Under the address sanitizer a slot opens exactly its size, and closes again when freed,
// however its size was rounded up.
TEST(SmallObjectStorage, TheSanitizerSeesExactlyTheBytesHandedOut) {
  ScopedSmallObjectSlots slots;
  for (const size_t size : {size_t{1}, size_t{7}, size_t{17}, size_t{40}, size_t{1000}}) {
    auto* at = static_cast<char*>(SmallObjectStorage::Allocate(size));
    EXPECT_EQ(__asan_region_is_poisoned(at, size), nullptr) << size;
    EXPECT_TRUE(__asan_address_is_poisoned(at + size)) << size;
    SmallObjectStorage::Free(at, size);
    EXPECT_TRUE(__asan_address_is_poisoned(at)) << size;
    // Taken again from the free slots: the same holds.
    auto* again = static_cast<char*>(SmallObjectStorage::Allocate(size));
    EXPECT_EQ(again, at);
    EXPECT_EQ(__asan_region_is_poisoned(again, size), nullptr) << size;
    EXPECT_TRUE(__asan_address_is_poisoned(again + size)) << size;
    SmallObjectStorage::Free(again, size);
  }
}

// Unless slots are asked for, every object takes a heap block of its own, so that the
// leak checker sees it; each is freed the way it was made, whatever the setting is then.
TEST(SmallObjectStorage, UnderTheSanitizerObjectsTakeHeapBlocksUnlessSlotsAreAskedFor) {
  const size_t before = SmallObjectStorage::SlotsInUse();
  void* heap = SmallObjectStorage::Allocate(64);
  EXPECT_EQ(SmallObjectStorage::SlotsInUse(), before);
  void* slot;
  {
    ScopedSmallObjectSlots slots;
    slot = SmallObjectStorage::Allocate(64);
    EXPECT_EQ(SmallObjectStorage::SlotsInUse(), before + 1);
    SmallObjectStorage::Free(heap, 64);  // made on the heap, freed there
    EXPECT_EQ(SmallObjectStorage::SlotsInUse(), before + 1);
  }
  SmallObjectStorage::Free(slot, 64);  // made as a slot, given back as one
  EXPECT_EQ(SmallObjectStorage::SlotsInUse(), before);
}
#endif

TEST(SmallObjectStorage, AListTakesItsSmallBlocksFromItAndGivesThemBack) {
  ScopedSmallObjectSlots slots;
  const size_t before = SmallObjectStorage::SlotsInUse();
  {
    ObjectList list(Ownership::Shares);
    ListObject items[70];
    list.Append(&items[0]);  // the list's own node
    EXPECT_EQ(SmallObjectStorage::SlotsInUse(), before);
    // Blocks of 4, 8, 16 and 32 nodes follow the list's own node; the next, of 64 nodes,
    // is too large for a slot and comes from the heap.
    for (int i = 1; i < 40; ++i) list.Append(&items[i]);
    EXPECT_EQ(SmallObjectStorage::SlotsInUse(), before + 4);
    for (int i = 40; i < 70; ++i) list.Append(&items[i]);
    EXPECT_EQ(SmallObjectStorage::SlotsInUse(), before + 4);
    EXPECT_EQ(list.Count(), 70);
    EXPECT_EQ(list.ItemAt(70), &items[69]);
    list.Clear();
    EXPECT_EQ(SmallObjectStorage::SlotsInUse(), before);
  }
  EXPECT_EQ(SmallObjectStorage::SlotsInUse(), before);
}

// Objects of a kind made with `new` take slots through the path their known size picks
// when compiled; it shares the free slots and the uncut blocks with sizes asked for at run
// time, past the end of a block too.
template <size_t N>
struct SizedObject : InSmallObjectStorage {
  unsigned char bytes[N];
};

template <size_t N>
void CheckObjectsOfSize() {
  SCOPED_TRACE(N);
  using Storage = SmallObjectStorage;
  const size_t before = Storage::SlotsInUse();
  const bool inSlots = N <= Storage::kLargestSlot;
  std::vector<SizedObject<N>*> made;
  const size_t count = 64 * 1024 / N + 3;
  for (size_t i = 0; i < count; ++i) {
    auto* object = new SizedObject<N>;
    ASSERT_EQ(reinterpret_cast<uintptr_t>(object) % alignof(std::max_align_t), 0u);
    std::fill(std::begin(object->bytes), std::end(object->bytes), static_cast<unsigned char>(i));
    made.push_back(object);
    // Made at run time in between: a slot of its own, never one of the objects'.
    void* between = Storage::Allocate(N);
    EXPECT_NE(between, object);
    Storage::Free(between, N);
  }
  EXPECT_EQ(Storage::SlotsInUse(), before + (inSlots ? count : 0));
  std::set<void*> distinct(made.begin(), made.end());
  EXPECT_EQ(distinct.size(), count);
  for (size_t i = 0; i < count; ++i) {
    for (const unsigned char byte : made[i]->bytes) {
      ASSERT_EQ(byte, static_cast<unsigned char>(i)) << i;
    }
  }
  if (inSlots) {
    // The slot freed last comes back first, whichever way it is asked for.
    SizedObject<N>* last = made.back();
    made.pop_back();
    delete last;
    void* again = Storage::Allocate(N);
    EXPECT_EQ(again, last);
    Storage::Free(again, N);
    made.push_back(new SizedObject<N>);
    EXPECT_EQ(made.back(), last);
  }
  for (SizedObject<N>* object : made) delete object;
  EXPECT_EQ(Storage::SlotsInUse(), before);
}

TEST(SmallObjectStorage, ObjectsOfAKnownSizeShareSlotsWithSizesAskedAtRunTime) {
  ScopedSmallObjectSlots slots;
  CheckObjectsOfSize<1>();
  CheckObjectsOfSize<24>();
  CheckObjectsOfSize<200>();
  CheckObjectsOfSize<SmallObjectStorage::kLargestSlot>();
  CheckObjectsOfSize<SmallObjectStorage::kLargestSlot + 1>();
}

}  // namespace
}  // namespace zuv
