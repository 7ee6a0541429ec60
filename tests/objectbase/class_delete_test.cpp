// Deleting classes and instances through the nodes of class-tree windows, adding classes
// by name, and the order in which the windows are told.
#include <string>
#include <vector>

#include "class_operations_fixture.h"
#include "model/inheritance_link.h"
#include "model/view.h"

namespace zuv::ops_test {
namespace {

class OpsDelete : public OpsFixture {
 protected:
  // B and C are both superclasses of A; X has an instance.
  OpsDelete() {
    b = MakeClass(ob, "B");
    c = MakeClass(ob, "C");
    a = MakeClass(ob, "A");
    x = MakeClass(ob, "X");
    ob.AddInheritance(b, a, 0, 1, "");
    ob.AddInheritance(c, a, 0, 1, "");
    instance = new Instance("theX");
    x->AddInstance(instance);
  }

  Objectbase ob;
  std::vector<std::string> log;
  ModelClass* a;
  ModelClass* b;
  ModelClass* c;
  ModelClass* x;
  Instance* instance;
};

TEST_F(OpsDelete, AClassGoesOnlyWithTheLastNodeOfItInThatWindow) {
  // The first window shows A twice (under B and C), the second once.
  TreeWindow first(&ob, &log, "first");
  GraphNode* nodeB = first.AddNode(b, 0);
  GraphNode* nodeC = first.AddNode(c, 0);
  GraphNode* aUnderB = first.AddNode(a, 0, nodeB);
  GraphNode* aUnderC = first.AddNode(a, 0, nodeC);
  TreeWindow second(&ob, &log, "second");
  second.AddNode(a, 0);

  EXPECT_EQ(ob.DeleteClassFromWindow(first, aUnderB), 1);
  ASSERT_TRUE(ob.GetClassList().Find(a));
  EXPECT_FALSE(a->HasSuperclass(b));
  EXPECT_TRUE(a->HasSuperclass(c));
  EXPECT_EQ(first.CountNodesOf(a), 1);
  EXPECT_EQ(second.CountNodesOf(a), 1);

  ob.DeleteClassFromWindow(first, aUnderC);
  EXPECT_FALSE(ob.GetClassList().Find(a));
  EXPECT_EQ(b->SubclassLinks().Count(), 0);
  EXPECT_EQ(c->SubclassLinks().Count(), 0);
  // The other window let go of the class.
  EXPECT_EQ(second.CountNodesOf(a), 0);
  EXPECT_EQ(first.layout->Nodes().Count(), 2);
}

TEST_F(OpsDelete, AnInstanceNodeGoesWithItsInstance) {
  TreeWindow window(&ob, &log, "w");
  GraphNode* nodeX = window.AddNode(x, 0);
  GraphNode* nodeI = window.AddNode(instance, 1, nodeX);
  ob.DeleteInstance(window, nodeI);
  EXPECT_EQ(x->Instances().Count(), 0);
  EXPECT_EQ(window.layout->Nodes().Count(), 1);
  EXPECT_EQ(nodeX->Children().Count(), 0);

  // Deleting a class node takes the instance nodes below it along.
  auto* second = new Instance("another");
  x->AddInstance(second);
  window.AddNode(second, 1, nodeX);
  ob.DeleteClassFromWindow(window, nodeX);
  EXPECT_FALSE(ob.GetClassList().Find(x));
  EXPECT_EQ(window.layout->Nodes().Count(), 0);
}

TEST_F(OpsDelete, DeletingTheSelectionAsksFirstAndRebuildsEveryWindowOnce) {
  TreeWindow first(&ob, &log, "first");
  TreeWindow second(&ob, &log, "second");
  GraphNode* nodeX = first.AddNode(x, 0, nullptr, true);
  first.AddNode(instance, 1, nodeX, true);  // selected together with its class
  first.AddNode(b, 0, nullptr, true);
  first.AddNode(c, 0);

  ob.DeleteSelectedNodes(first, Answer::No);
  EXPECT_EQ(ob.GetClassList().Count(), 4);
  EXPECT_EQ(log, (std::vector<std::string>{"first:0", "second:0"}));

  log.clear();
  ob.DeleteSelectedNodes(first, Answer::Yes);
  EXPECT_EQ(ClassNames(ob), (std::vector<std::string>{"C", "A"}));
  EXPECT_EQ(first.layout->Nodes().Count(), 1);
  EXPECT_EQ(ob.Document().IsModified(), 1);
  // Nothing is repainted while the nodes go; then each window once, in their order.
  EXPECT_EQ(log, (std::vector<std::string>{"first:0", "second:0"}));
  EXPECT_TRUE(ob.GetWindowRegistry().IsRepaintOn());
}

TEST_F(OpsDelete, NamesAreSplitAtCommasAndTakenNamesAreRefused) {
  std::vector<ModelClass*> made = ob.AddClassesByNames(nullptr, " N, O ,, P,B");
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(std::string(made[0]->GetOwnName().View()), "N");
  EXPECT_EQ(std::string(made[1]->GetOwnName().View()), "O ");
  EXPECT_EQ(std::string(made[2]->GetOwnName().View()), "P");
  ASSERT_NE(services_.LastMessage(), nullptr);
  EXPECT_EQ(services_.LastMessage()->text, "There is already a class named B.");
}

TEST_F(OpsDelete, NewSubclassesAndSuperclassesAreLinkedAsChosen) {
  NewSubclassChoice choice{"S1, S2,B", true, AccessKind::kProtected, true};
  EXPECT_TRUE(ob.AddNewSubclasses(a, choice));
  ModelClass* s1 = ob.FindClassByQualifiedName("S1");
  ModelClass* s2 = ob.FindClassByQualifiedName("S2");
  ASSERT_TRUE(s1 && s2);
  EXPECT_TRUE(s1->HasSuperclass(a));
  EXPECT_TRUE(s2->HasSuperclass(a));
  EXPECT_FALSE(b->HasSuperclass(a));  // a taken name is refused, not linked
  EXPECT_TRUE(ob.GetDefaultInheritanceVirtual());
  EXPECT_EQ(ob.GetDefaultInheritanceAccess(), AccessKind::kProtected);
  for (ModelClass* made : {s1, s2}) {
    const InheritanceLink* link = made->SuperclassLinks().GoFirst();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsVirtual());
    EXPECT_EQ(link->GetAccess(), AccessCode(AccessKind::kProtected));
  }

  choice = {"Top", false, AccessKind::kPublic, false};
  EXPECT_TRUE(ob.AddNewSuperclasses(a, choice));
  EXPECT_TRUE(a->HasSuperclass(ob.FindClassByQualifiedName("Top")));
  EXPECT_EQ(ob.GetDefaultInheritanceAccess(), AccessKind::kProtected);  // kept

  // Only taken names: nothing made; no class: nothing at all.
  EXPECT_FALSE(ob.AddNewSubclasses(a, {"B, Top", false, AccessKind::kPublic, false}));
  EXPECT_FALSE(ob.AddNewSubclasses(nullptr, {"Z", false, AccessKind::kPublic, false}));
  EXPECT_EQ(ob.FindClassByQualifiedName("Z"), nullptr);
}

TEST_F(OpsDelete, ExistingClassesAreLinkedUnlessTheLinkIsImpossible) {
  const NewSubclassChoice choice;
  // B is a superclass of A: A, its own class and an unknown name are refused.
  EXPECT_TRUE(ob.AddExistingSuperclasses(b, {"B", "A", "Nope", "X"}, choice));
  EXPECT_TRUE(b->HasSuperclass(x));
  EXPECT_FALSE(b->HasSuperclass(a));
  std::vector<std::string> errors;
  for (const auto& m : services_.MessagesOf(MessageKind::Error)) errors.push_back(m.text);
  EXPECT_EQ(errors, (std::vector<std::string>{"Own base.", "Not possible."}));

  EXPECT_TRUE(ob.AddExistingSubclasses(b, {"C"}, choice));
  EXPECT_TRUE(c->HasSuperclass(b));
  EXPECT_FALSE(ob.AddExistingSubclasses(b, {"Nope"}, choice));
}

TEST_F(OpsDelete, AddingAClassTellsTheWindowsThatMayShowItInTheirOrder) {
  View exclusiveWithout;
  View exclusiveWith;
  exclusiveWith.SetAutoAdd(true);
  exclusiveWithout.SetAutoAdd(false);
  ob.GetViewList().Append(new View);  // kept by the objectbase; adds new classes itself
  TreeWindow w1(&ob, &log, "without");
  w1.view = &exclusiveWithout;
  w1.exclusive = true;
  TreeWindow w2(&ob, &log, "noView");
  TreeWindow w3(&ob, &log, "with");
  w3.view = &exclusiveWith;
  w3.exclusive = true;
  auto* cls = new ModelClass(&ob);
  exclusiveWith.AddClass(cls, true);
  ob.AddClass(cls);
  cls->SetName("New");
  EXPECT_EQ(log, (std::vector<std::string>{"noView:0", "with:0"}));
  exclusiveWith.RemoveClass(cls);
}

}  // namespace
}  // namespace zuv::ops_test

namespace zuv::ops_test {
namespace {

TEST_F(OpsFixture, ClassesNamedByTheImporterAreTrimmedAndNeverLinkedInACycle) {
  Objectbase ob;
  ModelClass* sub = MakeClass(ob, "Sub");
  ModelClass* base = ob.CreateClassByName(sub, " \tBase\r\n", 0, 1, "T");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(std::string(base->GetOwnName().View()), "Base");
  EXPECT_TRUE(base->IsLibraryClass());
  EXPECT_TRUE(base->IsTemplate());
  EXPECT_TRUE(sub->HasSuperclass(base));
  // Sub may not become a superclass of Base now, nor a class its own.
  EXPECT_EQ(ob.CreateClassByName(base, "Sub", 0, 1, nullptr), sub);
  EXPECT_FALSE(base->HasSuperclass(sub));
  ob.CreateClassByName(sub, "Sub", 0, 1, nullptr);
  EXPECT_FALSE(sub->HasSuperclass(sub));
  EXPECT_EQ(ob.CreateClassByName(nullptr, "  ", 0, 1, nullptr), nullptr);

  ModelClass* inner =
      ob.FindOrCreateClassFromDeclaration(" Outer::Inner ", nullptr, 1, "class T", 1, 0, 0, "");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(std::string(inner->GetOwnName().View()), "Inner");
  EXPECT_EQ(std::string(inner->GetTemplateParameters().View()), "class T");
}

}  // namespace
}  // namespace zuv::ops_test
