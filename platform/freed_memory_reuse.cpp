#include "platform/freed_memory_reuse.h"

// Any C library header says which library it is.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zuv {

#if defined(__GLIBC__)
namespace {
// What a closed objectbase of some 20,000 classes frees is about 100 MB.
constexpr int kKeptFreedBytes = 256 * 1024 * 1024;
// glibc's largest threshold on 64-bit systems: a bigger block is still mapped apart.
constexpr int kMappedApartFrom = 32 * 1024 * 1024;
}  // namespace
#endif

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  mallopt(M_TRIM_THRESHOLD, kKeptFreedBytes);
  mallopt(M_MMAP_THRESHOLD, kMappedApartFrom);
#endif
}

}  // namespace zuv
