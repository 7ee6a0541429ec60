/*
 * Lowers only the soft limit and keeps the hard one, so the destructor can raise it back without
 * privilege, before SIGXFSZ gets its earlier handler again.
 */
#include "support/file_size_limit.h"

#include <csignal>

namespace zuv {

ScopedFileSizeLimit::ScopedFileSizeLimit(uint64_t bytes) {
  getrlimit(RLIMIT_FSIZE, &saved_);
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = {static_cast<rlim_t>(bytes), saved_.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &saved_);
  std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace zuv
