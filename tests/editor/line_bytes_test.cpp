#include "editor/line_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zuv {
namespace {

// The attribute bytes of a line; those that a lender has not made yet are all 0.
std::string AttributesOf(const LineBytes& line, const char* lent) {
  const std::string_view attributes = line.Attributes(lent);
  return attributes.empty() ? std::string(line.Size(), '\0') : std::string(attributes);
}

// Random changes of lines lent by a block (whose lender keeps their attribute bytes, or has
// not made them yet) and of lines of their own, against a plain model; appended pieces are
// taken from the line itself too, as a copy within a line does.
TEST(LineBytesTest, ChangesKeepTextAndAttributesInStep) {
  std::string block = "lent bytes of a loaded file";
  std::string blockAttributes(block.size(), '\x05');
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    LineBytes line;
    std::string text, attributes;
    char* lent = nullptr;
    if (round % 3 != 2) {
      const size_t from = random() % block.size();
      const size_t size = random() % (block.size() - from + 1);
      line.Lend(block.data() + from, size);
      text = block.substr(from, size);
      if (round % 3 == 0) {
        lent = blockAttributes.data() + from;
        attributes = blockAttributes.substr(from, size);
      } else {
        attributes.assign(size, '\0');
      }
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
          line.Append(piece, lent);
          text += piece;
          attributes.append(piece.size(), '\0');
          break;
        }
        case 2: {
          const size_t from = text.empty() ? 0 : random() % text.size();
          const std::string_view self = line.Text().substr(from);
          text += text.substr(from);
          line.Append(self, lent);
          attributes.resize(text.size(), '\0');
          break;
        }
        default:
          // The lender makes its attribute bytes before they are written.
          if (line.Size() > 0 && (line.Owns() || lent)) {
            line.AttributeData(lent)[0] = '\x7F';
            attributes[0] = '\x7F';
          }
          break;
      }
      ASSERT_EQ(line.Text(), text) << round << " " << step;
      ASSERT_EQ(AttributesOf(line, lent), attributes) << round << " " << step;
    }
    line.Release();
    EXPECT_EQ(line.Size(), 0u);
  }
  // A lent block is read, never written, by the changes of its lines' text.
  EXPECT_EQ(block, "lent bytes of a loaded file");
}

}  // namespace
}  // namespace zuv
