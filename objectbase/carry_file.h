#pragma once
// Files that move with an objectbase to a new directory (the makefile scheme): a file
// already in the new directory is kept, so nothing the user has there is overwritten.
#include <cstdint>
#include <string>
#include <string_view>

namespace zuv {

// The progress window's title while the scheme is carried.
inline constexpr int32_t kTextCarryingScheme = 1121;

// True when the old directory joined with the name is there (the new one is not asked).
bool FileExistsInDirectory(std::string_view name, std::string_view oldDirectory,
                           std::string_view newDirectory);

// Copies old directory + name to new directory + name unless the target exists, showing
// the name in the progress window's second line. False (reason set) when the copy failed.
bool CarryFileToDirectory(std::string_view name, std::string_view oldDirectory,
                          std::string_view newDirectory, std::string* reason = nullptr);

}  // namespace zuv
