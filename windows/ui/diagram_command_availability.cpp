/*
 * Answers true for every command except the three listed, which are available only if the window's
 * top-level widget is a MainWindow that says so; under any other top-level widget they are
 * unavailable.
 */
#include "windows/ui/diagram_command_availability.h"

#include <QWidget>

#include <algorithm>
#include <iterator>

#include "frame/main_window.h"
#include "windows/ui/diagram_command_ids.h"

namespace zuv {
namespace {

constexpr uint16_t kLandingApart[] = {kCmdClassInformation, kCmdEditInstance,
                                      kCmdEditLinkOrRelation};

}  // namespace

bool IsDiagramCommandAvailable(const QWidget& window, uint16_t id) {
  if (std::ranges::find(kLandingApart, id) == std::end(kLandingApart)) return true;
  const auto* frame = dynamic_cast<const MainWindow*>(window.window());
  return frame && frame->IsCommandAvailable(id);
}

}  // namespace zuv
