/*
 * Looks up an element row's picture by bitmap id, gated by one flag.
 */
#include "windows/ui/element_row_pictures.h"

#include "frame/module_element_pictures.h"

namespace zuv {

const RowPicture* ElementRowPictures::Get(int32_t bitmapId) const {
  return shown_ && bitmapId > 0 ? ModuleElementPicture(bitmapId) : nullptr;
}

}  // namespace zuv
