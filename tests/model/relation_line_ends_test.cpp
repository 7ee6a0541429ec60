// Where relation lines meet class boxes, views, the relation edit window and printing
// the QRV diagram.
#include <vector>

#include "model/document_printing.h"
#include "model/model_hooks.h"
#include "model/modules/find_replace_context.h"
#include "model/qrv_window_view.h"
#include "model/relation_line_ends.h"
#include "platform/testing/recording_output_device.h"
#include "relations_fixture.h"

namespace zuv::relations_test {
namespace {

// A node in grid cell (column, row).
std::unique_ptr<QrvNode> NodeAt(int32_t column, int32_t row) {
  auto node = std::make_unique<QrvNode>(0, nullptr, 0);
  // Both corners are cells and both are included, so equal corners make a box of one cell. With
  // cells of 100 by 40, cell (2, 3) covers x 200 to 300 and y 120 to 160.
  node->PlaceRect(Rectangle(column, row, column, row));
  return node;
}

// End k of n sits (k + 1) / (n + 1) of the way along its side, and the order runs clockwise: up
// the left side, rightwards on top, down the right side, leftwards at the bottom. On the left with
// n = 3 the step is 40 / 4 = 10 up from y = 160, giving 150 for k = 0 and 130 for k = 2. At the
// bottom, k = 0 of 2 gives 300 - 33.3, cut to 266.
TEST(RelationLineEnds, SidePointsGoRoundTheBox) {
  auto node = NodeAt(2, 3);
  const QrvCellSize cell{100, 40};
  struct Case {
    int side;
    int32_t k;
    int32_t n;
    Point expected;
  } cases[] = {
      {kSideLeft, 0, 1, {200, 140}},   {kSideLeft, 0, 3, {200, 150}},
      {kSideLeft, 2, 3, {200, 130}},   {kSideTop, 0, 1, {250, 120}},
      {kSideTop, 0, 2, {233, 120}},    {kSideTop, 1, 2, {266, 120}},
      {kSideRight, 0, 1, {300, 140}},  {kSideRight, 0, 3, {300, 130}},
      {kSideBottom, 0, 1, {250, 160}}, {kSideBottom, 0, 2, {266, 160}},
      {kSideBottom, 1, 2, {233, 160}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QrvNodeGeometry::GetSidePoint(*node, cell, c.k, c.n, c.side), c.expected)
        << "side " << c.side << " k " << c.k << " n " << c.n;
  }
}

// The square has one edge on the box side at p and grows outwards from there. Cell width 60 gives
// a square of 8, reaching 4 to either side of p. Width 200 gives 15 outwards but 7 each way along
// the side, because half of 15 is cut, so it measures 15 by 14.
TEST(RelationLineEnds, EndSquaresLieOutsideTheBox) {
  const Point p{100, 50};
  struct Case {
    int32_t width;
    int side;
    Rectangle expected;
  } cases[] = {
      {60, kSideLeft, {92, 46, 100, 54}},    {60, kSideTop, {96, 42, 104, 50}},
      {60, kSideRight, {100, 46, 108, 54}},  {60, kSideBottom, {96, 50, 104, 58}},
      {200, kSideLeft, {85, 43, 100, 57}},   {200, kSideTop, {93, 35, 107, 50}},
      {200, kSideRight, {100, 43, 115, 57}}, {200, kSideBottom, {93, 50, 107, 65}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QrvNodeGeometry::GetEndSquare(c.side, p, {c.width, 40}), c.expected)
        << "width " << c.width << " side " << c.side;
  }
}

class LineEnds : public RelationsFixture {};

TEST_F(LineEnds, HitTestFindsSelectedEndsOnly) {
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  Relation relation(a, b, RelationKind::kReference, nullptr);
  Relation other(a, b, RelationKind::kReference, nullptr);
  auto from = NodeAt(0, 0);
  auto to = NodeAt(0, 2);
  const QrvCellSize cell{100, 40};
  GraphEdge link(from.get(), to.get(), 1, &relation);
  GraphEdge unselected(from.get(), to.get(), 2, &other);
  // The link leaves A at its bottom (250... here (50, 40)) and enters B at its top.
  SideList(*from, kSideBottom).Append(&link);
  SideList(*to, kSideTop).Append(&link);
  SideList(*to, kSideLeft).Append(&unselected);

  EXPECT_EQ(RelationWalk(*to, cell, {50, 75}).link, nullptr);  // not selected yet
  // Flag 1 marks the relation as selected, which lets its end squares take part in the hit test.
  // The square at B's top point (50, 80) is (46, 72, 54, 80), so (50, 75) now falls inside it.
  relation.SetFlag(1);
  EndSquareHit hit = RelationWalk(*to, cell, {50, 75});
  ASSERT_EQ(hit.link, &link);
  EXPECT_TRUE(hit.isTargetEnd);
  EXPECT_EQ(hit.square, Rectangle(46, 72, 54, 80));
  hit = RelationWalk(*from, cell, {50, 45});
  ASSERT_EQ(hit.link, &link);
  EXPECT_FALSE(hit.isTargetEnd);
  // The unselected link's end square is ignored even under the mouse.
  EXPECT_EQ(RelationWalk(*to, cell, {-4, 100}).link, nullptr);

  // An end within a fifth of a cell of its from end is tested at the from end's x.
  SideList(*to, kSideTop).Clear();
  SideList(*to, kSideTop).Append(&unselected);
  // As the second of two ends on top, the link sits 16 away from the source end's x, within 100 /
  // 5 = 20. Its own square would start at x = 62 and miss the mouse at 50, so the hit below shows
  // that x = 50 was used.
  SideList(*to, kSideTop).Append(&link);  // now at x = 66, from end at x = 50
  hit = RelationWalk(*to, cell, {50, 75});
  EXPECT_EQ(hit.link, &link);

  Point point;
  int side = -1;
  // The point comes back as the end's real place on the side, without the straightening of the hit
  // test. The side is an output here, while the call below is told which side to search and fails
  // when the link is not on it.
  EXPECT_TRUE(RelationWalkStepB(*to, &link, cell, point, side));
  EXPECT_EQ(side, kSideTop);
  EXPECT_EQ(point, (Point{66, 80}));
  EXPECT_FALSE(RelationWalkStepA(*to, &link, kSideLeft, cell, point));
  // Both relations join A and B with the same kind, so the match goes by the relation object and
  // not by its ends.
  EXPECT_EQ(MatchLinkRelation(&link, &relation), &link);
  EXPECT_EQ(MatchLinkRelation(&link, &other), nullptr);
}

TEST_F(LineEnds, SelfLinkAndRemovalFromTheSides) {
  auto node = NodeAt(1, 1);
  ModelClass* a = ob().AddClass("A");
  Relation relation(a, a, RelationKind::kReference, nullptr);
  relation.SetFlag(1);
  // Source and target are the same node, so the node cannot tell which end was hit. The box covers
  // x 100 to 200 and y 40 to 80, which puts the top square at (146, 32, 154, 40) and the right one
  // at (200, 56, 208, 64).
  GraphEdge link(node.get(), node.get(), 1, &relation);
  SideList(*node, kSideTop).Append(&link);
  SideList(*node, kSideRight).Append(&link);
  const QrvCellSize cell{100, 40};
  EXPECT_TRUE(RelationWalk(*node, cell, {150, 36}).isTargetEnd);   // top: the target end
  EXPECT_FALSE(RelationWalk(*node, cell, {204, 60}).isTargetEnd);  // right: the source end

  // Without a second node the call takes out one entry, here the one on top, and the other end of
  // the self link stays listed. With a second node, the link leaves the lists of both.
  RemoveFromFourLists(*node, &link, nullptr);
  EXPECT_EQ(SideList(*node, kSideTop).Count(), 0);
  EXPECT_EQ(SideList(*node, kSideRight).Count(), 1);
  auto second = NodeAt(3, 3);
  SideList(*second, kSideLeft).Append(&link);
  RemoveFromFourLists(*node, &link, second.get());
  EXPECT_EQ(SideList(*node, kSideRight).Count(), 0);
  EXPECT_EQ(SideList(*second, kSideLeft).Count(), 0);
}

TEST_F(LineEnds, DraggedBoxAndFrameRestoreTheirState) {
  auto node = NodeAt(2, 1);
  RecordingOutputDevice device;
  // Cell (2, 1) is (200, 40, 300, 80) on the device, and the frame is drawn one unit outside it.
  // The node's own rectangle, kept in cells, must read the same afterwards, or drawing a drag
  // would move the box.
  MoveRelationBox(*node, {100, 40}, device, false, Color::Gray());
  EXPECT_EQ(node->Rect(), Rectangle(2, 1, 2, 1));
  ASSERT_EQ(device.Count(DrawCall::Rect), 1u);
  EXPECT_EQ(device.EntriesOf(DrawCall::Rect)[0].rect, Rectangle(199, 39, 301, 81));

  device.Clear();
  Brush solid;
  device.SetBrush(solid);
  // The frame inverts what lies under it and has no fill, so drawing it again in the same place
  // wipes it. The raster operation and the caller's brush must be put back, or later drawing on
  // the device would come out inverted or unfilled.
  DrawDragFrame(Rectangle(1, 2, 30, 40), device);
  std::vector<DrawEntry> rects = device.EntriesOf(DrawCall::Rect);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].currentBrush.style, BrushStyle::None);
  std::vector<DrawEntry> ops = device.EntriesOf(DrawCall::SetRasterOp);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].rasterOp, RasterOp::Invert);
  EXPECT_EQ(ops[1].rasterOp, RasterOp::Copy);
  EXPECT_EQ(device.GetBrush(), solid);
}

// --- views

class FakeViewWindow : public ViewWindow {
 public:
  // Leaves the old view before joining the new one, so the window is not registered with both.
  // With null it just leaves, which calls RemoveWindow on a view that may be in the middle of its
  // own deletion.
  void SetView(View* view) override {
    if (view_) view_->RemoveWindow(this);
    view_ = view;
    if (view_) view_->AddWindow(this);
  }
  void RequestRedraw(RedrawKind redraw) override {
    redraws.push_back(static_cast<int32_t>(redraw));
  }
  View* view_ = nullptr;
  std::vector<int> redraws;
};

TEST_F(LineEnds, ViewKeepsEachClassOnceAndLetsGoOfEverything) {
  auto* view = new View();
  EXPECT_EQ(view->GetName(), "Unnamed");
  EXPECT_EQ(view->GetAutoAdd(), 1);
  ob().views.Append(view);
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  // The second argument forces the add. Here the class goes in because auto-add is on, and the
  // forced repeat finds it there and adds nothing. Once auto-add is off, B gets in by the forced
  // call alone.
  view->AddClass(a, false);
  view->AddClass(a, true);
  EXPECT_EQ(view->GetClassList().Count(), 1);
  view->SetAutoAdd(false);
  view->AddClass(b, false);
  EXPECT_FALSE(view->ContainsClass(b));
  view->AddClass(b, true);
  EXPECT_TRUE(view->ContainsClass(b));
  a->ViewPositions().Append(new ViewPosition(view, 3, 4));

  FakeViewWindow first;
  FakeViewWindow second;
  first.SetView(view);
  second.SetView(view);
  // The object base owns the view, so this destroys it. Whatever points to it must let go first:
  // both windows lose their view and redraw once, and A's list drops its position. The classes
  // stay, since the view merely refers to them.
  ob().views.RemoveAndDelete(view);
  EXPECT_EQ(first.view_, nullptr);
  EXPECT_EQ(second.view_, nullptr);
  EXPECT_EQ(first.redraws, std::vector<int>{0});
  EXPECT_EQ(second.redraws, std::vector<int>{0});
  EXPECT_EQ(a->ViewPositions().Count(), 0);
  EXPECT_EQ(ob().classes.Count(), 2);
}

TEST_F(LineEnds, ViewRecordReadsNamesWholeAndSkipsRepeats) {
  const std::string longName(80, 'L');
  ModelClass* a = ob().AddClass("A");
  ModelClass* lengthy = ob().AddClass(longName.c_str());
  ModelClass* gone = ob().AddClass("Gone");
  auto* view = new View();
  ob().views.Append(view);
  view->SetName("Main");
  view->SetText("second text");
  view->AddClass(a, true);
  view->AddClass(lengthy, true);
  view->AddClass(gone, true);
  const std::string path = TempPath("view");
  {
    FileHandle file = CreateFileForWriting(path);
    ASSERT_TRUE(view->WriteRecord(file));
    ASSERT_TRUE(file.Close());
  }
  // The record on disk still names Gone, and reading drops a name without a class and does not
  // call the file damaged. The live view loses the class as well, hence two below.
  ob().classes.RemoveAndDelete(gone);
  EXPECT_EQ(view->GetClassList().Count(), 2);
  FileHandle file = OpenFileForReading(path, FileAccess::Read, FileShare::DenyNone);
  View copy;
  copy.ReadRecord(file, ob());
  EXPECT_FALSE(file.IsDamaged());
  EXPECT_EQ(copy.GetName(), "Main");
  EXPECT_EQ(copy.GetText(), "second text");
  ASSERT_EQ(copy.GetClassList().Count(), 2);
  EXPECT_EQ(copy.GetClassList().ItemAt(1), a);
  EXPECT_EQ(copy.GetClassList().ItemAt(2), lengthy);
  std::remove(path.c_str());

  // Repeated names stand once.
  {
    FileHandle out = CreateFileForWriting(path);
    StreamWriteText(out, "V");
    StreamWriteText(out, "");
    StreamWriteFlag(out, 1);
    // The count covers the names as stored, repeats included: three follow, and two classes come
    // out. The record is written by hand because AddClass would not take A twice.
    StreamWriteInt16(out, 3);
    StreamWriteText(out, "A");
    StreamWriteText(out, "A");
    StreamWriteText(out, longName);
    ModelObject().WriteRecord(out);
    ASSERT_TRUE(out.Close());
  }
  FileHandle in = OpenFileForReading(path, FileAccess::Read, FileShare::DenyNone);
  View repeated;
  repeated.ReadRecord(in, ob());
  EXPECT_FALSE(in.IsDamaged());
  EXPECT_EQ(repeated.GetClassList().Count(), 2);
  std::remove(path.c_str());
}

// --- edit window and find and replace

class CountingEditor : public ModelEditor {
 public:
  explicit CountingEditor(int* alive) : alive_(alive) { ++*alive_; }
  ~CountingEditor() override { --*alive_; }
  void Show() override { ++shows; }
  int shows = 0;

 private:
  int* alive_;
};

class FakeRelationDialogs : public RelationDialogFactory {
 public:
  std::unique_ptr<ModelEditor> CreateRelationEditor(Relation&, PlatformWindow*,
                                                    bool newRelation) override {
    ++created;
    newFlags.push_back(newRelation);
    // The editor counts in this factory's own member, so it has to be closed before the factory
    // goes out of scope. The fixture's object base lives longer than the test body, which is why
    // the test ends by removing the relation.
    return std::make_unique<CountingEditor>(&alive);
  }
  ModelClass* RunCreateRelationshipDialog(PlatformWindow*, ModelClass&) override { return target; }
  int created = 0;
  int alive = 0;
  std::vector<bool> newFlags;
  ModelClass* target = nullptr;
};

TEST_F(LineEnds, EditWindowIsMadeOnceAndClosedThroughTheFirstHalf) {
  FakeRelationDialogs dialogs;
  HooksInUse<ModelHooks> relationDialogsHook(WithHook(&ModelHooks::relationDialogs, &dialogs));
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  dialogs.target = b;
  lists().RunCreateRelationshipDialog(nullptr, a);
  ASSERT_EQ(ob().RelationCount(), 1);
  Relation* first = ob().RelationAt(1);
  EXPECT_EQ(first->GetToClass(), b);
  // The create command has already opened an editor for the new relation. This call finds it and
  // shows it again, so one editor is made and Show has run twice.
  first->OpenWindow(nullptr);
  EXPECT_EQ(dialogs.created, 1);
  EXPECT_EQ(dialogs.newFlags, std::vector<bool>{true}) << "a new relation says so";
  EXPECT_EQ(static_cast<CountingEditor*>(first->GetEditWindow())->shows, 2);

  auto* half = new Relation(b, a, RelationKind::kReference, nullptr);
  // A pair needs the second-half mark and partner links in both directions. They are what carries
  // opening and closing over from the reverse half to the first.
  half->SetSecondHalf(1);
  half->SetPartner(first);
  first->SetPartner(half);
  half->OpenWindow(nullptr);  // the pair is edited through its first half
  EXPECT_EQ(dialogs.alive, 1);
  EXPECT_EQ(half->GetEditWindow(), nullptr);
  EXPECT_EQ(static_cast<CountingEditor*>(first->GetEditWindow())->shows, 3);
  half->CloseWindow();  // the first half's window goes
  EXPECT_EQ(first->GetEditWindow(), nullptr);
  EXPECT_EQ(dialogs.alive, 0);
  half->OpenWindow(nullptr);
  EXPECT_EQ(dialogs.newFlags, (std::vector<bool>{true, false}));
  lists().RemoveRelation(first);  // with its reverse half and the window
  EXPECT_EQ(dialogs.alive, 0);
}

class ScriptedSearch : public FindReplaceContext {
 public:
  bool SearchField(CharString& field, std::string_view label, bool mayReplace) override {
    labels.emplace_back(label);
    if (mayReplace && field == "old") {
      field = "new";
      return true;
    }
    return false;
  }
  bool IsStopped() const override { return stopped; }
  bool IsFindOnly() const override { return false; }
  std::vector<std::string> labels;
  bool stopped = false;
};

TEST_F(LineEnds, ReplaceTextSearchesNameAndComment) {
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  Relation relation(a, b, RelationKind::kReference, nullptr);
  relation.SetComment("old");
  ScriptedSearch search;
  EXPECT_TRUE(relation.ReplaceText(search));
  // The name is searched before the comment, and each label identifies the relation by its two
  // classes.
  EXPECT_EQ(search.labels,
            (std::vector<std::string>{"Relation A->B: Name", "Relation A->B: Comment"}));
  EXPECT_EQ(relation.GetComment(), "new");
  search.stopped = true;
  EXPECT_FALSE(relation.ReplaceText(search));
}

// --- printing

class FakePrinting : public DocumentPrinting {
 public:
  struct Document : PrintableDocument {
    // Document and dialog raise the same counter and lower it when destroyed, so zero after the
    // command shows that both are gone.
    explicit Document(FakePrinting& printing) : owner(printing) { ++printing.alive; }
    ~Document() override { --owner.alive; }
    void PrepareDevice() override { owner.calls.push_back("prepare"); }
    void SetTitle(std::string_view title) override { owner.calls.push_back(std::string(title)); }
    FakePrinting& owner;
  };
  struct Dialog : PrintCommandDialog {
    explicit Dialog(FakePrinting& printing) : owner(printing) { ++printing.alive; }
    ~Dialog() override { --owner.alive; }
    void InstallFontChangeLink(PrintableDocument&) override { owner.calls.push_back("link"); }
    int Run() override { return owner.answer; }
    void PrintDocument() override { owner.calls.push_back("print"); }
    FakePrinting& owner;
  };
  std::unique_ptr<PrintableDocument> CreateQrvDocument(QrvWindowView&, ModelContext&) override {
    return std::make_unique<Document>(*this);
  }
  std::unique_ptr<PrintableDocument> CreateClassTreeDocument(DocumentWindow&, Objectbase&,
                                                             ClassTreeLayout*, bool,
                                                             bool) override {
    return nullptr;
  }
  std::unique_ptr<PrintableDocument> CreateDocumentationDocument(DocumentWindow*,
                                                                 Objectbase&) override {
    return nullptr;
  }
  std::unique_ptr<PrintableDocument> CreateUserListDocument(DocumentWindow*, Objectbase&) override {
    return nullptr;
  }
  std::unique_ptr<PrintCommandDialog> CreatePrintDialog(PlatformWindow*,
                                                        PrintableDocument&) override {
    return std::make_unique<Dialog>(*this);
  }
  std::vector<std::string> calls;
  int alive = 0;
  int answer = 0;
};

class NoWindow : public QrvWindowView {
 public:
  PlatformWindow* GetPlatformWindow() override { return nullptr; }
  Relation* GetSelectedLinkRelation() override { return nullptr; }
};

TEST_F(LineEnds, PrintingTheDiagramRunsTheDialogAndLeavesNothingBehind) {
  FakePrinting printing;
  HooksInUse<ModelHooks> documentPrintingHook(WithHook(&ModelHooks::documentPrinting, &printing));
  NoWindow window;
  lists().PrintQrvDiagram(window);  // cancelled
  // Preparing, titling and linking happen in this order whatever the dialog answers. The print
  // step alone depends on it: 0 cancels and 1 prints.
  EXPECT_EQ(printing.calls, (std::vector<std::string>{"prepare", "QRV diagram", "link"}));
  EXPECT_EQ(printing.alive, 0);
  printing.calls.clear();
  printing.answer = 1;
  lists().PrintQrvDiagram(window);
  EXPECT_EQ(printing.calls, (std::vector<std::string>{"prepare", "QRV diagram", "link", "print"}));
  EXPECT_EQ(printing.alive, 0);
}

}  // namespace
}  // namespace zuv::relations_test
