#pragma once
// The pictures of the module element rows: our own bitmaps 8200-8213, made once.
#include <cstdint>

#include "model/modules/module.h"

namespace zuv {

class RowPicture;

// The picture of an element icon id; an id outside 8200-8213 gets the picture of 8211.
const RowPicture* ModuleElementPicture(int32_t iconId);
// ModuleElementPicture as the module's row fillers take it.
ElementPictures ModuleElementPictures();

}  // namespace zuv
