#pragma once
// The "Fonts" command of a diagram window: the font dialog, preset with the window's font.
#include "platform/output_device.h"

namespace zuv {

class PlatformWindow;
class Services;

// True when a font was chosen in the font dialog of services; it then replaces font. Cancel
// leaves font as it was.
bool ChooseWindowFont(Services& services, Font& font, PlatformWindow* parent);

}  // namespace zuv
