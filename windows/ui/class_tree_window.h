#pragma once
// The class tree of an objectbase: a box per class (with its slots when asked), its
// instances, and the inheritance links. Its ClassTreeView builds, paints and hit-tests the
// layout; the window selects with clicks, makes and removes links by dragging one box onto another,
// reorders siblings with a Ctrl and right-button drag, and opens popups on the boxes.
#include <memory>

#include "platform/command_table.h"
#include "windows/class_tree_layout.h"
#include "windows/class_tree_view.h"
#include "windows/class_tree_view_window.h"
#include "windows/ui/diagram_window.h"

namespace zuv {

class GraphNode;

// The class-tree window's help id (its resource id).
inline constexpr int32_t kClassTreeWindowHelpId = 8850;

class ClassTreeWindow : public DiagramWindow, public ClassTreeViewWindow {
 public:
  // Adds itself to the objectbase's window list and builds its layout.
  explicit ClassTreeWindow(Objectbase* objectbase, QWidget* parent = nullptr);
  ~ClassTreeWindow() override;

  // --- DocumentWindow
  int32_t GetWindowType() const override { return kClassTree; }
  ClassTreeLayout* GetGraphLayout() const override { return layout_.get(); }
  void SetGraphLayout(std::unique_ptr<ClassTreeLayout> layout) override;
  int32_t GetDisplayMode() const override { return displayMode_; }
  bool GetDisplaySortGraph() const override { return displaySortGraph_; }
  bool GetShowInstances() const override { return showInstances_; }
  void SetDisplayMode(int32_t mode) override { displayMode_ = mode; }
  void SetDisplaySortGraph(bool on) override { displaySortGraph_ = on; }
  void SetShowInstances(bool on) override { showInstances_ = on; }
  // The overview repaints itself from DrawDiagram.
  OutputDevice* GetOverviewDevice() override { return nullptr; }
  void ForgetObject(const ListObject* object) override;

  // --- ClassTreeViewWindow (and DiagramWindow)
  Objectbase* GetObjectbase() const override { return DiagramWindow::GetObjectbase(); }

  // --- DiagramWindow
  bool ScrollToClass(ModelClass* cls) override;
  void DrawDiagram(OutputDevice& device) override;
  Graph* GetGraph() const override { return layout_.get(); }
  void RebuildDiagram() override;
  void PaintDiagram(OutputDevice& device, const Rectangle& area) override;
  void OnMousePress(const DiagramMouse& mouse) override;
  void OnMouseMove(const DiagramMouse& mouse) override;
  void OnMouseRelease(const DiagramMouse& mouse) override;

  // --- ChildWindow
  // The window's commands (the objectbase's dialogs apart): a row for every id it answers.
  static const CommandTable<ClassTreeWindow>& Commands();
  bool ExecuteCommand(uint16_t id) override;
  std::optional<bool> IsCommandEnabled(uint16_t id) const override;
  std::optional<bool> IsCommandChecked(uint16_t id) const override;
  MenuBarKind MenuKind() const override { return MenuBarKind::ClassTree; }
  int32_t HelpId() const override { return kClassTreeWindowHelpId; }

  // The mouse protocol's state, for the popup commands and tests.
  GraphNode* HoverNode() const { return hoverNode_; }
  GraphNode* DragNode() const { return dragNode_; }
  bool IsReordering() const { return reorderMode_; }
  // Where the insertion marker of a reordering drag stands (logical).
  Point MarkerPoint() const { return markerPoint_; }

 private:
  GraphNode* NodeAt(Point logical) const;
  static ModelClass* ClassOf(const GraphNode* node);
  void DoubleClick(const DiagramMouse& mouse);
  void OpenPopup(const DiagramMouse& mouse, GraphNode* node);
  void DragEnded(GraphNode* target);
  void LinkByDragging(ModelClass* dragged, ModelClass* target);
  // The first of the dragged node's siblings, and the marker and target for a pointer.
  GraphNode* FirstSibling(GraphNode* node) const;
  void ComputeInsertion(Point logical);
  bool Reorder();
  void SetHover(GraphNode* node);
  void UpdateNodeArea(const GraphNode* node);
  void UpdateFeedback();
  void RepaintRequest() { RequestRedraw(RedrawKind::kRepaint); }
  // Deletes the selected nodes the current user may change (asking first when the
  // Warnings option is on); false when the question was not answered Yes.
  bool DeleteSelectedItems(bool ask);
  bool DeleteNodes(const std::vector<GraphNode*>& nodes);
  void ClearMouseState();
  void ShowClassDetails(GraphNode* node, bool showSlots, bool hideSubclasses, bool slotsFlag);

  std::unique_ptr<ClassTreeLayout> layout_;
  ClassTreeView view_{*this};
  int32_t displayMode_ = 1;
  bool displaySortGraph_ = false;
  bool showInstances_ = true;
  Point dragStart_;
  Point dragPoint_;
  bool reorderMode_ = false;
  bool dragLine_ = false;  // the feedback line of a link drag is shown
  GraphNode* dragNode_ = nullptr;
  GraphNode* hoverNode_ = nullptr;
  GraphNode* reorderTarget_ = nullptr;
  Point markerPoint_;
  bool markerShown_ = false;
};

}  // namespace zuv
