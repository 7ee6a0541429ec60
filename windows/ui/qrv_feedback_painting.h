#pragma once
// The drag feedback of a QRV window drawn over its diagram: the relation or pairing
// line, the rubber band, the cells of a move, the dragged end square and the
// highlighted boxes. The painter is in logical coordinates.
class QPainter;

namespace zuv {

class QrvDiagram;
struct QrvFeedback;

void PaintQrvFeedback(QPainter& painter, const QrvFeedback& feedback, const QrvDiagram& diagram);

}  // namespace zuv
