/*
 * Calls KeepFreedMemoryForReuse before RunZuv, whose result becomes the exit code.
 */
#include "app/startup.h"
#include "platform/freed_memory_reuse.h"

int main(int argc, char** argv) {
  zuv::KeepFreedMemoryForReuse();
  return zuv::RunZuv(argc, argv);
}
