#pragma once
// The row pictures of the query's element rows: the module elements' bitmaps 8200-8213
// (frame/module_element_pictures), or none when the window was made without images.
#include <cstdint>

namespace zuv {

class CommandImages;
class RowPicture;

class ElementRowPictures {
 public:
  // images null: rows without pictures.
  explicit ElementRowPictures(const CommandImages* images) : shown_(images != nullptr) {}

  // The picture of a bitmap id (null without images or for id 0).
  const RowPicture* Get(int32_t bitmapId) const;

 private:
  bool shown_;
};

}  // namespace zuv
