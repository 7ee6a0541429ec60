#include "editor/line_end_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zuv {

namespace {

// Every line-end byte of [from, size) and then the end, as the search gives them.
std::vector<size_t> Found(const std::string& text, size_t from) {
  LineEndBytes ends(text.data() + from, text.data() + text.size());
  std::vector<size_t> found;
  for (;;) {
    found.push_back(static_cast<size_t>(ends.Next() - text.data()));
    if (found.back() == text.size()) return found;
  }
}

// Texts up to three windows of 64 bytes long, line-end bytes at every place, in pairs and
// alone, searched from every eleventh byte, beside bytes that differ from "\r" and "\n" in
// one bit; against a search one byte at a time.
TEST(LineEndSearchTest, GivesEveryLineEndByteInOrder) {
  const char fillers[] = {'a', '\x0B', '\x0C', '\x8A', '\x8D', '\x0E', '\x00', '\x1A', '\x2A'};
  for (const char* ends : {"\n", "\r", "\r\n", "\n\r\n"}) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{63}, size_t{64},
                        size_t{65}, size_t{127}, size_t{128}, size_t{190}}) {
      for (size_t at = 0; at <= size; ++at) {
        std::string text;
        for (size_t k = 0; k < size; ++k) text += fillers[k % sizeof fillers];
        // A line end at `at`, and another one 37 bytes on.
        for (size_t place : {at, at + 37}) {
          for (size_t k = 0; ends[k] && place + k < size; ++k) text[place + k] = ends[k];
        }
        for (size_t from = 0; from <= size; from += 11) {
          std::vector<size_t> want;
          for (size_t k = from; k < size; ++k) {
            if (text[k] == '\n' || text[k] == '\r') want.push_back(k);
          }
          want.push_back(size);
          ASSERT_EQ(Found(text, from), want) << "size " << size << ", line end at " << at
                                             << ", from " << from << ", " << int{ends[0]};
        }
      }
    }
  }
}

// Once at the end, the search stays there.
TEST(LineEndSearchTest, StaysAtTheEnd) {
  const std::string text = "one\ntwo";
  LineEndBytes ends(text.data(), text.data() + text.size());
  EXPECT_EQ(ends.Next(), text.data() + 3);
  EXPECT_EQ(ends.Next(), text.data() + text.size());
  EXPECT_EQ(ends.Next(), text.data() + text.size());
}

}  // namespace
}  // namespace zuv
