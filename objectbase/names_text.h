#pragma once
// A text of comma-separated names, as the add-class and add-instance commands take it.
#include <string_view>
#include <vector>

namespace zuv {

// The names of the text: leading blanks skipped, trailing ones kept, empty names left out.
std::vector<std::string_view> SplitNamesText(std::string_view names);

}  // namespace zuv
