/*
 * Loads and saves the main window's placement as numeric keys of one ini group, limiting numbers
 * to the signed 16-bit range in both directions.
 */
#include "foundation/desktop_geometry.h"

#include <algorithm>
#include <string>

#include "foundation/recent_files.h"
#include "platform/ini_file.h"

namespace zuv {
namespace {

constexpr char kDesktopGroup[] = "Desktop";

int32_t ReadShort(IniFile& ini, const char* key) {
  int64_t value = ParseIniNumber(ini.ReadKey(key), 0);
  // A stored 40000 reads as 32767; clamping before the cast keeps still larger values from
  // wrapping.
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

DesktopGeometry DesktopGeometry::Read(IniFile& ini) {
  ini.SetGroup(kDesktopGroup);
  DesktopGeometry g;
  g.left = ReadShort(ini, "MWLeft");
  g.top = ReadShort(ini, "MWTop");
  // A negative size counts as 0, so two of them look like a first start to OpensMaximized.
  g.width = std::max(0, ReadShort(ini, "MWWidth"));
  g.height = std::max(0, ReadShort(ini, "MWHeight"));
  g.maximized = ReadShort(ini, "MWMaximized") != 0;
  g.minimized = ReadShort(ini, "MWMNinimized") != 0;
  return g;
}

void DesktopGeometry::Write(IniFile& ini) const {
  // Deleting the group first also drops keys that are not written below.
  ini.DeleteGroup(kDesktopGroup);
  ini.SetGroup(kDesktopGroup);
  auto clamp16 = [](int32_t v) {
    return std::to_string(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
  };
  ini.WriteKey("MWLeft", clamp16(left));
  ini.WriteKey("MWTop", clamp16(top));
  ini.WriteKey("MWWidth", clamp16(width));
  ini.WriteKey("MWHeight", clamp16(height));
  ini.WriteKey("MWMaximized", maximized ? "1" : "0");
  ini.WriteKey("MWMNinimized", minimized ? "1" : "0");
}

}  // namespace zuv
