#pragma once
// The diagram windows' command ids and the double click that is not a menu item.
#include <cstdint>

#include "windows/diagram_command_ids.h"

namespace zuv {

// Not a menu item: the double click on a tree edge or relation line, which opens its
// editor (available once the editors are).
inline constexpr uint16_t kCmdEditLinkOrRelation = 0xfffe;

}  // namespace zuv
