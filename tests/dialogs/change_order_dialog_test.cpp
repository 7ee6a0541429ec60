// "Change order of items": the moves through the buttons and their keys on a working
// copy, OK writing the order, Cancel and Escape keeping it; and the three class orders
// that go through it.
#include <gtest/gtest.h>

#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/change_order_dialog.h"
#include "dialogs/class_dialog_fixture.h"
#include "model/class_order_commands.h"
#include "model/inheritance_link.h"
#include "model/model_hooks.h"
#include "model/slot.h"
#include "support/model_builder.h"

namespace zuv {
namespace {

using L = ChangeOrderDialogLayout;

// A list item with nothing but a name, so that a whole order can be written as a string such as
// "abcd".
struct Named : ListObject {
  explicit Named(std::string n) : name(std::move(n)) {}
  std::string name;
};

// Runs the dialog on a small list of its own and, for the class orders, on the classes of the base
// fixture. Items() fills the list and the request, Shown() reads what the dialog displays and
// Names() what the list really holds; the difference between the two shows whether the working
// copy has been written back.
class ChangeOrderDialogTest : public ClassDialogFixture {
 protected:
  // Installs the real dialog as the runner for changing an order, with mainWindow_ as its parent.
  // The parent comes from a function that captures this test object.
  ChangeOrderDialogTest() {
    changeOrderDialogHooks_.emplace(ChangedHooks<ModelHooks>([&](ModelHooks& hooks) {
      AddChangeOrderDialog(hooks, [this]() -> QWidget* { return &mainWindow_; });
    }));
  }
  // The installed hooks refer to this object, so they are released first, before any of its
  // members is destroyed.
  ~ChangeOrderDialogTest() override { changeOrderDialogHooks_.reset(); }

  // Makes one item for each character and points the request at list_. Can be called again to
  // start from a fresh order.
  void Items(const std::string& names) {
    // The list is emptied before the items are freed, since it holds plain pointers to them.
    list_.Clear();
    items_.clear();
    for (char c : names) {
      items_.push_back(std::make_unique<Named>(std::string(1, c)));
      list_.Append(items_.back().get());
    }
    request_.list = &list_;
    request_.text = [](ListObject* o) { return CharString(static_cast<Named*>(o)->name); };
    // Gives a negative, zero or positive number as std::string::compare() does. The casts hold
    // because Items() puts nothing but Named objects into the list.
    request_.compare = [](ListObject* a, ListObject* b) {
      return static_cast<Named*>(a)->name.compare(static_cast<Named*>(b)->name);
    };
  }
  std::string Names() const {
    std::string s;
    for (ObjectList::Node* n = list_.First(); n; n = n->next)
      s += static_cast<Named*>(n->item)->name;
    return s;
  }
  static std::string Shown(ListBoxWidget* list) {
    std::string s;
    for (const std::string& e : Entries(list)) s += e;
    return s;
  }
  // Each character is one digit, the row to click counted from 0: "13" clicks rows 1 and 3. The
  // clicks add up to a selection of several rows, and an empty string selects nothing.
  static void SelectRows(ChangeOrderDialog& d, const std::string& rows) {
    auto* list = Control<ListBoxWidget>(&d, L::kItemsId);
    for (char c : rows) ClickRow(list, static_cast<uint16_t>(c - '0'));
  }
  static std::vector<std::string> SlotNames(const ModelClass* cls) {
    std::vector<std::string> names;
    for (const Slot* slot : cls->Slots()) names.push_back(slot->GetName().Str());
    return names;
  }
  // Names the class each link leads to, in list order. It serves both directions: the superclasses
  // of a class and its subclasses.
  static std::vector<std::string> LinkNames(const ObjectListOf<InheritanceLink>& links) {
    std::vector<std::string> names;
    for (const InheritanceLink* link : links) names.push_back(link->GetClass()->GetName().Str());
    return names;
  }

  std::vector<std::unique_ptr<Named>> items_;
  // Shares the items without owning them; items_ above frees them.
  ObjectList list_{Ownership::Shares};
  OrderListDescription request_;
  std::optional<HooksInUse<ModelHooks>> changeOrderDialogHooks_;
};

TEST_F(ChangeOrderDialogTest, ButtonsMoveTheSelectedItemsAndOnlyOkWritesTheOrder) {
  struct Case {
    const char* items;
    const char* rows;  // rows clicked, from 0
    int32_t button;
    const char* shown;
  };
  // Up on rows 1 and 3 of "abcd" swaps b with a and d with c, giving "badc". Bottom on rows 0 and
  // 2 of "abcde" shifts a and c by two until c is last, with one item still between them: "bdaec".
  // Group moves d up to follow b. Sort takes d, c and a from rows 0, 2 and 3 and puts a, c and d
  // back into the same rows, around the b in row 1.
  const Case cases[] = {
      {"abcd", "13", L::kDownId, "abcd"},  // the lowest is last: nothing moves
      {"abcd", "13", L::kUpId, "badc"},    {"abcde", "02", L::kBottomId, "bdaec"},  // the gap stays
      {"abcde", "34", L::kTopId, "deabc"}, {"abcde", "13", L::kGroupId, "abdce"},
      {"dbca", "023", L::kSortId, "abcd"},  // row 1 keeps its place
      {"dcba", "", L::kSortId, "dcba"},     // nothing selected: nothing sorted
  };
  for (const Case& c : cases) {
    // 1 and 2 are the ids of OK and Cancel, used below to find the button that ends the dialog.
    for (int end : {1, 2}) {
      SCOPED_TRACE(std::string(c.items) + " rows " + c.rows + " button " +
                   std::to_string(c.button) + (end == 1 ? " OK" : " Cancel"));
      // Filled again for each round, because the OK round before has written its new order into
      // the list.
      Items(c.items);
      ChangeOrderDialog d(nullptr, request_);
      const int result = RunModal(d, [&] {
        SelectRows(d, c.rows);
        Click(Control<QPushButton>(&d, c.button));
        EXPECT_EQ(Shown(Control<ListBoxWidget>(&d, L::kItemsId)), c.shown);
        // The list box already shows the new order while the list still has the old one: the
        // buttons work on the dialog's copy.
        EXPECT_EQ(Names(), c.items) << "nothing written before OK";
        Click(Control<QPushButton>(&d, end));
      });
      EXPECT_EQ(result, end == 1 ? 1 : 0);
      EXPECT_EQ(Names(), end == 1 ? c.shown : c.items);
    }
  }
}

TEST_F(ChangeOrderDialogTest, KeysMoveAndEscapeKeepsTheListAfterSeveralMoves) {
  Items("abcd");
  // Escape has to come first. It leaves "abcd" in the list, which the second round starts from;
  // after Return the list holds "abdc" and the expected moves would no longer fit.
  for (Qt::Key end : {Qt::Key_Escape, Qt::Key_Return}) {
    ChangeOrderDialog d(nullptr, request_);
    const int result = RunModal(d, [&] {
      auto* list = Control<ListBoxWidget>(&d, L::kItemsId);
      // The last row chosen, then the moves pressed with the space key on each button.
      ClickRow(list, 3);
      auto press = [&](int32_t id) {
        QPushButton* button = Control<QPushButton>(&d, id);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
      };
      // The row is clicked just once, so each further press depends on the selection staying with
      // d: from row 3 to 0, back to 3, then up to 2.
      press(L::kTopId);
      EXPECT_EQ(Shown(list), "dabc");
      press(L::kBottomId);
      EXPECT_EQ(Shown(list), "abcd");
      press(L::kUpId);
      EXPECT_EQ(Shown(list), "abdc");
      EXPECT_EQ(Selected(list), std::vector<std::string>{"d"}) << "the selection moves along";
      // A focused autoDefault button becomes the default button of its QDialog, and Return could
      // then press the move button instead of OK. The list takes the focus to prevent that.
      list->setFocus();
      QTest::keyClick(&d, end);
    });
    if (end == Qt::Key_Escape) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(Names(), "abcd");
    } else {
      EXPECT_EQ(result, 1) << "Return presses OK";
      EXPECT_EQ(Names(), "abdc");
    }
  }
}

TEST_F(ChangeOrderDialogTest, RunnerIsTheInstalledDialogOverTheMainWindow) {
  Items("ba");
  ModalScript script;
  script.On<ChangeOrderDialog>([&](ChangeOrderDialog& d) {
    EXPECT_EQ(d.parentWidget(), &mainWindow_);
    EXPECT_EQ(d.HelpId(), kChangeOrderDialogId);
    // Both rows are needed, as Sort orders just the selected ones.
    SelectRows(d, "01");
    Click(Control<QPushButton>(&d, L::kSortId));
    Click(Control<QPushButton>(&d, 1));
  });
  // Takes the runner out of the installed hooks instead of building a dialog here, so the test
  // covers the way the commands reach it, including the parent window.
  const ChangeOrderRunner& installed = changeOrderDialogHooks_->Get().changeOrder;
  Drive(script, [&] { EXPECT_EQ(RunChangeOrderDialog(installed, request_), 1); });
  EXPECT_EQ(Names(), "ab");
}

TEST_F(ChangeOrderDialogTest, ClassOrdersGoThroughTheDialogAndOnlyOkMarksTheObjectbase) {
  ModelClass* base = AddClass(ob_, "Base");
  // The order of the calls matters: each link goes to the end, so shape_ gets the superclasses
  // Point, Base and the subclasses Cell, Circle that the cases expect.
  Inherit(shape_, point_);
  Inherit(shape_, base);
  ModelClass* circle = AddClass(ob_, "Circle");
  Inherit(cell_, shape_);
  Inherit(circle, shape_);
  // Building the classes counts as a change; without this the check for a modified document after
  // OK would prove nothing.
  ob_.ClearModified();
  struct Case {
    const char* what;
    std::function<int()> run;
    std::function<std::vector<std::string>()> names;
    std::vector<std::string> before;
    std::vector<std::string> after;  // last row to the top
  };
  const std::vector<Case> cases = {
      {"superclasses",
       [&] { return ChangeOrderOfSuperclasses(*shape_); },
       [&] { return LinkNames(shape_->SuperclassLinks()); },
       {"Point", "Base"},
       {"Base", "Point"}},
      {"subclasses",
       [&] { return ChangeOrderOfSubclasses(*shape_); },
       [&] { return LinkNames(shape_->SubclassLinks()); },
       {"Cell", "Circle"},
       {"Circle", "Cell"}},
      {"slots",
       [&] { return ChangeOrderOfClassList(nullptr, *cell_); },
       [&] { return SlotNames(cell_); },
       {"value"},
       {"value"}},
  };
  for (const Case& c : cases) {
    // Cancel goes first because it must find and keep the order in before; the OK round then
    // changes it for good.
    for (int end : {2, 1}) {
      SCOPED_TRACE(std::string(c.what) + (end == 1 ? " OK" : " Cancel"));
      const Snapshot before = Take();
      ModalScript script;
      script.On<ChangeOrderDialog>([&](ChangeOrderDialog& d) {
        auto* list = Control<ListBoxWidget>(&d, L::kItemsId);
        EXPECT_EQ(Entries(list).size(), c.before.size());
        // The last row is the count less one: row 1 of two. Moved to the top it turns Point, Base
        // into Base, Point.
        ClickRow(list, static_cast<uint16_t>(c.before.size() - 1));
        Click(Control<QPushButton>(&d, L::kTopId));
        Click(Control<QPushButton>(&d, end));
      });
      // Neither answer of the dialog, so a command that did not run cannot pass for Cancel.
      int result = -1;
      Drive(script, [&] { result = c.run(); });
      if (end == 2) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(c.names(), c.before);
        EXPECT_TRUE(Take() == before) << "Cancel changes nothing";
      } else {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(c.names(), c.after);
        EXPECT_TRUE(ob_.Document().IsModified()) << "the file keeps the order";
        ob_.ClearModified();
      }
    }
  }
}

TEST_F(ChangeOrderDialogTest, SlotsShowTheirLineTextsAndAUserWithoutRightsGetsNoDialog) {
  ModalScript script;
  script.On<ChangeOrderDialog>([&](ChangeOrderDialog& d) {
    auto* list = Control<ListBoxWidget>(&d, L::kItemsId);
    const std::vector<std::string> shown = Entries(list);
    ASSERT_EQ(shown.size(), static_cast<size_t>(shape_->Slots().Count()));
    // The rows show the line text of a slot, not its bare name as SlotNames() gives it.
    EXPECT_EQ(shown[0], width_->GetLineText(true).Str());
    Click(Control<QPushButton>(&d, 2));
  });
  Drive(script, [&] { EXPECT_EQ(ChangeOrderOfClassList(nullptr, *shape_), 0); });

  LogInAsStaff();
  // The class now belongs to a group whose rights the logged-in user lacks. The snapshot is taken
  // after this, so the change of owner does not count as a difference.
  shape_->SetOwnerGroup(*lead_);
  const Snapshot before = Take();
  // This script waits for a dialog that must not come. If one did open, OK would close it and
  // Done() would turn true, so the test fails instead of hanging. The result 0 alone would not do,
  // as Cancel gives it too.
  ModalScript none;
  none.On<ChangeOrderDialog>([&](ChangeOrderDialog& d) { Click(Control<QPushButton>(&d, 1)); });
  none.Start();
  EXPECT_EQ(ChangeOrderOfSuperclasses(*shape_), 0);
  EXPECT_FALSE(none.Done()) << "no dialog for a class the user may not change";
  EXPECT_TRUE(Take() == before);
}

}  // namespace
}  // namespace zuv
