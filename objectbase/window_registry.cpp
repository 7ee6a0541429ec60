#include "objectbase/window_registry.h"

#include <algorithm>

namespace zuv {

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

void WindowRegistry::CloseListWindows() {
  modulesWindow_.reset();
  datatypesWindow_.reset();
}

}  // namespace zuv
