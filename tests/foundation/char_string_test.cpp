#include <gtest/gtest.h>

#include <string>

#include "foundation/char_string.h"

namespace zuv {
namespace {

TEST(FoundCharString, NewAssignAndCapacity) {
  CharString s;
  EXPECT_EQ(s, "");
  EXPECT_EQ(s.Capacity(), 0u);  // owns no block until it holds a text
  EXPECT_STREQ(s.c_str(), "");
  EXPECT_EQ(s.MutableData()[0], 0);
  EXPECT_EQ(s.Capacity(), 1u);
  s.Assign(static_cast<const char*>(nullptr));
  EXPECT_EQ(s, "");
  s = "abc";
  EXPECT_EQ(s.Capacity(), 4u);
  s = "x";
  EXPECT_EQ(s.Capacity(), 4u);  // never shrinks
  EXPECT_EQ(s, "x");
  EXPECT_EQ(s.Length(), 1u);
}

TEST(FoundCharString, CopyTakesTheSourceCapacityWhenLarger) {
  CharString big("a longer text");
  big = "ab";
  CharString small;
  small = big;
  EXPECT_EQ(small, "ab");
  EXPECT_EQ(small.Capacity(), big.Capacity());
  CharString copy(big);
  EXPECT_EQ(copy, "ab");
  EXPECT_NE(copy.Data(), big.Data());  // never shares blocks
}

TEST(FoundCharString, AppendHasNoLengthCap) {
  CharString s;
  std::string expect;
  for (int i = 0; i < 70000; ++i) {
    s += 'x';
    expect += 'x';
  }
  EXPECT_EQ(s.Length(), 70000u);
  s.Append(std::string(200000, 'y'));
  expect += std::string(200000, 'y');
  EXPECT_EQ(s.View(), expect);
  EXPECT_EQ(s.c_str()[s.Length()], 0);
}

TEST(FoundCharString, AppendAndAssignFromItself) {
  CharString s("abc");
  s.Append(s.View());  // the block may move while appending
  EXPECT_EQ(s, "abcabc");
  s.Assign(s.View().substr(2));
  EXPECT_EQ(s, "cabc");
  s.Append(s.c_str() + 1);
  EXPECT_EQ(s, "cabcabc");
}

TEST(FoundCharString, TextEndsAtItsFirstNul) {
  CharString s(std::string_view("ab\0cd", 5));
  EXPECT_EQ(s, "ab");
  s.Append(std::string_view("x\0y", 3));
  EXPECT_EQ(s, "abx");
  s.Append('\0');
  EXPECT_EQ(s, "abx");
}

TEST(FoundCharString, MovedFromStringStaysUsable) {
  CharString a("moved");
  CharString b(std::move(a));
  EXPECT_EQ(b, "moved");
  EXPECT_STREQ(a.c_str(), "");  // NOLINT: checks the moved-from state on purpose
  a = "again";
  EXPECT_EQ(a, "again");
  a.Append("!");
  EXPECT_EQ(a, "again!");
}

TEST(FoundCharString, ReallocateCarriesTheBytesOverAndCuts) {
  CharString s("abcdef");
  s.Reallocate(4);
  EXPECT_EQ(s.Capacity(), 4u);
  EXPECT_EQ(s, "abc");
  s.Reserve(2);
  EXPECT_EQ(s.Capacity(), 4u);
  s.Reserve(10);
  EXPECT_EQ(s.Capacity(), 10u);
  EXPECT_EQ(s, "abc");
}

}  // namespace
}  // namespace zuv
