// Drawing the QRV diagram: into its window with the title, as an outline for the
// overview, the class boxes, and onto the printer with the extent gathered for the pages.
#include <algorithm>
#include <string>

#include "foundation/drawing_palette.h"
#include "foundation/progress_window.h"
#include "model/model_class.h"
#include "model/relation.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "windows/class_box_drawing.h"
#include "windows/qrv_diagram.h"
#include "windows/qrv_diagram_window.h"

namespace zuv {

std::string QrvWindowTitle(const Objectbase& objectbase, const View* view) {
  std::string title = "QRV - ";
  title += objectbase.Settings().name.View();
  title += " -";
  if (view) {
    title += " ( ";
    title += view->GetName().View();
    title += " ) ";
  }
  return title;
}

void QrvDiagram::PaintAndSetTitle(QrvDiagramWindow& window, const Rectangle& area) {
  ShowWaitPointer();
  OutputDevice* device = window.GetOutputDevice();
  if (device) {
    device->SetFont(window.GetClassFont());
    Paint(window, *device, area);
  }
  if (Objectbase* objectbase = window.GetObjectbase()) {
    window.SetCaption(QrvWindowTitle(*objectbase, window.GetView()));
  }
  ShowNormalPointer();
}

void QrvDiagram::Paint(QrvDiagramWindow& window, OutputDevice& device, const Rectangle& area) {
  const Font classFont = window.GetClassFont();
  const Font relationFont = window.GetRelationFont();
  device.SetFont(classFont);
  for (GraphNode* graphNode : Nodes()) {
    auto* node = static_cast<QrvNode*>(graphNode);
    auto* cls = static_cast<ModelClass*>(node->Object());
    if (!cls || !VisibilityCell(*node).Intersects(area)) continue;
    PaintClassBox(*node, *cls, device, device, window);
  }
  // Boxes first, so the lines run over them; labels in the relation font.
  device.SetFont(relationFont);
  for (QrvLink* link : links_) PaintLink(*link, device, &area, false);
}

void QrvDiagram::LinkEnds(QrvLink& link, Point& from, Point& to, int& fromSide, int& toSide) const {
  from = {0, 0};
  to = {0, 0};
  fromSide = kSideCount;
  toSide = kSideCount;
  const QrvCellSize cell = GetCellSize();
  if (link.IsSelfLink()) {
    fromSide = kSideRight;
    toSide = kSideTop;
    RelationWalkStepA(*link.FromNode(), &link, kSideRight, cell, from);
    RelationWalkStepA(*link.FromNode(), &link, kSideTop, cell, to);
    return;
  }
  RelationWalkStepB(*link.FromNode(), &link, cell, from, fromSide);
  RelationWalkStepB(*link.ToNode(), &link, cell, to, toSide);
}

void QrvDiagram::PaintLink(QrvLink& link, OutputDevice& device, const Rectangle* area,
                           bool printStyle) {
  if (!IsKindShown(link.GetRelation())) return;
  if (area) {
    // The span of the two grid positions, not the line: a long line whose middle alone
    // crosses the area is still drawn.
    const Rectangle a = link.FromNode()->Rect();
    const Rectangle b = link.ToNode()->Rect();
    const Rectangle span(QrvCellPixel(std::min(a.left, b.left), cellWidth_),
                         QrvCellPixel(std::min(a.top, b.top), cellHeight_),
                         QrvCellPixel(std::max(a.left, b.left), cellWidth_),
                         QrvCellPixel(std::max(a.top, b.top), cellHeight_));
    if (!span.Intersects(*area)) return;
  }
  Point from;
  Point to;
  int fromSide = 0;
  int toSide = 0;
  LinkEnds(link, from, to, fromSide, toSide);
  Route(from, to, fromSide, toSide, link, device, false, printStyle);
}

void QrvDiagram::DrawOutline(OutputDevice& device) {
  for (GraphNode* node : Nodes()) device.DrawRect(BoxCell(*static_cast<QrvNode*>(node)));
  for (QrvLink* link : links_) {
    if (!IsKindShown(link->GetRelation())) continue;
    Point from;
    Point to;
    int fromSide = 0;
    int toSide = 0;
    LinkEnds(*link, from, to, fromSide, toSide);
    Route(from, to, fromSide, toSide, *link, device, true, false);
  }
}

void QrvDiagram::PaintClassBox(const QrvNode& node, ModelClass& cls, OutputDevice& measure,
                               OutputDevice& device, const QrvDiagramWindow& window) {
  const Rectangle r = BoxCell(node);
  const bool selected = node.IsSelected();
  const View* view = window.GetView();
  if (!view || window.IsViewExclusive() || view->ContainsClass(&cls)) {
    DrawClassBoxAlt(device, r, selected);
  } else {
    DrawClassBox(device, r, selected);  // shown although outside the window's view
  }
  if (cls.IsLibraryClass()) DrawClassBoxMarkB(device, r, selected);
  if (cls.IsTemplate()) DrawClassBoxMarkD(device, r, selected);
  if (cls.IsAbstract()) DrawClassBoxMarkA(device, r, selected);
  // The devices write text without a background, and the palette's text colours equal
  // the box face: the name is written in the colour that would be its background, by
  // rights and by whether the class has more than one box in the class tree.
  const bool mayChange = cls.MayCurrentUserChange();
  const int32_t colour = cls.GetTreeOccurrences() > 1 ? (mayChange ? 1 : 2) : (mayChange ? 5 : 6);
  // The class font is usually in force already; making a device font is not free.
  const Font classFont = window.GetClassFont();
  if (!(device.GetFont() == classFont)) device.SetFont(classFont);
  device.SetTextColor(CurrentPalette().GetColor(colour));
  const std::string name = cls.GetQualifiedName().Str();
  const Size size = measure.GetTextSize(name);
  device.DrawText({r.left + (r.right - r.left - size.width) / 2,
                   r.top + (r.bottom - r.top) / 2 - size.height / 2},
                  name);
}

void QrvDiagram::ComputeCellSize(QrvDiagramWindow& window, OutputDevice& printer) {
  widestName_ = 0;
  previousCellWidth_ = cellWidth_;
  previousCellHeight_ = cellHeight_;
  previousNaturalWidth_ = naturalCellWidth_;
  previousNaturalHeight_ = naturalCellHeight_;
  for (ModelClass* cls : ShownClasses(window)) MeasureClassName(cls, printer);
  naturalCellWidth_ = widestName_ + 12;
  naturalCellHeight_ = std::max(widestName_ / 4 + 6, printer.GetTextSize("W").height + 6);
  cellWidth_ = naturalCellWidth_;
  cellHeight_ = naturalCellHeight_;
}

void QrvDiagram::RestoreWindowCellSize() {
  cellWidth_ = previousCellWidth_;
  cellHeight_ = previousCellHeight_;
  naturalCellWidth_ = previousNaturalWidth_;
  naturalCellHeight_ = previousNaturalHeight_;
}

void QrvDiagram::MeasurePrintExtent(bool first, bool second) {
  const int64_t m = (first && !second) ? 0 : 12;
  for (GraphNode* graphNode : Nodes()) {
    auto* node = static_cast<QrvNode*>(graphNode);
    if (!node->Object()) continue;
    const Rectangle box = BoxCell(*node);
    printExtent_.left = std::min(printExtent_.left, int64_t{box.left} - m);
    printExtent_.top = std::min(printExtent_.top, int64_t{box.top} - m);
    // One empty cell stays to the right of and below the outermost boxes.
    printExtent_.right = std::max(printExtent_.right, int64_t{box.right} + cellWidth_ + m);
    printExtent_.bottom = std::max(printExtent_.bottom, int64_t{box.bottom} + cellHeight_ + m);
  }
}

void QrvDiagram::PrintClassBox(const QrvNode& node, ModelClass& cls, OutputDevice& printer) {
  const Rectangle r = BoxCell(node);
  printer.DrawRect(r);
  const std::string name = cls.GetQualifiedName().Str();
  const Size size = printer.GetTextSize(name);
  printer.DrawText({r.left + (r.right - r.left) / 2 - size.width / 2 + 3,
                    r.top + (r.bottom - r.top) / 2 - size.height / 2},
                   name);
}

void QrvDiagram::PaintTo(OutputDevice& printer, bool flag, const Font& relationFont) {
  (void)flag;
  const DrawingPalette& palette = CurrentPalette();
  // Printed names in the boxes' dark edge colour: the palette's colour for other
  // devices is white and would not show on paper.
  const Font boxFont = printer.GetFont();
  printer.SetFont(boxFont);
  printer.SetTextColor(palette.GetPen(7).color);
  for (GraphNode* graphNode : Nodes()) {
    auto* node = static_cast<QrvNode*>(graphNode);
    printer.SetBrush(Brush{Color::White(), BrushStyle::None});
    printer.SetPen(palette.GetPen(7));
    if (auto* cls = static_cast<ModelClass*>(node->Object())) PrintClassBox(*node, *cls, printer);
  }
  printer.SetFont(relationFont);
  for (QrvLink* link : links_) PaintLink(*link, printer, nullptr, true);
  printer.SetFont(boxFont);
}

}  // namespace zuv
