/*
 * Answers accessibility queries about a diagram from its graph at the moment of asking. Qt offers
 * objects to the factory, which builds an interface only for a diagram window's viewport; item
 * queries then go through Box, which gathers the class nodes anew and picks one by index. No list
 * is kept, so an index holds only until the graph's nodes change.
 */
#include "windows/ui/diagram_accessible.h"

#include <vector>

#include "foundation/graph.h"
#include "model/model_class.h"
#include "platform/qt/accessible_items.h"
#include "platform/qt/qt_text.h"
#include "windows/ui/diagram_window.h"

namespace zuv {
namespace {

class DiagramAccessible : public AccessibleItems {
 public:
  DiagramAccessible(QWidget* area, DiagramWindow* window)
      : AccessibleItems(area, QAccessible::Canvas, QAccessible::Graphic), window_(window) {}

  QString text(QAccessible::Text t) const override {
    // The title stands in only while the widget has no accessible name of its own.
    if (t == QAccessible::Name && window_ && widget()->accessibleName().isEmpty()) {
      return window_->windowTitle();
    }
    return AccessibleItems::text(t);
  }
  int ItemCount() const override { return static_cast<int>(Boxes().size()); }
  QString ItemName(int index) const override {
    const GraphNode* node = Box(index);
    // The cast needs no check, since Boxes keeps only nodes whose object is a ModelClass.
    return node ? ToQString(static_cast<ModelClass*>(node->Object())->GetName().View()) : QString();
  }
  QRect ItemRect(int index) const override {
    const GraphNode* node = Box(index);
    if (!node || !window_) return QRect();
    const Rectangle& r = node->Rect();
    const Point p = window_->ToPixel({r.left, r.top});
    return QRect(p.x, p.y, r.Width(), r.Height());
  }
  bool IsItemSelected(int index) const override {
    const GraphNode* node = Box(index);
    return node && node->IsSelected();
  }

 private:
  // The class boxes in the diagram's order (its other nodes are instances).
  std::vector<const GraphNode*> Boxes() const {
    std::vector<const GraphNode*> boxes;
    const Graph* graph = window_ ? window_->GetGraph() : nullptr;
    if (!graph) return boxes;
    for (const GraphNode* node : graph->Nodes()) {
      if (dynamic_cast<ModelClass*>(node->Object())) boxes.push_back(node);
    }
    return boxes;
  }
  const GraphNode* Box(int index) const {
    const std::vector<const GraphNode*> boxes = Boxes();
    return index >= 0 && index < static_cast<int>(boxes.size()) ? boxes[index] : nullptr;
  }

  // Turns null when the window is deleted; Boxes is then empty and no index finds a node.
  QPointer<DiagramWindow> window_;
};

QAccessibleInterface* DiagramFactory(const QString&, QObject* object) {
  auto* area = qobject_cast<QWidget*>(object);
  QWidget* scrollArea = area ? area->parentWidget() : nullptr;
  auto* window = scrollArea ? dynamic_cast<DiagramWindow*>(scrollArea->parentWidget()) : nullptr;
  // Other widgets two levels below the window get this far too; for them null leaves Qt to its
  // other factories.
  if (window && window->Viewport() == area) return new DiagramAccessible(area, window);
  return nullptr;
}

}  // namespace

void InstallDiagramAccessibility() {
  // The initializer runs on the first call only, so later calls install nothing.
  static const bool installed = (QAccessible::installFactory(&DiagramFactory), true);
  (void)installed;
}

}  // namespace zuv
