#include "windows/ui/diagram_copy.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>

#include "foundation/resource_text.h"
#include "platform/qt/qt_output_device.h"
#include "platform/services.h"

namespace zuv {
namespace {

constexpr int32_t kTextCopyTooLarge = 1901;
// Beyond this many pixels the image is not even tried (about 1 GB at 4 bytes each).
constexpr int64_t kMaxPixels = int64_t{256} * 1024 * 1024;

}  // namespace

QImage RenderDiagramImage(const Rectangle& bounds, const Font& font,
                          const std::function<void(OutputDevice&)>& paint) {
  if (bounds.IsEmpty()) return {};
  const int64_t width = int64_t{bounds.right} - bounds.left + 1;
  const int64_t height = int64_t{bounds.bottom} - bounds.top + 1;
  if (width > 32767 * 2 || height > 32767 * 2 || width * height > kMaxPixels) return {};
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.fill(Qt::white);
  QPainter painter(&image);
  QtOutputDevice device(painter, Size{static_cast<int32_t>(width), static_cast<int32_t>(height)});
  device.SetFont(font);
  device.SetOrigin({-bounds.left, -bounds.top});
  paint(device);
  return image;
}

bool CopyDiagramToClipboard(Services& services, const Rectangle& bounds, const Font& font,
                            const std::function<void(OutputDevice&)>& paint,
                            PlatformWindow* parent) {
  if (bounds.IsEmpty()) return true;
  QImage image = RenderDiagramImage(bounds, font, paint);
  if (image.isNull()) {
    services.ShowError(LoadResourceString(kTextCopyTooLarge), 0, parent);
    return false;
  }
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setImage(image);
  return true;
}

}  // namespace zuv
