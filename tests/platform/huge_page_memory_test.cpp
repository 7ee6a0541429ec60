// The long-lived pieces of memory: each is aligned to its size, zero-filled, writable
// from end to end and apart from every other.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/huge_page_memory.h"

namespace zuv {
namespace {

TEST(HugePageMemory, PiecesAreAlignedZeroedWritableAndApart) {
  auto* first = static_cast<unsigned char*>(MapHugePageMemory());
  auto* second = static_cast<unsigned char*>(MapHugePageMemory());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  for (unsigned char* piece : {first, second}) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(piece) % kHugePageBytes, 0u);
    EXPECT_EQ(piece[0], 0);
    EXPECT_EQ(piece[kHugePageBytes / 2], 0);
    EXPECT_EQ(piece[kHugePageBytes - 1], 0);
  }
  const uintptr_t a = reinterpret_cast<uintptr_t>(first);
  const uintptr_t b = reinterpret_cast<uintptr_t>(second);
  EXPECT_TRUE(a + kHugePageBytes <= b || b + kHugePageBytes <= a);
  std::memset(first, 0xA5, kHugePageBytes);
  std::memset(second, 0x5A, kHugePageBytes);
  EXPECT_EQ(first[kHugePageBytes - 1], 0xA5);
  EXPECT_EQ(second[0], 0x5A);
}

}  // namespace
}  // namespace zuv
