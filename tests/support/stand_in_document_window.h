#pragma once
// A document window reduced to what printing reads of it: a view, a selection of classes
// and the window as a parent. It joins no objectbase's window list.
#include <vector>

#include "objectbase/document_window.h"

namespace zuv {

class StandInDocumentWindow : public DocumentWindow {
 public:
  void RequestRedraw(RedrawKind) override {}
  void Close() override {}
  void SetObjectbase(Objectbase*) override {}
  View* GetView() const override { return view; }
  void SetView(View* shown) override { view = shown; }
  std::vector<ModelClass*> GetSelectedClasses() const override { return selected; }
  PlatformWindow* GetPlatformWindow() override { return platformWindow; }

  View* view = nullptr;
  std::vector<ModelClass*> selected;
  PlatformWindow* platformWindow = nullptr;
};

}  // namespace zuv
