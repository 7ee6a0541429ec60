#pragma once
// The IDE's project file after a generation: the program's own entries (marked "ZUVC")
// are replaced by one per generated source module.
#include <cstdint>

#include "generator/generator_context.h"
#include "model/modules/ide_project_file.h"

namespace zuv {

// Resource texts: the project file cannot be read or is not one; a file name does not
// fit into an entry.
inline constexpr int32_t kTextProjectFileUnreadable = 1200;
inline constexpr int32_t kTextProjectNameTooLong = 1124;
// The progress window's line while the project is updated.
inline constexpr int32_t kTextUpdatingProject = 1199;

// The update after a generation; false (after a message) when the project file could not
// be read or written, or a module's name does not fit.
bool UpdateIdeProject(const GeneratorContext& project);

}  // namespace zuv
