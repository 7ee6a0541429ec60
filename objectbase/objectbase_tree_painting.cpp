// Painting a window's class tree: the boxes and lines on the window, the overview, a
// whole layout for printing, and the display options that rebuild the tree.
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/class_box_drawing.h"
#include "foundation/class_tree_layout.h"
#include "foundation/drawing_palette.h"
#include "foundation/progress_window.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/class_tree_painting.h"
#include "objectbase/objectbase.h"

namespace zuv {

void Objectbase::PaintClassTree(DocumentWindow& window, const Rectangle& area) {
  ShowWaitPointer();
  if (ClassTreeLayout* layout = window.GetGraphLayout()) {
    if (OutputDevice* device = window.GetOutputDevice()) {
      PaintDiagramToDevice(*device, layout, area, &window);
    }
    if (OutputDevice* overview = window.GetOverviewDevice()) PaintItems(*overview, layout);
  }
  window.SetCaption(ClassTreeWindowTitle(*this, window.GetView()).Str());
  ShowNormalPointer();
}

void Objectbase::PaintItems(OutputDevice& device, ClassTreeLayout* layout) {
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

void Objectbase::PaintDiagramToDevice(OutputDevice& device, ClassTreeLayout* layout,
                                      const Rectangle& clip) {
  PaintDiagramToDevice(device, layout, clip, nullptr);
}

void Objectbase::PaintDiagramToDevice(OutputDevice& device, ClassTreeLayout* layout,
                                      const Rectangle& clip, const DocumentWindow* window) {
  if (!layout) return;
  const bool handles = showInheritanceHandles != 0;
  const GraphEdge* last = nullptr;
  for (const GraphEdge* edge : layout->Edges()) last = edge;
  for (GraphEdge* edge : layout->Edges()) {
    // The last edge is always drawn: it leaves its pen on the device for what follows.
    if (edge != last && !TreeEdgeExtent(*edge, handles).Intersects(clip)) continue;
    DrawTreeEdge(*edge, device, handles, true);
  }
  // Boxes per class in this layout, so that each window colours by its own tree.
  // Counted only for the classes this area shows, so a small area costs no map of all.
  const std::vector<GraphNode*> visible = layout->NodesIntersecting(clip);
  std::unordered_map<const ListObject*, int32_t> boxes;
  for (const GraphNode* node : visible) {
    if (node->Kind() == kClassTreeClassItem && node->Object()) boxes.emplace(node->Object(), 0);
  }
  if (!boxes.empty()) {
    for (const GraphNode* node : layout->Nodes()) {
      if (node->Kind() != kClassTreeClassItem || !node->Object()) continue;
      if (auto it = boxes.find(node->Object()); it != boxes.end()) ++it->second;
    }
  }
  const InstanceBoxColors instanceColors = PaletteInstanceBoxColors();
  for (GraphNode* node : visible) {
    if (!node->Object()) continue;
    if (node->Kind() == kClassTreeClassItem) {
      PaintClassBox(device, *node, *static_cast<ModelClass*>(node->Object()), window,
                    boxes[node->Object()]);
    } else if (node->Kind() == kClassTreeInstanceItem) {
      DrawInstanceBox(*node, *static_cast<Instance*>(node->Object()), device, instanceColors);
    }
  }
}

void Objectbase::PaintClassBox(OutputDevice& device, const GraphNode& node, ModelClass& cls,
                               const DocumentWindow* window, int32_t boxesOfClass) {
  const Rectangle& rect = node.Rect();
  const bool selected = node.IsSelected();
  const View* view = window ? window->GetView() : nullptr;
  if (!view || window->IsViewExclusive() || view->ContainsClass(&cls)) {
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

void Objectbase::PaintSlotLine(OutputDevice& device, Slot& slot, Point& position,
                               int32_t lineHeight) {
  device.DrawText(position, "  " + slot.GetLineText(false).Str());
  position.y += lineHeight;
}

void Objectbase::DrawLayoutOnDevice(OutputDevice& device, ClassTreeLayout* layout, bool details,
                                    bool vertical) {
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
void ReplaceLayout(Objectbase& ob, DocumentWindow& window) {
  ShowWaitPointer();
  window.SetGraphLayout(nullptr);
  ShowNormalPointer();
  auto layout = std::make_unique<ClassTreeLayout>();
  ob.RebuildWindowLayout(*layout, window);
  window.SetGraphLayout(std::move(layout));
}

}  // namespace

void Objectbase::ClearWindowDisplayFlag(DocumentWindow& window) {
  window.SetDisplayMode(0);
  ReplaceLayout(*this, window);
}

void Objectbase::SetWindowDisplayFlag(DocumentWindow& window) {
  window.SetDisplayMode(window.GetDisplayMode() | 1);
  ReplaceLayout(*this, window);
}

void Objectbase::SetWindowDisplayOption(DocumentWindow& window, uint8_t sortGraph) {
  window.SetDisplaySortGraph(sortGraph != 0);
  ReplaceLayout(*this, window);
}

}  // namespace zuv
