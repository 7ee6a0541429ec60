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

TEST(ListMembership, RemovalsAndAnswersMatchAPlainListThroughRandomChanges) {
  std::vector<std::unique_ptr<Item>> items;
  for (int i = 0; i < 6; ++i) items.push_back(std::make_unique<Item>());
  ObjectList list(Ownership::Shares);
  ListMembership members(list);
  // The same changes made to a second list by its own operations only.
  ObjectList plain(Ownership::Shares);

  std::mt19937 random(7);
  for (int step = 0; step < 2000; ++step) {
    ListObject* item = random() % 10 ? items[random() % items.size()].get() : nullptr;
    const unsigned what = random() % 7;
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

}  // namespace
}  // namespace zuv
