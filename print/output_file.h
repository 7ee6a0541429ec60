#pragma once
// A document file written through a temporary file beside its target: the target is
// replaced only when every write and the close succeeded, so a failed export leaves the
// old file as it was and no temporary file behind.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zuv {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the temporary file; false and the reason when it cannot be made.
  bool Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  // Buffered; the first failure is kept and later output dropped.
  void Write(std::string_view bytes);
  void Put(char c) {
    if (used_ == buffer_.size()) Flush();
    buffer_[used_++] = c;
  }
  // Writes what is buffered, closes and renames over the target; false and the reason
  // when anything failed (the temporary file is then removed).
  bool Commit();
  // Closes and removes the temporary file; the target stays as it was.
  void Discard();

  const std::string& Path() const { return path_; }
  const std::string& ErrorText() const { return error_; }

 private:
  void Flush();

  std::string path_;
  std::string temporary_;
  std::string error_;
  int fd_ = -1;
  int writeError_ = 0;
  // Large enough that a document goes out in few writes.
  std::vector<char> buffer_ = std::vector<char>(65536);
  size_t used_ = 0;
};

}  // namespace zuv
