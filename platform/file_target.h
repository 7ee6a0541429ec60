#pragma once
// What a writer finds under the name it is about to replace, from one look: the file a
// rename would replace (a symbolic link's file), what it is, its time and, for a file, its
// mode and owner. Taken once before a write, it answers the writer's questions and the
// caller's alike, so that neither asks the file system again.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/paths.h"

namespace zuv {

struct FileTarget {
  // The name as given, or the file that a symbolic link under it names.
  std::string path;
  PathKind kind = PathKind::kMissing;
  // Last modification, in seconds; 0 when nothing is there.
  int64_t modified = 0;
  // Of a file (kind kFile) only.
  uint32_t mode = 0;
  uint32_t owner = 0;
  uint32_t group = 0;
};

FileTarget LookAtTarget(std::string_view path);

}  // namespace zuv
