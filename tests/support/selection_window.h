#pragma once
// A diagram window for the dialogs that read what a window shows: a class-tree layout
// whose nodes a test selects, the view and its exclusive flag, and the widget the
// dialogs open over. It adds itself to its objectbase's window list.
#include <QWidget>

#include <memory>
#include <vector>

#include "foundation/graph.h"
#include "objectbase/document_window.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"
#include "windows/class_tree_layout.h"

namespace zuv {

class SelectionWindow : public QWidget, public DocumentWindow, public PlatformWindow {
 public:
  explicit SelectionWindow(Objectbase* objectbase) : objectbase_(objectbase) {
    if (objectbase_) objectbase_->GetWindowRegistry().Add(this);
  }
  ~SelectionWindow() override {
    if (objectbase_) objectbase_->GetWindowRegistry().RemoveWindow(this);
  }

  // DocumentWindow
  int32_t GetWindowType() const override { return kClassTree; }
  void RequestRedraw(RedrawKind value) override { redraws.push_back(static_cast<int32_t>(value)); }
  void Close() override {
    if (objectbase_) objectbase_->GetWindowRegistry().RemoveWindow(this);
    objectbase_ = nullptr;
  }
  void SetObjectbase(Objectbase* objectbase) override { objectbase_ = objectbase; }
  PlatformWindow* GetPlatformWindow() override { return this; }
  View* GetView() const override { return view; }
  void SetView(View* shown) override { view = shown; }
  bool IsViewExclusive() const override { return exclusive; }
  void SetViewExclusive(bool on) override { exclusive = on; }
  ClassTreeLayout* GetGraphLayout() const override { return layout.get(); }
  void ForgetObject(const ListObject* object) override {
    for (GraphNode* node : layout->Nodes()) {
      if (node->Object() == object) node->SetObject(nullptr);
    }
  }

  // PlatformWindow
  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }

  // A node of the class in the layout, selected or not.
  GraphNode* AddClassNode(ModelClass* cls, bool selected = false) {
    auto* node = new GraphNode(0, cls, 0);
    layout->AddNode(node);
    node->SetSelectedFlag(selected);
    return node;
  }
  // Selects the nodes of exactly these classes.
  void Select(const std::vector<ModelClass*>& classes) {
    for (GraphNode* node : layout->Nodes()) {
      bool on = false;
      for (ModelClass* cls : classes) on = on || node->Object() == cls;
      node->SetSelectedFlag(on);
    }
  }

  std::unique_ptr<ClassTreeLayout> layout = std::make_unique<ClassTreeLayout>();
  View* view = nullptr;
  bool exclusive = false;
  std::vector<int32_t> redraws;

 private:
  Objectbase* objectbase_;
};

}  // namespace zuv
