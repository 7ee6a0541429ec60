#pragma once
// The "Fonts" command of a diagram window: the font dialog, preset with the window's font.
#include "platform/output_device.h"

namespace zuv {

class PlatformWindow;

// True when a font was chosen; it then replaces font. Cancel leaves font as it was.
bool ChooseWindowFont(Font& font, PlatformWindow* parent);

}  // namespace zuv
