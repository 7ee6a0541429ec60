#include "foundation/record_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "foundation/records.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

using Bytes = std::vector<uint8_t>;

// A text of n bytes that do not repeat in short runs, so that a shifted copy shows.
CharString TextOf(size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) text += static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return CharString(text);
}

// A text whose length the string does not know yet (as after a reader filled it).
CharString UnmeasuredText(const char* bytes) {
  CharString text;
  text.Reallocate(32);
  std::strcpy(text.MutableData(), bytes);
  return text;
}

// An object the records name.
struct Named {
  CharString name{"named"};
  const CharString& GetName() const { return name; }
};

// The fields of one record, given to any sink.
struct Record {
  explicit Record(std::vector<CharString> t) : texts(std::move(t)) {}
  std::vector<CharString> texts;
  int32_t wide = 7;  // an Int16 field
  Named named;
  template <typename Sink>
  void operator()(Sink& out) const {
    out.Int32(0x12345678);
    for (const CharString& text : texts) {
      out.Text(text);
      out.Flag(1);
    }
    out.Int16(wide);
    out.EmptyText();
    out.NameOf(static_cast<const Named*>(nullptr));
    out.NameOf(&named);
    out.Int16(-2);
  }
};

// lead bytes, then the records; by the writer or through the primitives field by field.
Bytes Write(const std::string& path, size_t lead, const std::vector<Record>& records, bool byWriter,
            std::string* error = nullptr) {
  {
    FileHandle file = CreateFileForWriting(path);
    for (size_t i = 0; i < lead; ++i) StreamWriteByte(file, static_cast<uint8_t>(i));
    for (const Record& record : records) {
      if (byWriter) {
        WriteRecordFields(file, record);
      } else {
        RecordFields each(file);
        record(each);
      }
    }
    if (error) *error = file.ErrorText();
    file.Close();
  }
  return ReadBytes(path);
}

TEST(FoundRecordWriter, RecordsGiveTheBytesOfTheirFieldsWhereverTheyFallInTheBuffer) {
  TempDir dir;
  const std::vector<std::pair<const char*, std::vector<Record>>> cases = {
      {"texts about the inline size",
       {Record{{TextOf(0), TextOf(1), TextOf(15), TextOf(16), TextOf(17)}}}},
      {"a text whose length is not known yet", {Record{{UnmeasuredText("measured later")}}}},
      {"a long text, then short ones over its copied tail",
       {Record{{TextOf(300)}}, Record{{TextOf(2)}}, Record{{TextOf(0), TextOf(3)}}}},
      {"a record larger than the buffer",
       {Record{{TextOf(5)}}, Record{{TextOf(FileHandle::kBufferSize + 100)}}, Record{{TextOf(4)}}}},
  };
  for (const auto& [name, records] : cases) {
    // Around the buffer's end: whole in the room, cut by its end, and just after it.
    for (size_t lead : {size_t{0}, size_t{3}, size_t(FileHandle::kBufferSize - 120),
                        size_t(FileHandle::kBufferSize - 40), size_t(FileHandle::kBufferSize - 17),
                        size_t(FileHandle::kBufferSize - 1), size_t(FileHandle::kBufferSize + 1)}) {
      const Bytes expected = Write(dir.File("fields"), lead, records, false);
      EXPECT_EQ(Write(dir.File("records"), lead, records, true), expected)
          << name << ", after " << lead << " bytes";
    }
  }
}

TEST(FoundRecordWriter, AValueTooWideForItsFieldSetsTheWriteErrorAsThePrimitivesDo) {
  TempDir dir;
  for (int32_t wide : {65536, -32769}) {
    std::vector<Record> records{Record{{TextOf(3)}}, Record{{TextOf(4)}}, Record{{TextOf(5)}}};
    records[1].wide = wide;
    std::string fieldsError, recordsError;
    const Bytes expected = Write(dir.File("fields"), 10, records, false, &fieldsError);
    const Bytes written = Write(dir.File("records"), 10, records, true, &recordsError);
    EXPECT_EQ(written, expected) << wide;
    EXPECT_EQ(recordsError, "A value does not fit into its 16-bit field.");
    EXPECT_EQ(recordsError, fieldsError);
  }
  // Once a write failed, a record writes nothing more.
  {
    FileHandle file = CreateFileForWriting(dir.File("after"));
    StreamWriteInt16(file, 70000);
    WriteRecordFields(file, Record{{TextOf(3)}});
    EXPECT_TRUE(file.HasWriteError());
    file.Close();
  }
  EXPECT_TRUE(ReadBytes(dir.File("after")).empty());
}

TEST(FoundRecordWriter, RoomWithSlackIsTakenOnlyWhenTheSlackFitsToo) {
  TempDir dir;
  {
    FileHandle file = CreateFileForWriting(dir.File("slack"));
    for (int64_t i = 0; i < FileHandle::kBufferSize - 20; ++i) StreamWriteByte(file, 'x');
    EXPECT_EQ(file.TakeWriteRoom(5, 16), nullptr);  // 21 bytes, 20 left
    char* p = file.TakeWriteRoom(4, 16);
    ASSERT_NE(p, nullptr);
    // Bytes put into the slack are not part of the file.
    std::memcpy(p, "abcdEFGHIJKLMNOPQRST", 20);
    file.Close();
  }
  const Bytes bytes = ReadBytes(dir.File("slack"));
  ASSERT_EQ(bytes.size(), static_cast<size_t>(FileHandle::kBufferSize - 16));
  EXPECT_EQ(std::string(bytes.end() - 4, bytes.end()), "abcd");
}

}  // namespace
}  // namespace zuv
