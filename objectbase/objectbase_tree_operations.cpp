// The class tree of a window: building, refreshing, painting and captions.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/class_tree_layout.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/view.h"
#include "objectbase/objectbase.h"

namespace zuv {

namespace {

// Only two boxes that both hold a class are ordered; for any other pair the answer is 0, which
// also keeps the casts to ModelClass away from instances.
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
  // The window's options are read once here and hold for every Step; the layout is kept by
  // reference and must outlive the builder.
  TreeBuilder(ClassTreeLayout& layout, DocumentWindow& window)
      : layout_(layout),
        multiple_((window.GetDisplayMode() & 1) != 0),
        sort_(window.GetDisplaySortGraph()),
        instances_(window.GetShowInstances()) {}

  // The class's node under the parent and, depth first, the subtree below it. The
  // levels in progress are kept on a stack of their own: a hierarchy as deep as the
  // file allows must not exhaust the call stack.
  void Step(ModelClass* root, const View* view, GraphNode* parent) {
    // next is the index of the first subclass not yet entered, so the walk resumes there after a
    // subtree. A null node means the class got no box.
    struct Level {
      ModelClass* cls;
      GraphNode* node;
      std::vector<ModelClass*> subclasses;
      size_t next = 0;
    };
    std::vector<Level> stack;
    auto enter = [&](ModelClass* cls, GraphNode* above) {
      int32_t& count = nodeCount_[cls];
      // In this mode a class has one box with several parents: a D below both B and C gets one box
      // and two edges. Otherwise D gets a second box under C and its count becomes 2.
      if (count != 0 && multiple_) {
        GraphNode* existing = layout_.FindNodeOfObject(cls);
        if (existing && above) layout_.Connect(above, existing);
        return;
      }
      GraphNode* node = nullptr;
      // A class outside the view gets no box, but its subclasses are still walked. For A over B
      // over C with only A and C in the view, C's box gets no edge, because B's level passes on a
      // null parent.
      if (!view || view->ContainsClass(cls)) {
        node = new GraphNode(0, cls, 0);
        layout_.AddNode(node);
        if (above) layout_.Connect(above, node);
      }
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
      // Copied before pop_back, which destroys the level the reference points to.
      ModelClass* cls = level.cls;
      GraphNode* node = level.node;
      stack.pop_back();
      // The class boxes below this node are complete here. They are sorted before the instance
      // leaves are connected, since the comparison has no order for those.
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
    // Runs after the last Step; a class the tree did not reach keeps the 0 that
    // RebuildWindowLayout gave it.
    for (const auto& [cls, count] : nodeCount_) cls->SetTreeOccurrences(count);
  }

 private:
  ClassTreeLayout& layout_;
  bool multiple_;
  bool sort_;
  bool instances_;
  std::unordered_map<ModelClass*, int32_t> nodeCount_;
};

}  // namespace

void Objectbase::MeasureLayoutBoxes(ClassTreeLayout& layout, OutputDevice& device, uint8_t a,
                                    uint8_t b) {
  // Both sizes grow by 12 unless a is nonzero and b is 0: an instance name of 40 by 10 then gets a
  // box of 52 by 22.
  const int32_t m = (!a || b) ? 12 : 0;
  for (GraphNode* node : layout.Nodes()) {
    Size size{0, 0};
    if (!node->Object()) continue;
    if (node->Kind() == 0) {
      static_cast<ModelClass*>(node->Object())->MeasureBox(size, device, b != 0);
    } else if (node->Kind() == 1) {
      size =
          device.GetTextSize(std::string(static_cast<Instance*>(node->Object())->GetName().View()));
    }
    const Rectangle& r = node->Rect();
    node->SetRect(Rectangle(r.left, r.top, r.left + size.width + m, r.top + size.height + m));
  }
}

// A height of 16 gives a margin of 19 and a width of 7 a spacing of 56; a value of 0 or less
// leaves that setting alone.
void Objectbase::SetLayoutCellFromFont(ClassTreeLayout& layout, int32_t fontHeight,
                                       int32_t fontWidth) {
  if (fontHeight > 0) layout.SetMargin(fontHeight + 3);
  if (fontWidth > 0) layout.SetSpacing(8 * fontWidth);
}

void Objectbase::SetLayoutCellFromFont(ClassTreeLayout& layout, const DocumentWindow& window) {
  SetLayoutCellFromFont(layout, window.GetFontHeight(), window.GetFontWidth());
}

// The division truncates: a width of 364 over 52 letters gives 7, and a sample narrower than 52
// gives 0, which leaves the spacing unchanged.
int32_t Objectbase::AverageCharWidth(const OutputDevice& device) {
  static const std::string kSample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return device.GetTextSize(kSample).width / static_cast<int32_t>(kSample.size());
}

void Objectbase::SetLayoutCellFromFont(ClassTreeLayout& layout, const OutputDevice& device) {
  SetLayoutCellFromFont(layout, device.GetFontMetrics().Height(), AverageCharWidth(device));
}

// Expects an empty layout, since nothing here removes earlier nodes. The occurrences are stored in
// the classes, so they describe the window rebuilt last.
void Objectbase::RebuildWindowLayout(ClassTreeLayout& layout, DocumentWindow& window) {
  SetLayoutCellFromFont(layout, window);
  for (ModelClass* cls : GetClassList()) cls->SetTreeOccurrences(0);
  View* view = window.GetView();
  const bool exclusive = view && window.IsViewExclusive();
  // Null stands for the whole objectbase: a view that is not exclusive limits neither the roots
  // nor the boxes.
  const View* rootView = exclusive ? view : nullptr;
  std::vector<ModelClass*> shown;
  for (ModelClass* cls : exclusive ? view->GetClassList() : GetClassList()) shown.push_back(cls);
  TreeBuilder builder(layout, window);
  for (ModelClass* cls : shown) {
    if (cls->IsRootInView(rootView)) builder.Step(cls, rootView, nullptr);
  }
  builder.StoreCounts();
  if (window.GetDisplaySortGraph()) layout.Roots().Sort(CompareClassNodes);
  // The sizes have to be set before Arrange; without a device the boxes go into it unmeasured.
  if (OutputDevice* device = window.GetMeasureDevice()) {
    MeasureLayoutBoxes(layout, *device, 0, 0);
  }
  layout.Arrange();
  window.UpdateScrollRanges(layout.Bounds());
}

void Objectbase::RefreshWindow(DocumentWindow& window) {
  ShowWaitPointer();
  // The selection is marked on the nodes, so it is collected before the old layout goes.
  std::vector<ModelClass*> selected = CollectSelectedClasses(window);
  window.SetGraphLayout(nullptr);
  auto layout = std::make_unique<ClassTreeLayout>();
  RebuildWindowLayout(*layout, window);
  ClassTreeLayout* built = layout.get();
  window.SetGraphLayout(std::move(layout));
  for (ModelClass* cls : selected) {
    // A class that the new tree does not show drops out of the selection.
    if (GraphNode* node = built->FindNodeOfObject(cls)) node->SetSelectedFlag(true);
  }
  ShowNormalPointer();
}

int32_t Objectbase::CountItems(DocumentWindow& window) {
  View* view = window.GetView();
  if (view && window.IsViewExclusive()) return view->GetClassList().Count();
  return GetClassList().Count();
}

void Objectbase::SetViewCaption(DocumentWindow& window) {
  std::string caption = LoadResourceString(kClassTreeCaptionText);
  caption += fileName.View();
  if (View* view = window.GetView()) {
    caption += " (";
    caption += view->GetName().View();
    caption += ")";
  }
  window.SetCaption(caption);
}

// Removes and deletes every box of the node's class, so the caller must not use node afterwards. A
// node of another layout or of an instance is left untouched, and the class itself stays in the
// model.
void Objectbase::RemoveClassFromLayout(DocumentWindow& window, GraphNode* node) {
  ClassTreeLayout* layout = window.GetGraphLayout();
  if (!layout || !node || node->OwnerGraph() != layout || node->Kind() != 0) return;
  const ListObject* cls = node->Object();
  if (!cls) return;
  // Collected first, because RemoveNode changes the list this loop walks.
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

}  // namespace zuv
