// The QRV window's mouse protocol and commands without the widget: clicks and drags on
// boxes and lines, the rubber band, moves, end drops, the popups and the rights each
// change needs.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>
#include "foundation/resource_text.h"
#include "model/model_hooks.h"
#include "objectbase/class_operation_dialogs.h"
#include "objectbase/objectbase_hooks.h"
#include "platform/hooks.h"
#include "qrv_fixture.h"
#include "windows/diagram_command_ids.h"
#include "windows/qrv_window_core.h"

namespace zuv::qrv_test {
namespace {

// Sends logical mouse points and command numbers straight to a QrvWindowCore and checks three
// things after each: the model, the core's diagram and what the host was told. RecordingHost plays
// the real window; it keeps each kind of request in public fields, which tests read and sometimes
// preset, such as the scroll position. The fixture ties one core and one host to the shared
// objectbase and turns grid cells into points. A test makes its classes and relations first, calls
// Rebuild so that boxes and lines exist, and only then clicks, drags or runs a command. Dialog
// answers are queued before the step that asks for them.
class RecordingHost : public QrvWindowHost {
 public:
  explicit RecordingHost(OutputDevice* device) : device_(device) {}
  // Kept as plain numbers, so tests compare the last entry with 0 or 1: a moved selection ends
  // with 1, while a single move, a new relation or a delete ends with 0.
  void RequestRedraw(RedrawKind kind) override { redraws.push_back(static_cast<int32_t>(kind)); }
  void CloseWindow() override { ++closed; }
  PlatformWindow* GetPlatformWindow() override { return nullptr; }
  OutputDevice* GetMeasureDevice() override { return device_; }
  OutputDevice* GetOutputDevice() override { return device_; }
  void UpdateScrollRanges(const Rectangle&) override {}
  void SetCaption(const std::string& text) override { caption = text; }
  Point GetScrollPosition() const override { return scroll; }
  void ScrollToPoint(Point p) override { scroll = p; }
  void AutoScroll(Point pixel) override { autoScrolls.push_back(pixel); }
  void FeedbackChanged() override { ++feedback; }
  void SetPointer(QrvPointer p) override { pointer = p; }
  void TakeFocus() override {}
  void ShowPopup(const std::vector<QrvPopupItem>& items, Point) override {
    popups.push_back(items);
  }
  bool IsListWindowVisible() const override { return listShown; }
  void ShowListWindow(bool show) override { listShown = show; }
  void FillListWindow() override { ++listFills; }
  void SelectClassInList(ModelClass* cls) override { listSelected = cls; }
  bool IsOverviewVisible() const override { return overviewShown; }
  void ShowOverview(bool show) override { overviewShown = show; }
  // Succeeds each time; the failing clipboard in the cut test comes from services_, not from here.
  bool CopyDiagramPicture(const Rectangle& extent) override {
    copied.push_back(extent);
    return true;
  }

  // Tests preset this to prove that mouse points are logical: hits must not shift with it, while
  // the points sent to AutoScroll must.
  Point scroll;
  std::vector<int32_t> redraws;
  std::vector<Point> autoScrolls;
  std::vector<std::vector<QrvPopupItem>> popups;
  std::vector<Rectangle> copied;
  std::string caption;
  QrvPointer pointer = QrvPointer::Normal;
  ModelClass* listSelected = nullptr;
  int closed = 0;
  int feedback = 0;
  int listFills = 0;
  bool listShown = false;
  // A test writes this directly to imitate an overview opened elsewhere, so the core has to ask
  // IsOverviewVisible instead of trusting a flag of its own.
  bool overviewShown = false;

 private:
  OutputDevice* device_;
};

// Names one character wide: cells of 20 by 22 pixels.
class QrvWindowCoreTest : public QrvFixture {
 protected:
  // Each text is a number, a tab and the message. Tests compare shown errors with these words, so
  // a changed word here must change there too.
  QrvWindowCoreTest() {
    LoadMainTexts(
        "1234\tNo right on the class.\n1235\tNo right on the relation.\n"
        "1233\tNot all moved.\n1221\tNot opposite.\n1132\tUntitled\n");
    LoadSecondTexts("1574\tDelete classes?\n1579\tDelete relation?\n");
    ob.GetWindowRegistry().Add(&core);
  }
  // The core is destroyed right after this body, so without the removal the registry would keep a
  // pointer to a dead window.
  ~QrvWindowCoreTest() override { ob.GetWindowRegistry().RemoveWindow(&core); }

  // These sizes follow from the one-letter class names, and Rebuild asserts them. With them, cell
  // 4, 3 has its centre at 4 * 20 + 10 = 90 and 3 * 22 + 11 = 77.
  static constexpr int32_t kCw = 20;
  static constexpr int32_t kCh = 22;
  // The logical centre of a grid cell.
  static Point Centre(int32_t x, int32_t y) { return {x * kCw + kCw / 2, y * kCh + kCh / 2}; }
  // Node rectangles count grid cells, not pixels, so left and top still go through the other
  // Centre. A class without a box gives -999, -999, far from every cell used here.
  Point Centre(const ModelClass* cls) {
    QrvNode* node = core.Diagram().FindNodeOfClass(cls);
    return node ? Centre(node->Rect().left, node->Rect().top) : Point{-999, -999};
  }
  // The release is an offset from the press point, not a point of its own. A move is sent even for
  // a zero offset, so a plain click also passes through MouseMove.
  void LeftClick(Point p, int32_t mods = 0, Point release = {0, 0}) {
    core.MouseDown(p, kQrvLeftButton, mods, 1);
    core.MouseMove({p.x + release.x, p.y + release.y});
    core.MouseUp({p.x + release.x, p.y + release.y}, kQrvLeftButton, mods);
  }
  // Ctrl with the right button is what moves things; the same button without Ctrl opens the popup.
  // Both points are absolute, unlike the offset in LeftClick.
  void RightDrag(Point from, Point to) {
    core.MouseDown(from, kQrvRightButton, kQrvCtrl, 1);
    core.MouseMove(to);
    core.MouseUp(to, kQrvRightButton, kQrvCtrl);
  }
  // Also false when the class has no box, so a false result alone does not prove that the box is
  // there and unselected.
  bool Selected(const ModelClass* cls) {
    QrvNode* node = core.Diagram().FindNodeOfClass(cls);
    return node && node->IsSelected();
  }
  // Searches the core's own diagram, not the fixture's second one; null when the relation has no
  // line there.
  QrvLink* CoreLink(const Relation* relation) {
    for (QrvLink* link : core.Diagram().Links()) {
      if (link->GetRelation() == relation) return link;
    }
    return nullptr;
  }
  // Reads the cell from the box in the diagram. The position stored in the class is separate, and
  // tests that care about both compare both.
  Point Cell(const ModelClass* cls) {
    QrvNode* node = core.Diagram().FindNodeOfClass(cls);
    return node ? Point{node->Rect().left, node->Rect().top} : Point{-999, -999};
  }
  // Call this after the classes are made and drawn, so that only the changes under test meet the
  // rights check.
  void BecomeRestrictedUser() {
    GroupRecord* users = AddGroup("Users", 1);
    app_.SetCurrentUser(AddUser("", "", "Users"), users);
  }
  // Returning the whole list lets one comparison check the texts, their order and their number.
  std::vector<std::string> Errors() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : services_.MessagesOf(MessageKind::Error)) texts.push_back(m.text);
    return texts;
  }
  // Every point in the tests is computed from the cell size, so a different size would make clicks
  // miss. A failed ASSERT leaves only this helper; the calling test runs on.
  void Rebuild() {
    core.Rebuild();
    ASSERT_EQ(core.Diagram().GetCellWidth(), kCw);
    ASSERT_EQ(core.Diagram().GetCellHeight(), kCh);
  }

  // Must stay declared before the core, which takes a reference to it; members are destroyed in
  // reverse order, so the host outlives the core.
  RecordingHost host{&device};
  QrvWindowCore core{&ob, host};
};

// The limit holds for each axis by itself: 10, 10 is still a click although the diagonal is about
// 14 pixels, while 11 on one axis starts a drag.
TEST_F(QrvWindowCoreTest, AClickWithinTenPixelsSelectsAndElevenDrawAReflexiveRelation) {
  ModelClass* a = MakeClass("A", 1, 1);
  Rebuild();
  struct Case {
    Point wobble;
    bool creates;
  } cases[] = {
      {{10, 0}, false}, {{0, -10}, false}, {{10, 10}, false}, {{11, 0}, true}, {{0, -11}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wobble.x << "," << c.wobble.y);
    // Selection survives a Rebuild and a plain click on a selected box flips it off, so each case
    // has to start with nothing selected.
    core.Diagram().ClearSelection(core);
    const int32_t before = ob.GetRelationLists().Relations().Count();
    // Starts left of the centre so that the release stays on the box.
    LeftClick({a->GetQrvPositionX() * kCw + 4, a->GetQrvPositionY() * kCh + 11}, 0, c.wobble);
    EXPECT_EQ(ob.GetRelationLists().Relations().Count(), before + (c.creates ? 1 : 0));
    if (c.creates) {
      Relation* made = ob.GetRelationLists().Relations().GoLast();
      EXPECT_EQ(made->GetFromClass(), a);
      // The press is at 24, 33 in a box spanning 20 to 40 by 22 to 44. An offset of 11, 0 ends at
      // 35, 33 and one of 0, -11 at 24, 22, so both ends of the relation are A.
      EXPECT_EQ(made->GetToClass(), a);
      EXPECT_EQ(host.redraws.back(), 0);
    } else {
      EXPECT_TRUE(Selected(a));
      EXPECT_EQ(core.GetPopupNode(), core.Diagram().FindNodeOfClass(a));
    }
    Rebuild();
  }
}

TEST_F(QrvWindowCoreTest, CtrlClicksAddToTheSelectionAndAPlainClickTakesItsBoxAlone) {
  ModelClass* a = MakeClass("A", 1, 1);
  ModelClass* b = MakeClass("B", 3, 1);
  ModelClass* c = MakeClass("C", 5, 1);
  Rebuild();
  LeftClick(Centre(a), kQrvCtrl);
  LeftClick(Centre(b), kQrvCtrl);
  EXPECT_TRUE(Selected(a) && Selected(b) && !Selected(c));
  LeftClick(Centre(c));
  EXPECT_TRUE(!Selected(a) && !Selected(b) && Selected(c));
  // C was selected by a plain click; Ctrl still adds to it, so the way a box was selected makes no
  // difference.
  LeftClick(Centre(a), kQrvCtrl);
  EXPECT_TRUE(Selected(a) && Selected(c));
  // A plain click on one of two selected boxes flips it and clears the other.
  LeftClick(Centre(a));
  EXPECT_TRUE(!Selected(a) && !Selected(b) && !Selected(c));
  EXPECT_EQ(ob.GetRelationLists().Relations().Count(), 0);
}

TEST_F(QrvWindowCoreTest, TheRubberBandSelectsExactlyTheBoxesItEncloses) {
  ModelClass* a = MakeClass("A", 20, 10);
  ModelClass* b = MakeClass("B", 21, 11);
  ModelClass* c = MakeClass("C", 23, 10);
  ModelClass* d = MakeClass("D", 1, 1);
  Rebuild();
  LeftClick(Centre(d));
  ASSERT_TRUE(Selected(d));
  // Scrolled far away: the points stay logical, as the band does.
  host.scroll = {380, 200};
  // The band runs from 398, 218 to 442, 266. A covers 400 to 420 by 220 to 242 and B 420 to 440 by
  // 242 to 264, each inside by at least two pixels; C begins at 460 and stays out.
  const Point from{20 * kCw - 2, 10 * kCh - 2};
  const Point to{22 * kCw + 2, 12 * kCh + 2};
  core.MouseDown(from, kQrvLeftButton, 0, 1);
  EXPECT_EQ(host.pointer, QrvPointer::Band);
  core.MouseMove({21 * kCw, 11 * kCh});
  core.MouseMove(to);
  ASSERT_TRUE(core.GetFeedback().band.has_value());
  EXPECT_EQ(*core.GetFeedback().band, Rectangle(from.x, from.y, to.x, to.y));
  // Auto-scrolling gets window pixels, the logical point less the scroll position: 442 - 380 = 62
  // and 266 - 200 = 66.
  EXPECT_EQ(host.autoScrolls.back(), (Point{to.x - 380, to.y - 200}));
  core.MouseUp(to, kQrvLeftButton, 0);
  EXPECT_TRUE(Selected(a) && Selected(b));
  // D was selected before the band, so this also shows that a band without Ctrl replaces the old
  // selection.
  EXPECT_FALSE(Selected(c) || Selected(d));
  EXPECT_FALSE(core.GetFeedback().band.has_value());
  EXPECT_EQ(host.pointer, QrvPointer::Normal);
}

TEST_F(QrvWindowCoreTest, BoxesMovedOntoTakenCellsLandTwoRowsLowerUntilACellIsFree) {
  ModelClass* a = MakeClass("A", 1, 1);
  ModelClass* b = MakeClass("B", 2, 1);
  ModelClass* c = MakeClass("C", 3, 1);
  MakeClass("X", 2, 3);  // under B's target
  MakeClass("Y", 3, 3);  // under C's target
  MakeClass("Z", 3, 5);  // and two rows below it
  Rebuild();
  for (ModelClass* cls : {a, b, c}) LeftClick(Centre(cls), kQrvCtrl);
  // Clears the mark left by the setup, so that the check below sees only what the move did.
  ob.ClearModified();
  RightDrag(Centre(a), Centre(1, 3));
  // The drag shifts all three boxes by 0, 2. A finds 1, 3 free. B meets X at 2, 3 and goes on to
  // 2, 5. C meets Y at 3, 3 and Z at 3, 5 and ends at 3, 7.
  EXPECT_EQ(Cell(a), (Point{1, 3}));
  EXPECT_EQ(Cell(b), (Point{2, 5}));
  EXPECT_EQ(Cell(c), (Point{3, 7}));
  EXPECT_EQ((Point{c->GetQrvPositionX(), c->GetQrvPositionY()}), (Point{3, 7}));
  EXPECT_EQ(ob.Document().IsModified(), 1);
  EXPECT_EQ(host.redraws.back(), 1);
}

TEST_F(QrvWindowCoreTest, ASingleMoveKeepsNothingForTheNextSelectionMove) {
  ModelClass* a = MakeClass("A", 1, 1);
  ModelClass* b = MakeClass("B", 2, 1);
  ModelClass* c = MakeClass("C", 8, 8);
  Rebuild();
  LeftClick(Centre(a), kQrvCtrl);
  LeftClick(Centre(b), kQrvCtrl);
  // A selection move that is dropped where it started, then C alone.
  RightDrag(Centre(a), Centre(a));
  // C is not part of the selection, so it moves alone although A and B are still selected.
  RightDrag(Centre(c), Centre(9, 9));
  EXPECT_EQ(Cell(c), (Point{9, 9}));
  Rebuild();
  ASSERT_TRUE(Selected(a) && Selected(b));
  // The shift is now 0, 1 for A and B. Anything kept from C's shift of 1, 1 or from the drag
  // without movement would show in their cells.
  RightDrag(Centre(a), Centre(1, 2));
  EXPECT_EQ(Cell(a), (Point{1, 2}));
  EXPECT_EQ(Cell(b), (Point{2, 2}));
}

// Unlike a selection move, a single box does not look for a free cell further down: on a taken
// target it stays where it was.
TEST_F(QrvWindowCoreTest, ASingleMoveOntoATakenCellLeavesTheBox) {
  ModelClass* a = MakeClass("A", 1, 1);
  MakeClass("B", 4, 1);
  Rebuild();
  RightDrag(Centre(a), Centre(4, 1));
  EXPECT_EQ(Cell(a), (Point{1, 1}));
  RightDrag(Centre(a), Centre(6, 2));
  EXPECT_EQ(Cell(a), (Point{6, 2}));
  EXPECT_EQ((Point{a->GetQrvPositionX(), a->GetQrvPositionY()}), (Point{6, 2}));
  EXPECT_EQ(host.redraws.back(), 0);
}

TEST_F(QrvWindowCoreTest, AnEndDroppedOnAClassMovesThatEnd) {
  ModelClass* a = MakeClass("A", 1, 1);
  ModelClass* b = MakeClass("B", 4, 1);
  ModelClass* c = MakeClass("C", 4, 4);
  Relation* ab = Relate(a, b, RelationKind::kReference, "1");
  Rebuild();
  ASSERT_NE(CoreLink(ab), nullptr);
  // The line and its relation each carry a selection mark, and both are set by hand here instead
  // of by a click.
  CoreLink(ab)->SetSelectedFlag(true);
  ab->SetSelected(true);
  // The end square at B (the relation's to end), found on a second diagram of the same
  // classes through the stand-in window.
  diagram.Rebuild(window);
  // The second diagram has its own line object for the same relation, so the mark on the core's
  // line does not reach it.
  LinkOf(ab)->SetSelectedFlag(true);
  Point square{-1, -1};
  // Scans B's cell and 12 pixels around it, x from 68 to 111 and y from 10 to 55. Both loops end
  // at the first hit, because square.x is then no longer negative.
  for (int32_t x = 4 * kCw - 12; x < 5 * kCw + 12 && square.x < 0; ++x) {
    for (int32_t y = kCh - 12; y < 2 * kCh + 12 && square.x < 0; ++y) {
      window.pressPoint = {x, y};
      // Points on a box are skipped, so that the press later lands on the end square and not on a
      // class.
      if (!diagram.FindNodeAtPoint({x, y}) && diagram.HitEndSquare({x, y}, window) &&
          window.endDrag.relationNode) {
        square = {x, y};
      }
    }
  }
  ASSERT_GE(square.x, 0);
  // Queued before the release, since the question comes up while the drop is being handled.
  services_.QueueAnswer(Answer::Yes);
  host.scroll = {40, 10};
  core.MouseDown(square, kQrvRightButton, kQrvCtrl, 1);
  core.MouseMove({square.x + 5, square.y + 30});
  EXPECT_TRUE(core.GetFeedback().endFrame.has_value());
  // The release point decides the target: no move was sent to C's centre at 90, 99 before the
  // button went up.
  core.MouseUp(Centre(c), kQrvRightButton, kQrvCtrl);
  // Asked under its caption before the move.
  ASSERT_NE(services_.LastMessage(), nullptr);
  EXPECT_EQ(services_.LastMessage()->caption, LoadResourceString(937));
  EXPECT_EQ(ab->GetToClass(), c);
  EXPECT_EQ(ab->GetFromClass(), a);
  EXPECT_EQ(host.redraws.back(), 0);
}

TEST_F(QrvWindowCoreTest, TheRightsOfTheChangedClassesAreChecked) {
  ModelClass* a = MakeClass("A", 1, 1);
  ModelClass* b = MakeClass("B", 4, 1);
  Rebuild();
  BecomeRestrictedUser();
  // Lets the last check prove that none of the refused changes marked the document as modified.
  ob.ClearModified();
  // A relation drawn from A.
  core.MouseDown(Centre(a), kQrvLeftButton, 0, 1);
  core.MouseMove(Centre(b));
  core.MouseUp(Centre(b), kQrvLeftButton, 0);
  EXPECT_EQ(ob.GetRelationLists().Relations().Count(), 0);
  // A moved box.
  RightDrag(Centre(a), Centre(7, 7));
  EXPECT_EQ((Point{a->GetQrvPositionX(), a->GetQrvPositionY()}), (Point{1, 1}));
  // Deleted through the popup, and as part of the selection.
  services_.QueueAnswer(Answer::Yes);
  // One Yes for each of the two delete commands, so a question left unanswered cannot be the
  // reason why the classes survive.
  services_.QueueAnswer(Answer::Yes);
  core.MouseDown(Centre(a), kQrvRightButton, 0, 1);
  core.MouseUp(Centre(a), kQrvRightButton, 0);
  // True means only that the command was handled here; the refusal shows in the error list and the
  // class count.
  EXPECT_TRUE(core.ExecuteCommand(660));
  LeftClick(Centre(b), kQrvCtrl);
  EXPECT_TRUE(core.ExecuteCommand(660));
  EXPECT_EQ(ob.GetClassList().Count(), 2);
  // One message for each refused attempt: the drawn relation, the moved box, the delete through
  // the popup and the delete of the selection.
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"No right on the class.", "No right on the class.",
                                      "No right on the class.", "No right on the class."}));
  EXPECT_EQ(ob.Document().IsModified(), 0);
}

TEST_F(QrvWindowCoreTest, DeleteAfterAPopupDeletesOnlyThatClass) {
  ModelClass* a = MakeClass("A", 1, 1);
  ModelClass* b = MakeClass("B", 3, 1);
  ModelClass* c = MakeClass("C", 5, 1);
  Rebuild();
  LeftClick(Centre(a), kQrvCtrl);
  LeftClick(Centre(b), kQrvCtrl);
  // A and B stay selected while the popup opens on C. The delete that follows must take the
  // popup's box and leave the selection alone.
  core.MouseDown(Centre(c), kQrvRightButton, 0, 1);
  core.MouseUp(Centre(c), kQrvRightButton, 0);
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0], core.NodePopupItems());
  ASSERT_EQ(core.GetPopupNode(), core.Diagram().FindNodeOfClass(c));
  services_.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(core.ExecuteCommand(660));
  EXPECT_EQ(services_.MessagesOf(MessageKind::YesNo).size(), 1u);
  EXPECT_EQ(ob.GetClassList().Count(), 2);
  EXPECT_EQ(ob.FindClassByQualifiedName("C"), nullptr);
  EXPECT_EQ(core.Diagram().Nodes().Count(), 2);  // the window forgot the box at once
  // The box is gone from the diagram, so a popup node still set would point to nothing valid.
  EXPECT_EQ(core.GetPopupNode(), nullptr);
  EXPECT_EQ(host.redraws.back(), 0);
  (void)a;
  (void)b;
}

TEST_F(QrvWindowCoreTest, DeleteAsksFirstOnlyWithWarningsAndNoKeepsEverything) {
  ModelClass* a = MakeClass("A", 1, 1);
  ModelClass* b = MakeClass("B", 4, 1);
  Relation* ab = Relate(a, b);
  Rebuild();
  // A marker set by hand gives the line a known place to click: 65, 25 is the middle of it, in the
  // gap between A, which ends at 40, and B, which starts at 80.
  CoreLink(ab)->SetMarkerRect(Rectangle(60, 20, 70, 30));
  // A selected line asks 1579.
  LeftClick({65, 25});
  ASSERT_EQ(core.GetSelectedLink(), CoreLink(ab));
  services_.QueueAnswer(Answer::No);
  EXPECT_TRUE(core.ExecuteCommand(660));
  ASSERT_EQ(services_.MessagesOf(MessageKind::YesNo).size(), 1u);
  EXPECT_EQ(services_.MessagesOf(MessageKind::YesNo)[0].text, "Delete relation?");
  EXPECT_EQ(ob.GetRelationLists().Relations().Count(), 1);
  // No new click is needed: after the No the line is still selected, so the second command acts on
  // it again.
  services_.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(core.ExecuteCommand(660));
  EXPECT_EQ(ob.GetRelationLists().Relations().Count(), 0);
  EXPECT_EQ(core.Diagram().Links().Count(), 0);
  // Without the Warnings option the selected classes go at once.
  ob.GetLayoutOptions().warnings = false;
  // Drops the two questions asked about the relation; otherwise the check for no questions would
  // find them.
  services_.ClearMessages();
  LeftClick(Centre(a), kQrvCtrl);
  LeftClick(Centre(b), kQrvCtrl);
  EXPECT_TRUE(core.ExecuteCommand(660));
  EXPECT_TRUE(services_.MessagesOf(MessageKind::YesNo).empty());
  EXPECT_EQ(ob.GetClassList().Count(), 0);
}

TEST_F(QrvWindowCoreTest, CutDeletesOnlyWhatReachedTheClipboard) {
  ModelClass* a = MakeClass("A", 1, 1);
  Rebuild();
  LeftClick(Centre(a));
  services_.SetClipboardFails(true);
  // Handled although the copy failed. The class stays, and stays selected, so the second cut works
  // without another click.
  EXPECT_TRUE(core.ExecuteCommand(657));
  EXPECT_EQ(ob.GetClassList().Count(), 1);
  services_.SetClipboardFails(false);
  EXPECT_TRUE(core.ExecuteCommand(657));
  EXPECT_EQ(ob.GetClassList().Count(), 0);
  // A cut does not ask, even though the Warnings option, which makes a delete ask, is untouched
  // here.
  EXPECT_TRUE(services_.MessagesOf(MessageKind::YesNo).empty());
}

TEST_F(QrvWindowCoreTest, DraggingALineOntoAnotherPairsOrRefuses) {
  ModelClass* a = MakeClass("A", 1, 1);
  ModelClass* b = MakeClass("B", 4, 1);
  Relation* ab = Relate(a, b);
  Relation* ab2 = Relate(a, b);
  Relation* ba = Relate(b, a);
  Rebuild();
  // Stacked markers without overlap, at 20 to 30, 40 to 50 and 60 to 70, so that each test point
  // hits exactly one line.
  CoreLink(ab)->SetMarkerRect(Rectangle(60, 20, 70, 30));
  CoreLink(ab2)->SetMarkerRect(Rectangle(60, 40, 70, 50));
  CoreLink(ba)->SetMarkerRect(Rectangle(60, 60, 70, 70));
  core.MouseDown({65, 25}, kQrvLeftButton, 0, 1);
  ASSERT_TRUE(core.GetFeedback().line.has_value());
  core.MouseMove({65, 45});
  EXPECT_EQ(core.GetFeedback().line->second, (Point{65, 45}));
  core.MouseUp({65, 45}, kQrvLeftButton, 0);
  // Both lines run from A to B; only relations in opposite directions can be partners, so the drop
  // is refused and no partner is set.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Not opposite."}));
  EXPECT_EQ(ab->GetPartner(), nullptr);
  EXPECT_FALSE(core.GetFeedback().line.has_value());
  core.MouseDown({65, 25}, kQrvLeftButton, 0, 1);
  // No move comes before this release, so the line to pair with is found from the release point
  // and not from the last drag feedback.
  core.MouseUp({65, 65}, kQrvLeftButton, 0);
  EXPECT_EQ(ab->GetPartner(), ba);
  EXPECT_EQ(core.GetSelectedLink(), nullptr);
  EXPECT_EQ(host.redraws.back(), 0);
}

TEST_F(QrvWindowCoreTest, PlaceClassAtPointStoresTheCellInTheClassAndItsViewPlacement) {
  ModelClass* a = MakeClass("A", 1, 1);
  View* view = MakeView("V", {a});
  core.SetView(view);
  Rebuild();
  auto* fresh = new ModelClass(&ob);
  fresh->SetName("N");
  // Appended by hand instead of through MakeClass, so that the missing placement below is certain
  // and the one found later comes from PlaceClassAtPoint.
  ob.GetClassList().Append(fresh);  // as a new class is made: in no view
  ASSERT_EQ(fresh->FindViewPlacement(view), nullptr);
  // The point is 130, 99, which gives column 130 / 20 = 6 and row 99 / 22 = 4.
  core.PlaceClassAtPoint(fresh, Centre(6, 4));
  EXPECT_EQ((Point{fresh->GetQrvPositionX(), fresh->GetQrvPositionY()}), (Point{6, 4}));
  ViewPosition* placement = fresh->FindViewPlacement(view);
  ASSERT_NE(placement, nullptr);
  EXPECT_EQ((Point{placement->GetColumn(), placement->GetRow()}), (Point{6, 4}));
  Rebuild();
  EXPECT_EQ(Cell(fresh), (Point{6, 4}));
  // Without a view the box takes the class's own position, so this fails if only the view
  // placement had been stored.
  core.SetView(nullptr);
  Rebuild();
  EXPECT_EQ(Cell(fresh), (Point{6, 4}));
}

TEST_F(QrvWindowCoreTest, TogglesSwitchFromTheRealStateAndMarksFollowIt) {
  const uint16_t diagramToggles[] = {798, 828, 829, 830};
  // Each toggle runs twice: the first run proves the change, the second puts the state back for
  // the rest of the test.
  for (uint16_t id : diagramToggles) {
    SCOPED_TRACE(id);
    const bool before = *core.IsCommandChecked(id);
    EXPECT_TRUE(core.ExecuteCommand(id));
    EXPECT_EQ(*core.IsCommandChecked(id), !before);
    EXPECT_TRUE(core.ExecuteCommand(id));
    EXPECT_EQ(*core.IsCommandChecked(id), before);
  }
  host.overviewShown = true;  // shown from elsewhere: the next toggle hides it
  EXPECT_TRUE(core.ExecuteCommand(674));
  EXPECT_FALSE(host.overviewShown);
  // Comparing the optional with false also requires that it holds a value, so an unknown command
  // would fail here.
  EXPECT_EQ(core.IsCommandChecked(674), false);
  EXPECT_TRUE(core.ExecuteCommand(679));
  EXPECT_TRUE(host.listShown);
  EXPECT_EQ(host.listFills, 1);
  EXPECT_EQ(core.IsCommandChecked(679), true);
}

TEST_F(QrvWindowCoreTest, CommandsOfOtherPartsAreLeftToTheApplicationOrStayDisabled) {
  HooksInUse<ModelHooks> noRelationDialogs(WithHook(&ModelHooks::relationDialogs, nullptr));
  // The application's: the objectbase's dialogs, generating, make and printing.
  for (uint16_t id : {686, 690, 695, 696, 697, 699, 705, 706, 713, 714, 715, 740, 742, 743, 744,
                      746, 749, 751, 764, 765, 766, 767, 769, 775, 668, 707, 359, 673, 866}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(core.ExecuteCommand(id));
    // IsCommandEnabled has three answers: no value for a command that is not this window's, false
    // for one it owns but keeps disabled, and true for one that can run.
    EXPECT_FALSE(core.IsCommandEnabled(id).has_value());
  }
  // Handled and disabled: what has no implementation here yet.
  for (uint16_t id : {663, 672, 687, 700, 708, 747, 748, 718, 844, 845, 745, 796, 797}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(core.IsCommandEnabled(id), false);
    // A disabled command still counts as handled, so it is not passed on to the application as an
    // unknown one would be.
    EXPECT_TRUE(core.ExecuteCommand(id));
  }
}

TEST_F(QrvWindowCoreTest, AForgottenClassLeavesNoPointerBehind) {
  ModelClass* a = MakeClass("A", 1, 1);
  ModelClass* b = MakeClass("B", 3, 1);
  Relate(a, b);
  Rebuild();
  // A move with no button pressed sets the hover node and selects that class in the list window.
  core.MouseMove(Centre(a));
  EXPECT_EQ(host.listSelected, a);
  core.MouseDown(Centre(a), kQrvRightButton, 0, 1);
  core.MouseUp(Centre(a), kQrvRightButton, 0);
  ASSERT_EQ(core.GetHoverNode(), core.Diagram().FindNodeOfClass(a));
  ASSERT_EQ(core.GetPopupNode(), core.GetHoverNode());
  core.ForgetObject(a);
  EXPECT_EQ(core.GetHoverNode(), nullptr);
  EXPECT_EQ(core.GetPopupNode(), nullptr);
  // The forgotten class takes its box and the line to B with it; only B's box remains.
  EXPECT_EQ(core.Diagram().Nodes().Count(), 1);
  EXPECT_EQ(core.Diagram().Links().Count(), 0);
  EXPECT_EQ(host.redraws.back(), 0);
  // A relation drag from B whose box goes creates nothing.
  core.MouseDown(Centre(b), kQrvLeftButton, 0, 1);
  ASSERT_NE(core.GetPressedNode(), nullptr);
  core.ForgetObject(b);
  EXPECT_EQ(core.GetPressedNode(), nullptr);
  core.MouseUp(Centre(b), kQrvLeftButton, 0);
  // The one relation is the one from A to B made at the start. ForgetObject cleans up the window
  // and leaves the model as it is.
  EXPECT_EQ(ob.GetRelationLists().Relations().Count(), 1);
  EXPECT_EQ(core.Diagram().Nodes().Count(), 0);
}

TEST_F(QrvWindowCoreTest, EveryPopupItemHasOneRowAndTheViewRowsFollowTheView) {
  std::set<uint16_t> ids;
  for (const auto& row : QrvWindowCore::Commands().Rows()) {
    // insert reports false when the id is already in the set, so a second row for the same command
    // fails here.
    EXPECT_TRUE(ids.insert(row.id).second) << "twice: " << row.id;
  }
  ModelClass* a = MakeClass("A", 1, 1);
  core.SetView(MakeView("V", {a}));
  Rebuild();
  std::vector<QrvPopupItem> items = core.NodePopupItems();
  for (const QrvPopupItem& item : QrvWindowCore::LinkPopupItems()) items.push_back(item);
  for (const QrvPopupItem& item : items) {
    // Items with id 0 name no command and need no row.
    if (item.id != 0) {
      EXPECT_TRUE(ids.count(item.id)) << "no row: " << item.id;
    }
  }
  // The items that act on the view are enabled exactly while there is one.
  const uint16_t viewRows[] = {kCmdViewOff, kCmdPasteConnected, kCmdRemoveFromView};
  for (uint16_t id : viewRows) EXPECT_EQ(core.IsCommandEnabled(id), true) << id;
  core.SetView(nullptr);
  for (uint16_t id : viewRows) EXPECT_EQ(core.IsCommandEnabled(id), false) << id;
}

// "New class" asks the installed dialogs for the names; a double click on empty space
// places the classes made at the point, the command does not.
TEST_F(QrvWindowCoreTest, NewClassesAreTypedIntoTheDialogAndPlacedAtADoubleClick) {
  struct NameDialogs : ClassOperationDialogs {
    bool RunAddNewClass(DocumentWindow* window, std::string& typed) override {
      asked.push_back(window);
      // Empty names stand for a cancelled dialog: nothing is typed and the caller gets false.
      if (!names) return false;
      typed = *names;
      return true;
    }
    DuplicateNameAnswer RunDuplicateClassNames(DocumentWindow*, const std::string&,
                                               std::string&) override {
      return DuplicateNameAnswer::kCancelled;
    }
    std::optional<std::string> names;
    std::vector<DocumentWindow*> asked;
  } dialogs;
  // Declared after the dialogs it points to, so the hook goes away before they do.
  HooksInUse<ObjectbaseHooks> classOperationsHook(
      WithHook(&ObjectbaseHooks::classOperations, &dialogs));
  MakeClass("A", 1, 1);
  Rebuild();
  struct Case {
    const char* name;
    std::optional<std::string> typed;
    bool doubleClick;
    const char* made;  // null: nothing made
  };
  // The cancelled cases come first on purpose of the shared point: once P is placed at 4, 3, that
  // cell is no longer empty space.
  const Case cases[] = {
      {"cancelled double click", std::nullopt, true, nullptr},
      {"cancelled command", std::nullopt, false, nullptr},
      {"double click", "P", true, "P"},
      {"command", "Q", false, "Q"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    dialogs.names = k.typed;
    dialogs.asked.clear();
    const int32_t before = ob.GetClassList().Count();
    const int fills = host.listFills;
    if (k.doubleClick) {
      // The last argument is the click count; 2 makes it a double click, and the press alone
      // triggers the dialog.
      core.MouseDown(Centre(4, 3), kQrvLeftButton, 0, 2);
      // Expected for the cancelled double click too, so the list is refilled whether or not a
      // class was made.
      EXPECT_EQ(host.listFills, fills + 1);
    } else {
      EXPECT_TRUE(core.ExecuteCommand(656));
    }
    // Exactly one question per case, asked on behalf of the core itself.
    EXPECT_EQ(dialogs.asked, (std::vector<DocumentWindow*>{&core}));
    if (!k.made) {
      EXPECT_EQ(ob.GetClassList().Count(), before);
      continue;
    }
    EXPECT_EQ(ob.GetClassList().Count(), before + 1);
    ModelClass* cls = ob.FindClassByQualifiedName(k.made);
    ASSERT_NE(cls, nullptr);
    if (k.doubleClick) {
      EXPECT_EQ((Point{cls->GetQrvPositionX(), cls->GetQrvPositionY()}), (Point{4, 3}));
    }
  }
}

}  // namespace
}  // namespace zuv::qrv_test
