// Drawing the QRV diagram: into its window with the title, as an outline for the
// overview, the class boxes, and onto the printer with the extent gathered for the pages.
#include <algorithm>
#include <climits>
#include <string>

#include "foundation/drawing_palette.h"
#include "foundation/progress_window.h"
#include "model/model_class.h"
#include "model/relation.h"
#include "model/view.h"
#include "platform/area_culling_device.h"
#include "windows/class_box_drawing.h"
#include "windows/qrv_diagram.h"
#include "windows/qrv_diagram_window.h"

namespace zuv {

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

namespace {

// How many lines ahead painting asks for what a line reads: its boxes' grid rectangles and
// sides and its relation. Thousands of lines at one box lead to thousands of boxes apart.
constexpr size_t kLinesAhead = 8;

void PrefetchLinkEnds(const QrvLink& link) {
  for (const QrvNode* node : {link.FromNode(), link.ToNode()}) node->FetchBoxAhead();
  FetchAhead(link.Object(), sizeof(void*));
}

// Then the side lists that hold the ends, as the link keeps them.
void PrefetchEndSides(const QrvLink& link) {
  const QrvLink::EndPlaces& places = link.Places();
  if (places.from < QrvLink::EndPlaces::kUnsure && places.to < QrvLink::EndPlaces::kUnsure) {
    link.FromNode()->FetchSide(static_cast<QrvNode::Side>(places.from % kSideCount));
    link.ToNode()->FetchSide(static_cast<QrvNode::Side>(places.to % kSideCount));
  }
}

}  // namespace

void QrvDiagram::Paint(QrvDiagramWindow& window, OutputDevice& device, const Rectangle& area) {
  const Font classFont = window.GetClassFont();
  const Font relationFont = window.GetRelationFont();
  device.SetFont(classFont);
  const PaintIndex& index = CurrentPaintIndex();
  for (int32_t i : index.nodeRects.Intersecting(area)) {
    QrvNode* node = index.nodes[static_cast<size_t>(i)];
    if (auto* cls = static_cast<ModelClass*>(node->Object())) {
      PaintClassBox(*node, *cls, device, device, window);
    }
  }
  // Boxes first, so the lines run over them; labels in the relation font. The markers take
  // the box fill whichever boxes this area held, so a repaint of part shows what the whole does.
  device.SetFont(relationFont);
  SetBoxFaceBrush(device);
  // A line that crosses the area has its marker, labels and end marks far away as often
  // as not: only what reaches the area is drawn.
  AreaCullingDevice culled(device, area);
  linesArea_ = &area;
  struct ForgetLinesArea {
    const Rectangle*& area;
    ~ForgetLinesArea() { area = nullptr; }
  } forget{linesArea_};
  const std::vector<int32_t> lines = index.linkRects.Intersecting(area);
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k + 3 * kLinesAhead < lines.size()) {
      FetchAhead(index.links[static_cast<size_t>(lines[k + 3 * kLinesAhead])], sizeof(void*));
    }
    if (k + 2 * kLinesAhead < lines.size()) {
      PrefetchLinkEnds(*index.links[static_cast<size_t>(lines[k + 2 * kLinesAhead])]);
    }
    if (k + kLinesAhead < lines.size()) {
      PrefetchEndSides(*index.links[static_cast<size_t>(lines[k + kLinesAhead])]);
    }
    PaintLink(*index.links[static_cast<size_t>(lines[k])], culled, &area, false);
  }
}

const QrvDiagram::PaintIndex& QrvDiagram::CurrentPaintIndex() {
  PaintIndex& index = paintIndex_;
  const uint64_t geometry = GraphElement::GeometryChanges();
  if (index.built && index.geometry == geometry && index.nodeList == Nodes().Changes() &&
      index.linkList == links_.Changes() && index.cellWidth == cellWidth_ &&
      index.cellHeight == cellHeight_) {
    return index;
  }
  index.nodes.clear();
  index.links.clear();
  std::vector<RectIndex::Entry> entries;
  for (GraphNode* graphNode : Nodes()) {
    auto* node = static_cast<QrvNode*>(graphNode);
    entries.push_back({static_cast<int32_t>(index.nodes.size()), VisibilityCell(*node)});
    index.nodes.push_back(node);
  }
  // Buckets of four by four cells.
  index.nodeRects.Build(entries, 4 * int64_t{cellWidth_}, 4 * int64_t{cellHeight_});
  entries.clear();
  for (QrvLink* link : links_) {
    Rectangle reach[2];
    const int n = LinkReach(*link, reach);
    for (int k = 0; k < n; ++k)
      entries.push_back({static_cast<int32_t>(index.links.size()), reach[k]});
    index.links.push_back(link);
  }
  index.linkRects.Build(entries, 4 * int64_t{cellWidth_}, 4 * int64_t{cellHeight_});
  index.geometry = geometry;
  index.nodeList = Nodes().Changes();
  index.linkList = links_.Changes();
  index.cellWidth = cellWidth_;
  index.cellHeight = cellHeight_;
  index.built = true;
  return index;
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
  QrvNode& a = *link.FromNode();
  QrvNode& b = *link.ToNode();
  const QrvLink::EndPlaces& places = link.Places();
  if (places.from < QrvLink::EndPlaces::kUnsure && places.to < QrvLink::EndPlaces::kUnsure &&
      std::max(a.SidesEdition(), b.SidesEdition()) == places.edition) {
    // Where the sides put them, as the walk below would find them.
    fromSide = static_cast<int>(places.from % kSideCount);
    toSide = static_cast<int>(places.to % kSideCount);
    const auto fromPlace = static_cast<int32_t>(places.from / kSideCount);
    const auto toPlace = static_cast<int32_t>(places.to / kSideCount);
    from = QrvNodeGeometry::GetSidePoint(
        a, cell, fromPlace, a.SideCount(static_cast<QrvNode::Side>(fromSide)), fromSide);
    to = QrvNodeGeometry::GetSidePoint(b, cell, toPlace,
                                       b.SideCount(static_cast<QrvNode::Side>(toSide)), toSide);
    return;
  }
  RelationWalkStepB(a, &link, cell, from, fromSide);
  RelationWalkStepB(b, &link, cell, to, toSide);
}

int QrvDiagram::LinkReach(const QrvLink& link, Rectangle reach[2]) const {
  // A line between two boxes runs across in the first box's row and then down or up in
  // the second box's column, its marks and labels within a cell of it; a loop stays
  // within two cells of its box. An area that meets none of that needs none of the line,
  // even inside the span of a long one.
  const Rectangle a = link.FromNode()->Rect();
  const Rectangle b = link.ToNode()->Rect();
  const int64_t cw = cellWidth_;
  const int64_t ch = cellHeight_;
  const int64_t ax = QrvCellPixel(a.left, cw);
  const int64_t ay = QrvCellPixel(a.top, ch);
  const int64_t bx = QrvCellPixel(b.left, cw);
  const int64_t by = QrvCellPixel(b.top, ch);
  auto rect = [](int64_t left, int64_t top, int64_t right, int64_t bottom) {
    auto clamp = [](int64_t v) {
      return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return Rectangle(clamp(left), clamp(top), clamp(right), clamp(bottom));
  };
  if (link.IsSelfLink()) {
    reach[0] = rect(ax - 2 * cw, ay - 2 * ch, ax + 3 * cw - 1, ay + 3 * ch - 1);
    return 1;
  }
  reach[0] = rect(std::min(ax, bx) - cw, ay - ch, std::max(ax, bx) + 2 * cw - 1, ay + 2 * ch - 1);
  reach[1] = rect(bx - cw, std::min(ay, by) - ch, bx + 2 * cw - 1, std::max(ay, by) + 2 * ch - 1);
  return 2;
}

void QrvDiagram::PaintLink(QrvLink& link, OutputDevice& device, const Rectangle* area,
                           bool printStyle) {
  if (!IsKindShown(link.GetRelation())) return;
  if (area) {
    Rectangle reach[2];
    const int n = LinkReach(link, reach);
    if (!reach[0].Intersects(*area) && (n < 2 || !reach[1].Intersects(*area))) return;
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
