// List controls with objects beside their entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/control_holder.h"

namespace zuv {
namespace {

// Adds one to the caller's counter when built and takes one off when destroyed, so a test can see
// whether a control deleted an object that it was only lent. The counter has to outlive each Obj
// that points to it.
struct Obj : ListObject {
  explicit Obj(int* alive) : alive_(alive) { ++*alive_; }
  ~Obj() override { --*alive_; }
  int* alive_;
};

struct Plain : ListObject {};

// Reads the texts back in position order, so a single comparison checks both the order and the
// number of entries.
std::vector<std::string> Entries(const ControlHolder& h) {
  std::vector<std::string> v;
  for (uint16_t i = 0; i < h.GetEntryCount(); ++i) v.push_back(h.GetEntryText(i));
  return v;
}

TEST(ControlHolderTest, SortedControlPairsEachObjectWithItsEntry) {
  ControlHolder h;
  h.CreateListBoxWithStyle(kListStyleSorted);
  Plain a, b;
  // Both inserts answer 0 because the answer is the position at the moment of insertion: "b" goes
  // into an empty list, then "a" sorts in front of it and pushes "b" to 1.
  EXPECT_EQ(h.InsertEntryWithObject("b", &b, kListEnd), 0);
  EXPECT_EQ(h.InsertEntryWithObject("a", &a, kListEnd), 0);
  EXPECT_EQ(h.GetObjectAt(0), &a);
  EXPECT_EQ(h.GetObjectAt(1), &b);
  EXPECT_EQ(h.PosOfObject(&b), 1);
}

TEST(ControlHolderTest, DuplicateTextsKeepTheirPairing) {
  struct Case {
    uint32_t style;
    std::vector<std::pair<std::string, uint16_t>> inserts;  // text, position
    std::vector<std::string> entries;
    std::vector<int> objects;  // index of the inserted object at each entry
  };
  // In the sorted case "B" lands after "b" since they are equal once case is folded, and "a" goes
  // to the front. The last "b" asks for position 0, but sorting overrides this and puts it behind
  // its equals, giving objects 2, 0, 1, 3.
  const Case cases[] = {
      // Unsorted: the second "x" goes where it was asked, not to the first "x".
      {0, {{"x", kListEnd}, {"y", kListEnd}, {"x", kListEnd}}, {"x", "y", "x"}, {0, 1, 2}},
      {0, {{"x", kListEnd}, {"x", 0}}, {"x", "x"}, {1, 0}},
      // Sorted, equal texts in insertion order, case folded.
      {kListStyleSorted,
       {{"b", kListEnd}, {"B", kListEnd}, {"a", kListEnd}, {"b", 0}},
       {"a", "b", "B", "b"},
       {2, 0, 1, 3}},
      // Positions beyond the end append.
      {0, {{"p", 7}, {"q", 99}}, {"p", "q"}, {0, 1}},
  };
  for (const Case& c : cases) {
    ControlHolder h;
    h.CreateListBoxWithStyle(c.style);
    // Sized once before the inserts, because the control is handed the addresses of these elements
    // and a vector that grew would move them.
    std::vector<Plain> objs(c.inserts.size());
    for (size_t i = 0; i < c.inserts.size(); ++i) {
      h.InsertEntryWithObject(c.inserts[i].first, &objs[i], c.inserts[i].second);
    }
    EXPECT_EQ(Entries(h), c.entries);
    for (size_t e = 0; e < c.objects.size(); ++e) {
      EXPECT_EQ(h.GetObjectAt(static_cast<uint16_t>(e)), &objs[c.objects[e]]) << "entry " << e;
      EXPECT_EQ(h.PosOfObject(&objs[c.objects[e]]), e);
    }
  }
}

// An entry inserted without an object answers null, so the search may not stop at the first null.
// Searching for null itself answers kListEnd, not the position of "heading".
TEST(ControlHolderTest, PosOfObjectSearchesPastEntriesWithoutObject) {
  ControlHolder h;
  h.CreateListBox();
  Plain a;
  h.InsertEntry("heading");
  h.InsertEntryWithObject("a", &a);
  EXPECT_EQ(h.PosOfObject(&a), 1);
  EXPECT_EQ(h.GetObjectAt(0), nullptr);
  EXPECT_EQ(h.PosOfObject(nullptr), kListEnd);
  Plain other;
  EXPECT_EQ(h.PosOfObject(&other), kListEnd);
  EXPECT_EQ(h.GetObjectAt(kListEnd), nullptr);
}

TEST(ControlHolderTest, ReplaceRemoveAndClearKeepTheObjectsAlive) {
  int alive = 0;
  {
    // The objects live in the outer block and the holder in the inner one, so the count taken
    // between the two closing braces shows what destroying the holder did to them.
    Obj a(&alive), b(&alive), c(&alive);
    {
      ControlHolder h;
      h.CreateMultiListBox();
      h.InsertEntryWithObject("a", &a);
      h.InsertEntryWithObject("b", &b);
      h.InsertEntryWithObject("c", &c);
      // From here c stands beside both entry 0 and entry 2, which matters for the position lookup
      // further down.
      h.ReplaceObjectAt(&c, 0);
      EXPECT_EQ(h.GetObjectAt(0), &c);
      EXPECT_EQ(h.GetEntryText(0), "a");  // the text stays
      h.RemoveEntry("b");
      EXPECT_EQ(Entries(h), (std::vector<std::string>{"a", "c"}));
      // Removing "b" moves the object of the third entry down with its text, from 2 to 1.
      EXPECT_EQ(h.GetObjectAt(1), &c);
      h.RemoveEntryAt(0);
      // Entry 0, which also carried c, is gone; the answer 0 is now the entry "c" that moved up
      // from 1.
      EXPECT_EQ(h.PosOfObject(&c), 0);
      // An unknown text and a position beyond the end are both ignored, which leaves the one
      // entry.
      h.RemoveEntry("none");
      h.RemoveEntryAt(5);
      EXPECT_EQ(h.GetEntryCount(), 1);
      h.Clear();
      EXPECT_EQ(h.GetEntryCount(), 0);
      EXPECT_EQ(h.GetObjectAt(0), nullptr);
      // Filled again so that the holder still refers to an object when it is destroyed.
      h.InsertEntryWithObject("a", &a);
    }  // destroying the holder leaves the objects alive
    EXPECT_EQ(alive, 3);
  }
  EXPECT_EQ(alive, 0);
}

TEST(ControlHolderTest, SelectionForwarding) {
  ControlHolder h;
  h.CreateMultiListBox();
  for (const char* t : {"one", "two", "three"}) h.InsertEntry(t);
  h.SelectEntry("three");
  h.SelectEntryPos(0, true);
  h.SelectEntry("missing");
  EXPECT_EQ(h.GetSelectEntryCount(), 2);
  // Selected entries are numbered by their position in the list, not by when they were chosen:
  // "three" was selected first but comes second.
  EXPECT_EQ(h.GetSelectEntryPos(0), 0);
  EXPECT_EQ(h.GetSelectEntryPos(1), 2);
  EXPECT_EQ(h.GetSelectEntryPos(2), kListEnd);
  EXPECT_EQ(h.GetSelectedText(1), "three");
  EXPECT_EQ(h.GetSelectedText(5), "");
  h.SelectEntryPos(0, false);
  EXPECT_FALSE(h.IsEntryPosSelected(0));
  // Entry 2 is still selected before this call, so the count of 0 afterwards shows that the update
  // drops the selection.
  h.ListBoxUpdate();
  EXPECT_EQ(h.GetSelectEntryCount(), 0);

  ControlHolder single;
  single.CreateListBox();
  single.InsertEntry("a");
  single.InsertEntry("b");
  single.SelectEntryPos(0);
  single.SelectEntryPos(1);
  EXPECT_EQ(single.GetSelectEntryCount(), 1) << "a single-selection box keeps one";
  EXPECT_EQ(single.GetSelectEntry(), "b");
}

TEST(ControlHolderTest, HandlersAnswerTheLinkTheyReplace) {
  ControlHolder h;
  // With no control there is nowhere to keep the link. It is not held for later either: the first
  // call after CreateListBox again answers an unset link.
  EXPECT_FALSE(h.SetSelectHandler(Link([](void*) { return 1L; })).IsSet()) << "no control";
  h.CreateListBox();
  EXPECT_FALSE(h.SetSelectHandler(Link([](void*) { return 1L; })).IsSet());
  // Setting an empty link hands back the one stored before, and calling that gives 1. The second
  // handler has its own place and starts unset.
  EXPECT_EQ(h.SetSelectHandler(Link()).Call(), 1);
  EXPECT_FALSE(h.SetSecondHandler(Link([](void*) { return 2L; })).IsSet());
  EXPECT_EQ(h.GetSecondHandler().Call(), 2);
}

TEST(ControlHolderTest, WithoutControlEverythingAnswersNone) {
  ControlHolder h;
  Plain a;
  EXPECT_EQ(h.InsertEntryWithObject("a", &a), kListEnd);
  EXPECT_EQ(h.GetEntryCount(), 0);
  EXPECT_EQ(h.GetEntryPos("a"), kListEnd);
  EXPECT_EQ(h.GetSelectEntry(), "");
  h.Clear();
  h.RemoveEntryAt(0);
}

TEST(ListControlTest, UserActionsOnSingleAndMultipleBoxes) {
  ListControl single(ListKind::Single);
  for (const char* t : {"a", "b", "c"}) single.InsertEntry(t);
  int calls = 0;
  // The comma expression counts the call and then answers 0. The four actions below make four
  // calls, although the last two leave the selection on entry 2.
  single.SetSelectHandler(Link([&](void*) { return ++calls, 0L; }));
  single.ClickEntry(1);
  single.MoveCurrent(+1);
  EXPECT_EQ(single.GetSelectEntry(), "c");
  single.MoveCurrent(+5);
  EXPECT_EQ(single.GetCurrentPos(), 2);
  single.ClickEntry(40);  // below the last entry: the last
  EXPECT_EQ(calls, 4);

  ListControl multi(ListKind::Multiple);
  for (const char* t : {"a", "b", "c"}) multi.InsertEntry(t);
  multi.MoveCurrent(+1);  // no current entry yet: the first
  EXPECT_EQ(multi.GetCurrentPos(), 0);
  // The toggle selects entry 0. The two clicks on entry 2 cancel each other and the click on entry
  // 1 selects it, so 0 and 1 remain.
  multi.ToggleCurrent();
  multi.ClickEntry(2);
  multi.ClickEntry(2);
  multi.ClickEntry(1);
  EXPECT_EQ(multi.GetSelectEntryCount(), 2);
  EXPECT_TRUE(multi.IsEntryPosSelected(0));
  EXPECT_TRUE(multi.IsEntryPosSelected(1));

  ListControl empty(ListKind::Multiple);
  empty.MoveCurrent(1);
  empty.ToggleCurrent();
  empty.ClickEntry(0);
  EXPECT_EQ(empty.GetCurrentPos(), kListEnd);
}

// The current position follows its entry: with "c" current at 2, removing "a" makes it 1. When the
// current entry itself goes, the next one takes over, here "d" at 1; when there is no next one,
// the entry before it does, and an emptied list answers kListEnd.
TEST(ListControlTest, RemovingEntriesKeepsTheCurrentEntry) {
  ListControl l;
  for (const char* t : {"a", "b", "c", "d"}) l.InsertEntry(t);
  l.SetCurrentPos(2);
  l.RemoveEntry(0);
  EXPECT_EQ(l.GetCurrentPos(), 1);
  EXPECT_EQ(l.GetEntry(1), "c");
  l.RemoveEntry(1);
  EXPECT_EQ(l.GetEntry(l.GetCurrentPos()), "d");
  l.RemoveEntry(1);
  EXPECT_EQ(l.GetCurrentPos(), 0);
  l.RemoveEntry(0);
  EXPECT_EQ(l.GetCurrentPos(), kListEnd);
}

TEST(ObjectListBoxTest, PairingAndFindingTheEditText) {
  ObjectListBox box;
  Plain u1, u2;
  box.InsertEntryWithObject("anna", &u1);
  box.InsertEntry("--");
  box.InsertEntryWithObject("bert", &u2);
  EXPECT_EQ(box.PosOfObject(&u2), 2);
  box.SetEditText("bert");
  EXPECT_EQ(ComboBoxFindTextEntry(box), 2);
  box.SetEditText("Bert");
  EXPECT_EQ(ComboBoxFindTextEntry(box), kListEnd) << "exact comparison";
  box.SetEditText("nobody");
  EXPECT_EQ(ComboBoxFindTextEntry(box), kListEnd);
  box.SelectEntryPos(0);
  EXPECT_EQ(box.GetEditText(), "anna") << "choosing an entry puts it into the field";
  // Removing the separator by its text moves bert's object from 2 to 1, and removing entry 0 then
  // moves it to 0, so texts and objects shift together.
  box.RemoveEntry("--");
  EXPECT_EQ(box.GetObjectAt(1), &u2);
  box.RemoveEntryAt(0);
  EXPECT_EQ(box.PosOfObject(&u2), 0);
  box.Clear();
  EXPECT_EQ(box.GetEntryCount(), 0);
  EXPECT_EQ(box.GetObjectAt(0), nullptr);
}

TEST(ListControlTest, ViewHearsChangesOnlyWhileUpdatingAndWhenTheControlGoes) {
  // Declared outside the block of the control, because the control still calls ListDestroyed on it
  // while being destroyed.
  struct View : ListControlView {
    void ListChanged() override { ++changes; }
    void ListDestroyed() override { destroyed = true; }
    int changes = 0;
    bool destroyed = false;
  } view;
  {
    ListControl l;
    l.SetView(&view);
    l.SetUpdateMode(false);
    for (int i = 0; i < 100; ++i) l.InsertEntry("x");
    EXPECT_EQ(view.changes, 0);
    // Switching updates back on reports the hundred silent inserts as one change.
    l.SetUpdateMode(true);
    EXPECT_EQ(view.changes, 1);
  }
  EXPECT_TRUE(view.destroyed);
}

}  // namespace
}  // namespace zuv
