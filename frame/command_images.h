#pragma once
// The tool-bar pictures by command id, the fourteen bitmaps 8200-8213 that the module
// lists show and the window icon: our own images under resources/images, loaded once at
// start-up.
#include <QIcon>
#include <QPixmap>

#include <cstdint>
#include <map>
#include <vector>

namespace zuv {

struct CommandImage {
  uint16_t commandId;
  uint16_t bitmapId;
  // The freedesktop icon name the desktop's icon theme is asked for first; null where the
  // command has none, and then the drawn picture shows.
  const char* themeName = nullptr;
};

// The command-image list in its order.
const std::vector<CommandImage>& CommandImageList();

class CommandImages {
 public:
  // Builds every picture (call with a QGuiApplication running): the icon theme's where it
  // has the command's icon name, else our own.
  CommandImages();

  // The picture of the first record with the command id; a null icon when none.
  QIcon FindCommandImage(uint16_t commandId) const;
  // The bitmap of an id of 8200-8213; any other id gives bitmap 8211.
  QPixmap GetBitmap(uint16_t id) const;
  // The main window's icon.
  QIcon WindowIcon() const { return windowIcon_; }

 private:
  std::map<uint16_t, QIcon> commandIcons_;
  std::map<uint16_t, QPixmap> bitmaps_;
  QIcon windowIcon_;
};

}  // namespace zuv
