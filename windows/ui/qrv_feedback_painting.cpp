#include "windows/ui/qrv_feedback_painting.h"

#include <QPainter>
#include <QPen>

#include "windows/qrv_diagram.h"
#include "windows/qrv_window_core.h"

namespace zuv {

namespace {

// Inclusive corners, as the diagram's rectangles are.
QRect Outline(const Rectangle& r) {
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

void PaintQrvFeedback(QPainter& painter, const QrvFeedback& feedback, const QrvDiagram& diagram) {
  painter.save();
  // Whatever the diagram's painting left in the painter does not apply here.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setClipping(false);
  painter.setOpacity(1.0);
  painter.setBrush(Qt::NoBrush);
  // Highlighted boxes: a frame just outside the box.
  painter.setPen(QPen(QColor(0, 0, 255), 2));
  for (const QrvNode* node : feedback.highlighted) {
    painter.drawRect(Outline(diagram.BoxCell(*node)).adjusted(-2, -2, 2, 2));
  }
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  if (feedback.line) {
    painter.drawLine(QPoint(feedback.line->first.x, feedback.line->first.y),
                     QPoint(feedback.line->second.x, feedback.line->second.y));
  }
  for (const Rectangle& cell : feedback.cellOutlines) painter.drawRect(Outline(cell));
  if (feedback.endFrame) painter.drawRect(Outline(*feedback.endFrame));
  if (feedback.band) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(Outline(*feedback.band));
  }
  painter.restore();
}

}  // namespace zuv
