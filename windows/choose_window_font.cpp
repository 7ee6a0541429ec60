/*
 * Passes the window's font to the dialog as the preset and overwrites it only on a choice.
 */
#include "windows/choose_window_font.h"

#include <optional>

#include "platform/services.h"

namespace zuv {

bool ChooseWindowFont(Services& services, Font& font, PlatformWindow* parent) {
  std::optional<Font> chosen = services.AskFont(font, parent);
  if (!chosen) return false;
  font = *chosen;
  return true;
}

}  // namespace zuv
