// The moves of "Change order of items" and writing the order back.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "foundation/order_editor.h"

namespace zuv {
namespace {

struct Named : ListObject {
  explicit Named(std::string n) : name(std::move(n)) {}
  std::string name;
};

// Three orders are kept apart here: Names() reads the shared model list, Order() the editor's
// working order and Shown() the list box in holder. A test can so tell which of them a step has
// changed.
class OrderEditorTest : public ::testing::Test {
 protected:
  // A shared list over owned items named by the letters of a text.
  void Make(const std::string& letters) {
    for (char c : letters) owned.push_back(std::make_unique<Named>(std::string(1, c)));
    // The list gets bare pointers. When owned grows it moves only its unique_ptrs, so the objects
    // keep their addresses.
    for (auto& n : owned) list.Append(n.get());
    description.list = &list;
    // The casts down from ListObject hold because Make puts nothing but Named objects into the
    // list.
    description.text = [](ListObject* o) { return CharString(static_cast<Named*>(o)->name); };
    description.compare = [](ListObject* a, ListObject* b) {
      return static_cast<Named*>(a)->name.compare(static_cast<Named*>(b)->name);
    };
    holder.CreateMultiListBox();
    editor = std::make_unique<OrderEditor>(&holder, description);
    editor->FillListBox();
  }
  void Select(const std::string& letters) {
    for (char c : letters) {
      // Entries are found by their text, so the letters given to one Make have to differ for each
      // to name a single item.
      holder.SelectEntryPos(holder.GetEntryPos(std::string(1, c)), true);
    }
  }
  static std::string Names(ObjectList& l) {
    std::string s;
    for (ObjectList::Node* n = l.First(); n; n = n->next) s += static_cast<Named*>(n->item)->name;
    return s;
  }
  std::string Order() const {
    std::string s;
    for (int32_t i = 0; i < editor->Count(); ++i) s += static_cast<Named*>(editor->ItemAt(i))->name;
    return s;
  }
  std::string Shown() const {
    std::string s;
    for (uint16_t i = 0; i < holder.GetEntryCount(); ++i) s += holder.GetEntryText(i);
    return s;
  }
  std::string ShownSelected() const {
    std::string s;
    // Here n counts the selected entries, not the places in the box, and kListEnd says that there
    // is no further one.
    for (uint16_t n = 0; holder.GetSelectEntryPos(n) != kListEnd; ++n) {
      s += holder.GetEntryText(holder.GetSelectEntryPos(n));
    }
    return s;
  }

  std::vector<std::unique_ptr<Named>> owned;
  ObjectList list{Ownership::Shares};
  OrderListDescription description;
  ControlHolder holder;
  std::unique_ptr<OrderEditor> editor;
};

enum class Move { Up, Down, Top, Bottom, Group, Sort };

struct MoveCase {
  const char* items;
  const char* selected;
  std::vector<Move> moves;
  const char* expected;
};

// Up and Down go one place: in "abcd" b passes a, then d passes c, giving "badc". Top and Bottom
// shift the whole selection by one distance and keep its gaps: in "abcde" a and c go from places 0
// and 2 to 2 and 4, giving "bdaec". Group pulls the selected items up behind the first of them: b
// and e give "abecd", from which Bottom makes "acdbe".
const MoveCase kMoves[] = {
    {"abcd", "bd", {Move::Down}, "abcd"},  // d is last: nothing moves
    {"abcd", "bd", {Move::Up}, "badc"},
    {"abcd", "ac", {Move::Up}, "abcd"},  // a is first: nothing moves
    {"abcd", "ac", {Move::Down}, "badc"},
    {"abcde", "ac", {Move::Bottom}, "bdaec"},
    {"abcde", "ce", {Move::Top}, "caebd"},
    {"abcde", "bd", {Move::Group}, "abdce"},
    {"abcdef", "bdf", {Move::Group}, "abdfce"},
    {"abcde", "", {Move::Group, Move::Top, Move::Bottom, Move::Up, Move::Down}, "abcde"},
    {"dcbae", "dba", {Move::Sort}, "acbde"},  // selected places 0, 2, 3 sorted
    {"dcba", "", {Move::Sort}, "dcba"},
    {"abcde", "be", {Move::Group, Move::Bottom}, "acdbe"},
    {"", "", {Move::Up, Move::Down, Move::Top, Move::Bottom, Move::Group, Move::Sort}, ""},
};

TEST_F(OrderEditorTest, MovesThroughTheListBoxSelection) {
  for (const MoveCase& c : kMoves) {
    SCOPED_TRACE(std::string(c.items) + " / " + c.selected);
    // The list is emptied first because it points at the objects that owned.clear() destroys.
    list.Clear();
    owned.clear();
    Make(c.items);
    Select(c.selected);
    for (Move m : c.moves) {
      switch (m) {
        case Move::Up:
          editor->MoveSelectedUp();
          break;
        case Move::Down:
          editor->MoveSelectedDown();
          break;
        case Move::Top:
          editor->MoveSelectedToTop();
          break;
        case Move::Bottom:
          editor->MoveSelectedToBottom();
          break;
        case Move::Group:
          editor->GatherSelected();
          break;
        case Move::Sort:
          editor->SortSelected();
          break;
      }
      // The moves take no arguments and work from the selection in the box. Refilling brings the
      // box to the new order before the next move of the case, as in Group followed by Bottom.
      editor->FillListBox();
    }
    EXPECT_EQ(Order(), c.expected);
    EXPECT_EQ(Shown(), c.expected);
    // The selection moves with its items.
    std::string sel;
    // Walking the expected order gives the selected letters as the box should list them: "acbde"
    // with "dba" selected gives "abd".
    for (char ch : std::string(c.expected)) {
      if (std::string(c.selected).find(ch) != std::string::npos) sel += ch;
    }
    EXPECT_EQ(ShownSelected(), sel);
    EXPECT_EQ(Names(list), c.items) << "the model list changes only on apply";
  }
}

TEST_F(OrderEditorTest, ApplyWritesTheOrderAndKeepsTheItems) {
  Make("abcd");
  Select("c");
  editor->MoveSelectedToTop();
  editor->FillListBox();
  EXPECT_EQ(Names(list), "abcd");
  editor->ApplyOrder();
  EXPECT_EQ(Names(list), "cabd");
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(owned[2]->name, "c");  // the items are alive (owned by the test)
}

TEST_F(OrderEditorTest, ApplyWithoutMovesRewritesTheSameOrder) {
  Make("xyz");
  editor->ApplyOrder();
  EXPECT_EQ(Names(list), "xyz");
}

TEST_F(OrderEditorTest, PosOfObjectFollowsThePairing) {
  Make("abc");
  Select("c");
  editor->MoveSelectedToTop();
  editor->FillListBox();
  // owned stays in the order of creation, so owned[2] is still c, now at place 0, and owned[0] is
  // a, pushed down to place 1.
  EXPECT_EQ(editor->PosOfObject(owned[2].get()), 0);
  EXPECT_EQ(editor->PosOfObject(owned[0].get()), 1);
  Named stranger("s");
  EXPECT_EQ(editor->PosOfObject(&stranger), -1);
}

TEST_F(OrderEditorTest, SortKeepsEqualItemsInOrderAndSurvivesAnInconsistentComparison) {
  Make("bBaA");
  // Ignoring case makes b equal to B and a equal to A, so "bBaA" has just one stable result,
  // "aAbB", with each pair in its list order.
  description.compare = [](ListObject* a, ListObject* b) {
    return std::tolower(static_cast<Named*>(a)->name[0]) -
           std::tolower(static_cast<Named*>(b)->name[0]);
  };
  // A new editor takes up the changed comparison. It starts from "bBaA" again, since nothing here
  // calls ApplyOrder.
  editor = std::make_unique<OrderEditor>(&holder, description);
  editor->FillListBox();
  Select("bBaA");
  editor->SortSelected();
  EXPECT_EQ(Order(), "aAbB");

  // Each item now claims to come before the other, which breaks the strict weak ordering that
  // std::sort requires; there the behaviour would be undefined.
  description.compare = [](ListObject*, ListObject*) { return -1; };  // always "less"
  editor = std::make_unique<OrderEditor>(&holder, description);
  editor->FillListBox();
  Select("bBaA");
  editor->SortSelected();
  // No order is right for such a comparison, so only the number of items is checked.
  EXPECT_EQ(editor->Count(), 4);
}

TEST(ChangeOrderRunnerTest, AnswersTheHandedOverRunnersResult) {
  OrderListDescription d;
  // Two different answers show that the runner's result is passed on and is not a constant.
  for (int answer : {0, 1}) {
    const ChangeOrderRunner runner = [answer](const OrderListDescription&) { return answer; };
    EXPECT_EQ(RunChangeOrderDialog(runner, d), answer);
  }
}

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST(ChangeOrderRunnerDeathTest, MissingRunnerStopsNamingTheHook) {
#ifdef NDEBUG
  GTEST_SKIP() << "only a debug build stops";
#else
  OrderListDescription d;
  // The call runs in a child process, whose error output has to match the text, so the test
  // program itself goes on.
  EXPECT_DEATH(RunChangeOrderDialog(ChangeOrderRunner(), d), "hook missing: changeOrder");
#endif
}

}  // namespace
}  // namespace zuv
