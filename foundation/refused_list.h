#pragma once
// The one message of a command that left objects alone because the current user may not
// change them: what was not changed and why, then the objects, one a line.
#include <string>
#include <string_view>
#include <vector>

namespace zuv {

// The heading, then the names one a line: the first dozen, then how many more.
std::string RefusedListText(std::string_view heading, const std::vector<std::string>& names);

}  // namespace zuv
