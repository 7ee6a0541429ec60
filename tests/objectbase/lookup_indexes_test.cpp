// The objectbase's lookups that go through indexes (classes by qualified name, class
// membership, a view's classes, inheritance relations by their ends) stay in step with
// renames, deletions, changes made straight to the lists, and a load.
#include <gtest/gtest.h>

#include <string>

#include "foundation/object_list.h"
#include "model/model_class.h"
#include "model/relation.h"
#include "model/view.h"
#include "objectbase/objectbase_file.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"

namespace zuv::lookup_test {
namespace {

class LookupIndexes : public FileFixture {
 protected:
  ModelClass* Find(std::string_view name) { return ob.FindClassByQualifiedName(name); }
  // A class that joins through the objectbase (its views take it), not the list itself.
  ModelClass* Join(const std::string& name) {
    auto* cls = new ModelClass(&ob);
    cls->AssignOwnName(name);
    ob.AddClass(cls);
    return cls;
  }

  Objectbase ob;
};

TEST_F(LookupIndexes, ClassesByNameFollowRenamesDeletionsAndDirectListChanges) {
  ModelClass* shape = AddClass(ob, "Shape", HeaderModule::kNone);
  ModelClass* graph = AddClass(ob, "Graph", HeaderModule::kNone);
  ModelClass* node = AddNested(ob, graph, "Node");
  // A library class keeps "::" in its own name and is found whole.
  ModelClass* library = AddClass(ob, "std::string", HeaderModule::kNone);
  ASSERT_EQ(Find("Graph::Node"), node);
  ASSERT_EQ(Find("std::string"), library);

  shape->SetName("Figure");
  graph->SetName("Tree");
  node->AssignOwnName("Leaf");
  struct Case {
    const char* name;
    ModelClass* expected;
  };
  const Case afterRename[] = {
      {"Figure", shape},       {"Shape", nullptr},       {"Tree", graph},
      {"Tree::Leaf", node},    {"Graph::Node", nullptr}, {"Leaf", nullptr},
      {"Tree::Node", nullptr}, {"std::string", library}, {"string", nullptr}};
  for (const Case& c : afterRename) EXPECT_EQ(Find(c.name), c.expected) << c.name;

  delete shape;
  EXPECT_EQ(Find("Figure"), nullptr);
  EXPECT_EQ(ob.GetClassList().Count(), 3);

  // Changes made to the list itself, past the objectbase.
  auto* direct = new ModelClass(&ob);
  direct->AssignOwnName("Direct");
  ob.GetClassList().Append(direct);
  EXPECT_EQ(Find("Direct"), direct);
  EXPECT_TRUE(ob.ContainsClass(direct));
  ob.GetClassList().Remove(direct);
  EXPECT_EQ(Find("Direct"), nullptr);
  EXPECT_FALSE(ob.ContainsClass(direct));
  delete direct;

  // A rename while the index is out of date is read by the rebuild.
  ob.GetClassList().Remove(library);
  ob.GetClassList().Append(library);
  library->SetName("Text");
  EXPECT_EQ(Find("Text"), library);
  EXPECT_EQ(Find("std::string"), nullptr);
}

TEST_F(LookupIndexes, TheFirstClassInListOrderAnswersForANameTwoClassesShare) {
  ModelClass* first = AddClass(ob, "Twin", HeaderModule::kNone);
  ModelClass* second = AddClass(ob, "Other", HeaderModule::kNone);
  second->SetName("Twin");
  EXPECT_EQ(Find("Twin"), first);
  // Moved to the front past the index.
  ob.GetClassList().Remove(second);
  ob.GetClassList().Prepend(second);
  EXPECT_EQ(Find("Twin"), second);
  delete second;
  EXPECT_EQ(Find("Twin"), first);
  first->SetName("Single");
  EXPECT_EQ(Find("Twin"), nullptr);
}

TEST_F(LookupIndexes, AViewsMembershipFollowsItsList) {
  ModelClass* a = AddClass(ob, "A", HeaderModule::kNone);
  ModelClass* b = AddClass(ob, "B", HeaderModule::kNone);
  ModelClass* c = AddClass(ob, "C", HeaderModule::kNone);
  View view;
  view.AddClass(a, false);
  view.AddClass(a, true);
  EXPECT_EQ(view.GetClassList().Count(), 1);  // no second entry
  view.SetAutoAdd(StoredFlag(false));
  view.AddClass(b, false);
  EXPECT_FALSE(view.ContainsClass(b));
  view.AddClass(b, true);
  EXPECT_TRUE(view.ContainsClass(b));
  view.RemoveClass(a);
  view.RemoveClass(c);  // not a member: nothing changes
  EXPECT_FALSE(view.ContainsClass(a));
  EXPECT_EQ(view.GetClassList().Count(), 1);
  // Straight to the list, as the view dialog does.
  view.GetClassList().Append(c);
  EXPECT_TRUE(view.ContainsClass(c));
  view.GetClassList().Clear();
  EXPECT_FALSE(view.ContainsClass(b));
  EXPECT_FALSE(view.ContainsClass(c));
  EXPECT_FALSE(view.ContainsClass(nullptr));
}

TEST_F(LookupIndexes, ViewsForgetADeletedClass) {
  ModelClass* a = AddClass(ob, "A", HeaderModule::kNone);
  auto* view = new View();
  ob.GetViewList().Append(view);
  ModelClass* b = Join("B");  // taken by the auto-add view
  view->AddClass(a, true);
  ASSERT_TRUE(view->ContainsClass(b));
  delete b;
  EXPECT_EQ(view->GetClassList().Count(), 1);
  ModelClass* again = Join("B");
  EXPECT_TRUE(view->ContainsClass(again));
  EXPECT_TRUE(view->ContainsClass(a));
}

TEST_F(LookupIndexes, InheritanceByEndsFollowsMovesKindChangesAndRemovals) {
  ModelClass* base = AddClass(ob, "Base", HeaderModule::kNone);
  ModelClass* derived = AddClass(ob, "Derived", HeaderModule::kNone);
  ModelClass* other = AddClass(ob, "Other", HeaderModule::kNone);
  RelationLists& lists = ob.GetRelationLists();
  ASSERT_TRUE(ob.AddInheritance(base, derived, 0, 1, ""));
  EXPECT_TRUE(lists.HasRelation(base, derived));
  EXPECT_FALSE(lists.HasRelation(derived, base));
  ASSERT_EQ(ob.GetRelationLists().Relations().Count(), 1);
  Relation* relation = ob.GetRelationLists().Relations().ItemAt(1);
  EXPECT_TRUE(lists.ContainsRelation(relation));

  relation->SetToClass(other);
  EXPECT_FALSE(lists.HasRelation(base, derived));
  EXPECT_TRUE(lists.HasRelation(base, other));
  relation->SetKind(RelationKind::kReference);
  EXPECT_FALSE(lists.HasRelation(base, other));
  relation->SetKind(RelationKind::kInheritance);
  relation->SetToClass(derived);
  EXPECT_TRUE(lists.HasRelation(base, derived));

  ob.RemoveInheritance(base, derived, true);
  EXPECT_FALSE(lists.HasRelation(base, derived));
  EXPECT_EQ(ob.GetRelationLists().Relations().Count(), 0);
  EXPECT_FALSE(lists.ContainsRelation(relation));

  // Appended straight to the list, then a class at one end goes.
  ob.GetRelationLists().Relations().Append(
      new Relation(other, derived, RelationKind::kInheritance, nullptr));
  EXPECT_TRUE(lists.HasRelation(other, derived));
  delete other;
  EXPECT_EQ(ob.GetRelationLists().Relations().Count(), 0);
  ASSERT_TRUE(ob.AddInheritance(base, derived, 0, 1, ""));
  EXPECT_TRUE(lists.HasRelation(base, derived));
}

TEST_F(LookupIndexes, ALoadFindsAViewsClassesAndYieldsWhileItReads) {
  constexpr int kClasses = 1200;
  auto* view = new View();
  ob.GetViewList().Append(view);
  for (int i = 0; i < kClasses; ++i) {
    ModelClass* outer = Join("C" + std::to_string(i));
    if (i % 100 == 0) view->AddClass(AddNested(ob, outer, "Inner"), false);
  }
  ASSERT_EQ(view->GetClassList().Count(), kClasses + kClasses / 100);
  const std::string path = Path("many.zuv");
  {
    FileHandle file = CreateFileForWriting(path);
    std::string message;
    ASSERT_TRUE(WriteObjectbaseFile(ob, file, message)) << message;
    ASSERT_TRUE(file.Close());
  }
  Objectbase loaded;
  FileHandle file = OpenFileForReading(path);
  std::string reason;
  const int yieldsBefore = services_.YieldCount();
  ASSERT_EQ(ReadObjectbaseFile(loaded, file, nullptr, reason), ReadOutcome::Loaded) << reason;
  // Several times per pass over the classes, not only between passes.
  EXPECT_GE(services_.YieldCount() - yieldsBefore, 3 * kClasses / 256);
  ASSERT_EQ(loaded.GetViewList().Count(), 1);
  View* read = loaded.GetViewList().ItemAt(1);
  ASSERT_EQ(read->GetClassList().Count(), kClasses + kClasses / 100);
  ModelClass* inner = loaded.FindClassByQualifiedName("C300::Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(read->ContainsClass(inner));
  EXPECT_EQ(loaded.FindClassByQualifiedName("C1199"),
            read->GetClassList().ItemAt(read->GetClassList().Count()));
  // Each class read is filed under the name it was read with, and follows a rename.
  ModelClass* c7 = loaded.FindClassByQualifiedName("C7");
  ASSERT_NE(c7, nullptr);
  EXPECT_EQ(c7->GetName(), "C7");
  c7->SetName("Seven");
  inner->AssignOwnName("Core");
  EXPECT_EQ(loaded.FindClassByQualifiedName("Seven"), c7);
  EXPECT_EQ(loaded.FindClassByQualifiedName("C7"), nullptr);
  EXPECT_EQ(loaded.FindClassByQualifiedName("C300::Core"), inner);
  EXPECT_EQ(loaded.FindClassByQualifiedName("C300::Inner"), nullptr);
  EXPECT_EQ(loaded.FindClassByQualifiedName("C400::Inner")->GetEnclosingModelClass(),
            loaded.FindClassByQualifiedName("C400"));
}

}  // namespace
}  // namespace zuv::lookup_test
