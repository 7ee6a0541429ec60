#pragma once
// The search for the next line-end byte ("\r" or "\n") of a block of text: one pass for
// both bytes, sixteen bytes a step where the processor has SSE2.
namespace zuv {

// The first "\r" or "\n" in [from, stop); stop when there is none.
const char* FindLineEndByte(const char* from, const char* stop);

}  // namespace zuv
