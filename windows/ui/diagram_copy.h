#pragma once
// "Copy diagram": the whole diagram as an image on the clipboard (the platform has no
// vector clipboard format). A picture too large to allocate is refused with a message.
#include <functional>

#include "platform/output_device.h"

class QImage;

namespace zuv {

class PlatformWindow;
class Services;

// The picture of the bounds (logical) drawn by paint, with (0, 0) at the bounds' top
// left; a null image when it is empty or too large.
QImage RenderDiagramImage(const Rectangle& bounds, const Font& font,
                          const std::function<void(OutputDevice&)>& paint);
// Puts it on the clipboard; false (and a message of services over parent) when it was
// refused. An empty diagram puts nothing there and answers true.
bool CopyDiagramToClipboard(Services& services, const Rectangle& bounds, const Font& font,
                            const std::function<void(OutputDevice&)>& paint,
                            PlatformWindow* parent);

}  // namespace zuv
