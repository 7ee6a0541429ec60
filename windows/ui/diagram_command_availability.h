#pragma once
// The diagram windows' commands whose implementation lands with another part of the
// program (class windows, editors, printing, the generator): routed to the window, but
// disabled until that part is there. A window asks the main window it lies in, where the
// application declares them; outside one they stay disabled.
#include <cstdint>

class QWidget;

namespace zuv {

bool IsDiagramCommandAvailable(const QWidget& window, uint16_t id);

}  // namespace zuv
