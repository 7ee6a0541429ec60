#include "editor/line_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zuv {
namespace {

// Random changes of lines lent by a block and of lines of their own, against a plain model;
// appended pieces are taken from the line itself too, as a copy within a line does.
TEST(LineBytesTest, ChangesKeepTextAndAttributesInStep) {
  std::string block = "lent bytes of a loaded file";
  std::string blockAttributes(block.size(), '\x05');
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    LineBytes line;
    std::string text, attributes;
    if (round % 2 == 0) {
      const size_t from = random() % block.size();
      const size_t size = random() % (block.size() - from + 1);
      line.Lend(block.data() + from, blockAttributes.data() + from, size);
      text = block.substr(from, size);
      attributes = blockAttributes.substr(from, size);
    }
    for (int step = 0; step < 20; ++step) {
      switch (random() % 4) {
        case 0: {
          const size_t size = random() % (text.size() + 2);
          line.Truncate(size);
          text.resize(std::min(size, text.size()));
          attributes.resize(text.size());
          break;
        }
        case 1: {
          const std::string piece(random() % 40, static_cast<char>('a' + step));
          line.Append(piece);
          text += piece;
          attributes.append(piece.size(), '\0');
          break;
        }
        case 2: {
          const size_t from = text.empty() ? 0 : random() % text.size();
          const std::string_view self = line.Text().substr(from);
          text += text.substr(from);
          line.Append(self);
          attributes.resize(text.size(), '\0');
          break;
        }
        default:
          if (line.Size() > 0) {
            line.AttributeData()[0] = '\x7F';
            attributes[0] = '\x7F';
          }
          break;
      }
      ASSERT_EQ(line.Text(), text) << round << " " << step;
      ASSERT_EQ(line.Attributes(), attributes) << round << " " << step;
    }
    line.Release();
    EXPECT_EQ(line.Size(), 0u);
  }
  // A lent block is read, never written, by the changes of its lines' text.
  EXPECT_EQ(block, "lent bytes of a loaded file");
}

}  // namespace
}  // namespace zuv
