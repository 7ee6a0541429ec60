#pragma once
// The program keeps the memory it frees for its next allocations instead of handing it
// back to the system at once. Closing a large objectbase frees tens of megabytes in many
// small blocks; the next load or import would otherwise take every page afresh from the
// system, and a first touch of a page costs far more than reusing one.

namespace zuv {

// Once, at the start of the program (and of anything that measures it as it runs):
// up to 256 MB of freed memory is kept at the top of the heap, and blocks below
// the largest size the allocator maps apart come from the heap, so that they too are
// reused. Does nothing where the C library has no such settings.
void KeepFreedMemoryForReuse();

}  // namespace zuv
