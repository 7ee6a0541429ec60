#include "objectbase/document_window.h"

#include "foundation/class_tree_layout.h"

namespace zuv {

void DocumentWindow::SetGraphLayout(std::unique_ptr<ClassTreeLayout> layout) {
  layout.reset();
}

}  // namespace zuv
