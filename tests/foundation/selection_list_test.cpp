// Selection behaviour of the owner-drawn list, driven without a window.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/selection_list.h"
#include "platform/testing/recording_output_device.h"

namespace zuv {
namespace {

constexpr int32_t kTextHeight = 10;  // rows are 12 high
constexpr int32_t kRowHeight = kTextHeight + 2;

// Stands in for the window: it answers the list's questions from plain fields and records what the
// list asks for, so tests can change the fields and then look at the effects.
class FakeView : public SelectionListView {
 public:
  // The height is a whole number of rows, so no part row shows unless a test changes it.
  explicit FakeView(int32_t fullRows) : height(fullRows * kRowHeight) {}
  bool IsShown() const override { return shown; }
  bool HasFocus() const override { return focus; }
  Size GetClientSize() const override { return {200, height}; }
  int32_t GetTextHeight() const override { return kTextHeight; }
  void Invalidate(const Rectangle&) override { ++invalidations; }
  void InvalidateAll() override { ++invalidations; }
  void SetVerticalScroll(int32_t max, int32_t pos, int32_t) override {
    vmax = max;
    vpos = pos;
  }
  void SetHorizontalScroll(int32_t max, int32_t pos, int32_t, int32_t) override {
    hmax = max;
    hpos = pos;
  }
  void ListDestroyed() override { destroyed = true; }

  bool shown = true;
  bool focus = false;
  int32_t height;
  int invalidations = 0;
  // The start value -1 shows that the list has not set a scroll bar yet.
  int32_t vmax = -1, vpos = -1, hmax = -1, hpos = -1;
  bool destroyed = false;
};

struct Item : ListObject {
  explicit Item(int i) : id(i) {}
  int id;
};

// Holds a list, its view and the row objects, and turns short scripts into the mouse and key calls
// a window would make.
class SelectionListTest : public ::testing::Test {
 protected:
  void Fill(int count, int fullRows = 10) {
    view = std::make_unique<FakeView>(fullRows);
    list.SetView(view.get());
    // The old row objects die here, so a list filled before has to be cleared first, as
    // SelectionCases does.
    items.clear();
    for (int i = 0; i < count; ++i) items.push_back(std::make_unique<Item>(i));
    for (int i = 0; i < count; ++i) list.InsertTextRow(items[i].get(), "row" + std::to_string(i));
  }
  // Runs a script of actions: focus, click N, ctrl N, shift N, cshift N, down, up, home,
  // end, pgup, pgdn; a leading "S-" holds Shift on a key.
  void Run(const std::string& script) {
    std::istringstream in(script);
    std::string word;
    while (in >> word) {
      auto clickAt = [&](ClickMode mode) {
        int row;
        in >> row;
        // Turns a row number into a point 3 pixels below the row's top: row 5 with the top row at
        // 0 gives y = 63, inside 60 to 71. Subtracting the top row keeps the numbers valid after
        // scrolling.
        list.MouseButtonDown({5, (row - list.GetTopRow()) * kRowHeight + 3}, mode, 1);
      };
      KeyModifiers mods;
      // The search is tied to position 0, so it tests for a prefix. The modifiers are made anew
      // for each word, so Shift does not last into the next one.
      if (word.rfind("S-", 0) == 0) {
        mods.shift = true;
        word = word.substr(2);
      }
      // This is the event of gaining the focus, which the list keeps track of itself; the focus
      // field of the view is left alone.
      if (word == "focus")
        list.GetFocus();
      else if (word == "click")
        clickAt(ClickMode::Single);
      else if (word == "ctrl")
        clickAt(ClickMode::Toggle);
      else if (word == "shift")
        clickAt(ClickMode::Range);
      else if (word == "cshift")
        clickAt(ClickMode::RangeToggle);
      else if (word == "down")
        list.KeyInput(ListKey::Down, mods);
      else if (word == "up")
        list.KeyInput(ListKey::Up, mods);
      else if (word == "home")
        list.KeyInput(ListKey::Home, mods);
      else if (word == "end")
        list.KeyInput(ListKey::End, mods);
      else if (word == "pgup")
        list.KeyInput(ListKey::PageUp, mods);
      else if (word == "pgdn")
        list.KeyInput(ListKey::PageDown, mods);
      else
        ADD_FAILURE() << "unknown action " << word;
    }
  }
  std::vector<int> Selected() const {
    std::vector<int> rows;
    // The search includes the row it starts from, so it goes on at r + 1; starting again at r
    // would find the same row without end.
    for (uint16_t r = list.NextSelectedRow(0); r != kNoRow; r = list.NextSelectedRow(r + 1)) {
      rows.push_back(r);
    }
    return rows;
  }

  std::unique_ptr<FakeView> view;
  std::vector<std::unique_ptr<Item>> items;
  // Declared last and therefore destroyed first: the list calls its view when it dies, so the view
  // must still exist then.
  SelectionList list;
};

// A fresh list with the given number of rows in a view of fullRows, a script for Run, and the
// selection and current row it must leave.
struct SelectionCase {
  const char* name;
  int rows;
  int fullRows;
  const char* script;
  std::vector<int> selected;
  int current;  // -1: no current row
};

// The current row moves apart from the selection: in "click 1 ctrl 3 ctrl 5 ctrl 3" row 3 ends up
// unselected but current. Ctrl with Shift gives the range the opposite of the clicked row's state,
// so an unselected row 4 selects 2 to 4, while a selected row 1 clears 1 to 3. Page up goes one
// row less than page down: from 29 it reaches 20 with ten full rows, but page down goes from 0 to
// 10.
const SelectionCase kCases[] = {
    {"plain click selects the row alone", 8, 10, "click 2 click 5", {5}, 5},
    {"click below the last row takes the last row", 4, 10, "click 9", {3}, 3},
    {"ctrl click toggles one row", 8, 10, "click 1 ctrl 3 ctrl 5 ctrl 3", {1, 5}, 3},
    {"shift click selects from the current row", 8, 10, "click 2 shift 5", {2, 3, 4, 5}, 5},
    {"shift click upwards", 8, 10, "click 5 shift 2", {2, 3, 4, 5}, 2},
    {"shift click without current row takes the clicked row", 8, 10, "shift 4", {4}, 4},
    {"shift click after focus ranges from row 0", 8, 10, "focus shift 3", {0, 1, 2, 3}, 3},
    {"ctrl shift sets the range to the opposite", 8, 10, "click 2 cshift 4", {2, 3, 4}, 4},
    {"ctrl shift on a selected row clears the range",
     8,
     10,
     "click 1 ctrl 2 ctrl 3 cshift 1",
     {},
     1},
    {"focus makes row 0 current, down goes to row 1", 8, 10, "focus down", {1}, 1},
    {"focus alone selects nothing", 8, 10, "focus", {}, 0},
    {"down stops at the last row", 3, 10, "click 1 down down down", {2}, 2},
    {"up stops at row 0", 3, 10, "click 1 up up", {0}, 0},
    {"home and end", 9, 10, "click 4 home", {0}, 0},
    {"end goes to the last row", 9, 10, "click 4 end", {8}, 8},
    {"shift down extends from the anchor", 9, 10, "click 3 S-down", {3, 4}, 4},
    {"down after shift down leaves one row", 9, 10, "click 3 S-down down", {5}, 5},
    {"shift up past the anchor", 9, 10, "click 3 S-down S-up S-up", {2, 3}, 2},
    {"shift end selects to the end", 6, 10, "click 2 S-end", {2, 3, 4, 5}, 5},
    {"page up from row 2 with 10 full rows goes to 0", 30, 10, "click 2 pgup", {0}, 0},
    {"page up steps full rows - 1", 30, 10, "click 5 end pgup", {20}, 20},
    {"page down steps full rows", 30, 10, "click 0 pgdn", {10}, 10},
    {"page down near the end goes to the last row", 30, 10, "click 0 pgdn pgdn", {29}, 29},
    {"page down with few rows goes to the last row", 5, 10, "click 0 pgdn", {4}, 4},
    {"down on a list without current row starts at row 0", 5, 10, "down", {0}, 0},
    {"keys on an empty list do nothing", 0, 10, "focus down up home end pgup pgdn S-down", {}, -1},
    {"clicks on an empty list do nothing", 0, 10, "click 0 shift 2", {}, -1},
};

TEST_F(SelectionListTest, SelectionCases) {
  for (const SelectionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The cases share one list. Without this reset, the focus and rows of the case before would
    // take part in the next.
    list.LoseFocus();
    list.Clear();
    Fill(c.rows, c.fullRows);
    Run(c.script);
    EXPECT_EQ(Selected(), c.selected);
    // The table writes -1 for no current row, while the list answers kNoRow, so the two are
    // matched here.
    EXPECT_EQ(c.current < 0 ? kNoRow : c.current, list.GetCurrentRow());
  }
}

TEST_F(SelectionListTest, SelectionLinkIsCalledOnEveryChangeByUser) {
  Fill(5);
  int calls = 0;
  list.SetLink7(Link([&](void* sender) {
    EXPECT_EQ(sender, &list);
    ++calls;
    return 0L;
  }));
  // Five actions, two by mouse and three by key, each change the selection and so call the link
  // once.
  Run("click 1 ctrl 2 down S-down home");
  EXPECT_EQ(calls, 5);
  // Keys moved the current row on to 0, but the last clicked row and its mode still belong to the
  // Ctrl click on row 2.
  EXPECT_EQ(list.GetLastClickedRow(), 2);
  EXPECT_EQ(list.GetLastClick().mode, ClickMode::Toggle);
  Run("focus");
  EXPECT_EQ(calls, 5);  // focus is no selection change
}

TEST_F(SelectionListTest, DoubleClickCallsItsLinkAndKeepsTheSelection) {
  Fill(5);
  int doubles = 0;
  list.SetDoubleClickHandler(Link([&](void*) { return ++doubles, 0L; }));
  Run("click 3");
  // The second press lands on row 1 while row 3 is selected. The click count of 2 makes it a
  // double click, which must call the link without selecting the row under it.
  list.MouseButtonDown({5, 1 * kRowHeight + 3}, ClickMode::Single, 2);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(Selected(), std::vector<int>{3});
}

TEST_F(SelectionListTest, LinkSettersAnswerTheLinkTheyReplace) {
  using Setter = Link (SelectionList::*)(Link);
  const Setter setters[] = {&SelectionList::SetLink1, &SelectionList::SetLink2,
                            &SelectionList::SetLink3, &SelectionList::SetLink4,
                            &SelectionList::SetLink5, &SelectionList::SetLink6,
                            &SelectionList::SetLink7, &SelectionList::SetDoubleClickHandler};
  for (Setter set : setters) {
    // The first call replaces an empty link, the second the one that answers 11. Callers can keep
    // the returned link and put it back later.
    EXPECT_FALSE((list.*set)(Link([](void*) { return 11L; })).IsSet());
    Link old = (list.*set)(Link([](void*) { return 22L; }));
    EXPECT_EQ(old.Call(), 11);
  }
}

TEST_F(SelectionListTest, EditingKeysCallTheirLinksWithTheirResult) {
  Fill(3);
  // One editing key, the setter of its link, and a number of its own, so that a key wired to the
  // wrong link gives a wrong result.
  struct KeyCase {
    ListKey key;
    Link (SelectionList::*set)(Link);
    long result;
  };
  const KeyCase keys[] = {
      {ListKey::Return, &SelectionList::SetLink2, 2},
      {ListKey::Insert, &SelectionList::SetLink6, 6},
      {ListKey::Delete, &SelectionList::SetLink3, 3},
      {ListKey::Cut, &SelectionList::SetLink4, 4},
      {ListKey::Copy, &SelectionList::SetLink5, 5},
      {ListKey::Paste, &SelectionList::SetLink1, 1},
  };
  for (const KeyCase& k : keys) {
    long r = -1;
    EXPECT_FALSE(list.KeyInput(k.key, {}, &r)) << "an empty link leaves the key unhandled";
    long value = k.result;
    (list.*k.set)(Link([value](void*) { return value; }));
    EXPECT_TRUE(list.KeyInput(k.key, {}, &r));
    EXPECT_EQ(r, k.result);
  }
  long n = 0;
  // New has no setter in the table: it goes to the link of Insert, which answers 6.
  EXPECT_TRUE(list.KeyInput(ListKey::New, {}, &n)) << "the key function for new";
  EXPECT_EQ(n, 6);
  // Paste and new still reach their links on an empty list.
  list.Clear();
  long r = 0;
  EXPECT_TRUE(list.KeyInput(ListKey::Paste, {}, &r));
  EXPECT_EQ(r, 1);
}

TEST_F(SelectionListTest, RemovingRowsMovesCurrentAndKeepsPlaces) {
  Fill(6);
  Run("click 2");
  // Six rows, row 2 current. Without it the object of row 3 moves up to place 2, and the current
  // row stays at 2.
  list.RemoveRow(2);  // the following row takes the current place
  EXPECT_EQ(list.GetCurrentRow(), 2);
  EXPECT_EQ(list.GetRowObject(2), items[3].get());
  list.RemoveRow(0);  // a row above: the current row stays the same row
  EXPECT_EQ(list.GetCurrentRow(), 1);
  EXPECT_EQ(list.GetRowObject(1), items[3].get());
  Run("end");
  // Objects 1, 3, 4 and 5 are left, with the last at place 3. Removing it leaves no following row,
  // so the current row falls back to place 2.
  list.RemoveRow(list.GetRowCount() - 1);  // the last row: the new last row
  EXPECT_EQ(list.GetCurrentRow(), list.GetRowCount() - 1);
  while (list.GetRowCount()) list.RemoveRow(0);
  EXPECT_FALSE(list.HasCurrentRow());
  EXPECT_EQ(list.GetCurrentRow(), kNoRow);
  list.RemoveRow(0);  // out of range: nothing
}

TEST_F(SelectionListTest, LookupsAndSelectionAccessors) {
  Fill(4);
  list.SetObjectSelected(items[2].get(), true);
  list.SetTextSelected("row0", true);
  EXPECT_EQ(list.GetSelectedCount(), 2);
  EXPECT_TRUE(list.IsObjectSelected(items[2].get()));
  EXPECT_TRUE(list.IsTextSelected("row0"));
  EXPECT_FALSE(list.IsTextSelected("nothing"));
  // Rows 0 and 2 are selected, so a search from 1 finds 2. The one from 3 below finds nothing and
  // answers an empty text.
  EXPECT_EQ(list.NextSelectedRow(1), 2);
  EXPECT_EQ(list.NextSelectedObject(1), items[2].get());
  EXPECT_EQ(list.NextSelectedText(3), "");
  EXPECT_EQ(list.FindRowOfText("row3"), 3);
  // All rows carry an object here, so a null object matches none of them.
  EXPECT_EQ(list.FindRowOfObject(nullptr), kNoRow);
  EXPECT_EQ(list.GetRowObject(99), nullptr);
  EXPECT_EQ(list.GetRowText(99), "");
  list.UnselectAll();
  EXPECT_EQ(list.GetSelectedCount(), 0);
  list.RemoveObject(items[1].get());
  list.RemoveText("row3");
  EXPECT_EQ(list.GetRowCount(), 2);
  // Rows 1 and 3 are gone, so row2 moved up to place 1.
  EXPECT_EQ(list.GetRowText(1), "row2");
}

TEST_F(SelectionListTest, SortedInsertGoesBeforeTheFirstRowComparingBelow) {
  Fill(0);
  Item a(1), b(3), c(2), d(3);
  // The new object comes first and the row's object second; a negative answer puts the new row in
  // front of that row. The 2 gives 1 against a and -1 against b, so it lands between them. The
  // second 3 gives 0 against b, which is not below, so it goes to the end and equal items keep the
  // order they came in.
  auto byId = [](ListObject* n, ListObject* r) {
    return static_cast<Item*>(n)->id - static_cast<Item*>(r)->id;
  };
  list.InsertTextRowSorted(&a, "a", byId);
  list.InsertTextRowSorted(&b, "b", byId);
  list.InsertTextRowSorted(&c, "c", byId);
  list.InsertTextRowSorted(&d, "d", byId);  // equal to b: after it
  std::vector<std::string> texts;
  for (uint16_t i = 0; i < list.GetRowCount(); ++i) texts.push_back(list.GetRowText(i));
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "c", "b", "d"}));
}

TEST_F(SelectionListTest, KeyboardMovesScrollTheCurrentRowIntoView) {
  Fill(30, 10);
  Run("click 0 end");
  // Row 29 becomes the last of ten shown rows, so the top row is 29 - 9 = 20, and the scroll bar
  // has to show the same place.
  EXPECT_EQ(list.GetTopRow(), 20);
  EXPECT_EQ(view->vpos, 20);
  Run("home");
  EXPECT_EQ(list.GetTopRow(), 0);
  Run("pgdn");
  // The list scrolls just as far as needed: with row 1 at the top, row 10 is the last one in full
  // view.
  EXPECT_EQ(list.GetTopRow(), 1);  // row 10 is the first row below the ten shown
  EXPECT_EQ(list.GetCurrentRow(), 10);
}

TEST_F(SelectionListTest, LayoutFollowsRowsAndClientSize) {
  Fill(25, 10);
  EXPECT_EQ(list.GetRowHeight(), kRowHeight);
  EXPECT_EQ(list.GetFullRows(), 10);
  EXPECT_EQ(list.GetVisibleRows(), 10);
  // 25 rows with 10 in full view give a scroll maximum of 16.
  EXPECT_EQ(view->vmax, 25 - 10 + 1);
  EXPECT_EQ(view->hmax, SelectionRow::kWidth - 200);
  view->height = 10 * kRowHeight + 5;  // a part row counts as visible
  // The view does not report the new height by itself, so the list has to be told before the
  // counts change. At 125 pixels there are ten rows of 12 and 5 pixels of an eleventh.
  list.Resize();
  EXPECT_EQ(list.GetVisibleRows(), 11);
  EXPECT_EQ(list.GetFullRows(), 10);
  // A hidden view has nothing to lay out for, so the insert just marks the layout as pending.
  view->shown = false;
  list.InsertTextRow(nullptr, "x");
  EXPECT_TRUE(list.IsLayoutPending());
}

TEST_F(SelectionListTest, UpdateModeOffDefersLayoutAndRedrawToOneStep) {
  Fill(5, 10);
  // Filling the list already caused redraws, so the count is compared with this start value and
  // not with 0.
  const int invalidations = view->invalidations;
  list.SetUpdateMode(false);
  for (int i = 0; i < 30; ++i) list.InsertTextRow(nullptr, "more");
  EXPECT_TRUE(list.IsLayoutPending());
  EXPECT_EQ(view->invalidations, invalidations);
  list.SetUpdateMode(true);
  EXPECT_FALSE(list.IsLayoutPending());
  // The 5 rows and the 30 new ones give 35 - 10 + 1 = 26, worked out once for the whole batch.
  EXPECT_EQ(view->vmax, 35 - 10 + 1);
  EXPECT_EQ(view->invalidations, invalidations + 1);
}

TEST_F(SelectionListTest, InsertRowsPutsThemInOrderAsSingleInsertsWould) {
  Fill(4);
  Run("click 2");
  std::vector<std::unique_ptr<SelectionRow>> rows;
  for (const char* text : {"x", "y"}) rows.push_back(std::make_unique<SelectionRow>(nullptr, text));
  list.InsertRows(1, std::move(rows));
  std::vector<std::string> texts;
  for (uint16_t row = 0; row < list.GetRowCount(); ++row) texts.push_back(list.GetRowText(row));
  EXPECT_EQ(texts, (std::vector<std::string>{"row0", "x", "y", "row1", "row2", "row3"}));
  // Two rows went in at place 1, above the clicked row 2, so it is now row 4 and takes its
  // selection with it.
  EXPECT_EQ(list.GetLastClickedRow(), 4) << "the clicked row moved with its row";
  EXPECT_TRUE(list.IsRowSelected(4));
  rows.push_back(std::make_unique<SelectionRow>(nullptr, "end"));
  // kNoRow as the place means at the end: six rows are there, so the new one becomes row 6.
  list.InsertRows(kNoRow, std::move(rows));
  EXPECT_EQ(list.GetRowText(6), "end");
  // Seven rows fit into a view of ten, so there is nothing to scroll.
  EXPECT_EQ(view->vmax, 0);
}

TEST_F(SelectionListTest, PaintingDrawsVisibleRowsAndTheFocusFrame) {
  Fill(3);
  Run("click 1");
  RecordingOutputDevice dev;
  // The edges of the rectangle are included, so 0 to 119 covers ten rows of 12.
  list.Paint(dev, Rectangle(0, 0, 199, 10 * kRowHeight - 1));
  std::vector<std::string> texts;
  for (const DrawEntry& e : dev.Entries()) {
    // Painting makes other drawing calls too, so the text calls are picked out before the order of
    // rows is compared.
    if (e.call == DrawCall::Text) texts.push_back(e.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"row0", "row1", "row2"}));
  EXPECT_TRUE(list.FocusFrame().IsEmpty());  // no focus: no frame

  list.GetFocus();
  EXPECT_FALSE(list.FocusFrame().IsEmpty());
  Rectangle frame = list.FocusFrame();
  // Row 1 starts at 12, and the 10 pixel text is centred in it one pixel lower; the frame goes one
  // pixel outside the text, which gives 12 again.
  EXPECT_EQ(frame.top, kRowHeight + (kRowHeight - kTextHeight) / 2 - 1);
  EXPECT_EQ(frame.left, 3 - 1);
}

TEST_F(SelectionListTest, EmptyListShowsAFocusFrameAtTheTop) {
  Fill(0);
  list.GetFocus();
  // There is no row to frame, so the frame takes the height of one text line: from 2 to 11, edges
  // included, is 10 pixels. It ends at 197 in a view 200 wide.
  EXPECT_EQ(list.FocusFrame(), Rectangle(2, 2, 200 - 3, 2 + kTextHeight - 1));
  list.LoseFocus();
  EXPECT_TRUE(list.FocusFrame().IsEmpty());
}

TEST_F(SelectionListTest, IndentAndPictureMoveTheText) {
  // A picture that draws nothing and remembers where it was asked to. The field is mutable because
  // Draw is const.
  struct Picture : RowPicture {
    Size GetSize() const override { return {16, 14}; }
    void Draw(OutputDevice&, Point p) const override { at = p; }
    mutable Point at;
  } picture;
  Fill(0);
  list.InsertRow(nullptr, "deep", &picture, kNoRow, 2);
  EXPECT_EQ(list.GetRowHeight(), 16);  // picture 14 + 2
  RecordingOutputDevice dev;
  list.Paint(dev, Rectangle(0, 0, 199, 99));
  // Two levels of indent at 20 each and the margin of 3 give x = 43. The 14 pixel picture leaves 2
  // of the row's 16, one of them above it.
  EXPECT_EQ(picture.at, (Point{2 * 20 + 3, 1}));
  for (const DrawEntry& e : dev.Entries()) {
    if (e.call == DrawCall::Text) {
      // The text follows the picture: 43 plus its width of 16 plus a gap of 3 gives 62.
      EXPECT_EQ(e.points.at(0).x, 2 * 20 + 3 + 16 + 3);
    }
  }
}

TEST_F(SelectionListTest, DestroyingTheListTellsTheView) {
  // The view is made outside the inner block so that it outlives the list and can still be asked
  // whether it was told.
  auto v = std::make_unique<FakeView>(5);
  {
    SelectionList l;
    l.SetView(v.get());
  }
  EXPECT_TRUE(v->destroyed);
}

}  // namespace
}  // namespace zuv
