#include <gtest/gtest.h>

#include <cstring>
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

// The length a text keeps for itself must follow every way of changing it, the direct
// writes through MutableData included.
TEST(FoundCharString, LengthAndViewFollowEveryChange) {
  struct Step {
    const char* what;
    void (*apply)(CharString&);
    const char* expect;
  };
  const Step steps[] = {
      {"assign", [](CharString& s) { s = "hello"; }, "hello"},
      {"append", [](CharString& s) { s += " world"; }, "hello world"},
      {"append char", [](CharString& s) { s += '!'; }, "hello world!"},
      {"write a NUL directly", [](CharString& s) { s.MutableData()[5] = 0; }, "hello"},
      {"append after the direct write", [](CharString& s) { s += "ish"; }, "helloish"},
      {"write past the text directly",
       [](CharString& s) {
         char* d = s.MutableData();
         d[8] = 'X';
         d[9] = 0;
       },
       "helloishX"},
      {"cut by a smaller block", [](CharString& s) { s.Reallocate(4); }, "hel"},
      {"grow the block", [](CharString& s) { s.Reserve(64); }, "hel"},
      {"copy assign from a longer text",
       [](CharString& s) {
         CharString other("a longer text");
         s = other;
       },
       "a longer text"},
      {"move assign",
       [](CharString& s) {
         CharString other("moved in");
         s = std::move(other);
       },
       "moved in"},
      {"copy of a directly written text",
       [](CharString& s) {
         CharString other("abcdef");
         other.MutableData()[2] = 0;
         s = other;
       },
       "ab"},
      {"assign the empty text", [](CharString& s) { s.Assign(std::string_view()); }, ""},
      {"append to the empty text", [](CharString& s) { s.Append("x"); }, "x"},
  };
  CharString s;
  for (const Step& step : steps) {
    step.apply(s);
    SCOPED_TRACE(step.what);
    EXPECT_EQ(s.Length(), std::strlen(s.c_str()));
    EXPECT_EQ(s.View(), std::string_view(step.expect));
    CharString copy(s);
    EXPECT_EQ(copy.Length(), std::strlen(step.expect));
    EXPECT_EQ(copy.View(), std::string_view(step.expect));
    CharString moved(std::move(copy));
    EXPECT_EQ(moved.View(), std::string_view(step.expect));
    EXPECT_EQ(copy.Length(), 0u);  // NOLINT: the moved-from state on purpose
  }
}

// Short texts keep their bytes inside the text and longer ones in a block of their own;
// a text that moves between the two, by any change, keeps its bytes, its length and the
// capacity it was given.
TEST(FoundCharString, TextsOnBothSidesOfTheInlineBoundKeepTheirBytes) {
  for (size_t length : {0u, 1u, 7u, 14u, 15u, 16u, 17u, 31u, 200u}) {
    SCOPED_TRACE("length " + std::to_string(length));
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    CharString s(text);
    EXPECT_EQ(s.View(), text);
    EXPECT_EQ(s.Capacity(), length == 0 ? 0u : length + 1);

    CharString copy(s);
    EXPECT_EQ(copy.View(), text);
    if (length > 0) {
      EXPECT_NE(copy.Data(), s.Data());
    }
    CharString moved(std::move(copy));
    EXPECT_EQ(moved.View(), text);
    EXPECT_EQ(copy.View(), "");  // NOLINT: the moved-from state on purpose
    EXPECT_EQ(copy.Capacity(), 0u);

    // Swapping by move assignment, with a short and with a long partner.
    for (const char* other : {"xy", "a partner of more than sixteen bytes"}) {
      CharString a(text);
      CharString b(other);
      a = std::move(b);
      EXPECT_EQ(a, other);
      EXPECT_EQ(b.View(), text);  // NOLINT
      a = b;                      // and back by copy
      EXPECT_EQ(a.View(), text);
    }

    // Grown past the bound and cut back below it.
    CharString grown(text);
    grown.Reserve(64);
    EXPECT_EQ(grown.View(), text);
    EXPECT_EQ(grown.Capacity(), length + 1 > 64 ? length + 1 : 64u);
    grown.Reallocate(6);
    EXPECT_EQ(grown.Capacity(), 6u);
    EXPECT_EQ(grown.View(), text.substr(0, 5));
    grown.Append(text);
    EXPECT_EQ(grown.View(), text.substr(0, 5) + text);
    EXPECT_EQ(grown.c_str()[grown.Length()], 0);

    // Appending to itself and assigning a piece of itself.
    CharString self(text);
    self.Append(self.View());
    EXPECT_EQ(self.View(), text + text);
    self.Assign(self.View().substr(length / 2));
    EXPECT_EQ(self.View(), (text + text).substr(length / 2));

    // The bytes of a reader, with and without a block before.
    for (const char* before : {"", "old", "an older text of more than sixteen bytes"}) {
      CharString read(before);
      const uint32_t capacityBefore = read.Capacity();
      read.AssignBytes(text.data(), static_cast<uint32_t>(length));
      EXPECT_EQ(read.View(), text);
      EXPECT_EQ(read.Length(), length);
      const uint32_t need = length == 0 ? 0 : static_cast<uint32_t>(length + 1);
      EXPECT_EQ(read.Capacity(), capacityBefore > need ? capacityBefore : need);

      // The same from a reader's buffer that may be read past the text, for short texts.
      if (length < CharBuffer::kReadableBytes) {
        const std::string padded = text + std::string(CharBuffer::kReadableBytes, '#');
        CharString fromPadded(before);
        fromPadded.AssignShortPadded(padded.data(), static_cast<uint32_t>(length));
        EXPECT_EQ(fromPadded.View(), text);
        EXPECT_EQ(std::string(fromPadded.c_str()), text);
        EXPECT_EQ(fromPadded.Capacity(), capacityBefore > need ? capacityBefore : need);
      }
    }

    // A copy of a text whose length a reader left to be measured.
    CharString filled(text.empty() ? "x" : text);
    std::memcpy(filled.MutableData(), "z", 2);
    CharString filledCopy(filled);
    EXPECT_EQ(filledCopy, "z");
    EXPECT_EQ(filledCopy.Length(), 1u);
  }
}

}  // namespace
}  // namespace zuv
