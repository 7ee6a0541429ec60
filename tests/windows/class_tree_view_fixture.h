/*
 * Lets ClassTreeView run against an in-memory window whose state a test sets and reads through
 * public fields. Construction enters the window in the objectbase's window registry; Close and the
 * destructor take it out through the same objectbase pointer, which SetObjectbase can change or
 * clear in between. The view works on the layout held here, which begins as an empty one. Redraw
 * requests paint nothing and only add a line to a log that the test owns.
 */
#pragma once
// The class-tree view's tests: a class-tree window that owns its layout, logs its redraws
// by name, keeps its display options and caption, and paints on recording devices (its
// own and an overview); the objectbase and dialogs of the class operations' tests.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objectbase/class_tree_paint_fixture.h"
#include "platform/testing/recording_output_device.h"
#include "windows/class_tree_layout.h"
#include "windows/class_tree_view.h"
#include "windows/class_tree_view_window.h"

namespace zuv::paint_test {

class TreeViewWindow : public ClassTreeViewWindow {
 public:
  TreeViewWindow(Objectbase* objectbase, std::vector<std::string>* log, std::string name)
      : objectbase_(objectbase), log_(log), name_(std::move(name)) {
    objectbase_->GetWindowRegistry().Add(this);
  }
  ~TreeViewWindow() override {
    if (objectbase_) objectbase_->GetWindowRegistry().RemoveWindow(this);
  }
  void RequestRedraw(RedrawKind value) override {
    // Window "w" asked for the redraw kind of value 1 logs "w:1"; the name tells windows apart
    // when they share a log. With a null log the request is dropped.
    if (log_) log_->push_back(name_ + ":" + std::to_string(static_cast<int32_t>(value)));
  }
  void Close() override {
    if (objectbase_) objectbase_->GetWindowRegistry().RemoveWindow(this);
  }
  void SetObjectbase(Objectbase* objectbase) override { objectbase_ = objectbase; }
  Objectbase* GetObjectbase() const override { return objectbase_; }
  View* GetView() const override { return view; }
  bool IsViewExclusive() const override { return exclusive; }
  ClassTreeLayout* GetGraphLayout() const override { return layout.get(); }
  // A null layout is replaced by a new empty one, because ForgetObject and CountNodesOf walk the
  // layout without checking the pointer.
  void SetGraphLayout(std::unique_ptr<ClassTreeLayout> newLayout) override {
    layout = std::move(newLayout);
    if (!layout) layout = std::make_unique<ClassTreeLayout>();
  }
  int32_t GetDisplayMode() const override { return displayMode; }
  bool GetDisplaySortGraph() const override { return sortGraph; }
  bool GetShowInstances() const override { return showInstances; }
  void SetDisplayMode(int32_t mode) override { displayMode = mode; }
  void SetDisplaySortGraph(bool on) override { sortGraph = on; }
  void SetShowInstances(bool on) override { showInstances = on; }
  OutputDevice* GetMeasureDevice() override { return &device; }
  OutputDevice* GetOverviewDevice() override { return withOverview ? &overview : nullptr; }
  void SetCaption(const std::string& text) override { caption = text; }
  void ForgetObject(const ListObject* object) override {
    for (GraphNode* node : layout->Nodes()) {
      // Only the pointer is cleared: the node keeps its place in the layout, and CountNodesOf then
      // no longer counts it for the object.
      if (node->Object() == object) node->SetObject(nullptr);
    }
  }

  // A node of the class (kind 0) or instance (kind 1) under the parent.
  GraphNode* AddNode(ListObject* object, int32_t kind, GraphNode* parent = nullptr) {
    auto* node = new GraphNode(0, object, kind);
    layout->AddNode(node);
    if (parent) layout->Connect(parent, node);
    return node;
  }
  int CountNodesOf(const ListObject* object) const {
    int n = 0;
    for (GraphNode* node : layout->Nodes()) n += node->Object() == object ? 1 : 0;
    return n;
  }

  std::unique_ptr<ClassTreeLayout> layout = std::make_unique<ClassTreeLayout>();
  View* view = nullptr;
  bool exclusive = false;
  int32_t displayMode = 0;
  bool sortGraph = false;
  bool showInstances = false;
  std::string caption;
  RecordingOutputDevice device;
  RecordingOutputDevice overview;
  bool withOverview = false;

 private:
  Objectbase* objectbase_;
  // Borrowed, and may be null; a log that is given has to outlive the window.
  std::vector<std::string>* log_;
  std::string name_;
};

}  // namespace zuv::paint_test
