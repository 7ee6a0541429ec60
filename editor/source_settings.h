#pragma once
// The editor's source settings in the main ini file.
#include <cstdint>

namespace zuv {

class IniFile;

inline constexpr const char* kEditorSourceGroup = "Editor_Source";
inline constexpr const char* kTabSizeKey = "TabSize";
inline constexpr const char* kDefaultTabSizeText = "4";

// The tab size of group "Editor_Source", key "TabSize". A missing or empty key is written
// with the default "4"; a value that is not a number from 1 to 32767 counts as 4.
int32_t ReadSourceTabSize(IniFile& settings);

}  // namespace zuv
