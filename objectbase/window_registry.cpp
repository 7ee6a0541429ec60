/*
 * Keeps a list of window pointers it does not own and closes, releases and redraws windows through
 * it. Calling into one window may remove others, so these loops walk a copy and ask Has before
 * touching each pointer. Redraw requests for a view or slot are dropped while the repaint switch
 * is off; SetAutoRepaint makes up for them with a rebuild when it turns the switch back on.
 */
#include "objectbase/window_registry.h"

#include <algorithm>

#include "model/model_class.h"
#include "model/slot.h"
#include "model/view.h"

namespace zuv {

// Document windows are not closed here; CloseAllWindows has to run first when they should go.
WindowRegistry::~WindowRegistry() {
  CloseListWindows();
}

bool WindowRegistry::Add(DocumentWindow* window) {
  if (!window || Has(window)) return false;
  windows_.push_back(window);
  return true;
}

bool WindowRegistry::Remove(DocumentWindow* window) {
  auto it = std::find(windows_.begin(), windows_.end(), window);
  // An unlisted window returns here, before the kept pointers are looked at, so one that is kept
  // but not listed stays kept.
  if (it == windows_.end()) return false;
  windows_.erase(it);
  if (window == quickReferenceWindow_) quickReferenceWindow_ = nullptr;
  if (window == queryWindow_) queryWindow_ = nullptr;
  return true;
}

bool WindowRegistry::Has(const DocumentWindow* window) const {
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

DocumentWindow* WindowRegistry::At(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return windows_[static_cast<size_t>(index)];
}

void WindowRegistry::Clear() {
  quickReferenceWindow_ = nullptr;
  queryWindow_ = nullptr;
  windows_.clear();
}

bool WindowRegistry::SetRepaintOn(bool on) {
  const bool was = repaintOn_;
  repaintOn_ = on;
  return was;
}

void WindowRegistry::RemoveWindow(DocumentWindow* window) {
  // The window is used only once Remove has found it, so null or an unlisted pointer is never
  // followed.
  if (!Remove(window)) return;
  window->SetObjectbase(nullptr);
}

void WindowRegistry::CloseAllWindows() {
  // A closing window may take others with it; walk a copy and skip those gone.
  std::vector<DocumentWindow*> windows = windows_;
  for (DocumentWindow* window : windows) {
    if (!Has(window)) continue;
    window->Close();
    // A window that did not leave is let go, so it never reaches a freed objectbase.
    RemoveWindow(window);
  }
  // Remove has already nulled the kept pointers of listed windows; this catches one that was set
  // without being added.
  for (DocumentWindow* window : {static_cast<DocumentWindow*>(quickReferenceWindow_),
                                 static_cast<DocumentWindow*>(queryWindow_)}) {
    if (window) window->Close();
  }
  Clear();
}

void WindowRegistry::SetAutoRepaint(bool on) {
  const bool was = SetRepaintOn(on);
  // Only the change from off to on rebuilds.
  if (was || !on) return;
  std::vector<DocumentWindow*> windows = windows_;
  for (DocumentWindow* window : windows) {
    if (Has(window)) window->RequestRedraw(RedrawKind::kRebuild);
  }
}

void WindowRegistry::RepaintViewWindows(RedrawKind redraw, View* view) {
  if (!repaintOn_) return;
  std::vector<DocumentWindow*> windows = windows_;
  for (DocumentWindow* window : windows) {
    if (Has(window) && window->GetView() == view) window->RequestRedraw(redraw);
  }
}

void WindowRegistry::UpdateWindowsShowingItem(RedrawKind redraw, Slot* slot) {
  if (!repaintOn_ || !slot) return;
  ModelClass* cls = slot->GetClass();
  if (!cls) return;
  std::vector<DocumentWindow*> windows = windows_;
  for (DocumentWindow* window : windows) {
    if (!Has(window) || window->GetWindowType() != DocumentWindow::kClassTree) continue;
    View* view = window->GetView();
    // Without a view, or with one that is not exclusive, the class is not looked up in the view.
    if (view && window->IsViewExclusive() && !view->ContainsClass(cls)) continue;
    if (!cls->AreSlotsShown()) continue;
    window->RequestRedraw(redraw);
  }
}

void WindowRegistry::RefreshModulesWindow() {
  if (modulesWindow_) modulesWindow_->Refill();
}

void WindowRegistry::RefreshDatatypesWindow() {
  if (datatypesWindow_) datatypesWindow_->Refill();
}

void WindowRegistry::CloseListWindows() {
  // reset empties the pointer before deleting, so a Forget call during the deletion releases
  // nothing.
  modulesWindow_.reset();
  datatypesWindow_.reset();
}

}  // namespace zuv
