// New instances of a class, and new classes for a diagram window, from the names typed:
// names split as for classes, names in use refused with a message, placing and one redraw.
#include <functional>
#include <string>
#include <vector>

#include "class_tree_paint_fixture.h"
#include "model/modules/module.h"
#include "model/view.h"

namespace zuv::paint_test {
namespace {

// The tests add instances and classes from comma-separated names and compare the resulting lists,
// error messages, modified state and redraw log. Shape starts without instances while X already
// holds theX, so one name is taken by a class other than the one being added to.
class OpsInstanceAdd : public PaintFixture {
 protected:
  OpsInstanceAdd() {
    shape = MakeClass(ob, "Shape");
    x = MakeClass(ob, "X");
    x->AddInstance(new Instance("theX"));
    // Cleared last, so that a test sees only the changes its own calls make.
    ob.ClearModified();
  }
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : services_.MessagesOf(MessageKind::Error)) texts.push_back(m.text);
    return texts;
  }
  std::vector<std::string> InstanceNames(ModelClass* cls) const {
    std::vector<std::string> names;
    for (Instance* instance : cls->Instances()) names.emplace_back(instance->GetName().View());
    return names;
  }

  // Windows are locals of a test body and take the addresses of these two, which as fixture
  // members outlive them.
  Objectbase ob;
  std::vector<std::string> log;
  ModelClass* shape;
  ModelClass* x;
};

TEST_F(OpsInstanceAdd, NamesBecomeInstancesOfTheClassAndTakenNamesAreRefused) {
  PaintWindow window(&ob, &log, "w");
  // Split at commas: blanks before a name go, blanks after it stay ("b "), and the empty piece
  // between the two commas is skipped. Of the four names left theX is refused, which leaves three.
  const std::vector<Instance*> made = ob.AddInstances(shape, " a, theX,b ,, c");

  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(InstanceNames(shape), (std::vector<std::string>{"a", "b ", "c"}));
  // theX belongs to X, not to Shape: a name is taken across classes, not just within one.
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"There is already an instance named theX."}));
  for (Instance* instance : made) {
    EXPECT_EQ(instance->GetClass(), shape);
    EXPECT_EQ(instance->GetDeclarationModule(), shape->GetModule());
    ASSERT_NE(instance->GetDefinitionModule(), nullptr);
    EXPECT_EQ(instance->GetDefinitionModule(), shape->GetSourceModule(false));
  }
  EXPECT_EQ(InstanceNames(x), (std::vector<std::string>{"theX"}));
  // Three instances still give 1, so this does not count them.
  EXPECT_EQ(ob.Document().IsModified(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"w:0"}));

  // A name made in this run is taken for the rest of it.
  services_.ClearMessages();
  // The first d is made and the second meets it, so one instance comes back with one message.
  EXPECT_EQ(ob.AddInstances(shape, "d,d").size(), 1u);
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"There is already an instance named d."}));
}

TEST_F(OpsInstanceAdd, NothingWithoutAClassOrTheRight) {
  struct Case {
    const char* name;
    std::function<ModelClass*()> prepare;
  };
  // The right is there beforehand, so the second case's refusal comes from what its prepare
  // changes.
  ASSERT_TRUE(Objectbase::MayAddInstances(shape));
  // The restricted case stays last: its prepare changes the user and the owner group, and the loop
  // does not undo that.
  const Case cases[] = {
      {"no class", [] { return nullptr; }},
      {"may not change the class",
       [&] {
         BecomeRestrictedUser();
         shape->SetOwnerGroupName("Nobody");
         return shape;
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PaintWindow window(&ob, &log, "w");
    ModelClass* cls = k.prepare();
    EXPECT_FALSE(Objectbase::MayAddInstances(cls));
    EXPECT_TRUE(ob.AddInstances(cls, "a, b").empty());
    EXPECT_TRUE(shape->Instances().IsEmpty());
    EXPECT_EQ(ob.Document().IsModified(), 0);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(OpsInstanceAdd, NewClassesAtAPointArePlacedAndRedrawnOnceAtTheEnd) {
  PaintWindow qrv(&ob, &log, "qrv");
  qrv.type = DocumentWindow::kQrv;
  PaintWindow tree(&ob, &log, "tree");
  const Point at{40, 70};
  // P and "Q " are new, the latter keeping its trailing blank; Shape exists and is refused without
  // stopping the others.
  ob.AddNewClassesToWindow(qrv, at, "P, Q ,Shape");

  ModelClass* p = ob.FindClassByQualifiedName("P");
  ModelClass* q = ob.FindClassByQualifiedName("Q ");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(q, nullptr);
  // Both classes land on the same point, and only in the window passed in; the tree window is
  // redrawn but places nothing.
  EXPECT_EQ(qrv.placed, (std::vector<std::pair<ModelClass*, Point>>{{p, at}, {q, at}}));
  EXPECT_TRUE(tree.placed.empty());
  EXPECT_EQ(log, (std::vector<std::string>{"qrv:0", "tree:0"}));
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"There is already a class named Shape."}));
  EXPECT_EQ(p->GetTreeOccurrences(), 1);
  EXPECT_EQ(ob.Document().IsModified(), 1);

  // The plain command makes the classes without placing them.
  ob.AddNewClasses(nullptr, "R");
  EXPECT_NE(ob.FindClassByQualifiedName("R"), nullptr);
  // The diagram window is still open here, yet its count stays at the two from before.
  EXPECT_EQ(qrv.placed.size(), 2u);
}

}  // namespace
}  // namespace zuv::paint_test
