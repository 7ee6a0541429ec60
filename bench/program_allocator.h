#pragma once
// The benchmarks that build and drop large models run with the allocator set as the
// program sets it at its start (platform/freed_memory_reuse.h), so that they measure what
// a user's session does. --plain-allocator leaves the C library's defaults instead, to
// show what the setting is worth.
#include <cstdio>
#include <cstring>

#include "platform/freed_memory_reuse.h"

namespace zuv_bench {

// Takes --plain-allocator out of the arguments before the benchmark library reads them.
inline void SetAllocatorAsTheProgramDoes(int& argc, char** argv) {
  bool plain = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--plain-allocator") == 0) {
      plain = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (!plain) zuv::KeepFreedMemoryForReuse();
  std::printf("allocator: %s\n", plain ? "the C library's defaults (--plain-allocator)"
                                       : "as the program sets it (freed memory kept for reuse)");
}

}  // namespace zuv_bench
