// The list windows offscreen, driven by real mouse and key events.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/control_holder.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/dialog_helpers.h"
#include "foundation/ui/list_box_widget.h"
#include "foundation/ui/selection_list_widget.h"
#include "platform/qt/qt_output_device.h"
#include "platform/testing/test_services.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

// Drives the list, combo box and dialog helper widgets with synthetic Qt events and checks what
// reaches the controls behind them. Press, Key and GiveFocus deliver events straight to a widget,
// so no real pointer or window manager is needed for them. The selection list tests share a
// fixture that fills rows and replays short scripts of clicks and keys. The list box and combo box
// tests pair a control with its window and look at both sides, including which of the two is
// destroyed first. The remaining tests compare converted strings, painted pixels, loaded text and
// recorded status texts.
void Press(QWidget* target, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier,
           bool doubleClick = false) {
  QPointF local(pos);
  QPointF global(target->mapToGlobal(pos));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, mods);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      mods);
  QApplication::sendEvent(target, &release);
  // The double click event follows a complete press and release, so a widget sees a normal click
  // on the row first and its selection handling runs before the double click arrives.
  if (doubleClick) {
    QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton,
                    mods);
    QApplication::sendEvent(target, &dbl);
  }
}

void Key(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(target, &release);
}

// Tries to get real focus first. Where the platform does not grant it, a FocusIn event is sent by
// hand so that the widget's focus handling still runs; hasFocus() may stay false after that, and
// tests that depend on it have to ask.
void GiveFocus(QWidget* w) {
  w->activateWindow();
  w->setFocus(Qt::OtherFocusReason);
  if (!w->hasFocus()) {
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(w, &in);
  }
  QApplication::processEvents();
}

class SelectionListWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    widget = std::make_unique<SelectionListWidget>();
    widget->resize(300, 200);
    widget->show();
    // Lets the pending show and resize events arrive, so that the row geometry is settled before a
    // test computes click points.
    QApplication::processEvents();
  }
  // Appends n rows named "row 0" to "row n-1"; existing rows stay, so a test that wants a fresh
  // list clears it first.
  void Fill(int n) {
    for (int i = 0; i < n; ++i) widget->List().InsertTextRow(nullptr, "row " + std::to_string(i));
    QApplication::processEvents();
  }
  // Gives the vertical middle of a row in viewport coordinates, counted from the top row. With a
  // row height of 16 and top row 2, row 5 gives 3 * 16 + 8 = 56. The row has to be scrolled into
  // view, otherwise the point falls outside the viewport.
  QPoint RowPoint(int row) const {
    const SelectionList& l = widget->List();
    return QPoint(10, (row - l.GetTopRow()) * l.GetRowHeight() + l.GetRowHeight() / 2);
  }
  std::vector<int> Selected() const {
    std::vector<int> rows;
    const SelectionList& l = widget->List();
    // The search includes the row it starts from, hence the r + 1 to step past the last hit;
    // kNoRow ends the walk. The rows come out in ascending order.
    for (uint16_t r = l.NextSelectedRow(0); r != kNoRow; r = l.NextSelectedRow(r + 1)) {
      rows.push_back(r);
    }
    return rows;
  }
  // click N, ctrl N, shift N, or a key name; "S-" holds Shift on a key.
  void Run(const std::string& script) {
    // Words are replayed from left to right. Clicks go to the viewport, which receives the mouse
    // events of a scroll area, while keys go to the widget itself.
    std::istringstream in(script);
    std::string w;
    QWidget* vp = widget->viewport();
    while (in >> w) {
      int row = 0;
      Qt::KeyboardModifiers mods = Qt::NoModifier;
      // The prefix is cut off before the word is compared, so "S-down" becomes "down" with Shift
      // held. The click branches set their own modifiers and ignore this one.
      if (w.rfind("S-", 0) == 0) {
        mods = Qt::ShiftModifier;
        w = w.substr(2);
      }
      if (w == "click")
        in >> row, Press(vp, RowPoint(row));
      else if (w == "ctrl")
        in >> row, Press(vp, RowPoint(row), Qt::ControlModifier);
      else if (w == "shift")
        in >> row, Press(vp, RowPoint(row), Qt::ShiftModifier);
      else if (w == "down")
        Key(widget.get(), Qt::Key_Down, mods);
      else if (w == "up")
        Key(widget.get(), Qt::Key_Up, mods);
      else if (w == "home")
        Key(widget.get(), Qt::Key_Home, mods);
      else if (w == "end")
        Key(widget.get(), Qt::Key_End, mods);
      else if (w == "pgup")
        Key(widget.get(), Qt::Key_PageUp, mods);
      else if (w == "pgdn")
        Key(widget.get(), Qt::Key_PageDown, mods);
      else
        ADD_FAILURE() << w;
    }
  }
  std::unique_ptr<SelectionListWidget> widget;
};

// One script with its expected outcome. A current of -1 selects the page down checks, which ignore
// the selected field; another negative value means that no row is current.
struct WidgetCase {
  const char* name;
  int rows;
  const char* script;
  std::vector<int> selected;
  int current;
};

TEST_F(SelectionListWidgetTest, SelectionThroughRealEvents) {
  // The ctrl case shows that selection and current row are separate: 1, 4 and 6 are selected, the
  // second ctrl click takes 4 out again, yet 4 stays current as the row last clicked. In the Shift
  // case S-down extends from 3 to 4, then the plain down drops that range and selects 5 alone.
  const WidgetCase cases[] = {
      {"click", 10, "click 3", {3}, 3},
      {"ctrl click adds and removes", 10, "click 1 ctrl 4 ctrl 6 ctrl 4", {1, 6}, 4},
      {"shift click range", 10, "click 2 shift 5", {2, 3, 4, 5}, 5},
      {"shift down from the clicked row", 10, "click 3 S-down down", {5}, 5},
      {"home and end", 10, "click 4 end", {9}, 9},
      {"home", 10, "click 4 home", {0}, 0},
      {"page down moves a page", 60, "click 0 pgdn", {0 + 0}, -1},  // checked below
      {"keys on an empty list do nothing", 0, "down up home end pgdn", {}, -2},
  };
  for (const WidgetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one widget, so the rows of the previous case have to go before the next
    // fill.
    widget->List().Clear();
    Fill(c.rows);
    GiveFocus(widget.get());
    Run(c.script);
    // The expected row depends on the font and the window height, so it is computed. If 12 rows
    // fit completely, rows 0 to 11 are visible and page down from row 0 lands on row 12, which
    // forces the list to scroll.
    if (c.current == -1) {
      int full = widget->List().GetFullRows();
      EXPECT_GT(full, 1);
      EXPECT_EQ(widget->List().GetCurrentRow(), full);
      EXPECT_EQ(Selected(), std::vector<int>{full});
      EXPECT_EQ(widget->verticalScrollBar()->value(), widget->List().GetTopRow());
      EXPECT_GT(widget->List().GetTopRow(), 0);
      continue;
    }
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(widget->List().GetCurrentRow(), c.current < 0 ? kNoRow : c.current);
  }
}

// A screen reader finds a list whose children are the rows, with their texts, places and
// states, and follows the selection and the current row as the user moves.
TEST_F(SelectionListWidgetTest, AScreenReaderReadsTheRows) {
  Fill(30);
  GiveFocus(widget.get());
  Run("click 2 ctrl 4");
  // The platform may refuse real focus, so the expectations on focused items below follow the
  // actual state instead of assuming it.
  const bool focused = widget->hasFocus();
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(widget.get());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_TRUE(list->state().multiSelectable);
  ASSERT_EQ(list->childCount(), 30);
  // The four rows cover the different states: 0 is plain, 2 was selected by the click, 4 was added
  // with Ctrl and is current, 29 is out of view.
  for (int row : {0, 2, 4, 29}) {
    SCOPED_TRACE(row);
    QAccessibleInterface* item = list->child(row);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("row %1").arg(row));
    EXPECT_EQ(item->parent(), list);
    // Parent and index have to agree with child(), so that a client can walk from an item back to
    // its place in the list.
    EXPECT_EQ(list->indexOfChild(item), row);
    EXPECT_EQ(item->state().selected, row == 2 || row == 4);
    EXPECT_EQ(item->state().focused, focused && row == 4);
    // The last row lies below the visible rows.
    EXPECT_EQ(item->state().offscreen, row == 29);
  }
  EXPECT_EQ(list->focusChild(), focused ? list->child(4) : nullptr);
  // The row under a point, in screen coordinates.
  const QPoint third = widget->viewport()->mapToGlobal(RowPoint(3));
  EXPECT_EQ(list->childAt(third.x(), third.y()), list->child(3));
  EXPECT_TRUE(list->child(3)->rect().contains(third));
  // A row taken away: its interface no longer answers.
  QAccessibleInterface* last = list->child(29);
  // The interface was fetched before the removal and is asked again afterwards, so the object has
  // to outlive its row and report itself invalid.
  widget->List().RemoveRow(29);
  EXPECT_FALSE(last->isValid());
  EXPECT_EQ(list->childCount(), 29);
}

TEST_F(SelectionListWidgetTest, FocusMakesRowZeroCurrentAndDownGoesToRowOne) {
  // Focus is taken away both for real and by a FocusOut event, so the list counts as unfocused
  // when the rows arrive, whatever the platform did on show.
  widget->clearFocus();
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  QApplication::sendEvent(widget.get(), &out);
  Fill(5);
  // Rows added without focus leave the list without a current row; gaining focus then makes row 0
  // current, and Down starts from there.
  EXPECT_FALSE(widget->List().HasCurrentRow());
  GiveFocus(widget.get());
  EXPECT_EQ(widget->List().GetCurrentRow(), 0);
  Key(widget.get(), Qt::Key_Down);
  EXPECT_EQ(Selected(), std::vector<int>{1});
}

// The reverse order of the test above: the list is empty when it gets the focus, so the current
// row can only be set when the first rows are inserted.
TEST_F(SelectionListWidgetTest, RowsAddedWhileFocusedGetACurrentRow) {
  GiveFocus(widget.get());
  Fill(3);
  EXPECT_EQ(widget->List().GetCurrentRow(), 0);
  Key(widget.get(), Qt::Key_Down);
  EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(SelectionListWidgetTest, ClickBelowTheLastRowAndDoubleClick) {
  Fill(3);
  int doubles = 0, changes = 0;
  // The handlers count through the comma operator and return 0. They hold references to the local
  // counters, so they must not be called after the test body ends.
  widget->List().SetDoubleClickHandler(Link([&](void*) { return ++doubles, 0L; }));
  widget->List().SetLink7(Link([&](void*) { return ++changes, 0L; }));
  // Three rows end well above y = 180, so this click hits empty space, and the last row is
  // selected.
  Press(widget->viewport(), QPoint(10, 180));
  EXPECT_EQ(Selected(), std::vector<int>{2});
  Press(widget->viewport(), RowPoint(1), Qt::NoModifier, true);
  EXPECT_EQ(doubles, 1);
  // One change came from the click below the rows and one from the first press on row 1; the
  // double click event itself adds none.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(SelectionListWidgetTest, EditingKeysReachTheirLinks) {
  Fill(2);
  std::vector<std::string> got;
  // Builds a link that appends its word to the record. The word is captured by value because the
  // parameter is gone by the time the link runs.
  auto rec = [&](const char* what) {
    return Link([&got, what](void*) { return got.push_back(what), 1L; });
  };
  // The link numbers do not follow the order of the keys: Return calls link 2, Delete 3, Insert 6,
  // Ctrl+C 5, Ctrl+V 1 and Ctrl+X 4. The shared record proves both the mapping and that each key
  // fires its link once.
  widget->List().SetLink2(rec("return"));
  widget->List().SetLink3(rec("delete"));
  widget->List().SetLink6(rec("new"));
  widget->List().SetLink5(rec("copy"));
  widget->List().SetLink1(rec("paste"));
  widget->List().SetLink4(rec("cut"));
  GiveFocus(widget.get());
  Key(widget.get(), Qt::Key_Return);
  Key(widget.get(), Qt::Key_Delete);
  Key(widget.get(), Qt::Key_Insert);
  Key(widget.get(), Qt::Key_C, Qt::ControlModifier);
  Key(widget.get(), Qt::Key_V, Qt::ControlModifier);
  Key(widget.get(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(got, (std::vector<std::string>{"return", "delete", "new", "copy", "paste", "cut"}));
}

TEST_F(SelectionListWidgetTest, PaintsSelectedRowsThroughTheOutputDevice) {
  Fill(4);
  Press(widget->viewport(), RowPoint(1));
  QImage image = widget->viewport()->grab().toImage();
  int rh = widget->List().GetRowHeight();
  // Column 200 lies to the right of the short row texts, so the sample hits the row background and
  // not a letter. Rows 1 and 2 are sampled at mid height.
  QColor selected = image.pixelColor(200, rh + rh / 2);
  QColor plain = image.pixelColor(200, 2 * rh + rh / 2);
  EXPECT_EQ(selected, QColor(0, 0, 128));
  EXPECT_EQ(plain, QColor(255, 255, 255));
}

TEST(ListBoxWidgetTest, MultipleSelectionByClicksAndKeys) {
  // The holder is declared before the parent window and therefore outlives it.
  ControlHolder holder;
  QWidget parent;
  parent.resize(200, 200);
  // The parent window owns the box; the QPointer turns null once the box is deleted, which the end
  // of the test relies on.
  QPointer<ListBoxWidget> box = CreateMultiListBox(holder, &parent);
  box->resize(200, 200);
  parent.show();
  for (const char* t : {"a", "b", "c", "d"}) holder.InsertEntry(t);
  QApplication::processEvents();
  int rh = box->RowHeight();
  int changes = 0;
  holder.SetSelectHandler(Link([&](void*) { return ++changes, 0L; }));
  Press(box->viewport(), QPoint(5, rh / 2));
  // In this mode a plain click toggles its entry and leaves the others alone, so entries 0 and 2
  // are both selected now and the next click takes 2 out again.
  Press(box->viewport(), QPoint(5, 2 * rh + rh / 2));
  EXPECT_EQ(holder.GetSelectEntryCount(), 2);
  Press(box->viewport(), QPoint(5, 2 * rh + rh / 2));
  EXPECT_FALSE(holder.IsEntryPosSelected(2));
  GiveFocus(box);
  // Down moves through the entries without changing the selection; entry 3 is the last of the
  // four, and Space then selects it.
  Key(box, Qt::Key_Down);
  Key(box, Qt::Key_Down);
  Key(box, Qt::Key_Space);
  EXPECT_TRUE(holder.IsEntryPosSelected(3));
  // Three clicks and one Space make four changes; the two Down keys do not count.
  EXPECT_EQ(changes, 4);
  int doubles = 0;
  holder.SetSecondHandler(Link([&](void*) { return ++doubles, 0L; }));
  Press(box->viewport(), QPoint(5, rh / 2), Qt::NoModifier, true);
  EXPECT_EQ(doubles, 1);

  holder.DestroyControl();  // the window goes with its control
  // The box is deleted through a posted DeferredDelete event, which has to be delivered by hand
  // here because no event loop is left to do it.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(box.isNull());
}

// The class list and the other list boxes read as lists of their entries.
TEST(ListBoxWidgetTest, AScreenReaderReadsTheEntries) {
  ControlHolder holder;
  QWidget parent;
  QPointer<ListBoxWidget> box = CreateMultiListBox(holder, &parent);
  box->resize(200, 200);
  parent.show();
  for (const char* t : {"Alpha", "B\xe9ta", "Gamma"}) holder.InsertEntry(t);  // one Latin-1
  QApplication::processEvents();
  const int rh = box->RowHeight();
  Press(box->viewport(), QPoint(5, rh + rh / 2));
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(box.data());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_TRUE(list->state().multiSelectable);
  ASSERT_EQ(list->childCount(), 3);
  // The byte E9 in the entry is the Latin-1 form of the letter that UTF-8 writes as C3 A9, so both
  // must give the same accessible name.
  const QString names[] = {QStringLiteral("Alpha"), QString::fromUtf8("B\xc3\xa9ta"),
                           QStringLiteral("Gamma")};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    QAccessibleInterface* entry = list->child(i);
    EXPECT_EQ(entry->text(QAccessible::Name), names[i]);
    EXPECT_EQ(entry->state().selected, i == 1);
    const QPoint centre = box->viewport()->mapToGlobal(QPoint(5, i * rh + rh / 2));
    EXPECT_EQ(list->childAt(centre.x(), centre.y()), entry);
  }
  // Without its control the window shows nothing, and its entries no longer answer.
  QAccessibleInterface* first = list->child(0);
  // Posted deletions are not delivered before the check, so the entry has to become invalid
  // through the loss of the control alone.
  holder.DestroyControl();
  EXPECT_FALSE(first->isValid());
}

TEST(ListBoxWidgetTest, SingleSelectionFollowsTheKeys) {
  ControlHolder holder;
  // Without a parent window the unique_ptr is the sole owner, which lets the test destroy the
  // window before its control.
  std::unique_ptr<ListBoxWidget> box(CreateListBox(holder, nullptr, kListStyleSorted));
  box->resize(150, 100);
  box->show();
  // The sorted style orders the entries as Apple, fig, pear, so the first Down selects "Apple" and
  // End selects "pear", although "pear" was inserted first.
  for (const char* t : {"pear", "Apple", "fig"}) holder.InsertEntry(t);
  QApplication::processEvents();
  GiveFocus(box.get());
  Key(box.get(), Qt::Key_Down);
  EXPECT_EQ(holder.GetSelectEntry(), "Apple");
  Key(box.get(), Qt::Key_End);
  EXPECT_EQ(holder.GetSelectEntry(), "pear");
  box.reset();  // the window goes first: the control stays usable
  holder.InsertEntry("kiwi");
  EXPECT_EQ(holder.GetEntryCount(), 4);
}

TEST(ComboBoxWidgetTest, ShowsTheEntriesAndWritesChoiceAndTextBack) {
  ObjectListBox box;
  ListObject anna, bert;
  box.InsertEntryWithObject("anna", &anna);
  box.InsertEntryWithObject("b\xe9rt", &bert);  // Latin-1
  ComboBoxWidget combo(box);
  combo.show();
  ASSERT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(1), QString::fromUtf8("b\xc3\xa9rt"));
  int changes = 0;
  box.SetSelectHandler(Link([&](void*) { return ++changes, 0L; }));
  // Emits the signal that Qt sends when a user picks an item. Setting the current index from code
  // would not emit it, so the choice would not be tested.
  combo.activated(1);
  EXPECT_EQ(box.GetSelectEntryPos(), 1);
  EXPECT_EQ(changes, 1);
  combo.lineEdit()->setText("anna");
  // The entry is looked up by the text in the edit field, not by the selection, which still stood
  // at entry 1 when the text was set.
  EXPECT_EQ(ComboBoxFindTextEntry(box), 0);
  EXPECT_EQ(box.GetObjectAt(ComboBoxFindTextEntry(box)), &anna);
  // The combo was built before this insert, so it has to follow later changes to the list and not
  // just copy the entries once.
  box.InsertEntry("carl");
  EXPECT_EQ(combo.count(), 3);
}

// Typing and leaving the field keeps the text as typed and chooses nothing; only a pick
// from the list selects an entry.
TEST(ComboBoxWidgetTest, TypedTextStaysAsTypedAndChoosesNoEntry) {
  struct Case {
    const char* typed;
    Qt::Key leave;
  };
  // An editable QComboBox by default completes typed text without regard to case, which would turn
  // "alpha" or "Al" into "Alpha". The exact "Alpha" is there because even a full match must not
  // select the entry.
  const Case cases[] = {{"alpha", Qt::Key_Tab}, {"alpha", Qt::Key_Return}, {"ALPHA", Qt::Key_Tab},
                        {"Alpha", Qt::Key_Tab}, {"Alpha", Qt::Key_Return}, {"Al", Qt::Key_Tab}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.leave == Qt::Key_Tab ? " Tab" : " Return"));
    // Locals are destroyed in reverse order, so the list goes before the window and the combo it
    // owns; the widget has to cope with losing its list first.
    QWidget window;
    ObjectListBox box;
    box.InsertEntry("Alpha");
    box.InsertEntry("Beta");
    int chosen = 0;
    box.SetSelectHandler(Link([&](void*) { return ++chosen, 0L; }));
    auto* combo = new ComboBoxWidget(box, &window);
    auto* next = new QPushButton(QStringLiteral("next"), &window);
    next->move(0, 40);
    window.show();
    window.activateWindow();
    // Tab moves the focus only within an active window, so the test stops here if the window does
    // not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    combo->setFocus();
    QTest::keyClicks(combo->lineEdit(), QString::fromLatin1(c.typed));
    QTest::keyClick(combo->lineEdit(), c.leave);
    EXPECT_EQ(combo->lineEdit()->text().toStdString(), c.typed);
    EXPECT_EQ(box.GetEditText(), c.typed);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(box.GetSelectEntryPos(), kListEnd);
    // Return leaves the focus in the field, so the move to the button is checked for Tab only.
    if (c.leave == Qt::Key_Tab) {
      EXPECT_TRUE(next->hasFocus());
    }
    // A pick from the list still chooses.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(chosen, 1);
    EXPECT_NE(box.GetSelectEntryPos(), kListEnd);
  }
}

TEST(QtOutputDeviceTest, TextIsUtf8WhenValidElseLatin1) {
  EXPECT_EQ(QtOutputDevice::ToDisplayString("gr\xc3\xbc\xc3\x9f"), QString::fromUtf8("grüß"));
  // The bytes FC and DF do not form valid UTF-8, so the whole string is read as Latin-1 and gives
  // the same text as the line above.
  EXPECT_EQ(QtOutputDevice::ToDisplayString("gr\xfc\xdf"), QString::fromUtf8("grüß"));
  // ED A0 80 would encode U+D800. Since it is rejected, each byte becomes one Latin-1 character,
  // which gives a length of 3.
  EXPECT_EQ(QtOutputDevice::ToDisplayString(std::string_view("\xed\xa0\x80", 3)).size(), 3)
      << "an encoded surrogate is no valid UTF-8";
  // The way back writes UTF-8, so text that came in as Latin-1 does not return to its old bytes:
  // "gr\xfc\xdf" has four bytes, its result six.
  EXPECT_EQ(QtOutputDevice::FromDisplayString(QString::fromUtf8("grüß")), "gr\xc3\xbc\xc3\x9f");
}

TEST(QtOutputDeviceTest, RectanglesCoverTheirInclusiveCorners) {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QtOutputDevice dev(painter, {20, 20});
    dev.SetPen(Pen{Color::Black(), 0, PenStyle::Solid});
    dev.SetBrush(Brush{Color::Red(), BrushStyle::Solid});
    // Both corners belong to the rectangle, so it covers columns 2 to 10, nine pixels. The border
    // lies on 2 and 10, the fill between them, and 11 stays white.
    dev.DrawRect(Rectangle(2, 2, 10, 10));
    dev.SetPen(Pen{Color::Black(), 0, PenStyle::None});
    dev.SetBrush(Brush{Color::Blue(), BrushStyle::Solid});
    // Without a pen the fill has to reach the corner itself: 14 to 16 is blue and 17 is untouched.
    dev.DrawRect(Rectangle(14, 14, 16, 16));
    // Equal corners still cover one pixel, which turns from white to black.
    dev.InvertRect(Rectangle(0, 18, 0, 18));
  }
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(11, 11), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(17, 17), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(0, 18), QColor(Qt::black));
}

TEST(DialogHelpersTest, FileIntoPlainTextControlAndFilters) {
  TempDir dir;
  std::string path = dir.File("view.txt");
  // Binary mode keeps the CR LF pair and the single Latin-1 byte exactly as written; the control
  // must show a plain line break and the accented letter.
  std::ofstream(path, std::ios::binary) << "caf\xe9\r\nline 2\n";
  QPlainTextEdit edit;
  TestServices services;
  EXPECT_EQ(LoadFileIntoControl(edit, path, services), 1);
  EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("café\nline 2\n"));
  // With the file gone the load returns 0 instead of 1.
  std::remove(path.c_str());
  EXPECT_EQ(LoadFileIntoControl(edit, path, services), 0);

  QFileDialog dialog;
  // Labels and patterns alternate between the bars, and semicolons become spaces in the Qt filter.
  // The last label has an empty pattern and is left out.
  AddFileDialogFilters(dialog, "ObjectBase|*.zuv|Sources|*.cpp;*.h|broken|");
  EXPECT_EQ(dialog.nameFilters(), (QStringList{"ObjectBase (*.zuv)", "Sources (*.cpp *.h)"}));
}

TEST(DialogHelpersTest, AControlsHelpTextLeavesTheStatusLineWhenItsDialogCloses) {
  TestServices services;
  ScopedServices inUse(services);
  auto dialog = std::make_unique<QWidget>();
  auto* button = new QPushButton(QStringLiteral("OK"), dialog.get());
  button->setStatusTip(QStringLiteral("Activate changes and close dialog"));
  InstallHelpTextLink(button);
  dialog->show();
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  // The hover is sent as an event, since no pointer moves over the button offscreen.
  QApplication::sendEvent(button, &enter);
  EXPECT_EQ(services.StatusTexts(),
            (std::vector<std::string>{"Activate changes and close dialog"}));
  // Hiding the dialog withdraws the text by setting an empty one, although no leave event was sent
  // to the button.
  dialog->hide();
  EXPECT_EQ(services.StatusTexts(),
            (std::vector<std::string>{"Activate changes and close dialog", ""}));
  // Shown again and gone without a further hover: nothing more is withdrawn.
  dialog->show();
  dialog.reset();
  EXPECT_EQ(services.StatusTexts().size(), 2u);
}

}  // namespace
}  // namespace zuv
