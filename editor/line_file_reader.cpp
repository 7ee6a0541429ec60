/*
 * Splits a file into lines from a block that Fill reloads whenever pos_ reaches length_, so one
 * line may gather parts of several blocks. Open must succeed before ReadLine gives lines; once
 * atEnd_ or error_ is set, ReadLine returns false until the next Open.
 */
#include "editor/line_file_reader.h"

#include <cerrno>
#include <cstring>

namespace zuv {

namespace {
constexpr size_t kBlockSize = 64 * 1024;
}

bool LineFileReader::Open(const std::string& path) {
  Close();
  errno = 0;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) {
    error_ = errno ? errno : EIO;
    return false;
  }
  block_.resize(kBlockSize);
  pos_ = length_ = 0;
  atEnd_ = lineEnded_ = false;
  error_ = 0;
  firstLineEnd_.clear();
  return true;
}

void LineFileReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool LineFileReader::Fill() {
  pos_ = 0;
  length_ = std::fread(block_.data(), 1, block_.size(), file_);
  if (length_ == 0 && std::ferror(file_)) error_ = errno ? errno : EIO;
  return length_ > 0;
}

bool LineFileReader::ReadLine(std::string& line) {
  line.clear();
  lineEnded_ = false;
  if (!file_ || atEnd_ || error_) return false;
  for (;;) {
    if (pos_ == length_ && !Fill()) {
      atEnd_ = true;
      // What was gathered counts as the last line, even when empty; a read error gives false
      // instead.
      return error_ == 0;
    }
    const char* start = block_.data() + pos_;
    const char* stop = block_.data() + length_;
    const char* p = start;
    while (p < stop && *p != '\n' && *p != '\r') ++p;
    line.append(start, p);
    pos_ = static_cast<size_t>(p - block_.data());
    if (p == stop) continue;
    const char end = *p;
    ++pos_;
    // The other line-end character right after belongs to the same line end.
    if (pos_ == length_) Fill();
    if (error_) return false;
    // Only the opposite character pairs up: "\r\n" is one line end, "\n\n" is two.
    const char pair = end == '\r' ? '\n' : '\r';
    bool paired = pos_ < length_ && block_[pos_] == pair;
    if (paired) ++pos_;
    if (firstLineEnd_.empty()) {
      firstLineEnd_.assign(1, end);
      if (paired) firstLineEnd_ += pair;
    }
    lineEnded_ = true;
    return true;
  }
}

}  // namespace zuv
