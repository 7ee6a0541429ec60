#pragma once
// The top-left point that centres a size on the screen: (screen - size) / 2 on each axis,
// or 0 where the size exceeds the screen.
#include "platform/output_device.h"

namespace zuv {

inline Point GetCenteredPosition(Size screen, Size size) {
  auto axis = [](int32_t extent, int32_t length) {
    return length > extent ? 0 : (extent - length) / 2;
  };
  return {axis(screen.width, size.width), axis(screen.height, size.height)};
}

}  // namespace zuv
