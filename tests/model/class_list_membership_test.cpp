// Membership of classes in a list of classes, recorded on the classes: answers, appends and
// removals match a plain list through classes listed twice, null items, changes made past
// the records, two memberships sharing classes, and a membership that goes and another
// that comes in its place.
#include "model/class_list_membership.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/view.h"
#include "model_fixture.h"

namespace zuv::model_test {
namespace {

std::vector<const ListObject*> Order(const ObjectList& list) {
  std::vector<const ListObject*> out;
  for (const ObjectList::Node* n = list.First(); n; n = n->next) out.push_back(n->item);
  return out;
}

bool Holds(const ObjectList& list, const ListObject* item) {
  const std::vector<const ListObject*> order = Order(list);
  return std::find(order.begin(), order.end(), item) != order.end();
}

using ClassListMembershipTest = ModelFixture;

TEST_F(ClassListMembershipTest, AnswersMatchPlainListsThroughRandomChanges) {
  FakeObjectbase ob;
  std::vector<ModelClass*> classes;
  for (int i = 0; i < 6; ++i) classes.push_back(ob.AddClass("C" + std::to_string(i)));

  // Two lists over the same classes, each beside a list changed by its own operations only.
  struct Tracked {
    std::unique_ptr<ObjectListOf<ModelClass>> list;
    std::optional<ClassListMembership> members;
    ObjectList plain{Ownership::Shares};
  };
  Tracked tracked[2];
  for (Tracked& t : tracked) {
    t.list = std::make_unique<ObjectListOf<ModelClass>>(Ownership::Shares);
    t.members.emplace(*t.list);
  }

  std::mt19937 random(5);
  for (int step = 0; step < 3000; ++step) {
    Tracked& t = tracked[random() % 2];
    ModelClass* cls = random() % 10 ? classes[random() % classes.size()] : nullptr;
    const unsigned what = random() % 9;
    int got = 0;
    int expected = 0;
    switch (what) {
      case 0:
      case 1:
        got = t.members->Append(cls);
        expected = t.plain.Append(cls);
        break;
      case 2:
      case 3:
        got = t.members->Remove(cls);
        expected = cls ? t.plain.Remove(cls) : 0;
        break;
      case 4:
        // Past the records: they are written again on the next question.
        got = t.list->Append(cls);
        expected = t.plain.Append(cls);
        break;
      case 5:
        got = t.list->Remove(cls);
        expected = t.plain.Remove(cls);
        break;
      case 6:
        // Only a class not yet listed is appended.
        got = t.members->AppendNew(cls);
        expected = cls && !Holds(t.plain, cls) ? t.plain.Append(cls) : 0;
        break;
      case 7:
        if (step % 13 == 0) {
          t.members->Clear();
          t.plain.Clear();
        }
        break;
      case 8:
        if (step % 17 == 0) {
          // The membership goes with its list past it changed; a new one takes its place,
          // perhaps at the same address, over the same classes.
          t.list->Remove(cls);
          t.plain.Remove(cls);
          const std::vector<const ListObject*> kept = Order(*t.list);
          t.members.reset();
          t.list = std::make_unique<ObjectListOf<ModelClass>>(Ownership::Shares);
          t.members.emplace(*t.list);
          for (const ListObject* item : kept) {
            t.list->Append(const_cast<ListObject*>(item));
          }
        }
        break;
    }
    SCOPED_TRACE("step " + std::to_string(step) + " change " + std::to_string(what));
    ASSERT_EQ(got, expected);
    for (Tracked& each : tracked) {
      ASSERT_EQ(Order(*each.list), Order(each.plain));
      for (ModelClass* other : classes) {
        ASSERT_EQ(each.members->Contains(other), Holds(each.plain, other));
      }
      ASSERT_FALSE(each.members->Contains(nullptr));
    }
  }
}

TEST_F(ClassListMembershipTest, ViewsKeepTheirOwnClasses) {
  // Views sharing classes: each enters a class once, unless it does not take new ones and
  // is not forced; a removal from one leaves the others; a deleted view's classes stay in
  // the rest, and a view made afterwards starts without them.
  FakeObjectbase ob;
  ModelClass* a = ob.AddClass("A");
  ModelClass* b = ob.AddClass("B");
  auto manual = std::make_unique<View>();
  manual->SetAutoAdd(false);
  std::vector<std::unique_ptr<View>> views;
  for (int v = 0; v < 3; ++v) views.push_back(std::make_unique<View>());
  for (int round = 0; round < 2; ++round) {
    for (ModelClass* cls : {a, b}) {
      manual->AddClass(cls, false);
      for (auto& view : views) view->AddClass(cls, false);
    }
  }
  EXPECT_EQ(manual->GetClassList().Count(), 0);
  EXPECT_FALSE(manual->ContainsClass(a));
  for (auto& view : views) {
    EXPECT_EQ(view->GetClassList().Count(), 2);
    EXPECT_TRUE(view->ContainsClass(a) && view->ContainsClass(b));
  }
  manual->AddClass(b, true);
  EXPECT_TRUE(manual->ContainsClass(b));
  EXPECT_FALSE(manual->ContainsClass(a));
  views[0]->RemoveClass(a);
  EXPECT_FALSE(views[0]->ContainsClass(a));
  EXPECT_TRUE(views[1]->ContainsClass(a));
  EXPECT_EQ(views[0]->GetClassList().Count(), 1);

  views[1].reset();
  EXPECT_TRUE(views[2]->ContainsClass(a));
  views[1] = std::make_unique<View>();
  EXPECT_FALSE(views[1]->ContainsClass(a));
  views[1]->AddClass(a, false);
  EXPECT_TRUE(views[1]->ContainsClass(a));
  EXPECT_EQ(views[1]->GetClassList().Count(), 1);
  // Changed past the view: it answers from the list as it is now.
  views[2]->GetClassList().Remove(b);
  EXPECT_FALSE(views[2]->ContainsClass(b));
  views[2]->AddClass(b, false);
  EXPECT_EQ(views[2]->GetClassList().Count(), 2);
}

TEST_F(ClassListMembershipTest, ClassesInManyListsKeepEachMembership) {
  // More lists than a class makes room for at first, so that its records move while they
  // are written; a class listed twice in some; taken out of every third list; and lists
  // that go while others stay.
  FakeObjectbase ob;
  std::vector<ModelClass*> classes;
  for (int i = 0; i < 5; ++i) classes.push_back(ob.AddClass("M" + std::to_string(i)));
  constexpr int kLists = 40;
  std::vector<std::unique_ptr<ObjectListOf<ModelClass>>> lists;
  std::vector<std::unique_ptr<ClassListMembership>> members;
  for (int l = 0; l < kLists; ++l) {
    lists.push_back(std::make_unique<ObjectListOf<ModelClass>>(Ownership::Shares));
    members.push_back(std::make_unique<ClassListMembership>(*lists.back()));
  }
  for (ModelClass* cls : classes) {
    for (int l = 0; l < kLists; ++l) {
      ASSERT_EQ(members[l]->AppendNew(cls), 1);
      ASSERT_EQ(members[l]->AppendNew(cls), 0);
      if (l % 4 == 0) {
        ASSERT_EQ(members[l]->Append(cls), 1);  // listed twice
      }
    }
  }
  for (int l = 0; l < kLists; l += 3) {
    for (ModelClass* cls : classes) {
      ASSERT_EQ(members[l]->Remove(cls), 1);
      // A class listed twice stays once.
      ASSERT_EQ(members[l]->Contains(cls), l % 4 == 0);
    }
  }
  for (int l = 1; l < kLists; l += 5) {
    members[l].reset();
    lists[l].reset();
  }
  for (int l = 0; l < kLists; ++l) {
    if (!members[l]) continue;
    SCOPED_TRACE("list " + std::to_string(l));
    for (ModelClass* cls : classes) {
      ASSERT_EQ(members[l]->Contains(cls), Holds(*lists[l], cls));
      ASSERT_EQ(members[l]->Contains(cls), l % 3 != 0 || l % 4 == 0);
    }
  }
}

}  // namespace
}  // namespace zuv::model_test
