#pragma once
// Boxes for the layout tests: a node without an object, sized as the window sizes it
// (right - left by bottom - top), added to the layout.
#include <cstdint>

#include "foundation/graph.h"

namespace zuv {

inline GraphNode* AddBox(Graph& layout, int32_t width, int32_t height) {
  auto* node = new GraphNode(0, nullptr, 0);
  node->SetRect(Rectangle(0, 0, width, height));
  layout.AddNode(node);
  return node;
}

}  // namespace zuv
