// Painting a window's class tree: the boxes and lines on the window, the overview, a
// whole layout for printing, and the display options that rebuild the tree.
#include <memory>
#include <vector>

#include "foundation/drawing_palette.h"
#include "foundation/progress_window.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "windows/class_box_drawing.h"
#include "windows/class_tree_boxes.h"
#include "windows/class_tree_layout.h"
#include "windows/class_tree_view.h"
#include "windows/diagram_window_title.h"

namespace zuv {

CharString ClassTreeWindowTitle(const Objectbase& objectbase, const View* view) {
  return CharString(DiagramWindowTitle("ZUV", objectbase.GetTitleName(), view));
}

void ClassTreeView::Paint(const Rectangle& area) {
  Objectbase* objectbase = window_.GetObjectbase();
  if (!objectbase) return;
  ShowWaitPointer();
  if (ClassTreeLayout* layout = window_.GetGraphLayout()) {
    if (OutputDevice* device = window_.GetOutputDevice()) PaintTo(*device, area);
    if (OutputDevice* overview = window_.GetOverviewDevice()) PaintOverview(*overview, layout);
  }
  window_.SetCaption(ClassTreeWindowTitle(*objectbase, window_.GetView()).Str());
  ShowNormalPointer();
}

void ClassTreeView::PaintOverview(OutputDevice& device, const ClassTreeLayout* layout) {
  if (!layout) return;
  const DrawingPalette& palette = CurrentPalette();
  const Pen oldPen = device.GetPen();
  const Brush oldBrush = device.GetBrush();
  device.SetPen(palette.GetPen(3));
  device.SetBrush(palette.GetBrush(4));
  for (GraphNode* node : layout->Nodes()) DrawPlainNodeBox(*node, device);
  device.SetPen(oldPen);
  device.SetBrush(oldBrush);
  for (GraphEdge* edge : layout->Edges()) DrawTreeEdge(*edge, device, false, true);
}

void ClassTreeView::PaintTo(OutputDevice& device, const Rectangle& clip) const {
  const Objectbase* objectbase = window_.GetObjectbase();
  const ClassTreeLayout* layout = window_.GetGraphLayout();
  if (!objectbase || !layout) return;
  const bool handles = objectbase->GetLayoutOptions().showInheritanceHandles.IsSet() != 0;
  // The index keeps the edges' extents and each class's count of boxes in this layout
  // (each window colours by its own tree), so that a small area costs no walk of them all.
  const ClassTreePaintIndex& index = layout->PaintIndex();
  for (GraphEdge* edge : index.EdgesReaching(clip, handles)) {
    DrawTreeEdge(*edge, device, handles, true);
  }
  const std::vector<GraphNode*> visible = layout->NodesIntersecting(clip);
  const InstanceBoxColors instanceColors = PaletteInstanceBoxColors();
  for (GraphNode* node : visible) {
    if (!node->Object()) continue;
    if (node->Kind() == kClassTreeClassItem) {
      PaintClassBox(device, *node, *static_cast<ModelClass*>(node->Object()),
                    index.ClassBoxesOf(node->Object()));
    } else if (node->Kind() == kClassTreeInstanceItem) {
      DrawInstanceBox(*node, *static_cast<Instance*>(node->Object()), device, instanceColors);
    }
  }
}

void ClassTreeView::PaintClassBox(OutputDevice& device, const GraphNode& node, ModelClass& cls,
                                  int32_t boxesOfClass) const {
  const Rectangle& rect = node.Rect();
  const bool selected = node.IsSelected();
  const View* view = window_.GetView();
  if (!view || window_.IsViewExclusive() || view->ContainsClass(&cls)) {
    DrawClassBoxAlt(device, rect, selected);
  } else {
    DrawClassBox(device, rect, selected);  // shown although not in the window's view
  }
  if (cls.IsLibraryClass()) DrawClassBoxMarkB(device, rect, selected);
  if (cls.IsAbstract()) DrawClassBoxMarkA(device, rect, selected);
  if (cls.IsTemplate()) DrawClassBoxMarkD(device, rect, selected);
  if (cls.AreSubclassesHidden() && cls.SubclassLinks().Count() > 0) {
    DrawClassBoxMarkC(device, rect);
  }
  // The devices write text without a background: the fill colour (by rights, and by
  // whether the class is shown more than once) is the colour the text is written in.
  // The palette's text colours 7 and 9 equal the box face and would not show.
  const DrawingPalette& palette = CurrentPalette();
  const bool mayChange = cls.MayModifyOverride();
  const int32_t fill = boxesOfClass > 1 ? (mayChange ? 1 : 2) : (mayChange ? 5 : 6);
  device.SetFont(device.GetFont());
  device.SetTextColor(palette.GetColor(fill));
  DrawClassBoxText(cls, device, rect, cls.AreSlotsShown(), true);
}

void ClassTreeView::PaintForPrinting(OutputDevice& device, const ClassTreeLayout* layout,
                                     bool details, bool vertical) {
  if (!layout) return;
  for (GraphEdge* edge : layout->Edges()) {
    if (vertical) {
      DrawTreeEdgeVertical(*edge, device);
    } else {
      DrawTreeEdgeHorizontal(*edge, device);
    }
  }
  for (GraphNode* node : layout->Nodes()) PrintLayoutItem(*node, device, details);
}

namespace {

// Replaces the window's layout by a new one and builds it.
void ReplaceLayout(ClassTreeView& view, ClassTreeViewWindow& window) {
  ShowWaitPointer();
  window.SetGraphLayout(nullptr);
  ShowNormalPointer();
  auto layout = std::make_unique<ClassTreeLayout>();
  view.BuildLayout(*layout);
  window.SetGraphLayout(std::move(layout));
}

}  // namespace

void ClassTreeView::SetMultipleInheritance(bool on) {
  if (!window_.GetObjectbase()) return;
  window_.SetDisplayMode(on ? window_.GetDisplayMode() | 1 : 0);
  ReplaceLayout(*this, window_);
}

void ClassTreeView::SetSortAlphabetically(bool on) {
  if (!window_.GetObjectbase()) return;
  window_.SetDisplaySortGraph(on);
  ReplaceLayout(*this, window_);
}

}  // namespace zuv
