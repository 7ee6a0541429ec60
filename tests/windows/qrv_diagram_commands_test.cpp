// The QRV diagram's commands: joining two relations, arranging like the class
// hierarchy, the view commands and the fonts, with the rights each one needs.
#include <gtest/gtest.h>

#include "qrv_fixture.h"
#include "windows/class_tree_layout.h"
#include "windows/class_tree_view.h"
#include "windows/class_tree_view_window.h"

namespace zuv::qrv_test {
namespace {

class QrvCommands : public QrvFixture {
 protected:
  // The current user joins group "Users", who may change nothing made before.
  void BecomeRestrictedUser() {
    // Call this after making the objects that are to be protected, since the order of creation
    // against this call decides what the user may change.
    GroupRecord* users = AddGroup("Users", 1);
    app_.SetCurrentUser(AddUser("", "", "Users"), users);
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> texts;
    // Tests compare the whole list, so a second or unexpected error fails them just as a missing
    // one does.
    for (const ShownMessage& m : services_.MessagesOf(MessageKind::Error)) texts.push_back(m.text);
    return texts;
  }
};

// The cases share one model, which works only because each join is refused: five relations and
// five links must still be there when the next case starts.
TEST_F(QrvCommands, JoinRefusalsLeaveTheModelAlone) {
  ModelClass* x = MakeClass("X", 0, 0);
  ModelClass* y = MakeClass("Y", 3, 0);
  Relation* xy = Relate(x, y);
  Relation* yx = Relate(y, x);
  Relation* xy2 = Relate(x, y);
  Relation* derived = Relate(y, x, RelationKind::kInheritance);
  Relation* loop = Relate(x, x);
  // Lives on the stack and is not put in the objectbase's list, so the relation count stays at
  // five while xy2 points at it.
  Relation partnerOfX2(y, x, RelationKind::kReference, nullptr);
  diagram.Rebuild(window);
  struct Case {
    Relation* a;
    Relation* b;
    bool partnered;  // xy2 has a partner
    const char* error;
  } cases[] = {
      {xy, derived, false, "No inheritance."}, {derived, xy, false, "No inheritance."},
      {xy, xy2, false, "Not opposite."},     // both from X to Y
      {loop, loop, false, "Not opposite."},  // a loop dropped on itself
      {xy2, yx, true, "Has a partner."},       {yx, xy2, true, "Has a partner."},
  };
  // Messages and the modified mark are cleared in each round, so that a case is judged by its own
  // error and its own changes alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    xy2->SetPartner(c.partnered ? &partnerOfX2 : nullptr);
    services_.ClearMessages();
    ob.ClearModified();
    EXPECT_FALSE(diagram.CombineRelationLinks(window, LinkOf(c.a), LinkOf(c.b), ob));
    EXPECT_EQ(Errors(), (std::vector<std::string>{c.error}));
    EXPECT_EQ(ob.GetRelationLists().Relations().Count(), 5);
    EXPECT_EQ(diagram.Links().Count(), 5);
    EXPECT_EQ(ob.Document().IsModified(), 0);
  }
  // The last case leaves xy2 pointing at partnerOfX2, which dies with this function while the
  // objectbase lives on in the fixture; the pointer has to go first.
  xy2->SetPartner(nullptr);
}

// The half with the many-valued slot comes first, and a half without a slot counts like "n" here.
// For "1" / "n" the relation from Y to X carries the "n", so it becomes the first half although
// its link is passed second. When both sides are equal the order of the arguments stands.
TEST_F(QrvCommands, JoinPairsTheHalvesWithTheManyValuedSideFirst) {
  struct Case {
    const char* a;  // maximum cardinality of A's slot, or null: no slot
    const char* b;
    bool swapped;
    RelationPairing pairing;
  } cases[] = {
      {"n", "n", false, RelationPairing::kBothMany},
      {"n", "1", false, RelationPairing::kOneSingle},
      {"1", "n", true, RelationPairing::kOneSingle},
      {"1", "1", false, RelationPairing::kBothSingle},
      {nullptr, "1", false, RelationPairing::kOneSingle},
      {"1", nullptr, true, RelationPairing::kOneSingle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.a ? c.a : "-") << " / " << (c.b ? c.b : "-"));
    // The diagram is emptied first because its nodes and links refer to the classes and relations
    // deleted next; the relations then go before the classes they join.
    diagram.Clear();
    ob.GetRelationLists().DeleteAllRelations();
    ob.GetClassList().DeleteAll();
    ob.ClearModified();
    ModelClass* x = MakeClass("X", 0, 0);
    ModelClass* y = MakeClass("Y", 3, 0);
    Relation* r = Relate(x, y, RelationKind::kReference, c.a);
    Relation* s = Relate(y, x, RelationKind::kReference, c.b);
    // A bystander with the same ends as r but another kind: it shows that the join takes only the
    // second half out of the list and the diagram.
    Relation* other = Relate(x, y, RelationKind::kContainment);
    diagram.Rebuild(window);
    QrvLink* a = LinkOf(r);
    QrvLink* b = LinkOf(s);
    ASSERT_TRUE(diagram.CombineRelationLinks(window, a, b, ob));
    Relation* first = c.swapped ? s : r;
    Relation* second = c.swapped ? r : s;
    EXPECT_FALSE(first->IsSecondHalf());
    EXPECT_TRUE(second->IsSecondHalf());
    EXPECT_EQ(first->GetPartner(), second);
    EXPECT_EQ(second->GetPartner(), first);
    EXPECT_EQ(first->GetPairing(), c.pairing);
    // Slots can be paired only when both halves have one, so the two cases with a null cardinality
    // skip these checks.
    if (r->GetImplementingSlot() && s->GetImplementingSlot()) {
      EXPECT_EQ(r->GetImplementingSlot()->GetPartnerSlot(), s->GetImplementingSlot());
      EXPECT_EQ(s->GetImplementingSlot()->GetPartnerSlot(), r->GetImplementingSlot());
    }
    // The second half is owned by its partner now: out of the list and the diagram.
    EXPECT_FALSE(ob.GetRelationLists().ContainsRelation(second));
    EXPECT_TRUE(ob.GetRelationLists().ContainsRelation(first));
    EXPECT_TRUE(ob.GetRelationLists().ContainsRelation(other));
    EXPECT_EQ(LinkOf(second), nullptr);
    EXPECT_NE(LinkOf(first), nullptr);
    // Three links before the join, less the one of the second half, leave those of first and
    // other.
    EXPECT_EQ(diagram.Links().Count(), 2);
    EXPECT_EQ(ob.Document().IsModified(), 1);
    // A rebuild draws the pair once.
    diagram.Rebuild(window);
    EXPECT_EQ(diagram.Links().Count(), 2);
  }
}

// The two relations run in opposite directions and have no partner, so the missing right on one of
// them is the only ground for the refusal. Holding the right on the link passed first is not
// enough.
TEST_F(QrvCommands, JoinNeedsTheRightOnBothRelations) {
  ModelClass* x = MakeClass("X", 0, 0);
  ModelClass* y = MakeClass("Y", 3, 0);
  Relation* theirs = Relate(x, y);
  BecomeRestrictedUser();
  Relation* mine = Relate(y, x);
  diagram.Rebuild(window);
  EXPECT_FALSE(diagram.CombineRelationLinks(window, LinkOf(mine), LinkOf(theirs), ob));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"No right to join."}));
  EXPECT_EQ(mine->GetPartner(), nullptr);
  EXPECT_EQ(ob.GetRelationLists().Relations().Count(), 2);
}

// The expected cells come from running the class tree's own builder on the same classes and view,
// so the tests compare two results instead of fixed positions and hold when the tree's spacing
// changes.
class Arrange : public QrvCommands {
 protected:
  // Base with two subclasses, and a class of its own; all on one cell to begin with.
  Arrange() {
    base = MakeClass("Base", 7, 7);
    left = MakeClass("Left", 7, 7);
    right = MakeClass("Right", 7, 7);
    lone = MakeClass("Lone", 7, 7);
    ob.AddInheritance(base, left, 0, 1, "");
    ob.AddInheritance(base, right, 0, 1, "");
    // All four classes want cell (7, 7), so this rebuild moves the later ones and writes their new
    // positions back. The modified mark is cleared afterwards to leave only what the tested
    // command does.
    diagram.Rebuild(window);
    ob.ClearModified();
  }
  // Where the class tree puts each class, in grid cells of the diagram.
  std::vector<Point> ExpectedCells() {
    ClassTreeLayout layout;
    // The builder reads the view and its exclusiveness from its window, so both are copied from
    // the diagram's window at each call, before the layout is built.
    paint_window_.view = window.view;
    paint_window_.exclusive = window.exclusive;
    ClassTreeView(paint_window_).BuildLayout(layout);
    std::vector<Point> cells;
    // OwnPositions and Placements use this same class order, so index 1 is Left and index 2 is
    // Right in each of the lists.
    for (ModelClass* cls : {base, left, right, lone}) {
      GraphNode* box = layout.FindNodeOfObject(cls);
      // The result depends on the diagram's current cell size, so the diagram must have been
      // rebuilt before. The coordinate is widened to 64 bits before it is doubled, which keeps a
      // large one from overflowing. A class without a box gives (-1, -1).
      cells.push_back(box ? Point{QrvDiagram::PixelToGrid(2 * int64_t{box->Rect().left},
                                                          diagram.GetCellWidth()),
                                  QrvDiagram::PixelToGrid(2 * int64_t{box->Rect().top},
                                                          diagram.GetCellHeight())}
                          : Point{-1, -1});
    }
    return cells;
  }
  std::vector<Point> OwnPositions() {
    std::vector<Point> cells;
    for (ModelClass* cls : {base, left, right, lone}) {
      cells.push_back({cls->GetQrvPositionX(), cls->GetQrvPositionY()});
    }
    return cells;
  }
  std::vector<Point> Placements(View* view) {
    std::vector<Point> cells;
    for (ModelClass* cls : {base, left, right, lone}) {
      ViewPosition* p = cls->FindViewPlacement(view);
      // A class without a placement in the view gives (-1, -1) instead of a null access, so it
      // shows up as a mismatch in the comparison.
      cells.push_back(p ? Point{p->GetColumn(), p->GetRow()} : Point{-1, -1});
    }
    return cells;
  }

  // The class tree's builder measures on the device, in the window's view.
  class MeasuringWindow : public ClassTreeViewWindow {
   public:
    MeasuringWindow(Objectbase* ob, OutputDevice* device) : ob_(ob), device_(device) {
      ob_->GetWindowRegistry().Add(this);
    }
    ~MeasuringWindow() override {
      if (ob_) ob_->GetWindowRegistry().RemoveWindow(this);
    }
    void RequestRedraw(RedrawKind) override {}
    void Close() override {
      if (ob_) ob_->GetWindowRegistry().RemoveWindow(this);
    }
    void SetObjectbase(Objectbase* ob) override { ob_ = ob; }
    Objectbase* GetObjectbase() const override { return ob_; }
    // BuildLayout gets its layout as an argument, so this window has none to offer, and a layout
    // handed to SetGraphLayout is simply destroyed.
    ClassTreeLayout* GetGraphLayout() const override { return nullptr; }
    void SetGraphLayout(std::unique_ptr<ClassTreeLayout>) override {}
    View* GetView() const override { return view; }
    bool IsViewExclusive() const override { return exclusive; }
    OutputDevice* GetMeasureDevice() override { return device_; }

    View* view = nullptr;
    bool exclusive = false;

   private:
    Objectbase* ob_;
    OutputDevice* device_;
  };

  ModelClass* base;
  ModelClass* left;
  ModelClass* right;
  ModelClass* lone;
  // The objectbase and the device belong to the base fixture, so they exist before this member and
  // outlive it; its destructor can still leave the window registry.
  MeasuringWindow paint_window_{&ob, &device};
};

TEST_F(Arrange, TheLayoutCellLandsInTheGridCellOfTwiceItsPosition) {
  // A tree box at (150, 40) with cells of 100 x 30.
  EXPECT_EQ(QrvDiagram::PixelToGrid(2 * 150, 100), 3);
  // 80 / 30 is 2.67, rounded down to row 2.
  EXPECT_EQ(QrvDiagram::PixelToGrid(2 * 40, 30), 2);
}

TEST_F(Arrange, CancelChangesNothing) {
  // The answer is queued before the command because the command asks while it runs. The tests that
  // pass true as the second argument queue no answer.
  services_.QueueAnswer(Answer::Cancel);
  const std::vector<Point> before = OwnPositions();
  diagram.ArrangeLikeClassHierarchy(window, false);
  EXPECT_EQ(OwnPositions(), before);
  EXPECT_EQ(ob.Document().IsModified(), 0);
  EXPECT_EQ(services_.Messages().size(), 1u);  // the question
}

TEST_F(Arrange, WithoutAViewTheOwnPositionsAreWritten) {
  services_.QueueAnswer(Answer::Ok);
  // Worked out before the command runs, so the expectation cannot be coloured by the positions the
  // command writes.
  const std::vector<Point> expected = ExpectedCells();
  diagram.ArrangeLikeClassHierarchy(window, false);
  EXPECT_EQ(OwnPositions(), expected);
  EXPECT_EQ(ob.Document().IsModified(), 1);
  // The tree puts the subclasses right of their base, one below the other.
  EXPECT_GT(expected[1].x, expected[0].x);
  EXPECT_EQ(expected[1].x, expected[2].x);
  EXPECT_NE(expected[1].y, expected[2].y);
  // The nodes stand there before the window rebuilds; afterwards too.
  EXPECT_EQ(GridOf(left), expected[1]);
  diagram.Rebuild(window);
  EXPECT_EQ(GridOf(right), expected[2]);
}

TEST_F(Arrange, WithAViewExclusiveOrNotThePlacementsTheDiagramReadsAreWritten) {
  for (bool exclusive : {true, false}) {
    SCOPED_TRACE(exclusive);
    // The view holds all four classes, so exclusive or not the diagram shows the same nodes and
    // only the place where positions are stored is at stake. Each round gets a view of its own,
    // without placements from the round before.
    View* view = MakeView(exclusive ? "E" : "N", {base, left, right, lone});
    window.view = view;
    window.exclusive = exclusive;
    diagram.Rebuild(window);
    // Taken after the rebuild and compared after the command: with a view set, the classes' own
    // positions must stay as they were.
    const std::vector<Point> own = OwnPositions();
    const std::vector<Point> expected = ExpectedCells();
    diagram.ArrangeLikeClassHierarchy(window, true);
    EXPECT_EQ(Placements(view), expected);
    EXPECT_EQ(OwnPositions(), own);
    diagram.Rebuild(window);
    EXPECT_EQ(GridOf(left), expected[1]);
  }
}

TEST_F(Arrange, ClassesTheUserMayNotChangeStay) {
  // The constructor has already made the four classes, so the restricted user may move none of
  // them. One error covers them all.
  BecomeRestrictedUser();
  const std::vector<Point> before = OwnPositions();
  diagram.ArrangeLikeClassHierarchy(window, true);
  EXPECT_EQ(OwnPositions(), before);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Not all moved."}));
  EXPECT_EQ(ob.Document().IsModified(), 0);
}

// A is related to B as the source and to C as the target, and both directions count as connected.
// D and E are related only to each other and must stay out.
TEST_F(QrvCommands, PasteConnectedClassesQueuesThemForTheNextRebuild) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 2, 0);
  ModelClass* c = MakeClass("C", 4, 0);
  ModelClass* d = MakeClass("D", 6, 0);
  ModelClass* e = MakeClass("E", 8, 0);
  Relate(a, b);
  Relate(c, a);
  Relate(d, e);
  View* view = MakeView("V", {a});
  window.view = view;
  window.exclusive = true;
  diagram.Rebuild(window);
  // Without a selection there is no class to start from, so the view keeps its single class.
  diagram.PasteConnectedClasses(window);  // nothing selected
  EXPECT_EQ(view->GetClassList().Count(), 1);
  diagram.SelectAll();
  diagram.PasteConnectedClasses(window);
  EXPECT_TRUE(view->ContainsClass(b));
  EXPECT_TRUE(view->ContainsClass(c));
  EXPECT_FALSE(view->ContainsClass(d));
  EXPECT_EQ(diagram.PendingSelection(), (std::vector<ModelClass*>{b, c}));
  // A is deselected because a rebuild keeps the existing selection; otherwise A would be selected
  // along with the classes just pasted.
  EXPECT_FALSE(diagram.FindNodeOfClass(a)->IsSelected());
  EXPECT_EQ(ob.Document().IsModified(), 1);
  diagram.Rebuild(window);
  EXPECT_TRUE(diagram.FindNodeOfClass(b)->IsSelected());
  EXPECT_TRUE(diagram.FindNodeOfClass(c)->IsSelected());
  EXPECT_FALSE(diagram.FindNodeOfClass(a)->IsSelected());
  // Everything related is in the view already: nothing added, nothing queued.
  ob.ClearModified();
  // A needs to be selected again here, or the command would stop for want of a selection and not
  // because B and C are already in the view.
  diagram.FindNodeOfClass(a)->SetSelectedFlag(true);
  diagram.PasteConnectedClasses(window);
  EXPECT_TRUE(diagram.PendingSelection().empty());
  EXPECT_EQ(ob.Document().IsModified(), 0);
}

TEST_F(QrvCommands, RemoveSelectedFromViewDropsThePlacementOnlyWhenExclusive) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 2, 0);
  for (bool exclusive : {true, false}) {
    SCOPED_TRACE(exclusive);
    // The first round takes A out of its view, so the second starts with a new one that holds both
    // classes again.
    View* view = MakeView("V", {a, b});
    window.view = view;
    window.exclusive = exclusive;
    // This rebuild gives both classes a placement in the view, which the checks below need; the
    // mark is cleared after it so that only the removal is seen.
    diagram.Rebuild(window);
    ob.ClearModified();
    diagram.FindNodeOfClass(a)->SetSelectedFlag(true);
    diagram.RemoveSelectedFromView(window);
    EXPECT_FALSE(view->ContainsClass(a));
    EXPECT_TRUE(view->ContainsClass(b));
    // Without exclusiveness the diagram still shows a class that has left the view and reads its
    // position from the placement, so that has to stay. In an exclusive view the class is no
    // longer shown and the placement goes too.
    EXPECT_EQ(a->FindViewPlacement(view) != nullptr, !exclusive);
    EXPECT_NE(b->FindViewPlacement(view), nullptr);
    EXPECT_EQ(ob.Document().IsModified(), 1);
  }
}

TEST_F(QrvCommands, ViewCommandsNeedAViewAndTheRightOnIt) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 2, 0);
  Relate(a, b);
  diagram.Rebuild(window);
  ob.ClearModified();
  // With everything selected and B related to A, only the missing view can stop the two commands.
  // They then do nothing and show no message.
  diagram.SelectAll();
  diagram.PasteConnectedClasses(window);
  diagram.RemoveSelectedFromView(window);
  EXPECT_TRUE(services_.Messages().empty());
  EXPECT_EQ(ob.Document().IsModified(), 0);

  // Made before the user is restricted, so the user has no right on it. B is left out to give the
  // paste something it could add.
  View* view = MakeView("V", {a});
  window.view = view;
  window.exclusive = true;
  diagram.Rebuild(window);
  ob.ClearModified();
  BecomeRestrictedUser();
  diagram.SelectAll();
  diagram.PasteConnectedClasses(window);
  diagram.RemoveSelectedFromView(window);
  // One error from each of the two commands.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"No right on the view.", "No right on the view."}));
  EXPECT_EQ(view->GetClassList().Count(), 1);
  EXPECT_TRUE(diagram.PendingSelection().empty());
  EXPECT_EQ(ob.Document().IsModified(), 0);
}

TEST_F(QrvCommands, FontsAndTheCellTheyGive) {
  const Font chosen{"Courier", 20};
  // The dialogs take the queued fonts in order: the class font dialog gets the chosen one, the
  // relation font dialog gets nullopt, which stands for cancelling and leaves the old font in
  // place.
  services_.QueueFont(chosen);
  services_.QueueFont(std::nullopt);
  diagram.ChooseClassFont(window);
  EXPECT_EQ(window.classFont, chosen);
  diagram.ChooseRelationFont(window);  // cancelled
  EXPECT_EQ(window.relationFont, (Font{"Helvetica", 10}));
  EXPECT_EQ(services_.FontDialogs(), 2);

  MakeClass("A", 0, 0);
  diagram.Rebuild(window);
  // One character of 8 plus 12 makes 20; SetCellSizeFromClassFont has to keep this as the previous
  // width when it sets 172.
  const int32_t width = diagram.GetCellWidth();
  diagram.SetCellSizeFromClassFont(window);
  // "W" is 8 x 16: 20 x 8 + 12 by 16 + 12.
  EXPECT_EQ(diagram.GetCellWidth(), 172);
  EXPECT_EQ(diagram.GetCellHeight(), 28);
  EXPECT_EQ(diagram.GetPreviousCellWidth(), width);
  // The class font has to be set on the device before "W" is measured, and it is still set
  // afterwards.
  EXPECT_EQ(device.GetFont(), chosen);
}

}  // namespace
}  // namespace zuv::qrv_test
