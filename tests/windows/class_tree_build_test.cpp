// Building a window's class tree from the model, refreshing it and its caption.
#include <string>
#include <vector>

#include "class_tree_view_fixture.h"
#include "model/view.h"

namespace zuv::ops_test {
namespace {

using paint_test::TreeViewWindow;

class OpsTree : public OpsFixture {
 protected:
  // D derives from B and C; E derives from D; X has an instance.
  OpsTree() {
    b = MakeClass(ob, "B");
    c = MakeClass(ob, "C");
    d = MakeClass(ob, "D");
    e = MakeClass(ob, "E");
    x = MakeClass(ob, "X");
    // Each call names the superclass first and the subclass second. D, with two superclasses, is
    // the class that the two display modes treat differently.
    ob.AddInheritance(b, d, 0, 1, "");
    ob.AddInheritance(c, d, 0, 1, "");
    ob.AddInheritance(d, e, 0, 1, "");
    x->AddInstance(new Instance("theX"));
  }
  // "name(children)" for every root, in order.
  static std::string Shape(const ClassTreeLayout& layout) {
    std::string text;
    // A blank follows each root, the last one included, so the expected strings end in one.
    for (GraphNode* root : layout.Roots()) text += Describe(root) + " ";
    return text;
  }
  // Goes down the children depth first. A node with two parents is written out under each of them,
  // so the text cannot tell one shared node from two; the first test looks at the parents of D for
  // that. Kind 0 is read as a class and any other kind as an instance, marked "i:".
  static std::string Describe(GraphNode* node) {
    std::string text =
        node->Kind() == 0
            ? std::string(static_cast<ModelClass*>(node->Object())->GetOwnName().View())
            : "i:" + std::string(static_cast<Instance*>(node->Object())->GetName().View());
    if (node->Children().Count() == 0) return text;
    text += "(";
    bool first = true;
    for (GraphNode* child : node->Children()) {
      text += (first ? "" : ",") + Describe(child);
      first = false;
    }
    return text + ")";
  }

  Objectbase ob;
  std::vector<std::string> log;
  ModelClass* b;
  ModelClass* c;
  ModelClass* d;
  ModelClass* e;
  ModelClass* x;
};

TEST_F(OpsTree, SingleAndMultipleInheritanceDisplay) {
  TreeViewWindow window(&ob, &log, "w");
  ClassTreeView(window).Refresh();
  // Single display: D twice, its subclass only under the first parent.
  EXPECT_EQ(Shape(*window.layout), "B(D(E)) C(D) X ");
  window.displayMode = 1;
  window.showInstances = true;
  ClassTreeView(window).Refresh();
  // Five classes and the instance theX. The count alone would not show the change of mode: the
  // single display above also has six nodes, with D twice and no instance.
  EXPECT_EQ(window.layout->Nodes().Count(), 6);
  EXPECT_EQ(window.layout->FindNodeOfObject(d)->Parents().Count(), 2);
  EXPECT_EQ(Describe(window.layout->FindNodeOfObject(x)), "X(i:theX)");
}

TEST_F(OpsTree, AViewExclusiveWindowStartsAtTheClassesOfItsView) {
  View view;
  // B and C stay out of the view, so D has no superclass there and becomes a root with E below it.
  view.AddClass(d, true);
  view.AddClass(e, true);
  view.AddClass(x, true);
  TreeViewWindow window(&ob, &log, "w");
  window.view = &view;
  window.exclusive = true;
  ClassTreeView(window).Refresh();
  EXPECT_EQ(Shape(*window.layout), "D(E) X ");
  window.view = nullptr;
}

TEST_F(OpsTree, RefreshKeepsTheSelectionOfClassesThatStillHaveANodeAndSortsRoots) {
  TreeViewWindow window(&ob, &log, "w");
  window.sortGraph = true;
  ClassTreeView(window).Refresh();
  // X is selected before E, yet the result below lists E first: the order of selecting does not
  // count.
  window.layout->FindNodeOfObject(x)->SetSelectedFlag(true);
  window.layout->FindNodeOfObject(e)->SetSelectedFlag(true);
  // Without its only superclass, E moves from below D to the roots, and its selection has to
  // follow the class to the new place.
  ob.RemoveInheritance(d, e, true);
  ClassTreeView(window).Refresh();
  EXPECT_EQ(Shape(*window.layout), "B(D) C(D) E X ");
  EXPECT_EQ(window.GetSelectedClasses(), (std::vector<ModelClass*>{e, x}));
}

TEST_F(OpsTree, CaptionNamesTheFileAndTheView) {
  TreeViewWindow window(&ob, &log, "w");
  ob.Document().SetFileName("shapes.zuv");
  ClassTreeView(window).SetViewCaption();
  EXPECT_EQ(window.caption, "Class tree: shapes.zuv");
  View view;
  view.SetName("Main");
  window.view = &view;
  ClassTreeView(window).SetViewCaption();
  EXPECT_EQ(window.caption, "Class tree: shapes.zuv (Main)");
  // The view is declared after the window and so destroyed before it; the window must not be left
  // pointing to it.
  window.view = nullptr;
}

}  // namespace
}  // namespace zuv::ops_test
