#pragma once
// Makes every write past a size fail while it lives, as a full disk does: the process's
// file size limit, which binds root as well (permissions do not). SIGXFSZ is ignored
// meanwhile, so the write returns EFBIG instead of ending the program.
#include <sys/resource.h>

#include <cstdint>

namespace zuv {

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(uint64_t bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  struct rlimit saved_ {};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace zuv
