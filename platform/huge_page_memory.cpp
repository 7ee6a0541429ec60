#include "platform/huge_page_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace zuv {

void* MapHugePageMemory() {
  // Twice the size, so that an aligned piece lies inside; the rest is given back at once.
  const size_t mapped = 2 * kHugePageBytes;
  void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kHugePageBytes - 1) & ~(uintptr_t{kHugePageBytes} - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const uintptr_t end = start + mapped;
  if (end > aligned + kHugePageBytes) {
    ::munmap(reinterpret_cast<void*>(aligned + kHugePageBytes), end - aligned - kHugePageBytes);
  }
  void* piece = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
  // Only advice: where huge pages are off, the piece works in small pages as before.
  (void)::madvise(piece, kHugePageBytes, MADV_HUGEPAGE);
#endif
  return piece;
}

}  // namespace zuv
