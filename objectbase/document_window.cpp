/*
 * Gathers a window's selected classes from its tree layout; without a layout the result is empty.
 */
#include "objectbase/document_window.h"

#include <unordered_set>

#include "foundation/graph.h"
#include "model/model_class.h"

namespace zuv {

std::vector<ModelClass*> DocumentWindow::GetSelectedClasses() const {
  std::vector<ModelClass*> classes;
  const Graph* layout = GetGraphLayout();
  if (!layout) return classes;
  std::unordered_set<ModelClass*> seen;
  for (GraphNode* node : layout->Nodes()) {
    if (!node->IsSelected() || node->Kind() != 0 || !node->Object()) continue;
    auto* cls = static_cast<ModelClass*>(node->Object());
    // Several nodes may stand for one class; the first one decides its place.
    if (seen.insert(cls).second) classes.push_back(cls);
  }
  return classes;
}

}  // namespace zuv
