#pragma once
// The main window's geometry in group "Desktop" of the user's ini file.
#include <cstdint>

namespace zuv {

class IniFile;

struct DesktopGeometry {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool maximized = false;
  bool minimized = false;

  // Missing keys and values that are no numbers read as 0; values are 16-bit.
  static DesktopGeometry Read(IniFile& ini);
  // Replaces the group.
  void Write(IniFile& ini) const;
  // The first start (no geometry) opens maximized.
  bool OpensMaximized() const { return maximized || (width == 0 && height == 0); }
};

}  // namespace zuv
