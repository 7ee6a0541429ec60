/*
 * Reports a missing hook on stderr, then aborts the program.
 */
#include "platform/hooks.h"

#include <cstdio>
#include <cstdlib>

namespace zuv {

void HookMissing(const char* name) {
  std::fprintf(stderr, "hook missing: %s\n", name);
  std::abort();
}

}  // namespace zuv
