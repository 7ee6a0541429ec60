#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "foundation/object_list.h"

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

}  // namespace
}  // namespace zuv
