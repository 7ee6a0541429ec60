#pragma once
// What the importer shows in the import progress dialog while a file is read.
#include <cstdint>

namespace zuv {

class ImportProgressView {
 public:
  virtual ~ImportProgressView() = default;
  // The current line of the file being read.
  virtual void SetCount(int32_t line) = 0;
};

}  // namespace zuv
