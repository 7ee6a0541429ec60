#pragma once
// Byte builders for hand-made record fixtures, file helpers and a fixture with two
// objectbase stand-ins (source and target of a save or a paste).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records.h"
#include "foundation/transfer_buffer.h"
#include "model/record_context.h"
#include "model_fixture.h"
#include "platform/file_handle.h"
#include "support/temp_dir.h"

namespace zuv::records_test {

// Little-endian bytes; File texts count and store the NUL, clipboard texts do not.
struct Bytes {
  std::vector<uint8_t> b;
  Bytes& I16(int32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
  }
  Bytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& Byte(int v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Bytes& Flag(int v) { return I16(v & 0xFF); }
  Bytes& Text(std::string_view s) {  // file text
    I32(static_cast<int32_t>(s.size()) + 1);
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
    return *this;
  }
  Bytes& CText(std::string_view s) {  // clipboard text
    I32(static_cast<int32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Add(const Bytes& other) {
    b.insert(b.end(), other.b.begin(), other.b.end());
    return *this;
  }
};

// The stamps of the fixtures.
struct Stamps {
  std::string creator = "AB";
  int32_t created = 1000;
  std::string group = "Dev";
  std::string changer = "CD";
  int32_t changed = 2000;
};
inline Bytes FileStamps(const Stamps& s = {}) {
  Bytes b;
  b.Text(s.creator).I32(s.created).Text(s.group).Text(s.changer).I32(s.changed);
  return b;
}
inline Bytes ClipStamps(const Stamps& s = {}) {
  Bytes b;
  b.I32(4).CText(s.creator).I32(s.created).CText(s.changer).I32(s.changed).CText(s.group);
  return b;
}

// A fresh path in the program's scratch directory.
inline std::string TempPath() {
  static TempDir dir;
  static int counter = 0;
  return dir.File("records_" + std::to_string(++counter));
}

// What a writer puts into a fresh file.
inline std::vector<uint8_t> Written(const std::function<void(FileHandle&)>& write,
                                    bool* writeError = nullptr) {
  const std::string path = TempPath();
  FileHandle file = CreateFileForWriting(path);
  write(file);
  const bool ok = file.Close();
  if (writeError) *writeError = !ok || file.HasWriteError();
  std::vector<uint8_t> bytes = ReadBytes(path);
  std::filesystem::remove(path);
  return bytes;
}

// A file holding the bytes, open for reading; removed when the reader is done.
class BytesFile {
 public:
  explicit BytesFile(const std::vector<uint8_t>& bytes) : path_(TempPath()) {
    WriteBytes(path_, bytes);
    file_ = OpenFileForReading(path_);
  }
  ~BytesFile() {
    file_.Close();
    std::filesystem::remove(path_);
  }
  FileHandle& operator*() { return file_; }
  FileHandle* operator->() { return &file_; }

 private:
  std::string path_;
  FileHandle file_;
};

// The clipboard block of the appended items.
inline std::vector<uint8_t> Block(const Bytes& items) {
  Bytes block;
  block.I32(static_cast<int32_t>(items.b.size()));
  block.Add(items);
  return block.b;
}
inline std::vector<uint8_t> Items(const TransferBuffer& buffer) {
  std::vector<uint8_t> bytes = buffer.Bytes();
  return std::vector<uint8_t>(bytes.begin() + 4, bytes.end());
}

class RecordsFixture : public model_test::ModelFixture {
 protected:
  FakeObjectbase source;
  FakeObjectbase target;
};

}  // namespace zuv::records_test
