#include "foundation/refused_list.h"

namespace zuv {

std::string RefusedListText(std::string_view heading, const std::vector<std::string>& names) {
  // More lines would outgrow the message box.
  constexpr size_t kNamed = 12;
  std::string text(heading);
  for (size_t i = 0; i < names.size() && i < kNamed; ++i) text += "\n" + names[i];
  if (names.size() > kNamed) text += "\nand " + std::to_string(names.size() - kNamed) + " more";
  return text;
}

}  // namespace zuv
