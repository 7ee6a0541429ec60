/*
 * Reads a document window's placement into a LayoutGeometry and puts one back. Both directions
 * work on the MDI subwindow when there is one and on the window itself otherwise, so a saved
 * rectangle returns to the same kind of frame.
 */
#include "windows/ui/window_geometry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

#include "frame/child_window.h"

namespace zuv {
namespace {

// Positions and sizes a layout file may ask for.
constexpr int32_t kMaxCoordinate = 16000;
constexpr int32_t kMinSize = 40;

}  // namespace

LayoutGeometry DescribeWindowGeometry(const ChildWindow* window) {
  LayoutGeometry g;
  if (!window) return g;
  const QMdiSubWindow* sub = window->SubWindow();
  const QWidget* frame = sub ? static_cast<const QWidget*>(sub) : window;
  // While maximized or minimized, the normal rectangle is taken, so the size to restore to is not
  // lost.
  const QRect r =
      (frame->isMaximized() || frame->isMinimized()) ? frame->normalGeometry() : frame->geometry();
  g.left = r.x();
  g.top = r.y();
  g.width = r.width();
  g.height = r.height();
  g.maximized = frame->isMaximized();
  g.minimized = frame->isMinimized();
  g.hasFocus = sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
  return g;
}

void ApplyWindowGeometry(ChildWindow* window, const LayoutGeometry& g) {
  if (!window) return;
  QWidget* frame = window->SubWindow() ? static_cast<QWidget*>(window->SubWindow()) : window;
  const int32_t left = std::clamp(g.left, 0, kMaxCoordinate);
  const int32_t top = std::clamp(g.top, 0, kMaxCoordinate);
  // A size the file does not give keeps the window's own.
  const int32_t width =
      g.width <= 0 ? frame->width() : std::clamp(g.width, kMinSize, kMaxCoordinate);
  const int32_t height =
      g.height <= 0 ? frame->height() : std::clamp(g.height, kMinSize, kMaxCoordinate);
  // Never below what the window's controls need.
  const QSize least = frame->minimumSizeHint();
  // The hint is applied last: a width of 10 is first raised to 40, then to the hint if that is
  // larger.
  frame->setGeometry(left, top, std::max(width, least.width()), std::max(height, least.height()));
  // The state follows the rectangle, which then serves as the normal geometry. Maximized wins if
  // both flags are set.
  if (g.maximized) {
    frame->showMaximized();
  } else if (g.minimized) {
    frame->showMinimized();
  }
}

}  // namespace zuv
