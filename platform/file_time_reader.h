#pragma once
// The modification times of many files, read one after the other (the check of every
// module file after a load). The directories of the files stay open, so that a file is
// looked up by its name alone instead of walking its whole path again; a directory asked
// about often is listed once, so that a name it does not hold is answered without asking
// the file system. A reader serves one pass: a file that appears in a directory after
// the reader listed it is not seen.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zuv {

class FileTimeReader {
 public:
  FileTimeReader() = default;
  ~FileTimeReader();
  FileTimeReader(const FileTimeReader&) = delete;
  FileTimeReader& operator=(const FileTimeReader&) = delete;

  // What GetFileTime answers for the path: seconds since 1970, 0 when it cannot be read.
  int64_t Get(const std::string& path);
  // What Get answers for folder + name, without building that path, when the folder is
  // absolute, ends in "/" and holds no "\\" and the name is a plain one (not "." or "..",
  // no separator); none for other shapes and for a folder that cannot be opened.
  std::optional<int64_t> GetInFolder(std::string_view folder, std::string_view name);

  // Look-ups in one directory after which it is listed.
  static constexpr int32_t kLookUpsBeforeListing = 16;
  // Directories kept open at once.
  static constexpr size_t kOpenDirectories = 8;

 private:
  // Asked with the name as it stands in the path, without a copy.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;
  struct Directory {
    std::string path;
    int fd = -1;
    int32_t lookUps = 0;
    bool listed = false;
    // The listed names in ASCII lower case: a name is looked up only when its folding is
    // among them (file systems that ignore case included).
    NameSet foldedNames;
    // One bit per shape (length, first and last letter) of a listed folding: most names
    // that are not listed are answered without hashing them.
    std::array<uint64_t, 16> shapes{};
  };
  Directory* Open(std::string_view path);
  static void List(Directory& directory);
  // The time of a plain name in an open directory. The name is taken with its
  // terminating zero when given.
  int64_t LookUpIn(Directory& directory, std::string_view name, const char* terminated);
  // Whether the file system must be asked about the name of a listed directory: false
  // only for a name that is neither listed nor may be found under another name.
  bool MayBeListed(const Directory& directory, std::string_view name);

  std::vector<Directory> directories_;  // the most recently opened last
  std::string folded_;                  // kept for the next name's folding
  std::string name_;                    // a name given without its terminating zero
  // The folder GetInFolder was last asked about and its open directory; null when the
  // directories moved since.
  std::string lastFolder_;
  Directory* lastFolderDirectory_ = nullptr;
};

}  // namespace zuv
