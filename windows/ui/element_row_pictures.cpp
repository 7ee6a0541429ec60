#include "windows/ui/element_row_pictures.h"

#include "app/command_images.h"

namespace zuv {

const RowPicture* ElementRowPictures::Get(int32_t bitmapId) {
  if (!images_ || bitmapId <= 0) return nullptr;
  auto found = pictures_.find(bitmapId);
  if (found == pictures_.end()) {
    auto picture =
        std::make_unique<PixmapRowPicture>(images_->GetBitmap(static_cast<uint16_t>(bitmapId)));
    found = pictures_.emplace(bitmapId, std::move(picture)).first;
  }
  return found->second.get();
}

}  // namespace zuv
