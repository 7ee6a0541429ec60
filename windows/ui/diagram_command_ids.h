#pragma once
// The diagram windows' command ids, the double click that is not a menu item, and the
// popups of their bars.
#include <cstdint>

#include "windows/diagram_command_ids.h"

namespace zuv {

// Not a menu item: the double click on a tree edge or relation line, which opens its
// editor (available once the editors are).
inline constexpr uint16_t kCmdEditLinkOrRelation = 0xfffe;

// Popups of the diagram bars.
enum DiagramPopupId : uint16_t {
  kPopupClassTreeView = 366,
  kPopupQrvHelp = 892,
  kPopupQrvView = 893,
  kPopupQrvEdit = 894,
  kPopupQrvFilter = 895,
  kPopupQrvReformat = 896,
  kPopupQrvSource = 7896,
  kPopupQrvDatatypes = 7897,
  kPopupQrvMake = 7898,
};

}  // namespace zuv
