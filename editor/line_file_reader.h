#pragma once
// Reads a text file one line at a time. A line ends at a carriage return, a line feed, or
// either followed by the other; lines of any length are read whole.
#include <cstdio>
#include <string>
#include <vector>

namespace zuv {

class LineFileReader {
 public:
  LineFileReader() = default;
  ~LineFileReader() { Close(); }
  LineFileReader(const LineFileReader&) = delete;
  LineFileReader& operator=(const LineFileReader&) = delete;

  // Opens in binary read mode; false and ErrorNumber set when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // Reads the next line without its line end; false when nothing more can be read (at the
  // end, or a read error). The read that reaches the end of the file gives the last line
  // and sets AtEnd, so a file that ends with a line end gives a last, empty line.
  bool ReadLine(std::string& line);
  bool AtEnd() const { return atEnd_; }
  bool LineEnded() const { return lineEnded_; }
  bool HasError() const { return error_ != 0; }
  int ErrorNumber() const { return error_; }
  // The first line end met ("\r\n", "\n", "\r" or "\n\r"); empty when none yet.
  const std::string& FirstLineEnd() const { return firstLineEnd_; }
  std::FILE* File() const { return file_; }

 private:
  bool Fill();

  std::FILE* file_ = nullptr;
  std::vector<char> block_;
  size_t pos_ = 0;
  size_t length_ = 0;
  bool lineEnded_ = false;
  bool atEnd_ = false;
  int error_ = 0;
  std::string firstLineEnd_;
};

}  // namespace zuv
