#pragma once
// Widths of the objectbase's stored file-name fields, the closing zero included; a longer
// text is refused at OK (CheckTextFits), never cut.
#include <cstddef>

namespace zuv {

inline constexpr size_t kFileNameFieldWidth = 128;
inline constexpr size_t kHeaderPathFieldWidth = 100;
inline constexpr size_t kSourcePathFieldWidth = 356;
inline constexpr size_t kHeaderExtensionFieldWidth = 10;
inline constexpr size_t kSourceExtensionFieldWidth = 12;

}  // namespace zuv
