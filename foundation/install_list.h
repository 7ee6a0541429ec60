#pragma once
// The clean-up list "zuvinst.tmp" that an installation leaves in the program directory:
// its first line is a directory prefix, its second line is ignored, and every further
// non-empty line names a file (the prefix followed directly by the line) to delete.
// Then the list itself is deleted.
#include <string>
#include <vector>

namespace zuv {

inline constexpr char kInstallListName[] = "zuvinst.tmp";

// Processes the list in the directory. Only regular files inside that directory are
// deleted; other names are left alone. Answers the files deleted.
std::vector<std::string> ProcessInstallList(const std::string& directory);

}  // namespace zuv
