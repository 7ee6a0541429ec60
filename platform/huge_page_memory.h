#pragma once
// Memory that stays for the program's run and is filled by the ten thousand objects at a
// time (the small-object storage's blocks). It is asked for in huge pages where the
// system offers them, so that the first load of a large objectbase takes a page fault
// every 2 MiB instead of every 4 KiB.
#include <cstddef>

namespace zuv {

// The size of each piece MapHugePageMemory hands out; a piece is aligned to it.
constexpr size_t kHugePageBytes = 2 * 1024 * 1024;

// A new piece of kHugePageBytes, readable and writable, zero-filled; null when the system
// refuses it (the caller then takes memory from the heap). Never given back.
void* MapHugePageMemory();

}  // namespace zuv
