// Keeping the objectbase's windows in step with the model, and removing a link of a
// class-tree layout together with the relation behind it.
#include "foundation/graph.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/objectbase.h"

namespace zuv {

void Objectbase::UpdateWindows(RedrawKind redraw, ModelClass* a, ModelClass* b) {
  if (!GetWindowRegistry().IsRepaintOn() || destroying_) return;
  std::vector<DocumentWindow*> windows = GetWindowRegistry().Windows();
  for (DocumentWindow* window : windows) {
    if (!GetWindowRegistry().Has(window)) continue;
    View* view = window->GetView();
    if ((a || b) && view && window->IsViewExclusive() && !view->ContainsClass(a) &&
        !view->ContainsClass(b)) {
      continue;
    }
    window->RequestRedraw(redraw);
  }
}

void Objectbase::RemoveClassFromViews(ModelClass& cls) {
  for (View* view : GetViewList()) view->RemoveClass(&cls);
  for (DocumentWindow* window : GetWindowRegistry().Windows()) {
    if (View* view = window->GetView()) view->RemoveClass(&cls);
  }
}

void Objectbase::DisconnectLayoutNodes(Graph& layout, GraphNode* upper, GraphNode* lower) {
  if (!upper) return;
  if (lower) layout.Disconnect(upper, lower);
  if (!lower) return;
  ModelClass* upperClass = upper->Kind() == 0 ? static_cast<ModelClass*>(upper->Object()) : nullptr;
  if (lower->Kind() == 0) {
    auto* lowerClass = static_cast<ModelClass*>(lower->Object());
    if (upperClass && lowerClass) RemoveInheritance(upperClass, lowerClass, true);
    return;
  }
  if (lower->Kind() != 1) return;
  auto* instance = static_cast<Instance*>(lower->Object());
  if (!instance) return;
  if (upperClass) upperClass->Instances().Remove(instance);
  // The instance's node leaves the layout with it; every other window forgets it.
  lower->SetObject(nullptr);
  layout.RemoveNode(lower);
  delete lower;
  for (DocumentWindow* window : GetWindowRegistry().Windows()) window->ForgetObject(instance);
  delete instance;
  SetModified();
}

}  // namespace zuv
