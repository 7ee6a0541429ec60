// Decorations of relation lines: marker, square and symbol sizes, the cardinality
// symbols of every end code in every direction, and the labels.
#include <gtest/gtest.h>

#include "foundation/drawing_palette.h"
#include "qrv_fixture.h"
#include "windows/relation_end_marks.h"

namespace zuv::qrv_test {
namespace {

// The tests draw into a RecordingOutputDevice and compare the recorded calls with literal
// coordinates, so a change of one pixel in a mark shows up. EndMarks pins the cell width, because
// markers and squares take their size from it. Labels builds on it with two related classes and
// the diagram's link between them, which the label functions read and update. The last test goes
// through the diagram's own Route to see which decorations a selected and an unselected line get.
class EndMarks : public QrvFixture {
 protected:
  // A diagram whose cells are cellWidth wide (names of one character).
  void UseCellWidth(int32_t cellWidth) {
    diagram.Clear();
    ob.GetClassList().DeleteAll();
    // The diagram adds 12 to the text cell: for a width of 100 the cell is set to 88, and the
    // assertion below confirms the sum.
    SetCell(cellWidth - 12, 16);
    MakeClass("A", 0, 0);
    diagram.Rebuild(window);
    // ASSERT_EQ compiles only in a function returning void, and on failure it leaves this helper,
    // not the test that called it.
    ASSERT_EQ(diagram.GetCellWidth(), cellWidth);
  }
  // A Rectangle serves here as a pair of points: left and top hold the start of the line, right
  // and bottom its end. The lines stay in drawing order, so expected lists must follow that order
  // too.
  static std::vector<Rectangle> Lines(const RecordingOutputDevice& d) {
    std::vector<Rectangle> lines;
    for (const DrawEntry& e : d.EntriesOf(DrawCall::Line)) {
      lines.emplace_back(e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y);
    }
    return lines;
  }
};

TEST_F(EndMarks, SizesFollowTheCellWidth) {
  // The values fit cellWidth / 20 for the marker and cellWidth * 3 / 40 for the square, cut to
  // whole numbers and never below 8. For 180 that gives 9 and 13 (from 13.5); for 100 both would
  // be smaller than 8.
  struct Case {
    int32_t cellWidth;
    int32_t marker;
    int32_t square;
  } cases[] = {{20, 8, 8}, {100, 8, 8}, {160, 8, 12}, {180, 9, 13}, {240, 12, 18}};
  for (const Case& c : cases) {
    EXPECT_EQ(MarkerSize(c.cellWidth), c.marker) << c.cellWidth;
    EXPECT_EQ(EndMarkSize(c.cellWidth), c.square) << c.cellWidth;
  }
  UseCellWidth(240);
  RecordingOutputDevice d;
  Rectangle marker;
  // The arrow function reports the marker's place through its second argument. At width 240 the
  // marker is 12, so it spans 88 to 100 and ends at the given point, with 6 on either side of the
  // line.
  DrawArrowRight(diagram, marker, d, {100, 50});
  EXPECT_EQ(marker, Rectangle(88, 44, 100, 56));
  DrawArrowUp(diagram, marker, d, {100, 50});
  EXPECT_EQ(marker, Rectangle(94, 50, 106, 62));
  // The square is 18 here: below the point it covers x 91 to 109, and to the left of it y 41 to
  // 59, so 9 on either side of the line.
  DrawEndSquareBelow(diagram, d, 100, 50);
  DrawEndSquareLeft(diagram, d, 100, 50);
  const std::vector<DrawEntry> squares = d.EntriesOf(DrawCall::Rect);
  ASSERT_EQ(squares.size(), 2u);
  EXPECT_EQ(squares[0].rect, Rectangle(91, 50, 109, 68));
  EXPECT_EQ(squares[1].rect, Rectangle(82, 41, 100, 59));
}

TEST_F(EndMarks, SymbolsOfEveryEndCodeInEveryDirection) {
  UseCellWidth(100);  // b = 8, k = 4; "0" is 8 x 16
  using Draw = void (*)(OutputDevice&, int32_t, int32_t, int32_t, const QrvDiagram&);
  struct Direction {
    const char* name;
    Draw draw;
    std::vector<Rectangle> fork;
    Rectangle bar;
    // Top left of the "0". To the right and downwards it stands 2 beyond the bar (108 + 2, 58 +
    // 2). To the left and upwards it touches the bar, since its own size is subtracted: 92 - 8 =
    // 84 and 42 - 16 = 26.
    Point zero;
  } directions[] = {
      {"right",
       DrawEndSymbolRight,
       {{100, 46, 108, 50}, {100, 54, 108, 50}},
       {108, 46, 108, 54},
       {110, 42}},
      {"left",
       DrawEndSymbolLeft,
       {{100, 46, 92, 50}, {100, 54, 92, 50}},
       {92, 46, 92, 54},
       {84, 42}},
      {"up", DrawEndSymbolUp, {{96, 50, 100, 42}, {104, 50, 100, 42}}, {96, 42, 104, 42}, {96, 26}},
      {"down",
       DrawEndSymbolDown,
       {{96, 50, 100, 58}, {104, 50, 100, 58}},
       {96, 58, 104, 58},
       {96, 60}},
  };
  struct Code {
    int32_t code;
    bool fork;
    bool bar;
    bool zero;
  } codes[] = {{0, false, false, false},
               {1, false, true, false},
               {2, true, true, false},
               {3, false, true, true},
               {4, true, true, true}};
  for (const Direction& dir : directions) {
    for (const Code& code : codes) {
      SCOPED_TRACE(testing::Message() << dir.name << " code " << code.code);
      // A new recorder for each combination, so that the symbols of an earlier code are not
      // counted again.
      RecordingOutputDevice d;
      dir.draw(d, code.code, 100, 50, diagram);
      std::vector<Rectangle> expected;
      if (code.fork) expected = dir.fork;
      // The vectors are compared in order, so the fork has to be drawn before the bar.
      if (code.bar) expected.push_back(dir.bar);
      EXPECT_EQ(Lines(d), expected);
      const std::vector<DrawEntry> texts = d.EntriesOf(DrawCall::Text);
      ASSERT_EQ(texts.size(), code.zero ? 1u : 0u);
      if (code.zero) {
        EXPECT_EQ(texts[0].text, "0");
        EXPECT_EQ(texts[0].points[0], dir.zero);
      }
    }
  }
}

class Labels : public EndMarks {
 protected:
  Labels() {
    a = MakeClass("A", 0, 0);
    b = MakeClass("B", 3, 0);
    relation = Relate(a, b, RelationKind::kReference, nullptr, "owns");
    diagram.Rebuild(window);
    link = LinkOf(relation);
    // The line's pen; TextsShowInBothStates expects the label texts in this colour.
    d.SetPen(CurrentPalette().GetPen(10));
  }
  // The partner is freed with this fixture's members, after this body has run, so the relation
  // must let go of it first or it would keep a dangling pointer.
  ~Labels() override { relation->SetPartner(nullptr); }

  // A partner half named name, as a joined pair has.
  void GivePartner(const std::string& name) {
    // The partner runs the other way, from b to a, and each half must point to the other. It
    // belongs to the fixture, not to the relation.
    partner = std::make_unique<Relation>(b, a, RelationKind::kReference, nullptr);
    partner->SetName(CharString(name));
    partner->SetSecondHalf(1);
    partner->SetPartner(relation);
    relation->SetPartner(partner.get());
  }

  ModelClass* a;
  ModelClass* b;
  Relation* relation;
  std::unique_ptr<Relation> partner;
  QrvLink* link;
  RecordingOutputDevice d;
  const Rectangle marker{190, 46, 200, 54};
};

TEST_F(Labels, HorizontalBlockIsCentredOnTheWiderTextAndVerticalStandsRight) {
  GivePartner("owned by");
  DrawLabelsHorizontal(diagram, d, {200, 50}, *link, marker);
  std::vector<DrawEntry> texts = d.EntriesOf(DrawCall::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "owns");
  EXPECT_EQ(texts[0].points[0], (Point{168, 30}));  // 200 - 64 / 2, above the line
  EXPECT_EQ(texts[1].text, "owned by");
  // Both texts share the left edge of the wider one; "owns" alone would start at 184. The first
  // ends at 30 + 16 = 46 and the second starts at 54, which leaves 4 free on each side of the
  // line.
  EXPECT_EQ(texts[1].points[0], (Point{168, 54}));
  EXPECT_EQ(link->GetMarkerRect(), marker);

  d.Clear();
  DrawLabelsVertical(diagram, d, {200, 50}, *link, marker);
  texts = d.EntriesOf(DrawCall::Text);
  ASSERT_EQ(texts.size(), 2u);
  // Beside a vertical line the texts start 4 to the right of it, in rows 16 apart, the first
  // centred on y 50.
  EXPECT_EQ(texts[0].points[0], (Point{204, 42}));
  EXPECT_EQ(texts[1].points[0], (Point{204, 58}));
}

TEST_F(Labels, SecondTextByKind) {
  // A reference without partner still writes its (empty) second text.
  DrawLabelsHorizontal(diagram, d, {200, 50}, *link, marker);
  EXPECT_EQ(d.DrawnTexts(), (std::vector<std::string>{"owns", ""}));
  // An inheritance, named by its kind, has no second text.
  relation->SetKind(RelationKind::kInheritance);
  d.Clear();
  DrawLabelsHorizontal(diagram, d, {200, 50}, *link, marker);
  // The relation is still named "owns", but for this kind the name is not used.
  EXPECT_EQ(d.DrawnTexts(), (std::vector<std::string>{"inherits"}));
}

TEST_F(Labels, LabelsOffWriteNothingButKeepTheMarkerRect) {
  diagram.SetShowLabels(false);
  DrawLabelsVertical(diagram, d, {200, 50}, *link, marker);
  EXPECT_EQ(d.Count(DrawCall::Text), 0u);
  EXPECT_EQ(link->GetMarkerRect(), marker);
  // The point is the centre of the marker, so the link can still be hit there with its labels off.
  EXPECT_EQ(diagram.FindLinkAtPoint({195, 50}), link);
}

TEST_F(Labels, TextsShowInBothStates) {
  const DrawingPalette& palette = CurrentPalette();
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    relation->SetSelected(selected);
    d.Clear();
    DrawLabelsHorizontal(diagram, d, {200, 50}, *link, marker);
    const std::vector<DrawEntry> texts = d.EntriesOf(DrawCall::Text);
    ASSERT_FALSE(texts.empty());
    // In the line's colour, not the face grey the texts would vanish in.
    EXPECT_EQ(texts[0].color, palette.GetPen(10).color);
    EXPECT_NE(texts[0].color, palette.GetColor(9));
    const std::vector<DrawEntry> backgrounds = d.EntriesOf(DrawCall::Rect);
    if (selected) {
      ASSERT_EQ(backgrounds.size(), 1u);  // the empty second text needs none
      EXPECT_EQ(backgrounds[0].currentBrush.color, palette.GetColor(10));
      // Without a partner "owns" is centred on its own width of 32: 200 - 16 = 184. The right and
      // bottom edges are inclusive, so 184 to 215 is 32 wide and 30 to 45 is 16 high.
      EXPECT_EQ(backgrounds[0].rect, Rectangle(184, 30, 215, 45));
      EXPECT_NE(texts[0].color, palette.GetColor(10));
    } else {
      EXPECT_TRUE(backgrounds.empty());
    }
  }
  // The fill brush is as it was: the marker drawn next fills with it.
  EXPECT_EQ(d.GetBrush(), Brush());
}

TEST_F(Labels, ASelectedLineShowsSquaresAndAnUnselectedOneItsSymbols) {
  Slot* slot = AddSlot(a, "pB", SlotKind::kReference);
  slot->SetValueClass(b);
  slot->SetCardMaxText("n");
  slot->SetCardMin(0);
  relation->SetImplementingSlot(slot);
  // With the labels off, the only text that can be recorded is the "0" of a symbol.
  diagram.SetShowLabels(false);
  const Point from{100, 20};
  const Point to{300, 20};
  RecordingOutputDevice plain;
  // Both points lie at y 20 and the sides face each other, so the route is one straight line, the
  // first 1u in the sum below.
  diagram.Route(from, to, kSideRight, kSideLeft, *link, plain, false, false);
  // From end: no partner, exactly one (a bar); to end: zero or more (fork, bar, "0").
  EXPECT_EQ(plain.Count(DrawCall::Line), 1u + 1u + 3u);
  EXPECT_EQ(plain.DrawnTexts(), (std::vector<std::string>{"0"}));
  EXPECT_EQ(plain.Count(DrawCall::Rect), 0u);

  relation->SetSelected(true);
  RecordingOutputDevice chosen;
  diagram.Route(from, to, kSideRight, kSideLeft, *link, chosen, false, false);
  std::vector<Rectangle> squares;
  for (const DrawEntry& e : chosen.EntriesOf(DrawCall::Rect)) squares.push_back(e.rect);
  // Each square lies on the line just inside its end: 100 to 108 at the start, 292 to 300 at the
  // finish.
  EXPECT_EQ(squares, (std::vector<Rectangle>{{100, 16, 108, 24}, {292, 16, 300, 24}}));
  EXPECT_EQ(chosen.Count(DrawCall::Text), 0u);
  // The relation drops the slot before teardown, so it does not matter which of the two is
  // destroyed first.
  relation->SetImplementingSlot(nullptr);
}

}  // namespace
}  // namespace zuv::qrv_test
