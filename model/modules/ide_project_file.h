#pragma once
// A project file of the IDE: a 32-byte header and typed chunks, of which only the file
// list is read. The generator brings the list up to date after a generation; the
// importer reads the files it lists. The user's entries, every other chunk and every
// byte of the IDE's stay as they were.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv {

class IdeProjectFile {
 public:
  enum class Status {
    kFirstOpened = 0,
    kSecondOpened = 1,
    kNotOpened = 2,      // neither candidate could be read
    kUnknownHeader = 3,  // not a project file, or its chunks do not fit the file
    kNotOpen = 4,        // an entry operation on a file that is not open
    kNoMemory = 5,
    kNameTooLong = 6,  // the name does not fit into an entry's name field
  };

  static constexpr size_t kHeaderSize = 32;
  static constexpr size_t kEntrySize = 124;
  static constexpr size_t kNameOffset = 28;
  static constexpr size_t kNameField = 76;  // with the closing NUL
  static constexpr size_t kMarkOffset = 104;
  static constexpr int32_t kFileListType = 53;
  static constexpr int32_t kEndType = -1;
  static constexpr uint16_t kClosingFlag = 0x8000;

  // Reads the first candidate, or the second when the first cannot be read; writes go
  // to the first.
  IdeProjectFile(std::string firstName, std::string secondName);

  bool Open();
  Status GetStatus() const { return status_; }
  bool IsOpen() const { return open_; }

  // 1 or 2 for the two known header variants, 3 otherwise.
  static int CheckHeader(std::string_view bytes);

  // Entries of the file list, the closing entry and any after it included.
  size_t EntryCount() const { return entries_.size(); }
  // The name in the entry's field (up to its NUL, within the field); none when not open
  // or out of range.
  std::optional<std::string> GetEntryName(size_t index);
  // Before the closing entry and marked as the program's own.
  bool IsOwnEntry(size_t index) const;
  // Adds an entry for the path (upper case) at the front unless one of that name is
  // there already (the closing entry counts); a list made anew gets a closing entry.
  bool AddEntry(std::string_view path);
  // Removes the entry of that name before the closing entry (none: nothing changes).
  bool RemoveEntry(std::string_view path);
  bool RemoveEntryAt(size_t index);
  // Drops the entries after the closing entry.
  void TrimFileList();

  // The file as it would be written.
  std::string Image() const;
  // Writes the image to the first candidate through a temporary file, only when its
  // bytes change; false and the reason when it cannot be written.
  bool Write(std::string* reason = nullptr);

  const std::string& FirstName() const { return firstName_; }

 private:
  using Entry = std::array<uint8_t, kEntrySize>;
  struct Chunk {
    int32_t type = 0;
    std::string data;
  };

  // Where the entries before the closing entry end.
  size_t ClosingIndex() const;
  // The entry of that name before the closing entry, or the closing entry itself too.
  std::optional<size_t> FindEntry(std::string_view upperName, bool withClosing) const;
  bool Parse(const std::string& bytes);

  std::string firstName_;
  std::string secondName_;
  Status status_ = Status::kNotOpened;
  bool open_ = false;
  std::string header_;
  // Every chunk in file order; the file list's data is kept in entries_.
  std::vector<Chunk> chunks_;
  int fileListChunk_ = -1;
  std::vector<Entry> entries_;
  // Bytes after the end chunk.
  std::string trailing_;
};

}  // namespace zuv
