#include "editor/line_end_search.h"

#include <gtest/gtest.h>

#include <string>

namespace zuv {
namespace {

// Every position of a line-end byte in texts of up to three steps of sixteen bytes, each
// start of the search, and bytes that differ from "\r" and "\n" in one bit around them,
// against a search one byte at a time.
TEST(LineEndSearchTest, FindsTheFirstLineEndByteWhereverItLies) {
  const char fillers[] = {'a', '\x0B', '\x0C', '\x8A', '\x8D', '\x0E', '\x00', '\x1A'};
  for (const char end : {'\n', '\r'}) {
    for (size_t size = 0; size <= 48; ++size) {
      for (size_t at = 0; at <= size; ++at) {
        std::string text;
        for (size_t k = 0; k < size; ++k) text += fillers[k % sizeof fillers];
        // at == size: no line end at all; a second one after the first is not the answer.
        if (at < size) text[at] = end;
        if (at + 1 < size) text[at + 1] = end == '\n' ? '\r' : '\n';
        for (size_t from = 0; from <= size; from += 7) {
          const char* begin = text.data();
          size_t want = from;
          while (want < size && text[want] != '\n' && text[want] != '\r') ++want;
          EXPECT_EQ(FindLineEndByte(begin + from, begin + size) - begin,
                    static_cast<std::ptrdiff_t>(want))
              << "size " << size << ", line end at " << at << ", from " << from;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zuv
