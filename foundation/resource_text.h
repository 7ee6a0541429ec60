#pragma once
// The program's texts by numeric id: ids below 1434 come from the main library
// ("zuvres"), ids from 1434 on from the second library ("dezuze1").
#include <cstdint>
#include <string>

#include "foundation/char_string.h"
#include "foundation/checked_format.h"

namespace zuv {

// The first id of the second library.
inline constexpr int32_t kSecondLibraryFirstId = 1434;

// The text of an id. A missing id shows an information box with
// "DEZUZE1.DLL: String not found, ID=" and the id, and yields the empty text. The
// current resource library is the chosen one during the load and is restored after.
CharString LoadResourceText(int32_t id);
std::string LoadResourceString(int32_t id);

// A resource text used as a printf-style format: its placeholders are checked against
// the arguments (see checked_format.h). The arguments are never read as a format.
template <typename... Args>
std::string FormatResourceText(int32_t id, const Args&... args) {
  return FormatChecked(LoadResourceString(id), args...);
}

}  // namespace zuv
