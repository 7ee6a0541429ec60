#include "windows/ui/diagram_command_availability.h"

#include <set>

#include "windows/ui/diagram_command_ids.h"

namespace zuv {
namespace {

std::set<uint16_t>& Unavailable() {
  static std::set<uint16_t> ids{kCmdClassInformation, kCmdEditInstance, kCmdEditLinkOrRelation};
  return ids;
}

}  // namespace

bool IsDiagramCommandAvailable(uint16_t id) {
  return Unavailable().count(id) == 0;
}

void SetDiagramCommandAvailable(uint16_t id, bool available) {
  if (available) {
    Unavailable().erase(id);
  } else {
    Unavailable().insert(id);
  }
}

}  // namespace zuv
