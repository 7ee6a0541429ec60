/*
 * Builds one shared table of row pictures on the first request and answers icon ids from it;
 * callers get borrowed pointers that they must not delete.
 */
#include "frame/module_element_pictures.h"

#include <map>
#include <memory>

#include "foundation/ui/selection_list_widget.h"
#include "frame/command_images.h"

namespace zuv {

namespace {

class Pictures {
 public:
  Pictures() {
    const CommandImages images;
    for (int32_t id = kFirst; id <= kLast; ++id) {
      pictures_.emplace(
          id, std::make_unique<PixmapRowPicture>(images.GetBitmap(static_cast<uint16_t>(id))));
    }
  }
  const RowPicture* Find(int32_t id) const {
    auto found = pictures_.find(id);
    // An id such as 8300 misses the map and gets the entry of 8211. The fallback must stay within
    // kFirst to kLast, or end() would be dereferenced below.
    if (found == pictures_.end()) found = pictures_.find(kFallback);
    return found->second.get();
  }

 private:
  static constexpr int32_t kFirst = 8200;
  static constexpr int32_t kLast = 8213;
  static constexpr int32_t kFallback = 8211;
  std::map<int32_t, std::unique_ptr<PixmapRowPicture>> pictures_;
};

}  // namespace

const RowPicture* ModuleElementPicture(int32_t iconId) {
  // Kept to the end of the program: pixmaps must not outlive the application object in
  // a static destructor.
  static const Pictures* pictures = new Pictures();
  return pictures->Find(iconId);
}

ElementPictures ModuleElementPictures() {
  return [](int32_t iconId) { return ModuleElementPicture(iconId); };
}

}  // namespace zuv
