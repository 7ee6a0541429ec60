// The class tree of a window: building, refreshing, painting and captions.
#include "foundation/class_tree_layout.h"
#include "foundation/resource_text.h"
#include "model/model_class.h"
#include "model/view.h"
#include "objectbase/objectbase.h"

namespace zuv {

void Objectbase::RebuildWindowLayout(ClassTreeLayout& layout, DocumentWindow& window) {
  (void)layout;
  (void)window;
}

void Objectbase::RefreshWindow(DocumentWindow& window) {
  window.RequestRedraw(0);
}

void Objectbase::PaintClassTree(DocumentWindow& window, const Rectangle& area) {
  (void)window;
  (void)area;
}

void Objectbase::PaintItems(OutputDevice& device, ClassTreeLayout* layout) {
  (void)device;
  (void)layout;
}

void Objectbase::PaintDiagramToDevice(OutputDevice& device, ClassTreeLayout* layout,
                                      const Rectangle& clip) {
  (void)device;
  (void)layout;
  (void)clip;
}

int32_t Objectbase::CountItems(DocumentWindow& window) {
  View* view = window.GetView();
  if (view && window.IsViewExclusive()) return view->GetClassList().Count();
  return classes.Count();
}

void Objectbase::SetViewCaption(DocumentWindow& window) {
  (void)window;
}

}  // namespace zuv
