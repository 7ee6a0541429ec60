#pragma once
// The editors' base font as the settings keep it: the drawing font with the numbers that
// "Editor_Font" stores beside the face name and size.
#include <cstdint>
#include <optional>

#include "platform/output_device.h"

namespace zuv {

struct EditorFont {
  Font font;
  int32_t family = 0;
  int32_t charSet = 0;
  int32_t weight = 400;  // 400 normal, 700 bold

  friend bool operator==(const EditorFont&, const EditorFont&) = default;
};

// A font of one token class: the base font with the style's attributes and colours.
struct TokenFont {
  Font font;
  std::optional<Color> textColor;   // none: the base colour
  std::optional<Color> background;  // none: the window's background
};

}  // namespace zuv
