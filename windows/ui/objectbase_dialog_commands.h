#pragma once
// The diagram windows' commands that run one of the objectbase's dialogs: each is
// enabled while its dialog is installed.
#include <cstdint>
#include <optional>

namespace zuv {

class DiagramWindow;

// Runs the command when it is one of them (true: it was; nothing ran when the dialog is
// missing).
bool RunObjectbaseDialogCommand(DiagramWindow& window, uint16_t id);
// Whether such a command's dialog is installed; nothing for other ids.
std::optional<bool> IsObjectbaseDialogCommandEnabled(const DiagramWindow& window, uint16_t id);

}  // namespace zuv
