/*
 * Writes values through a file handle, closes it, and compares the file's bytes or reads them back
 * through a second handle. Numbers are stored little-endian, and a text is stored as a 32-bit
 * length that counts its closing NUL, followed by the bytes. A handle carries sticky state: after
 * damaged input reads give zeros, after a refused write nothing more is written, and the error
 * text stays available. Since writes are buffered, the tests that look at a file's contents close
 * the writing handle first. Values have no tags, so they must be read in the order they were
 * written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "foundation/records.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

using Bytes = std::vector<uint8_t>;

// One value to write and the complete file it must give. The lambda gets an open handle and leaves
// closing to the loop, which checks the result of Close itself.
struct WriteCase {
  const char* name;
  std::function<void(FileHandle&)> write;
  Bytes bytes;
};

// The length in front of a text counts the NUL: "ab" gives 3, 0, 0, 0, the two letters and 0,
// while an empty or null text gives length 1 and a lone NUL. A 16-bit field takes signed and
// unsigned values alike, so -1 and 65535 give the same bytes FF FF. Raw text has neither length
// nor NUL.
TEST(FoundRecords, EveryWriterProducesItsExactLittleEndianBytes) {
  const std::vector<WriteCase> cases = {
      {"int16 1", [](FileHandle& f) { StreamWriteInt16(f, 1); }, {0x01, 0x00}},
      {"int16 -1", [](FileHandle& f) { StreamWriteInt16(f, -1); }, {0xFF, 0xFF}},
      {"int16 0x1234", [](FileHandle& f) { StreamWriteInt16(f, 0x1234); }, {0x34, 0x12}},
      {"int16 -32768", [](FileHandle& f) { StreamWriteInt16(f, -32768); }, {0x00, 0x80}},
      {"int16 65535", [](FileHandle& f) { StreamWriteInt16(f, 65535); }, {0xFF, 0xFF}},
      {"int32 0x12345678",
       [](FileHandle& f) { StreamWriteInt32(f, 0x12345678); },
       {0x78, 0x56, 0x34, 0x12}},
      {"int32 -2", [](FileHandle& f) { StreamWriteInt32(f, -2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"int32 min",
       [](FileHandle& f) { StreamWriteInt32(f, std::numeric_limits<int32_t>::min()); },
       {0x00, 0x00, 0x00, 0x80}},
      {"flag 1", [](FileHandle& f) { StreamWriteFlag(f, 1); }, {0x01, 0x00}},
      {"flag code 7", [](FileHandle& f) { StreamWriteFlag(f, 7); }, {0x07, 0x00}},
      {"flag 255", [](FileHandle& f) { StreamWriteFlag(f, 255); }, {0xFF, 0x00}},
      {"byte", [](FileHandle& f) { StreamWriteByte(f, 0xAB); }, {0xAB}},
      {"empty text", [](FileHandle& f) { StreamWriteText(f, ""); }, {1, 0, 0, 0, 0}},
      {"null text",
       [](FileHandle& f) { StreamWriteText(f, static_cast<const char*>(nullptr)); },
       {1, 0, 0, 0, 0}},
      {"text ab", [](FileHandle& f) { StreamWriteText(f, "ab"); }, {3, 0, 0, 0, 'a', 'b', 0}},
      {"view text",
       [](FileHandle& f) { StreamWriteText(f, std::string_view("xyz")); },
       {4, 0, 0, 0, 'x', 'y', 'z', 0}},
      {"CharString ab",
       [](FileHandle& f) { StreamWriteCharString(f, CharString("ab")); },
       {3, 0, 0, 0, 'a', 'b', 0}},
      {"empty CharString",
       [](FileHandle& f) { StreamWriteCharString(f, CharString()); },
       {1, 0, 0, 0, 0}},
      {"String ab",
       [](FileHandle& f) { StreamWriteString(f, std::string("ab")); },
       {3, 0, 0, 0, 'a', 'b', 0}},
      {"raw text", [](FileHandle& f) { StreamWriteRawText(f, "ab"); }, {'a', 'b'}},
      {"8-bit text kept byte for byte",
       [](FileHandle& f) { StreamWriteText(f, "\xE4\xFF"); },
       {3, 0, 0, 0, 0xE4, 0xFF, 0}},
  };
  TempDir dir;
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.File("w.bin");
    // The cases share one path, so creating the file has to drop the bytes of the case before;
    // leftovers would show when the whole file is compared.
    FileHandle f = CreateFileForWriting(path);
    ASSERT_TRUE(f.IsOpen());
    c.write(f);
    // Close pushes out what is still in the buffer, so it has to come before ReadBytes.
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(f.HasWriteError());
    EXPECT_EQ(ReadBytes(path), c.bytes);
  }
}

// The reads below follow the byte list from top to bottom. A reader that takes one byte too many
// or too few shifts the values after it, and the closing 0xAB would no longer be found.
TEST(FoundRecords, ReadersDecodeTheBytes) {
  TempDir dir;
  std::string path = dir.File("r.bin");
  WriteBytes(path, {0xFF, 0xFF,                                // int16 -1
                    0x34, 0x12,                                // int16 0x1234
                    0xFE, 0xFF, 0xFF, 0xFF,                    // int32 -2
                    0x01, 0xFF,                                // flag: the high byte is ignored
                    3,    0,    0,    0,    'a', 'b', 0,       // text ab
                    1,    0,    0,    0,    0,                 // empty text
                    0,    0,    0,    0,                       // n = 0 reads as the empty text
                    3,    0,    0,    0,    'a', 'b', 'c',     // no NUL: ends at its stored length
                    4,    0,    0,    0,    'a', 0,   'c', 0,  // characters up to the first NUL
                    0xAB});
  FileHandle f = OpenFileForReading(path);
  ASSERT_TRUE(f.IsOpen());
  int32_t v = 99;
  // The result is the number of bytes taken, 2, and the value comes back through the argument, so
  // a stored -1 cannot be mistaken for a failure.
  EXPECT_EQ(StreamReadInt16(f, v), 2);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(ReadInt16(f), 0x1234);
  EXPECT_EQ(ReadInt32(f), -2);
  uint8_t flag = 0;
  EXPECT_EQ(StreamReadFlag(f, flag), 1);
  EXPECT_EQ(flag, 1);
  // The old contents are longer than the stored text, so a reader that copied two letters without
  // setting the new end would leave a tail behind.
  CharString s("previous contents that are longer");
  StreamReadCharString(f, s);
  EXPECT_EQ(s, "ab");
  std::string str = "old";
  StreamReadString(f, str);
  EXPECT_EQ(str, "");
  // A stored length of 0 has no NUL after it: the reader takes just the four length bytes, and the
  // next text starts right behind them.
  EXPECT_EQ(ReadCharString(f), "");
  EXPECT_EQ(ReadCharString(f), "abc");
  // The text ends at the inner NUL, but all 4 stored bytes are consumed; otherwise the byte read
  // next would be 'c' and not 0xAB.
  EXPECT_EQ(ReadString(f), "a");
  uint8_t b = 0;
  EXPECT_EQ(StreamReadByte(f, b), 1);
  EXPECT_EQ(b, 0xAB);
  EXPECT_FALSE(f.IsDamaged());
}

TEST(FoundRecords, RoundTripOfEveryPrimitive) {
  TempDir dir;
  std::string path = dir.File("rt.bin");
  {
    FileHandle f = CreateFileForWriting(path);
    StreamWriteInt16(f, -123);
    StreamWriteInt32(f, 2000000000);
    StreamWriteFlag(f, 1);
    StreamWriteFlag(f, 0);
    StreamWriteText(f, "class");
    StreamWriteCharString(f, CharString("slot name"));
    StreamWriteString(f, std::string(100000, 'x'));  // far beyond any old buffer width
    StreamWriteByte(f, 7);
    // The writing handle is closed before a second one opens the same path, so the reader sees the
    // buffered tail as well.
    ASSERT_TRUE(f.Close());
  }
  FileHandle f = OpenFileForReading(path);
  EXPECT_EQ(ReadInt16(f), -123);
  EXPECT_EQ(ReadInt32(f), 2000000000);
  EXPECT_TRUE(ReadFlag(f));
  EXPECT_FALSE(ReadFlag(f));
  EXPECT_EQ(ReadCharString(f), "class");
  EXPECT_EQ(ReadCharString(f), "slot name");
  EXPECT_EQ(ReadString(f), std::string(100000, 'x'));
  uint8_t b;
  StreamReadByte(f, b);
  EXPECT_EQ(b, 7);
  EXPECT_FALSE(f.IsDamaged());
  // Nothing left over means the readers consumed exactly what the writers produced, including
  // lengths and NULs.
  EXPECT_EQ(f.Remaining(), 0);
}

// The values go through the handle's buffer directly while it holds them and the long
// way across its end: wherever a run of records falls against the buffer, the same
// bytes are written and the same values read back.
TEST(FoundRecords, RecordsAcrossTheEndOfTheBufferAreWrittenAndReadAlike) {
  // With its length and NUL a text takes five more bytes than its letters, so 123 and 124 letters
  // give stored sizes of 128 and 129.
  const std::vector<std::string> texts = {"",
                                          "a",
                                          std::string(15, 'b'),
                                          std::string(16, 'c'),
                                          std::string(123, 'd'),
                                          std::string(124, 'e'),
                                          std::string(300, 'f')};
  // Stored texts the writers never make: an inner NUL, and no NUL at the end.
  const Bytes innerNul = {5, 0, 0, 0, 'a', 0, 'b', 'c', 0};
  const Bytes noEndNul = {2, 0, 0, 0, 'x', 'y'};
  // The run is a function of the handle so that the same calls can write it alone, as the
  // reference, and again behind a padding.
  auto writeRun = [&](FileHandle& f) {
    StreamWriteInt16(f, -2);
    StreamWriteInt32(f, 0x01020304);
    StreamWriteFlag(f, 7);
    for (const std::string& t : texts) {
      StreamWriteText(f, t);
      // A marker after each text shows at once which text was stored or read with a wrong size.
      StreamWriteInt16(f, 0x55AA);
    }
    // These go out as raw bytes, because StreamWriteText would add a length and an end NUL of its
    // own.
    WriteFileBytes(f, innerNul.data(), static_cast<int64_t>(innerNul.size()));
    WriteFileBytes(f, noEndNul.data(), static_cast<int64_t>(noEndNul.size()));
    StreamWriteInt16(f, 9);
  };
  TempDir dir;
  const std::string alone = dir.File("alone.bin");
  {
    FileHandle f = CreateFileForWriting(alone);
    writeRun(f);
    ASSERT_TRUE(f.Close());
  }
  const Bytes run = ReadBytes(alone);
  // The first 8 bytes of the run are numbers, the empty text and its marker end at 15, and "a"
  // with its marker ends at 23. So the buffer's end moves through these values one byte at a time
  // and, at 40, falls after 13 letters of the text of 15.
  for (int64_t before = 1; before <= 40; ++before) {
    SCOPED_TRACE("the run starts " + std::to_string(before) + " bytes before the buffer's end");
    const std::string path = dir.File("run.bin");
    // A padding text (length, bytes, NUL) up to that place.
    const std::string pad(static_cast<size_t>(FileHandle::kBufferSize - before - 5), 'p');
    {
      FileHandle f = CreateFileForWriting(path);
      StreamWriteText(f, pad);
      writeRun(f);
      ASSERT_TRUE(f.Close());
    }
    // The padding takes 4 length bytes, its letters and a NUL, which is the 5 added here. With
    // before at 1 that makes kBufferSize - 1 bytes, and the buffer ends in the middle of the first
    // int16.
    const Bytes bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), pad.size() + 5 + run.size());
    EXPECT_TRUE(std::equal(run.begin(), run.end(), bytes.begin() + 5 + pad.size()));

    FileHandle f = OpenFileForReading(path);
    EXPECT_EQ(ReadCharString(f).Length(), pad.size());
    EXPECT_EQ(ReadInt16(f), -2);
    EXPECT_EQ(ReadInt32(f), 0x01020304);
    uint8_t flag = 0;
    EXPECT_EQ(StreamReadFlag(f, flag), 7);
    for (const std::string& t : texts) {
      // Reading over an earlier text checks that its contents and length are both replaced.
      CharString text("an earlier text");
      StreamReadCharString(f, text);
      EXPECT_EQ(text.View(), t);
      EXPECT_EQ(text.Length(), t.size());
      EXPECT_EQ(ReadInt16(f), 0x55AA);
    }
    // The reader stops the text at the inner NUL yet skips all 5 stored bytes, so the text without
    // an end NUL follows in place.
    EXPECT_EQ(ReadCharString(f), "a");
    CharString open = ReadCharString(f);
    EXPECT_EQ(open, "xy");
    // The file holds no NUL here, so the length has to come from the stored 2; running on would
    // take in the bytes of the 9.
    EXPECT_EQ(open.Length(), 2u);
    EXPECT_EQ(ReadInt16(f), 9);
    EXPECT_FALSE(f.IsDamaged());
    EXPECT_EQ(f.Remaining(), 0);
  }
}

// Short texts take a way of their own that looks at 16 bytes at once: every stored
// length up to past that way's end, with the NUL at every place or missing, read into a
// new text, one held inside the text and one held in a block, reads what the long way
// reads (the bytes up to the first NUL, or all of them), and the value after it follows.
TEST(FoundRecords, ShortTextsReadAsTheLongWayReadsThem) {
  TempDir dir;
  const std::string path = dir.File("short.bin");
  // Lengths 17 and 18 lie past the 16-byte way, so both sides of the switch are covered.
  for (int32_t n = 1; n <= 18; ++n) {
    for (int32_t nul = 0; nul <= n; ++nul) {  // nul == n: no NUL at all
      SCOPED_TRACE("stored length " + std::to_string(n) + ", NUL at " + std::to_string(nul));
      // One byte is enough for the length because n stays at 18 or below.
      Bytes bytes = {static_cast<uint8_t>(n), 0, 0, 0};
      std::string expected;
      for (int32_t i = 0; i < n; ++i) {
        const char c = i == nul ? '\0' : static_cast<char>('a' + i);
        bytes.push_back(static_cast<uint8_t>(c));
        // Letters behind the NUL are stored but not expected: n = 3 with the NUL at 1 stores 'a',
        // 0, 'c' and must read as "a".
        if (i < nul) expected += c;
      }
      bytes.push_back(0x34);  // int16 0x1234 follows
      bytes.push_back(0x12);
      WriteBytes(path, bytes);
      for (const char* before : {"", "held inline", "a text long enough for a block of its own"}) {
        FileHandle f = OpenFileForReading(path);
        CharString text(before);
        StreamReadCharString(f, text);
        EXPECT_EQ(text.View(), expected) << "over \"" << before << "\"";
        EXPECT_EQ(text.Length(), expected.size());
        // Building the string from c_str() stops at the first NUL in memory, so it checks that the
        // text was ended there, also when the file had no NUL.
        EXPECT_EQ(std::string(text.c_str()), expected);
        if (!expected.empty()) {
          // Capacity includes the place of the NUL, hence the 1 on top of the length.
          EXPECT_GE(text.Capacity(), expected.size() + 1);
        }
        // Looking at 16 bytes at once must not move the read position by 16; the value directly
        // behind the text proves that it moved by n.
        EXPECT_EQ(ReadInt16(f), 0x1234);
        EXPECT_FALSE(f.IsDamaged());
      }
    }
  }
}

// A reader with a fixed target cuts what does not fit but still consumes the whole stored text, so
// the numbers in between keep their places.
TEST(FoundRecords, FixedFieldKeepsItsCapacityAndStaysAligned) {
  TempDir dir;
  std::string path = dir.File("field.bin");
  {
    FileHandle f = CreateFileForWriting(path);
    StreamWriteText(f, "abcdef");
    StreamWriteInt32(f, 42);
    StreamWriteText(f, "xy");
    StreamWriteInt32(f, 43);
    f.Close();
  }
  FileHandle f = OpenFileForReading(path);
  char field[4] = {'?', '?', '?', '?'};
  // A capacity of 3 is two letters and the NUL. The file holds 7 bytes for this text, and the 42
  // after it is found just because the four cut letters and the stored NUL are skipped too.
  StreamReadCharStringData(f, field, 3);
  EXPECT_STREQ(field, "ab");
  EXPECT_EQ(field[3], '?');  // never written beyond the capacity
  EXPECT_EQ(ReadInt32(f), 42);
  StreamReadCharStringData(f, field, 4);
  EXPECT_STREQ(field, "xy");
  EXPECT_EQ(ReadInt32(f), 43);
  EXPECT_FALSE(f.IsDamaged());
}

// The complete file and one read that must fail on it. The read checks its own result because the
// result types differ; the damage flag is checked by the loop.
struct DamagedCase {
  const char* name;
  Bytes bytes;
  std::function<void(FileHandle&)> read;  // expects the zero or empty result itself
};

// The bad lengths are negative (FB FF FF FF is -5), huge (00 00 00 40 is 1073741824) or too large
// by one: 4 asked with 3 bytes left. A length has to be compared with what remains before memory
// is taken or bytes are copied.
TEST(FoundRecords, DamagedInputIsRefusedAndSticky) {
  const std::vector<DamagedCase> cases = {
      {"empty file, int32", {}, [](FileHandle& f) { EXPECT_EQ(ReadInt32(f), 0); }},
      {"short int32", {1, 2, 3}, [](FileHandle& f) { EXPECT_EQ(ReadInt32(f), 0); }},
      {"short int16", {7}, [](FileHandle& f) { EXPECT_EQ(ReadInt16(f), 0); }},
      {"short flag", {1}, [](FileHandle& f) { EXPECT_FALSE(ReadFlag(f)); }},
      {"text at end of file", {}, [](FileHandle& f) { EXPECT_EQ(ReadCharString(f), ""); }},
      {"negative text length",
       {0xFB, 0xFF, 0xFF, 0xFF, 'a', 0},
       [](FileHandle& f) { EXPECT_EQ(ReadCharString(f), ""); }},
      {"huge text length",
       {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0},
       [](FileHandle& f) { EXPECT_EQ(ReadCharString(f), ""); }},
      {"huge length into a String",
       {0x00, 0x00, 0x00, 0x40, 'a', 0},
       [](FileHandle& f) { EXPECT_EQ(ReadString(f), ""); }},
      {"huge length into a field",
       {0x00, 0x00, 0x00, 0x40, 'a', 0},
       [](FileHandle& f) {
         // The field starts filled, so the empty result shows that the reader ended the text
         // itself even though it refused the input.
         char field[8] = "keep";
         StreamReadCharStringData(f, field, 8);
         EXPECT_STREQ(field, "");
       }},
      {"length one beyond what remains",
       {4, 0, 0, 0, 'a', 'b', 0},
       [](FileHandle& f) { EXPECT_EQ(ReadCharString(f), ""); }},
      {"text cut by the end of the file",
       {3, 0, 0, 0, 'a'},
       [](FileHandle& f) { EXPECT_EQ(ReadCharString(f), ""); }},
  };
  TempDir dir;
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.File("d.bin");
    WriteBytes(path, c.bytes);
    FileHandle f = OpenFileForReading(path);
    ASSERT_TRUE(f.IsOpen());
    c.read(f);
    EXPECT_TRUE(f.IsDamaged());
    EXPECT_FALSE(f.ErrorText().empty());
  }
}

// The first length, F0 FF FF FF, is -16.
TEST(FoundRecords, AfterDamageEveryReadYieldsZeros) {
  TempDir dir;
  std::string path = dir.File("sticky.bin");
  // A bad text length, then values that would read well on their own.
  WriteBytes(path, {0xF0, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0, 2, 0, 0, 0, 'a', 0});
  FileHandle f = OpenFileForReading(path);
  EXPECT_EQ(ReadCharString(f), "");
  ASSERT_TRUE(f.IsDamaged());
  // The next four bytes would give 5 if reading simply went on. Zero shows that the handle
  // remembers the damage, so callers may check once after a group of reads.
  EXPECT_EQ(ReadInt32(f), 0);
  EXPECT_EQ(ReadInt16(f), 0);
  EXPECT_FALSE(ReadFlag(f));
  EXPECT_EQ(ReadCharString(f), "");
  EXPECT_TRUE(f.IsDamaged());
}

// The count is held against the bytes left divided among items of the given size: 5 items of 8
// need the 40 present, 6 need 48. A refused count marks the handle as damaged.
TEST(FoundRecords, CheckCountBoundsCountsByWhatRemains) {
  TempDir dir;
  std::string path = dir.File("count.bin");
  WriteBytes(path, Bytes(40, 0));
  FileHandle f = OpenFileForReading(path);
  EXPECT_TRUE(CheckCount(f, 0, 8));
  EXPECT_TRUE(CheckCount(f, 5, 8));
  EXPECT_FALSE(f.IsDamaged());
  EXPECT_FALSE(CheckCount(f, 6, 8));
  EXPECT_TRUE(f.IsDamaged());
  // A second handle is needed because the first is damaged for good and could not show what a
  // negative count does.
  FileHandle g = OpenFileForReading(path);
  EXPECT_FALSE(CheckCount(g, -1, 1));
  EXPECT_TRUE(g.IsDamaged());
}

TEST(FoundRecords, ValueTooWideForItsFieldSetsTheWriteError) {
  TempDir dir;
  std::string path = dir.File("wide.bin");
  FileHandle f = CreateFileForWriting(path);
  // 70000 lies above 65535, the largest value a 16-bit field accepts in the table of writers.
  StreamWriteInt16(f, 70000);
  EXPECT_TRUE(f.HasWriteError());
  StreamWriteInt16(f, 1);  // sticky: nothing more is written
  EXPECT_FALSE(f.Close());
  EXPECT_FALSE(f.ErrorText().empty());
  // Neither the refused value nor the 1 after it reached the file, so no half of a value is left
  // behind.
  EXPECT_TRUE(ReadBytes(path).empty());
}

TEST(FoundRecords, FailedWritesAreStickyAndReportedByClose) {
  // On Linux this device can be opened for writing, but writes to it fail for lack of space. Where
  // it does not exist there is nothing to test with.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  FileHandle f = CreateFileForWriting("/dev/full");
  ASSERT_TRUE(f.IsOpen());
  // 40000 values are 160000 bytes. The error can appear only when the buffer is written out, so a
  // short run would not show it before Close.
  for (int i = 0; i < 40000; ++i) StreamWriteInt32(f, i);  // passes the 64 KiB buffer
  EXPECT_TRUE(f.HasWriteError());
  EXPECT_FALSE(f.Close());
  EXPECT_FALSE(f.ErrorText().empty());
}

}  // namespace
}  // namespace zuv
