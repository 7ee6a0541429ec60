#pragma once
// The row pictures of module elements (the bitmaps 8200-8213), made once per window
// from the program's images and kept while the window's rows point at them.
#include <cstdint>
#include <map>
#include <memory>

#include "foundation/ui/selection_list_widget.h"

namespace zuv {

class CommandImages;

class ElementRowPictures {
 public:
  // images null: rows without pictures.
  explicit ElementRowPictures(const CommandImages* images) : images_(images) {}

  // The picture of a bitmap id (null without images or for id 0).
  const RowPicture* Get(int32_t bitmapId);

 private:
  const CommandImages* images_;
  std::map<int32_t, std::unique_ptr<PixmapRowPicture>> pictures_;
};

}  // namespace zuv
