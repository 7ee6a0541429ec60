/*
 * Pins down the bytes a TransferBuffer writes and how it behaves when they are read back. A block
 * is a four-byte length, low byte first, followed by that many data bytes; a text inside the data
 * has a length word of its own. The writing tests call Reset, append items and then put the block
 * on the clipboard. The reading tests load a block and take the items out in the order they were
 * written. A read that leaves the data makes the buffer bad for good, so a caller can read first
 * and ask IsBad afterwards.
 */
#include <gtest/gtest.h>

#include "foundation/foundation_fixture.h"
#include "foundation/transfer_buffer.h"

namespace zuv {
namespace {

using Bytes = std::vector<uint8_t>;
using FoundTransferBufferAppTest = FoundationFixture;

// Builds a block by hand, so that the expected bytes do not come from the class under test. The
// count is shifted out low byte first: 300 data bytes would begin with 44, 1, 0, 0.
Bytes Block(const Bytes& data) {
  uint32_t n = static_cast<uint32_t>(data.size());
  Bytes b = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
             static_cast<uint8_t>(n >> 24)};
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(FoundTransferBuffer, ItemEncodings) {
  TestServices services;
  TransferBuffer t(services);
  t.Reset();
  EXPECT_EQ(t.AppendText("ab"), 1);
  EXPECT_EQ(t.AppendByte(0x7F), 1);
  EXPECT_EQ(t.AppendInt32(-2), 1);
  EXPECT_EQ(t.AppendCharString(CharString("")), 1);
  EXPECT_EQ(t.AppendString(std::string("c")), 1);
  // The 20 data bytes are 4 + 2 for "ab", 1 for the byte, 4 for -2, 4 for the empty text, which is
  // a bare zero length, and 4 + 1 for "c". No text is stored with a closing NUL.
  EXPECT_EQ(t.Bytes(), Block({2,    0, 0, 0, 'a', 'b', 0x7F, 0xFE, 0xFF, 0xFF,
                              0xFF, 0, 0, 0, 0,   1,   0,    0,    0,    'c'}));
}

TEST_F(FoundTransferBufferAppTest, PutHandsOverTheLengthWordAndTheData) {
  TransferBuffer t(services_);
  t.Reset();
  for (int i = 0; i < 10; ++i) t.AppendByte(static_cast<uint8_t>(i));
  ASSERT_TRUE(t.PutToClipboard(ClipboardFormat::Slots));
  auto data = services_.GetClipboard(ClipboardFormat::Slots);
  ASSERT_TRUE(data.has_value());
  // 4 bytes of length and 10 of data. The length word counts the data alone, so it holds 10 and
  // not 14.
  ASSERT_EQ(data->size(), 14u);
  EXPECT_EQ(Bytes(data->begin(), data->begin() + 4), (Bytes{10, 0, 0, 0}));
}

TEST_F(FoundTransferBufferAppTest, RoundTripThroughTheClipboardGrowsPast64K) {
  TransferBuffer out(services_);
  out.Reset();
  // A record takes 4 + 4 + 100000 bytes, so the five of them make 500040, far more than a 16-bit
  // size could count.
  std::string big(100000, 'q');
  for (int i = 0; i < 5; ++i) {
    out.AppendInt32(i);
    out.AppendText(big);
  }
  EXPECT_FALSE(out.HasOverflowed());
  ASSERT_TRUE(out.PutToClipboard(ClipboardFormat::Classes));
  TransferBuffer in(services_);
  ASSERT_TRUE(in.LoadFromClipboard(ClipboardFormat::Classes));
  int records = 0;
  // This loop suits records longer than eight bytes, since HasMoreData turns false with eight or
  // fewer left. Shorter records at the end would be passed over.
  while (in.HasMoreData()) {
    EXPECT_EQ(in.NextInt32(), records);
    CharString s;
    in.ReadCharString(s);
    EXPECT_EQ(s.View(), big);
    ++records;
  }
  EXPECT_EQ(records, 5);
  EXPECT_FALSE(in.IsBad());
  EXPECT_FALSE(in.LoadFromClipboard(ClipboardFormat::Datatypes));  // nothing of that format
  // An absent format is an ordinary failure: the load returns false, but the buffer is not marked
  // bad and no message appears, unlike with a damaged block.
  EXPECT_FALSE(in.IsBad());
  EXPECT_TRUE(services_.Messages().empty());
}

TEST_F(FoundTransferBufferAppTest, OverflowIsAllOrNothingAndNeverReachesTheClipboard) {
  // The limit counts data bytes without the block's own length word: 10 raw bytes plus 4 + 6 for
  // "abcdef" make exactly 20.
  TransferBuffer t(services_, 20);
  t.Reset();
  EXPECT_EQ(t.AppendBytes("0123456789", 10), 1);
  EXPECT_EQ(t.AppendText("abcdefg"), 0);  // 4 + 7 does not fit: neither part is appended
  EXPECT_EQ(t.Written(), 10u);
  EXPECT_TRUE(t.HasOverflowed());
  EXPECT_EQ(t.AppendText("abcdef"), 1);  // exactly fills the block
  EXPECT_EQ(t.Written(), 20u);
  EXPECT_EQ(t.AppendByte(1), 0);
  // After an overflow the put is refused as a whole and gives one message, so a shortened block
  // can not be pasted elsewhere.
  EXPECT_FALSE(t.PutToClipboard(ClipboardFormat::Classes));
  EXPECT_EQ(services_.ClipboardPuts(), 0);
  ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
  EXPECT_EQ(services_.Messages().back().text, "Too large for the clipboard.");
  t.Reset();  // a new copy starts clean
  EXPECT_FALSE(t.HasOverflowed());
  TransferBuffer none(services_);
  EXPECT_EQ(none.AppendByte(1), 0);  // no block before Reset
}

TEST(FoundTransferBuffer, HasMoreDataWhileMoreThanEightBytesRemain) {
  TestServices services;
  TransferBuffer t(services);
  // Nine is the smallest count that still means more data. Taking one byte leaves eight, which are
  // unread but do not count as a further record.
  ASSERT_TRUE(t.LoadFromBytes(Block(Bytes(9, 0))));
  EXPECT_TRUE(t.HasMoreData());
  t.NextByte();
  EXPECT_FALSE(t.HasMoreData());
  EXPECT_EQ(t.Unread(), 8u);
}

TEST(FoundTransferBuffer, ReadCharStringStopsAtANul) {
  TestServices services;
  TransferBuffer t(services);
  ASSERT_TRUE(t.LoadFromBytes(Block({3, 0, 0, 0, 'a', 0, 'c', 0x55})));
  CharString s("previous");
  t.ReadCharString(s);
  EXPECT_EQ(s, "a");
  // The capacity follows the stored length, 3 + 1, and not the single character that was kept.
  EXPECT_EQ(s.Capacity(), 4u);
  EXPECT_EQ(t.NextByte(), 0x55);  // advanced by the stored length
  EXPECT_FALSE(t.IsBad());
  EXPECT_EQ(t.PeekInt32(), 0);
}

TEST(FoundTransferBuffer, BadBlocksAndReadsPastTheData) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool loads;
    // Null where the load itself must fail. Otherwise it makes the read that turns a well loaded
    // block bad.
    std::function<void(TransferBuffer&)> read;
  };
  const std::vector<Case> cases = {
      {"shorter than the length word", {1, 0}, false, nullptr},
      {"stored length beyond the block", {9, 0, 0, 0, 1, 2, 3}, false, nullptr},
      {"negative stored length", {0xFF, 0xFF, 0xFF, 0xFF, 1}, false, nullptr},
      {"int32 past the data", Block({1, 2}), true,
       [](TransferBuffer& t) { EXPECT_EQ(t.NextInt32(), 0); }},
      {"text length past the data", Block({50, 0, 0, 0, 'a'}), true,
       [](TransferBuffer& t) {
         // Starts with a content, to show that a failed read empties the string and does not leave
         // the old text in it.
         CharString s("x");
         t.ReadCharString(s);
         EXPECT_EQ(s, "");
       }},
      {"negative text length", Block({0xFE, 0xFF, 0xFF, 0xFF, 'a'}), true,
       [](TransferBuffer& t) { EXPECT_EQ(t.ReadNewString(), ""); }},
      {"huge text length", Block({0xFF, 0xFF, 0xFF, 0x7F, 'a'}), true,
       [](TransferBuffer& t) { EXPECT_EQ(t.ReadNewString(), ""); }},
      {"bytes beyond the stored length are not data",
       {1, 0, 0, 0, 7, 8, 9, 10, 11},
       true,
       [](TransferBuffer& t) {
         // Five bytes follow the length word, but it says 1, so 7 is the whole data and the next
         // read gives 0.
         EXPECT_EQ(t.NextByte(), 7);
         EXPECT_EQ(t.NextByte(), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestServices services;
    TransferBuffer t(services);
    EXPECT_EQ(t.LoadFromBytes(c.bytes), c.loads);
    if (c.loads) {
      EXPECT_FALSE(t.IsBad());
      c.read(t);
    }
    EXPECT_TRUE(t.IsBad());
    EXPECT_FALSE(t.HasMoreData());
    EXPECT_EQ(t.NextInt32(), 0);  // sticky
  }
}

TEST_F(FoundTransferBufferAppTest, DamagedClipboardBlockIsReportedAndLoadsNothing) {
  // The length word says 255 while two bytes follow.
  services_.PutClipboard(ClipboardFormat::Datatypes, Bytes{0xFF, 0, 0, 0, 1, 2});
  TransferBuffer t(services_);
  EXPECT_FALSE(t.LoadFromClipboard(ClipboardFormat::Datatypes));
  EXPECT_TRUE(t.IsBad());
  ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
  EXPECT_EQ(services_.Messages().back().text, "The clipboard data is damaged.");
  EXPECT_FALSE(t.HasMoreData());
  // A record that runs past the data: the caller asks for the report once.
  services_.PutClipboard(ClipboardFormat::Datatypes, Block({5, 0, 0, 0, 'a'}));
  ASSERT_TRUE(t.LoadFromClipboard(ClipboardFormat::Datatypes));
  t.ReadNewString();
  ASSERT_TRUE(t.IsBad());
  t.ReportBadBlock();
  t.ReportBadBlock();
  // One message came from the failed load and one from the two calls above: a second report for
  // the same block is swallowed.
  EXPECT_EQ(services_.MessagesOf(MessageKind::Error).size(), 2u);
}

}  // namespace
}  // namespace zuv
