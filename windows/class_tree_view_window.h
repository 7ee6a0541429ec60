#pragma once
// The class-tree window as its view sees it: the objectbase it shows and the layout it
// owns, besides what every document window answers (the view, the display options, the
// font, the measuring and painting devices, the scroll ranges, the caption). The GUI's
// class-tree window implements it; tests use a stand-in.
#include <memory>

#include "objectbase/document_window.h"
#include "windows/class_tree_layout.h"

namespace zuv {

class Objectbase;

class ClassTreeViewWindow : public virtual DocumentWindow {
 public:
  int32_t GetWindowType() const override { return kClassTree; }

  virtual Objectbase* GetObjectbase() const = 0;
  // The layout the window paints, or null.
  ClassTreeLayout* GetGraphLayout() const override = 0;
  // Takes the new layout, deleting the old one.
  virtual void SetGraphLayout(std::unique_ptr<ClassTreeLayout> layout) = 0;
};

}  // namespace zuv
