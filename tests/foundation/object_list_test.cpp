#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "foundation/object_list.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUV_LIST_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZUV_LIST_TEST_ASAN 1
#endif
#ifdef ZUV_LIST_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace zuv {
namespace {

// An item that counts its deletions.
struct Item : ListObject {
  Item(int v, int* deleted = nullptr) : value(v), deletedCount(deleted) {}
  ~Item() override {
    if (deletedCount) ++*deletedCount;
  }
  int value;
  int* deletedCount;
};

int ValueOf(ListObject* o) {
  return static_cast<Item*>(o)->value;
}

std::vector<int> Values(const ObjectList& list) {
  std::vector<int> out;
  for (ObjectList::Node* n = list.First(); n; n = n->next)
    out.push_back(n->item ? ValueOf(n->item) : -1);
  return out;
}

int Numeric(ListObject* a, ListObject* b) {
  return ValueOf(a) - ValueOf(b);
}

TEST(FoundObjectList, GoToClampsAtTheStartAndIsNullBeyondTheEnd) {
  ObjectList list;
  for (int i = 1; i <= 3; ++i) list.Append(new Item(i));
  for (int n : {0, 1, -5}) {
    ObjectList::Node* node = list.GoTo(n);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node, list.First());
    EXPECT_EQ(list.Cursor(), node);
  }
  EXPECT_EQ(ValueOf(list.ItemAt(3)), 3);
  EXPECT_EQ(list.GoTo(4), nullptr);
  EXPECT_EQ(list.Cursor(), nullptr);
  ObjectList empty;
  EXPECT_EQ(empty.GoTo(1), nullptr);
  EXPECT_EQ(empty.RemoveAtCursor(), nullptr);
  EXPECT_EQ(empty.Find(nullptr), 0);
}

TEST(FoundObjectList, InsertAndRemoveMoveTheCursorAsCallersExpect) {
  ObjectList list;
  list.Append(new Item(1));
  list.Append(new Item(3));
  list.SetCursor(nullptr);
  list.InsertBeforeCursor(new Item(4));  // a null cursor appends
  EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 4}));
  list.GoTo(2);
  list.InsertBeforeCursor(new Item(2));
  EXPECT_EQ(ValueOf(list.CursorItem()), 2);
  list.Prepend(new Item(0));
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(list.Count(), 5);

  // Removing the last node leaves the cursor null and the previous node last.
  list.GoTo(5);
  std::unique_ptr<ListObject> removed(list.RemoveAtCursor());
  EXPECT_EQ(ValueOf(removed.get()), 4);
  EXPECT_EQ(list.Cursor(), nullptr);
  EXPECT_EQ(ValueOf(list.Last()->item), 3);
  EXPECT_EQ(list.Last()->next, nullptr);

  list.GoTo(2);
  list.RemoveAndDeleteAtCursor();
  EXPECT_EQ(ValueOf(list.CursorItem()), 2);  // on the node that followed
  EXPECT_EQ(Values(list), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(list.IndexOf(list.ItemAt(3)), 3);
  EXPECT_EQ(list.First()->prev, nullptr);
}

TEST(FoundObjectList, OwnershipIsFixedWhenTheListIsMade) {
  int deleted = 0;
  {
    ObjectList owner(Ownership::Owns);
    ObjectList shared(Ownership::Shares);
    for (int i = 0; i < 4; ++i) {
      auto* item = new Item(i, &deleted);
      owner.Append(item);
      shared.Append(item);
    }
    std::unique_ptr<ObjectList> copy(owner.CopyList());
    EXPECT_FALSE(copy->OwnsItems());
    EXPECT_EQ(Values(*copy), Values(owner));
    // A sharing list never deletes, whatever is called on it.
    shared.RemoveAndDelete(shared.ItemAt(1));
    shared.GoTo(1);
    shared.RemoveAndDeleteAtCursor();
    shared.DeleteAll();
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(owner.Count(), 4);
    // The owner deletes one item of its own.
    EXPECT_EQ(owner.RemoveAndDelete(owner.ItemAt(4)), 1);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(owner.RemoveAndDelete(nullptr), 0);
    // An owning list takes no shared items.
    ObjectList other(Ownership::Owns);
    other.CopyFrom(owner);
    EXPECT_EQ(other.Count(), 0);
  }
  EXPECT_EQ(deleted, 4);  // each item exactly once
}

TEST(FoundObjectList, ClearKeepsTheItems) {
  int deleted = 0;
  Item a(1, &deleted), b(2, &deleted);
  {
    ObjectList list(Ownership::Owns);
    list.Append(&a);
    list.Append(&b);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Cursor(), nullptr);
  }
  EXPECT_EQ(deleted, 0);
}

TEST(FoundObjectList, WalksSkipNullItemsAndStopOnAnAnswer) {
  ObjectList list;
  list.Append(new Item(1));
  list.Append(nullptr);
  list.Append(new Item(2));
  list.Append(new Item(3));
  std::vector<int> seen;
  long result = list.ForEach([&](ListObject* o) {
    seen.push_back(ValueOf(o));
    return 0L;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.Cursor(), nullptr);
  result = list.FirstThat([](ListObject* o) { return ValueOf(o) == 2 ? 7L : 0L; });
  EXPECT_EQ(result, 7);
  EXPECT_EQ(ValueOf(list.CursorItem()), 2);  // the cursor stays on the answering node
}

TEST(FoundObjectList, WalksSurviveRemovals) {
  struct Case {
    const char* name;
    // Runs inside the walk on the item with value 2.
    std::function<void(ObjectList&, ListObject*)> change;
    std::vector<int> seen;
    std::vector<int> left;
  };
  const std::vector<Case> cases = {
      {"remove and delete the current item",
       [](ObjectList& l, ListObject* o) { l.RemoveAndDelete(o); },
       {1, 2, 3, 4},
       {1, 3, 4}},
      {"remove at the cursor",
       [](ObjectList& l, ListObject*) { l.RemoveAndDeleteAtCursor(); },
       {1, 2, 3, 4},
       {1, 3, 4}},
      {"remove the next item",
       [](ObjectList& l, ListObject*) { l.RemoveAndDelete(l.ItemAt(3)); },
       {1, 2, 4},
       {1, 2, 4}},
      {"remove the next two items",
       [](ObjectList& l, ListObject*) {
         l.RemoveAndDelete(l.ItemAt(3));
         l.RemoveAndDelete(l.ItemAt(3));
       },
       {1, 2},
       {1, 2}},
      {"delete everything", [](ObjectList& l, ListObject*) { l.DeleteAll(); }, {1, 2}, {}},
      {"a nested walk",
       [](ObjectList& l, ListObject*) { l.ForEach([](ListObject*) { return 0L; }); },
       {1, 2, 3, 4},
       {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectList list;
    for (int i = 1; i <= 4; ++i) list.Append(new Item(i));
    std::vector<int> seen;
    list.ForEach([&](ListObject* o) {
      int v = ValueOf(o);
      seen.push_back(v);
      if (v == 2) c.change(list, o);
      return 0L;
    });
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(Values(list), c.left);
    EXPECT_EQ(list.Count(), static_cast<int32_t>(c.left.size()));
  }
}

TEST(FoundObjectList, AnItemMayUnlinkItselfFromAnotherListWhenDeleted) {
  ObjectList index(Ownership::Shares);
  struct Linked : ListObject {
    explicit Linked(ObjectList* l) : list(l) { list->Append(this); }
    ~Linked() override { list->Remove(this); }
    ObjectList* list;
  };
  {
    ObjectList owner;
    for (int i = 0; i < 3; ++i) owner.Append(new Linked(&index));
    EXPECT_EQ(index.Count(), 3);
  }
  EXPECT_EQ(index.Count(), 0);
}

TEST(FoundObjectList, SortOrdersAnySize) {
  std::mt19937 rng(7);
  for (int n : {0, 1, 2, 3, 4, 5, 11, 100, 1000}) {
    SCOPED_TRACE(n);
    ObjectList list;
    std::vector<int> expect;
    for (int i = 0; i < n; ++i) {
      int v = static_cast<int>(rng() % 50);
      list.Append(new Item(v));
      expect.push_back(v);
    }
    std::sort(expect.begin(), expect.end());
    list.Sort(Numeric);
    EXPECT_EQ(Values(list), expect);
    EXPECT_EQ(list.Cursor(), list.Last());
    EXPECT_EQ(list.Count(), n);
  }
}

TEST(FoundObjectList, InsertSortedGoesBehindEqualItems) {
  ObjectList list;
  for (int v : {1, 2, 2, 3}) list.Append(new Item(v));
  auto* fresh = new Item(2);
  EXPECT_EQ(list.InsertSorted(fresh, Numeric), 0);
  EXPECT_EQ(list.CursorItem(), fresh);
  EXPECT_EQ(list.IndexOf(fresh), 4);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 2, 2, 3}));
  EXPECT_EQ(list.InsertSorted(new Item(9), Numeric), 1);  // appended
  EXPECT_EQ(ValueOf(list.Last()->item), 9);
}

// Nodes are reused after removals and given back when the list empties: through random
// insertions and removals the list holds what a plain vector holds, in order, and a
// listed item keeps the node it was given (the indexes keep nodes as places).
TEST(FoundObjectList, ReusedNodesKeepOrderAndPlacesThroughRandomChanges) {
  std::vector<Item> items;
  for (int v = 0; v < 40; ++v) items.emplace_back(v);
  ObjectList list(Ownership::Shares);
  std::vector<int> expected;
  std::vector<std::pair<ListObject*, ObjectList::Node*>> places;
  std::mt19937 random(5);
  for (int step = 0; step < 4000; ++step) {
    Item* item = &items[random() % items.size()];
    const unsigned what = random() % 10;
    if (what < 4) {
      list.Append(item);
      expected.push_back(item->value);
      places.emplace_back(item, list.Last());
    } else if (what < 5) {
      list.Prepend(item);
      expected.insert(expected.begin(), item->value);
      places.emplace_back(item, list.First());
    } else if (what < 9) {
      // A removal takes the first node that holds the item.
      ObjectList::Node* gone = list.First();
      while (gone && gone->item != item) gone = gone->next;
      if (list.Remove(item)) {
        expected.erase(std::find(expected.begin(), expected.end(), item->value));
        places.erase(std::find_if(places.begin(), places.end(),
                                  [gone](const auto& place) { return place.second == gone; }));
      }
    } else if (random() % 8 == 0) {
      list.Clear();
      expected.clear();
      places.clear();
    }
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_EQ(Values(list), expected);
    ASSERT_EQ(list.Count(), static_cast<int32_t>(expected.size()));
    for (const auto& [listed, node] : places) ASSERT_EQ(node->item, listed);
  }
}

// The first item of a list takes the node kept inside the list, the next ones nodes from
// blocks (from the second block on with seven items). Removing any one of a few items and inserting
// again keeps the order, the nodes of the items still listed, and counts every change.
TEST(FoundObjectList, SmallListsReuseTheirNodesAroundTheFirstOne) {
  std::vector<Item> items;
  for (int v = 0; v < 10; ++v) items.emplace_back(v);
  for (int n = 1; n <= 7; ++n) {
    for (int gone = 1; gone <= n; ++gone) {
      SCOPED_TRACE("items " + std::to_string(n) + ", removing " + std::to_string(gone));
      ObjectList list(Ownership::Shares);
      std::vector<ObjectList::Node*> nodes;
      for (int i = 1; i <= n; ++i) {
        list.Append(&items[i]);
        nodes.push_back(list.Last());
      }
      std::vector<int> expected;
      for (int i = 1; i <= n; ++i) expected.push_back(i);

      uint64_t changes = list.Changes();
      ASSERT_EQ(list.Remove(&items[gone]), 1);
      EXPECT_GT(list.Changes(), changes);
      expected.erase(expected.begin() + (gone - 1));
      nodes.erase(nodes.begin() + (gone - 1));
      EXPECT_EQ(Values(list), expected);
      EXPECT_EQ(list.Count(), n - 1);

      // The freed node is taken again by the next insertions, at either end.
      changes = list.Changes();
      list.Append(&items[8]);
      EXPECT_GT(list.Changes(), changes);
      changes = list.Changes();
      list.Prepend(&items[9]);
      EXPECT_GT(list.Changes(), changes);
      expected.push_back(8);
      expected.insert(expected.begin(), 9);
      EXPECT_EQ(Values(list), expected);
      EXPECT_EQ(list.Count(), n + 1);
      EXPECT_EQ(list.First()->prev, nullptr);
      EXPECT_EQ(list.Last()->next, nullptr);
      for (ObjectList::Node* node = list.First(); node->next; node = node->next)
        EXPECT_EQ(node->next->prev, node);
      for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i]->item, &items[expected[i + 1]]);

      // Emptied, the list starts again from its own node.
      list.Clear();
      EXPECT_EQ(list.Count(), 0);
      EXPECT_EQ(list.First(), nullptr);
      EXPECT_EQ(list.Last(), nullptr);
      list.Append(&items[5]);
      EXPECT_EQ(Values(list), (std::vector<int>{5}));
      EXPECT_EQ(list.First(), list.Last());
    }
  }
}

TEST(FoundObjectList, OneAndTwoItemListsCopySortAndDelete) {
  int deleted = 0;
  {
    ObjectList owner(Ownership::Owns);
    owner.Append(new Item(3, &deleted));
    std::unique_ptr<ObjectList> copy(owner.CopyList());
    EXPECT_EQ(Values(*copy), (std::vector<int>{3}));
    EXPECT_NE(copy->First(), owner.First());  // the copy has nodes of its own
    copy->Clear();
    EXPECT_EQ(Values(owner), (std::vector<int>{3}));

    // Sorted insertion before and after the item held in the list's own node.
    owner.InsertSorted(new Item(1, &deleted), Numeric);
    owner.InsertSorted(new Item(5, &deleted), Numeric);
    owner.InsertSorted(new Item(2, &deleted), Numeric);
    EXPECT_EQ(Values(owner), (std::vector<int>{1, 2, 3, 5}));
    ObjectList shared(Ownership::Shares);
    shared.CopyFrom(owner);
    shared.Sort([](ListObject* a, ListObject* b) { return ValueOf(b) - ValueOf(a); });
    EXPECT_EQ(Values(shared), (std::vector<int>{5, 3, 2, 1}));
    EXPECT_EQ(Values(owner), (std::vector<int>{1, 2, 3, 5}));
    shared.Clear();

    owner.DeleteAll();
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ(owner.Count(), 0);
    owner.Append(new Item(9, &deleted));
    owner.Append(new Item(8, &deleted));
    owner.Sort(Numeric);
    EXPECT_EQ(Values(owner), (std::vector<int>{8, 9}));
    // The first node, the list's own, is freed; the other item goes with the list.
    owner.RemoveAndDelete(owner.ItemAt(1));
    EXPECT_EQ(deleted, 5);
  }
  EXPECT_EQ(deleted, 6);
}

TEST(FoundObjectList, AWalkMayRemoveTheFirstItemAndRefillTheList) {
  ObjectList list;
  list.Append(new Item(1));
  list.Append(new Item(2));
  std::vector<int> seen;
  list.ForEach([&](ListObject* o) {
    seen.push_back(ValueOf(o));
    if (ValueOf(o) == 1) {
      list.RemoveAndDelete(o);
      list.Append(new Item(3));  // takes the node just freed, at the end
    }
    return 0L;
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Values(list), (std::vector<int>{2, 3}));

  ObjectList single;
  single.Append(new Item(4));
  seen.clear();
  single.ForEach([&](ListObject* o) {
    seen.push_back(ValueOf(o));
    single.DeleteAll();
    return 0L;
  });
  EXPECT_EQ(seen, (std::vector<int>{4}));
  EXPECT_TRUE(single.IsEmpty());
}

#ifdef ZUV_LIST_TEST_ASAN
// A removed node stays the list's for reuse, yet the address sanitizer still catches a use
// of it, whether it is the list's own node or one from a block; reused, it is open again.
TEST(FoundObjectList, TheSanitizerCatchesAUseOfARemovedNode) {
  Item a(1), b(2), c(3), d(4);
  for (int gone : {1, 2}) {
    SCOPED_TRACE(gone);
    ObjectList list(Ownership::Shares);
    list.Append(&a);
    list.Append(&b);
    list.Append(&c);
    ObjectList::Node* node = list.GoTo(gone);
    EXPECT_FALSE(__asan_address_is_poisoned(&node->item));
    list.RemoveAtCursor();
    EXPECT_TRUE(__asan_address_is_poisoned(&node->next));
    EXPECT_TRUE(__asan_address_is_poisoned(&node->item));
    list.Append(&d);
    EXPECT_EQ(list.Last(), node);  // the freed node, taken again
    EXPECT_FALSE(__asan_address_is_poisoned(&node->item));
  }
  // The list's own node of an emptied list is caught too; the list's memory goes back open.
  alignas(ObjectList) unsigned char memory[sizeof(ObjectList)];
  auto* list = new (memory) ObjectList(Ownership::Shares);
  list->Append(&a);
  ObjectList::Node* own = list->First();
  list->Clear();
  EXPECT_TRUE(__asan_address_is_poisoned(&own->item));
  list->~ObjectList();
  EXPECT_EQ(__asan_region_is_poisoned(memory, sizeof(memory)), nullptr);
}
#endif

TEST(FoundObjectList, TypedListIteratesItsItems) {
  ObjectListOf<Item> list;
  list.Append(new Item(5));
  list.Append(nullptr);
  list.Append(new Item(6));
  int sum = 0;
  for (Item* item : list) sum += item->value;
  EXPECT_EQ(sum, 11);
  EXPECT_EQ(list.GoFirst()->value, 5);
  EXPECT_EQ(list.GoNext(), nullptr);  // the null entry
  EXPECT_EQ(list.GoNext()->value, 6);
  EXPECT_EQ(list.GoNext(), nullptr);
}

// Moving an item to the end keeps its node but must leave the list as a removal and an
// append of the item would: the order, the count, the cursor, the change count, and what
// a walk in progress goes on to visit. Items listed twice move their first node.
TEST(FoundObjectList, MoveToEndMatchesARemovalAndAnAppend) {
  std::vector<Item> items;
  for (int v = 0; v < 6; ++v) items.emplace_back(v);
  const std::vector<std::vector<int>> contents = {
      {0}, {0, 1}, {0, 1, 2}, {0, 1, 2, 3, 4}, {0, 1, 0, 2}, {3, 1, 3, 3}};
  for (const std::vector<int>& content : contents) {
    for (int moved = 0; moved < 6; ++moved) {
      SCOPED_TRACE("list of " + std::to_string(content.size()) + ", item " + std::to_string(moved));
      ObjectList list(Ownership::Shares);
      ObjectList twin(Ownership::Shares);
      for (int v : content) {
        list.Append(&items[v]);
        twin.Append(&items[v]);
      }
      // A node taken out and put back first, so that a freed one lies about.
      list.Remove(&items[content[0]]);
      list.Prepend(&items[content[0]]);
      twin.Remove(&items[content[0]]);
      twin.Prepend(&items[content[0]]);
      list.GoFirst();
      twin.GoFirst();
      const uint64_t listBefore = list.Changes();
      const uint64_t twinBefore = twin.Changes();
      const bool held = twin.Find(&items[moved]) != 0;
      twin.GoFirst();
      int expected = 0;
      if (held) {
        twin.Remove(&items[moved]);
        expected = twin.Append(&items[moved]);
      }
      ObjectList::Node* node = list.First();
      while (node && node->item != &items[moved]) node = node->next;
      EXPECT_EQ(list.MoveToEnd(&items[moved]), expected);
      EXPECT_EQ(Values(list), Values(twin));
      EXPECT_EQ(list.Count(), twin.Count());
      EXPECT_EQ(list.CursorItem(), twin.CursorItem());
      EXPECT_EQ(list.Changes() - listBefore, twin.Changes() - twinBefore);
      if (held) {
        EXPECT_EQ(list.Last(), node);
      }
      for (ObjectList::Node* n = list.First(); n; n = n->next) {
        EXPECT_EQ(n->next ? n->next->prev : list.Last(), n);
      }
    }
  }
  // Inside a walk over 1, 2, 3, 4, on the item with value 2 or 3.
  struct WalkCase {
    const char* name;
    int at;
    int moved;
    std::vector<int> seen;
  };
  const std::vector<WalkCase> walks = {
      {"the current item", 2, 2, {1, 2, 3, 4, 2}},     {"the next item", 2, 3, {1, 2, 4, 3}},
      {"the last item, not next", 2, 4, {1, 2, 3, 4}}, {"the last item, next", 3, 4, {1, 2, 3}},
      {"the first item", 2, 1, {1, 2, 3, 4, 1}},
  };
  for (const WalkCase& c : walks) {
    SCOPED_TRACE(c.name);
    for (const bool move : {true, false}) {
      ObjectList list;
      for (int i = 1; i <= 4; ++i) list.Append(new Item(i));
      ListObject* target = list.ItemAt(c.moved);
      std::vector<int> seen;
      list.ForEach([&](ListObject* o) {
        seen.push_back(ValueOf(o));
        if (ValueOf(o) == c.at && seen.size() == static_cast<size_t>(c.at)) {
          if (move) {
            list.MoveToEnd(target);
          } else {
            list.Remove(target);
            list.Append(target);
          }
        }
        return 0L;
      });
      EXPECT_EQ(seen, c.seen) << (move ? "moved" : "removed and appended");
    }
  }
}

}  // namespace
}  // namespace zuv
