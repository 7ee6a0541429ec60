#pragma once
// The diagram windows' commands whose implementation lands with another part of the
// program (class windows, editors, printing, the generator): routed to the window, but
// disabled until that part declares them available.
#include <cstdint>

namespace zuv {

bool IsDiagramCommandAvailable(uint16_t id);
void SetDiagramCommandAvailable(uint16_t id, bool available);

}  // namespace zuv
