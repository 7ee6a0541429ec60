/*
 * Cuts a text at its commas into views of the caller's own characters, which must outlive the
 * result.
 */
#include "objectbase/names_text.h"

namespace zuv {

std::vector<std::string_view> SplitNamesText(std::string_view names) {
  std::vector<std::string_view> result;
  size_t pos = 0;
  while (pos <= names.size()) {
    size_t comma = names.find(',', pos);
    if (comma == std::string_view::npos) comma = names.size();
    std::string_view name = names.substr(pos, comma - pos);
    // After the last piece this is names.size() + 1, which ends the loop.
    pos = comma + 1;
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    if (!name.empty()) result.push_back(name);
  }
  return result;
}

}  // namespace zuv
