#include "windows/choose_window_font.h"

#include <optional>

#include "platform/services.h"

namespace zuv {

bool ChooseWindowFont(Font& font, PlatformWindow* parent) {
  std::optional<Font> chosen = GetServices().AskFont(font, parent);
  if (!chosen) return false;
  font = *chosen;
  return true;
}

}  // namespace zuv
