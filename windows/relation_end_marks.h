#pragma once
// The decorations a QRV relation line carries: the filled direction marker in the middle
// of a leg, the two labels beside it, and at each end a small square (selected line) or
// the cardinality symbol of the end's code. Sizes follow the diagram's cell width.
#include <cstdint>

#include "platform/output_device.h"

namespace zuv {

class QrvDiagram;
class QrvLink;

// Marker size: cell width / 20, at least 8.
int32_t MarkerSize(int32_t cellWidth);
// Square and symbol size: trunc(cell width x 1.5 / 20), at least 8.
int32_t EndMarkSize(int32_t cellWidth);

// A triangle with its tip at the point, pointing that way, in the device's pen and fill
// brush; out receives the rectangle around it.
void DrawArrowRight(const QrvDiagram& diagram, Rectangle& out, OutputDevice& device, Point tip);
void DrawArrowLeft(const QrvDiagram& diagram, Rectangle& out, OutputDevice& device, Point tip);
void DrawArrowUp(const QrvDiagram& diagram, Rectangle& out, OutputDevice& device, Point tip);
void DrawArrowDown(const QrvDiagram& diagram, Rectangle& out, OutputDevice& device, Point tip);

// A raised square on the outer side of an end point.
void DrawEndSquareRight(const QrvDiagram& diagram, OutputDevice& device, int32_t x, int32_t y);
void DrawEndSquareLeft(const QrvDiagram& diagram, OutputDevice& device, int32_t x, int32_t y);
void DrawEndSquareAbove(const QrvDiagram& diagram, OutputDevice& device, int32_t x, int32_t y);
void DrawEndSquareBelow(const QrvDiagram& diagram, OutputDevice& device, int32_t x, int32_t y);

// The cardinality symbol of an end code (0 none, 1 exactly one, 2 one or more, 3 zero or
// one, 4 zero or more) reaching out from the end point that way.
void DrawEndSymbolRight(OutputDevice& device, int32_t endCode, int32_t x, int32_t y,
                        const QrvDiagram& diagram);
void DrawEndSymbolLeft(OutputDevice& device, int32_t endCode, int32_t x, int32_t y,
                       const QrvDiagram& diagram);
void DrawEndSymbolUp(OutputDevice& device, int32_t endCode, int32_t x, int32_t y,
                     const QrvDiagram& diagram);
void DrawEndSymbolDown(OutputDevice& device, int32_t endCode, int32_t x, int32_t y,
                       const QrvDiagram& diagram);

// Both store the marker rectangle as the link's, then (labels on) write the relation's
// name and, for a relation that is not an inheritance, its partner's: above and below a
// horizontal line, or to the right of a vertical one. The texts are written in the line's
// colour, a selected line's on a background of their own.
void DrawLabelsHorizontal(const QrvDiagram& diagram, OutputDevice& device, Point marker,
                          QrvLink& link, const Rectangle& markerRect);
void DrawLabelsVertical(const QrvDiagram& diagram, OutputDevice& device, Point marker,
                        QrvLink& link, const Rectangle& markerRect);

}  // namespace zuv
