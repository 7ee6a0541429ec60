/*
 * Draws the whole diagram scaled into a small window and turns mouse positions there into scroll
 * positions for the diagram window. Painting and dragging both go through Scale, so they agree on
 * how pixels map to logical units. The frame's corner is kept in viewOrigin_, set by SetViewOrigin
 * or by a drag, while its size is read from the diagram's output area each time.
 */
#include "windows/ui/zoom_window.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "foundation/resource_text.h"
#include "platform/qt/qt_output_device.h"
#include "platform/qt/qt_text.h"
#include "windows/ui/diagram_command_ids.h"
#include "windows/ui/diagram_window.h"

namespace zuv {
namespace {

constexpr int32_t kOverviewTitleText = 1009;
constexpr int32_t kOverviewHelpText = 1639;

}  // namespace

// Only a reference is kept, so the diagram window must outlive this one.
ZoomWindow::ZoomWindow(DiagramWindow& diagram) : diagram_(diagram) {
  SetTitle(LoadResourceString(kOverviewTitleText) + diagram.Title());
  setToolTip(ToQString(LoadResourceString(kOverviewHelpText)));
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(200, 150);
}

ZoomWindow::~ZoomWindow() = default;

void ZoomWindow::SetViewOrigin(Point origin) {
  viewOrigin_ = origin;
  update();
}

Rectangle ZoomWindow::Frame() const {
  const Rectangle area = diagram_.GetOutputArea();
  if (area.IsEmpty()) return Rectangle(0, 0, -32767, -32767);
  return Rectangle(viewOrigin_, area.GetSize());
}

bool ZoomWindow::Scale(double& sx, double& sy) const {
  // An empty or zero-wide extent, or a window without room, draws nothing.
  const Rectangle extent = diagram_.GetExtent();
  // Widened before subtracting, so that an extent spanning more than 32 bits cannot overflow.
  const int64_t w = int64_t{extent.right} - extent.left;
  const int64_t h = int64_t{extent.bottom} - extent.top;
  if (w <= 0 || h <= 0 || width() <= 0 || height() <= 0) return false;
  sx = static_cast<double>(width()) / static_cast<double>(w);
  sy = static_cast<double>(height()) / static_cast<double>(h);
  return true;
}

void ZoomWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Qt does not clear an opaque widget, so the exposed part is filled before the early return
  // below.
  painter.fillRect(event->rect(), Qt::white);
  double sx = 0;
  double sy = 0;
  if (!Scale(sx, sy) || !diagram_.GetObjectbase()) return;
  const Rectangle extent = diagram_.GetExtent();
  // With an extent from 100 to 500 in a window 200 wide, sx is 0.5 and logical 300 lands on pixel
  // (300 - 100) * 0.5 = 100.
  painter.scale(sx, sy);
  painter.translate(-extent.left, -extent.top);
  {
    QtOutputDevice device(painter, Size{extent.right - extent.left, extent.bottom - extent.top});
    device.SetFont(diagram_.GetClassFont());
    diagram_.DrawDiagram(device);
  }
  const Rectangle frame = Frame();
  if (frame.IsEmpty()) return;
  // XOR with white inverts what lies beneath, so the frame shows on light and dark parts alike.
  // The cosmetic pen keeps its width despite the painter's scale.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  QPen pen(Qt::white);
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(frame.left, frame.top, frame.Width() - 1, frame.Height() - 1));
}

void ZoomWindow::MoveFrameTo(QPoint pixel) {
  double sx = 0;
  double sy = 0;
  if (!Scale(sx, sy)) return;
  const Rectangle extent = diagram_.GetExtent();
  const Rectangle area = diagram_.GetOutputArea();
  const int32_t frameWidth = area.IsEmpty() ? 0 : area.Width();
  const int32_t frameHeight = area.IsEmpty() ? 0 : area.Height();
  // Reverses the paint mapping: with extent 100 to 500 and sx 0.5, pixel 150 gives 400. A frame
  // 150 wide then limits it to 350; one 600 wide would give -100, which is raised to 100.
  Point p{extent.left + static_cast<int32_t>(pixel.x() / sx),
          extent.top + static_cast<int32_t>(pixel.y() / sy)};
  // The frame stops where its far edge meets the extent's; the near edge wins.
  p.x = std::max(std::min(p.x, extent.right - frameWidth), extent.left);
  p.y = std::max(std::min(p.y, extent.bottom - frameHeight), extent.top);
  viewOrigin_ = p;
  diagram_.ScrollToPoint(p);
  update();
}

void ZoomWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  MoveFrameTo(event->position().toPoint());
}

void ZoomWindow::mouseMoveEvent(QMouseEvent* event) {
  // The held button is tested too, so a drag whose release never arrived stops moving the frame.
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  MoveFrameTo(event->position().toPoint());
}

void ZoomWindow::mouseReleaseEvent(QMouseEvent* event) {
  (void)event;
  dragging_ = false;
}

bool ZoomWindow::ExecuteCommand(uint16_t id) {
  return diagram_.ExecuteCommand(id);
}

std::optional<bool> ZoomWindow::IsCommandEnabled(uint16_t id) const {
  return diagram_.IsCommandEnabled(id);
}

Objectbase* ZoomWindow::GetObjectbase() const {
  return diagram_.GetObjectbase();
}

bool ZoomWindow::QueryClose() {
  // Hiding is left to the diagram window; the false result refuses the close.
  diagram_.ShowOverview(false);
  return false;
}

}  // namespace zuv
