// The hashed membership of a list: its answers, appends and removals match the plain list,
// through items listed twice, null items, and changes made past it.
#include "foundation/list_membership.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace zuv {
namespace {

struct Item : ListObject {};

std::vector<const ListObject*> Order(const ObjectList& list) {
  std::vector<const ListObject*> out;
  for (const ObjectList::Node* n = list.First(); n; n = n->next) out.push_back(n->item);
  return out;
}

// Short lists are walked and long ones hashed: the runs keep the list short, let it grow
// well past the walk and back, and swing it across the boundary.
struct RandomRun {
  int items;
  unsigned seed;
  unsigned changes;  // the first two changes append, the next two remove
  int steps;
};

// The run's items, a list with its set, and a second list that takes the same changes by
// its own operations only.
class ListMembershipRuns : public ::testing::TestWithParam<RandomRun> {
 protected:
  void SetUp() override {
    for (int i = 0; i < GetParam().items; ++i) items.push_back(std::make_unique<Item>());
  }
  std::vector<std::unique_ptr<Item>> items;
  ObjectList list{Ownership::Shares};
  ListMembership members{list};
  ObjectList plain{Ownership::Shares};
};

TEST_P(ListMembershipRuns, RemovalsAndAnswersMatchAPlainListThroughRandomChanges) {
  const RandomRun run = GetParam();

  std::mt19937 random(run.seed);
  for (int step = 0; step < run.steps; ++step) {
    ListObject* item = random() % 10 ? items[random() % items.size()].get() : nullptr;
    // Past the seven changes, an append through the set: the list grows.
    unsigned what = random() % run.changes;
    if (what >= 7) what = 0;
    int got = 0;
    int expected = 0;
    switch (what) {
      case 0:
      case 1:
        got = members.Append(item);
        expected = plain.Append(item);
        break;
      case 2:
      case 3:
        got = members.Remove(item);
        expected = item ? plain.Remove(item) : 0;
        break;
      case 4:
        // Past the set: it rebuilds on the next question.
        got = list.Append(item);
        expected = plain.Append(item);
        break;
      case 5:
        got = list.Remove(item);
        expected = plain.Remove(item);
        break;
      case 6: {
        // Only an item not yet listed is appended.
        const std::vector<const ListObject*> order = Order(plain);
        got = members.AppendNew(item);
        expected = item && std::find(order.begin(), order.end(), item) == order.end()
                       ? plain.Append(item)
                       : 0;
        break;
      }
    }
    SCOPED_TRACE("step " + std::to_string(step) + " change " + std::to_string(what));
    ASSERT_EQ(got, expected);
    ASSERT_EQ(Order(list), Order(plain));
    for (const auto& other : items) {
      const std::vector<const ListObject*> order = Order(plain);
      ASSERT_EQ(members.Contains(other.get()),
                std::find(order.begin(), order.end(), other.get()) != order.end());
    }
    ASSERT_FALSE(members.Contains(nullptr));
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, ListMembershipRuns,
                         ::testing::Values(RandomRun{6, 7, 7, 2000},   // short, walked
                                           RandomRun{12, 3, 7, 2000},  // about the boundary
                                           RandomRun{40, 5, 9, 1500},  // grows long, hashed
                                           RandomRun{40, 9, 8, 1500}));

// Moves to the end through the set match a removal and an append of the plain list, and
// the set's answers stay right, for items listed once, twice, or not at all.
TEST_P(ListMembershipRuns, MovesToTheEndMatchARemovalAndAnAppend) {
  const RandomRun run = GetParam();
  std::mt19937 random(run.seed + 100);
  for (int step = 0; step < run.steps; ++step) {
    ListObject* item = items[random() % items.size()].get();
    const unsigned what = random() % (run.changes + 1);
    int got = 0;
    int expected = 0;
    if (what < 3 || (what >= 7 && what % 2 == 1)) {
      got = members.MoveToEnd(item);
      const std::vector<const ListObject*> order = Order(plain);
      if (std::find(order.begin(), order.end(), item) != order.end()) {
        plain.Remove(item);
        expected = plain.Append(item);
      }
    } else if (what < 5) {
      got = members.Append(item);
      expected = plain.Append(item);
    } else if (what == 5) {
      got = members.Remove(item);
      expected = plain.Remove(item);
    } else if (what == 6) {
      // Past the set: it rebuilds on the next question.
      got = list.Remove(item);
      expected = plain.Remove(item);
    } else {
      got = list.Append(item);
      expected = plain.Append(item);
    }
    SCOPED_TRACE("step " + std::to_string(step) + " change " + std::to_string(what));
    ASSERT_EQ(got, expected);
    ASSERT_EQ(Order(list), Order(plain));
    const std::vector<const ListObject*> order = Order(plain);
    for (const auto& other : items) {
      ASSERT_EQ(members.Contains(other.get()),
                std::find(order.begin(), order.end(), other.get()) != order.end());
    }
    // A removal after the moves still takes the first node of the item.
    if (step % 50 == 49 && !order.empty()) {
      ListObject* first = const_cast<ListObject*>(order.front());
      ASSERT_EQ(members.Remove(first), plain.Remove(first));
      ASSERT_EQ(Order(list), Order(plain));
    }
  }
  EXPECT_EQ(members.MoveToEnd(nullptr), 0);
}

}  // namespace
}  // namespace zuv
