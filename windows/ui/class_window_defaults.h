#pragma once
// What a new class window starts with, kept by whoever opens the windows (the
// application), so that every window it opens shares it.

namespace zuv {

struct ClassWindowDefaults {
  // The method-dialog box; a window's click on it sets it for the windows opened later.
  bool methodDialog = true;
};

}  // namespace zuv
