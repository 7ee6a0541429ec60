// The class tree of a window: building, refreshing, captions and hit tests.
#include "windows/class_tree_view.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/document_state.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/stored_settings.h"
#include "windows/class_tree_layout.h"

namespace zuv {

namespace {

// Resource text that begins a class-tree window's caption.
constexpr int32_t kClassTreeCaptionText = 1027;

// Anything that is not a class node with an object compares equal. Kind() is tested before the
// casts, which hold for kind 0 alone.
int CompareClassNodes(ListObject* a, ListObject* b) {
  auto* x = static_cast<GraphNode*>(a);
  auto* y = static_cast<GraphNode*>(b);
  if (x->Kind() != 0 || y->Kind() != 0 || !x->Object() || !y->Object()) return 0;
  return ModelClass::CompareByQualifiedName(static_cast<ModelClass*>(x->Object()),
                                            static_cast<ModelClass*>(y->Object()));
}

// Builds the tree of one window; counts the nodes made for each class.
class TreeBuilder {
 public:
  TreeBuilder(ClassTreeLayout& layout, DocumentWindow& window)
      : layout_(layout),
        multiple_((window.GetDisplayMode() & 1) != 0),
        sort_(window.GetDisplaySortGraph()),
        instances_(window.GetShowInstances()) {}

  // The class's node under the parent and, depth first, the subtree below it. The
  // levels in progress are kept on a stack of their own: a hierarchy as deep as the
  // file allows must not exhaust the call stack.
  void Step(ModelClass* root, const View* view, GraphNode* parent) {
    // A class whose subtree is being built. node is null when the view leaves the class out; next
    // is the index of the subclass to enter next.
    struct Level {
      ModelClass* cls;
      GraphNode* node;
      std::vector<ModelClass*> subclasses;
      size_t next = 0;
    };
    std::vector<Level> stack;
    auto enter = [&](ModelClass* cls, GraphNode* above) {
      int32_t& count = nodeCount_[cls];
      // Suppose B and C derive from A, and D from both. With multiple_ the second visit to D adds
      // just an edge from C to the existing box, and the count stays 1. Otherwise D gets a second
      // box and its count becomes 2.
      if (count != 0 && multiple_) {
        GraphNode* existing = layout_.FindNodeOfObject(cls);
        if (existing && above) layout_.Connect(above, existing);
        return;
      }
      GraphNode* node = nullptr;
      // A class outside the view gets no node, yet its subclasses are walked; they are entered
      // with a null parent and so get no edge from here.
      if (!view || view->ContainsClass(cls)) {
        node = new GraphNode(0, cls, 0);
        layout_.AddNode(node);
        if (above) layout_.Connect(above, node);
      }
      // The count rises for a class without a node too. As a class goes on the stack on its first
      // visit alone, the walk ends even if the links lead back to a class already entered.
      if (count++ != 0) return;  // only the first node of a class carries its subtree
      Level level{cls, node, {}, 0};
      if (!cls->AreSubclassesHidden()) {
        for (InheritanceLink* link : cls->SubclassLinks()) {
          if (link->GetClass()) level.subclasses.push_back(link->GetClass());
        }
      }
      stack.push_back(std::move(level));
    };
    enter(root, parent);
    while (!stack.empty()) {
      Level& level = stack.back();
      if (level.next < level.subclasses.size()) {
        ModelClass* sub = level.subclasses[level.next++];
        enter(sub, level.node);  // may grow the stack: level is not used after it
        continue;
      }
      // Copied out because pop_back destroys the level they are read from.
      ModelClass* cls = level.cls;
      GraphNode* node = level.node;
      stack.pop_back();
      // The children are complete now and the instances not yet connected, so the sort meets class
      // nodes alone.
      if (!cls->AreSubclassesHidden() && sort_ && node) node->Children().Sort(CompareClassNodes);
      if (instances_ && node) {
        for (Instance* instance : cls->Instances()) {
          auto* leaf = new GraphNode(0, instance, 1);
          layout_.AddNode(leaf);
          layout_.Connect(node, leaf);
        }
      }
    }
  }

  // Every class the tree reached gets its number of boxes.
  void StoreCounts() const {
    for (const auto& [cls, count] : nodeCount_) cls->SetTreeOccurrences(count);
  }

 private:
  ClassTreeLayout& layout_;
  bool multiple_;
  bool sort_;
  bool instances_;
  // 0 means not entered yet; the same number decides whether a class's subtree is still to be
  // built.
  std::unordered_map<ModelClass*, int32_t> nodeCount_;
};

}  // namespace

void ClassTreeView::MeasureBoxes(ClassTreeLayout& layout, OutputDevice& device, bool forPrinter,
                                 bool withSlots) {
  // Text of 80 by 16 gives a box of 92 by 28 with the margin, and one of 80 by 16 on a printer
  // without slots.
  const int32_t m = (!forPrinter || withSlots) ? 12 : 0;
  for (GraphNode* node : layout.Nodes()) {
    Size size{0, 0};
    if (!node->Object()) continue;
    if (node->Kind() == 0) {
      static_cast<ModelClass*>(node->Object())->MeasureBox(size, device, withSlots);
    } else if (node->Kind() == 1) {
      size =
          device.GetTextSize(std::string(static_cast<Instance*>(node->Object())->GetName().View()));
    }
    const Rectangle& r = node->Rect();
    node->SetRect(Rectangle(r.left, r.top, r.left + size.width + m, r.top + size.height + m));
  }
}

void ClassTreeView::SetCellFromFont(ClassTreeLayout& layout, int32_t fontHeight,
                                    int32_t fontWidth) {
  // A font 16 high and 7 wide gives a margin of 19 and a spacing of 56; a value of 0 or less
  // leaves the layout's own.
  if (fontHeight > 0) layout.SetMargin(fontHeight + 3);
  if (fontWidth > 0) layout.SetSpacing(8 * fontWidth);
}

int32_t ClassTreeView::AverageCharWidth(const OutputDevice& device) {
  static const std::string kSample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Whole-number division by 52 letters: a sample 370 wide gives 7. A result of 0 makes
  // SetCellFromFont keep the spacing.
  return device.GetTextSize(kSample).width / static_cast<int32_t>(kSample.size());
}

void ClassTreeView::SetCellFromFont(ClassTreeLayout& layout, const OutputDevice& device) {
  SetCellFromFont(layout, device.GetFontMetrics().Height(), AverageCharWidth(device));
}

void ClassTreeView::BuildLayout(ClassTreeLayout& layout) {
  Objectbase* objectbase = window_.GetObjectbase();
  if (!objectbase) return;
  DocumentWindow& window = window_;
  SetCellFromFont(layout, window.GetFontHeight(), window.GetFontWidth());
  // Cleared for the whole objectbase, as the builder stores numbers just for the classes it
  // reaches, and an earlier build may have reached others.
  for (ModelClass* cls : ContextOf(*objectbase).GetClassList()) cls->SetTreeOccurrences(0);
  View* view = window.GetView();
  const bool exclusive = view && window.IsViewExclusive();
  // Null for a view that is not exclusive: the tree then holds classes outside the view too.
  const View* rootView = exclusive ? view : nullptr;
  std::vector<ModelClass*> shown;
  for (ModelClass* cls : exclusive ? view->GetClassList() : ContextOf(*objectbase).GetClassList()) {
    shown.push_back(cls);
  }
  TreeBuilder builder(layout, window);
  for (ModelClass* cls : shown) {
    if (cls->IsRootInView(rootView)) builder.Step(cls, rootView, nullptr);
  }
  builder.StoreCounts();
  // Step has sorted the children below the nodes; the roots hang under no node and are sorted
  // here, before Arrange places them.
  if (window.GetDisplaySortGraph()) layout.Roots().Sort(CompareClassNodes);
  // Sizes must be known before Arrange. Without a device the boxes are arranged at the size they
  // have.
  if (OutputDevice* device = window.GetMeasureDevice()) {
    MeasureBoxes(layout, *device, false, false);
  }
  layout.Arrange();
  window.UpdateScrollRanges(layout.Bounds());
}

void ClassTreeView::Refresh() {
  if (!window_.GetObjectbase()) return;
  ShowWaitPointer();
  // Read before the old layout goes; the selection is put back on the new nodes at the end.
  std::vector<ModelClass*> selected = window_.GetSelectedClasses();
  window_.SetGraphLayout(nullptr);
  auto layout = std::make_unique<ClassTreeLayout>();
  BuildLayout(*layout);
  // The move below empties layout, so the nodes are reached through this pointer while the window
  // owns the object.
  ClassTreeLayout* built = layout.get();
  window_.SetGraphLayout(std::move(layout));
  for (ModelClass* cls : selected) {
    if (GraphNode* node = built->FindNodeOfObject(cls)) node->SetSelectedFlag(true);
  }
  ShowNormalPointer();
}

int32_t ClassTreeView::CountItems() const {
  Objectbase* objectbase = window_.GetObjectbase();
  if (!objectbase) return 0;
  View* view = window_.GetView();
  if (view && window_.IsViewExclusive()) return view->GetClassList().Count();
  return ContextOf(*objectbase).GetClassList().Count();
}

void ClassTreeView::SetViewCaption() {
  Objectbase* objectbase = window_.GetObjectbase();
  if (!objectbase) return;
  std::string caption = LoadResourceString(kClassTreeCaptionText);
  caption += DocumentOf(*objectbase).GetFileName().View();
  if (View* view = window_.GetView()) {
    caption += " (";
    caption += view->GetName().View();
    caption += ")";
  }
  window_.SetCaption(caption);
}

void ClassTreeView::RemoveClassFromLayout(GraphNode* node) {
  ClassTreeLayout* layout = window_.GetGraphLayout();
  if (!layout || !node || node->OwnerGraph() != layout || node->Kind() != 0) return;
  const ListObject* cls = node->Object();
  if (!cls) return;
  // Gathered first, because RemoveNode changes the list being walked. The node passed in is among
  // them, so callers must not use it afterwards; that is also why cls is read beforehand.
  std::vector<GraphNode*> boxes;
  for (GraphNode* each : layout->Nodes()) {
    if (each->Kind() == 0 && each->Object() == cls) boxes.push_back(each);
  }
  for (GraphNode* box : boxes) {
    // Its edges go with it; the boxes below become roots until the next rebuild.
    layout->RemoveNode(box);
    delete box;
  }
}

// ---- hit tests ------------------------------------------------------------------------

GraphNode* ClassTreeView::NodeAt(Point point) const {
  const ClassTreeLayout* layout = window_.GetGraphLayout();
  return layout ? layout->FindNodeAt(point) : nullptr;
}

GraphEdge* ClassTreeView::EdgeAt(Point point) const {
  const ClassTreeLayout* layout = window_.GetGraphLayout();
  return layout ? layout->FindEdgeAt(point) : nullptr;
}

Slot* ClassTreeView::SlotAt(const GraphNode& node, Point point) const {
  Objectbase* objectbase = window_.GetObjectbase();
  auto* cls = node.Kind() == 0 ? static_cast<ModelClass*>(node.Object()) : nullptr;
  if (!objectbase || !cls || !cls->AreSlotsShown()) return nullptr;
  Slot* slot = nullptr;
  // The list shares the slots, so the one found outlives it.
  ObjectList shown(Ownership::Shares);
  cls->SortSlotList(shown, SettingsOf(*objectbase).displayFilter, true);
  const int32_t n = shown.Count();
  const Rectangle& r = node.Rect();
  // A box too low for its rows has no slot rows.
  const int32_t rowHeight = (r.bottom - r.top - 6) / (n + 1);
  // A name row and n slot rows share the height left after 6. With 3 slots, top 100 and bottom 186
  // a row is 80 / 4 = 20 high; y = 150 falls in row 44 / 20 = 2, the second slot, and y = 110 in
  // row 0, the name. x is not tested: the point is taken to be in the box.
  if (rowHeight > 0) {
    const int32_t row = (point.y - r.top - 6) / rowHeight;
    int32_t index = 1;
    for (ObjectList::Node* it = shown.First(); it && row >= 1; it = it->next, ++index) {
      if (index == row) {
        slot = static_cast<Slot*>(it->item);
        break;
      }
    }
  }
  shown.Clear();
  return slot;
}

}  // namespace zuv
