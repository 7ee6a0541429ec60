// Painting the QRV diagram: the window title, the boxes and lines an area needs, the
// class boxes' style, marks and name colours, and printing with its extent.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/drawing_palette.h"
#include "qrv_fixture.h"
#include "support/stored_settings_setup.h"
#include "windows/class_box_drawing.h"

namespace zuv::qrv_test {
namespace {

// A drawing call in a comparable form.
struct Call {
  DrawCall call;
  std::vector<Point> points;
  Rectangle rect;
  friend bool operator==(const Call&, const Call&) = default;
};

// Reduces a recording to its lines and rectangles, in drawing order. Texts, fonts, pens and
// brushes are dropped, so two recordings that differ in nothing but those compare equal.
std::vector<Call> Calls(const RecordingOutputDevice& d) {
  std::vector<Call> calls;
  for (const DrawEntry& e : d.Entries()) {
    if (e.call == DrawCall::Line || e.call == DrawCall::Rect) {
      // A line entry gets a default rectangle, so whatever its own rect holds can't make two equal
      // lines differ.
      calls.push_back({e.call, e.points, e.call == DrawCall::Rect ? e.rect : Rectangle()});
    }
  }
  return calls;
}

class QrvPainting : public QrvFixture {};

TEST_F(QrvPainting, TitleNamesTheObjectbaseAndTheView) {
  SetUpSettings(ob, [&](StoredSettings& s) { s.name = "Shop"; });
  diagram.Rebuild(window);
  diagram.PaintAndSetTitle(window, Rectangle(0, 0, 100, 100));
  EXPECT_EQ(window.caption, "QRV - Shop -");
  // The view is set after the rebuild and no second rebuild follows: the title has to be read from
  // the window when painting.
  window.view = MakeView("Orders", {});
  diagram.PaintAndSetTitle(window, Rectangle(0, 0, 100, 100));
  EXPECT_EQ(window.caption, "QRV - Shop - ( Orders ) ");
}

TEST_F(QrvPainting, AnAreaGetsTheBoxesItMeetsAndTheLinksSpanningIt) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 10, 0);
  MakeClass("C", 0, 5);
  // The row between A and B has nine free columns, which leaves room for an area that meets the
  // link but neither box.
  Relate(a, b, RelationKind::kReference, nullptr, "uses");
  diagram.Rebuild(window);
  const int32_t cw = diagram.GetCellWidth();
  const int32_t ch = diagram.GetCellHeight();
  struct Case {
    const char* name;
    Rectangle area;
    std::vector<std::string> boxes;
    bool line;
  } cases[] = {
      {"everything", {0, 0, 11 * cw, 6 * ch}, {"A", "B", "C"}, true},
      // Only the middle of the long line: neither box, but the link.
      {"middle", {4 * cw, 0, 6 * cw, ch}, {}, true},
      {"C alone", {0, 5 * ch, cw - 1, 6 * ch}, {"C"}, false},
      // The visibility cell ends one pixel before the next cell.
      {"next to A", {cw, 2 * ch, cw + 5, 3 * ch}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device.Clear();
    diagram.Paint(window, device, c.area);
    std::vector<std::string> texts = device.DrawnTexts();
    // The link is recognised by its marker, which is drawn as a polygon. Counting line calls would
    // not do, because boxes are drawn with lines too.
    const bool line = !device.EntriesOf(DrawCall::Polygon).empty();
    // The relation's name and empty texts are taken out, so that what remains can be compared with
    // the box names.
    std::erase(texts, "uses");
    std::erase(texts, "");
    EXPECT_EQ(texts, c.boxes);
    EXPECT_EQ(line, c.line);
  }
  // Boxes in the class font, then the lines in the relation font.
  const std::vector<DrawEntry> fonts = device.EntriesOf(DrawCall::SetFont);
  // The device is cleared at the start of each case, so these entries belong to the last one. Its
  // area shows neither a box nor the link, yet the fonts must still have been set.
  ASSERT_FALSE(fonts.empty());
  EXPECT_EQ(fonts.back().font, window.relationFont);
}

// A long line's labels stand by its marker: an area that holds only a piece of the line
// far from it neither measures nor writes them, and the texts after still take the line's
// colour.
TEST_F(QrvPainting, LabelsFarFromTheAreaAreLeftOut) {
  ModelClass* a = MakeClass("A", 0, 0);
  // B lies straight below A, so the link runs from the bottom of row 0 to the top of row 20. Its
  // middle, where the marker sits, is at 10.5 cell heights: inside the area from 9 to 11, far from
  // the one from 3 to 4.
  ModelClass* b = MakeClass("B", 0, 20);
  Relate(a, b, RelationKind::kReference, nullptr, "uses");
  diagram.Rebuild(window);
  const int32_t cw = diagram.GetCellWidth();
  const int32_t ch = diagram.GetCellHeight();
  struct Case {
    const char* name;
    Rectangle area;
    bool labels;
  } cases[] = {
      {"the whole line", {0, 0, cw, 21 * ch}, true},
      {"by the marker", {0, 9 * ch, cw, 11 * ch}, true},
      {"a piece far from it", {0, 3 * ch, cw, 4 * ch}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device.Clear();
    // The measuring count is set to zero here so that the check below sees this paint's measuring
    // and not that of an earlier case.
    device.measured = 0;
    diagram.Paint(window, device, c.area);
    EXPECT_FALSE(device.EntriesOf(DrawCall::Line).empty());
    const std::vector<std::string> texts = device.DrawnTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "uses"), c.labels ? 1 : 0);
    if (!c.labels) {
      EXPECT_EQ(device.measured, 0);
    }
    const std::vector<DrawEntry> colours = device.EntriesOf(DrawCall::SetTextColor);
    ASSERT_FALSE(colours.empty());
    // The last text colour must match the last pen even where the labels were skipped, because
    // texts written afterwards rely on it.
    EXPECT_EQ(colours.back().color, device.EntriesOf(DrawCall::SetPen).back().pen.color);
  }
  // Painting must not leave its area set on the diagram, where later drawing could still be
  // limited by it.
  EXPECT_EQ(diagram.GetLinesArea(), nullptr);
}

TEST_F(QrvPainting, BoxStyleAndMarksFollowTheViewAndTheClass) {
  ModelClass* in = MakeClass("In", 0, 0);
  ModelClass* out = MakeClass("Out", 2, 0);
  out->SetLibraryClass(true);
  out->SetTemplate(true);
  out->SetAbstractFlag(true);
  // The view holds In but not Out. Out still gets a node here, which the loop below depends on.
  window.view = MakeView("V", {in});
  diagram.Rebuild(window);
  struct Case {
    ModelClass* cls;
    bool selected;
  } cases[] = {{in, false}, {in, true}, {out, false}, {out, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cls->GetOwnName().View() << " " << c.selected);
    QrvNode* node = diagram.FindNodeOfClass(c.cls);
    node->SetSelectedFlag(c.selected);
    RecordingOutputDevice painted;
    diagram.PaintClassBox(*node, *c.cls, painted, painted, window);
    // The expected picture comes from the box drawing functions themselves, run on a second
    // recorder with the same cell, so the test holds no pixel positions of its own.
    RecordingOutputDevice expected;
    const Rectangle r = diagram.BoxCell(*node);
    if (c.cls == in) {
      DrawClassBoxAlt(expected, r, c.selected);
    } else {
      // Outside the non-exclusive view: engraved, then the marks B, D and A.
      DrawClassBox(expected, r, c.selected);
      DrawClassBoxMarkB(expected, r, c.selected);
      DrawClassBoxMarkD(expected, r, c.selected);
      DrawClassBoxMarkA(expected, r, c.selected);
    }
    EXPECT_EQ(Calls(painted), Calls(expected));
  }
  // An exclusive view builds no node for the class outside it.
  window.exclusive = true;
  diagram.Rebuild(window);
  EXPECT_EQ(diagram.FindNodeOfClass(out), nullptr);
}

TEST_F(QrvPainting, NamesAreCentredAndColouredByRightsAndTreeOccurrences) {
  const DrawingPalette& palette = CurrentPalette();
  ModelClass* cls = MakeClass("Node", 1, 1);
  diagram.Rebuild(window);
  QrvNode* node = diagram.FindNodeOfClass(cls);
  const Rectangle r = diagram.BoxCell(*node);
  struct Case {
    int32_t occurrences;
    bool restricted;
    int colour;
  } cases[] = {{1, false, 5}, {2, false, 1}, {1, true, 6}, {2, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.occurrences << " " << c.restricted);
    // The restricted user stays current for the rest of the loop, so the unrestricted cases have
    // to come first in the table. Restriction moves the colour index up by one: 5 to 6 for one
    // occurrence, 1 to 2 for two.
    if (c.restricted) {
      GroupRecord* users = AddGroup("Users", 1);
      app_.SetCurrentUser(AddUser("", "", "Users"), users);
    }
    cls->SetTreeOccurrences(c.occurrences);
    RecordingOutputDevice d;
    // The drawing lands on the second device, d, which is new for each case and therefore holds
    // this one name.
    diagram.PaintClassBox(*node, *cls, device, d, window);
    const std::vector<DrawEntry> texts = d.EntriesOf(DrawCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Node");
    EXPECT_EQ(texts[0].color, palette.GetColor(c.colour));
    EXPECT_NE(texts[0].color, palette.GetBrush(3).color);  // the face it is written on
    EXPECT_EQ(texts[0].points[0],
              (Point{r.left + (r.right - r.left - 32) / 2, r.top + (r.bottom - r.top) / 2 - 8}));
  }
}

TEST_F(QrvPainting, ArrangingCountsTreeOccurrencesForTheBoxColours) {
  ModelClass* b = MakeClass("B", 0, 0);
  ModelClass* c = MakeClass("C", 1, 0);
  ModelClass* d = MakeClass("D", 2, 0);
  // D inherits from both B and C, so the arranged tree shows it twice.
  ob.AddInheritance(b, d, 0, 1, "");
  ob.AddInheritance(c, d, 0, 1, "");
  diagram.Rebuild(window);
  diagram.ArrangeLikeClassHierarchy(window, true);
  EXPECT_EQ(d->GetTreeOccurrences(), 2);  // under both of its bases
  EXPECT_EQ(b->GetTreeOccurrences(), 1);
}

class QrvPrinting : public QrvFixture {
 protected:
  // Printer cells of 100 x 30: one-character names 88 wide, lines 24 high.
  QrvPrinting() {
    // A cell is the character width plus 12 by the line height plus 6: 88 + 12 = 100 and 24 + 6 =
    // 30.
    printer.charWidth = 88;
    printer.lineHeight = 24;
  }
  MetricDevice printer;
};

TEST_F(QrvPrinting, TheCellIsMeasuredOnThePrinter) {
  MakeClass("A", 3, 2);
  diagram.Rebuild(window);
  // Read before the printer is measured, since ComputeCellSize overwrites the width and keeps the
  // old one as the previous width.
  const int32_t screenWidth = diagram.GetCellWidth();
  diagram.ComputeCellSize(window, printer);
  EXPECT_EQ(diagram.GetCellWidth(), 100);
  EXPECT_EQ(diagram.GetCellHeight(), 30);
  EXPECT_EQ(diagram.GetPreviousCellWidth(), screenWidth);
}

TEST_F(QrvPrinting, ExtentKeepsAnEmptyCellRightAndBelow) {
  MakeClass("A", 3, 2);
  MakeClass("B", 1, 0);
  diagram.Rebuild(window);
  diagram.ComputeCellSize(window, printer);
  // The extent is reset before each measurement, so that the second result owes nothing to the
  // first.
  diagram.SetPrintExtent({});
  diagram.MeasurePrintExtent(true, false);
  // A is furthest out, at column 3 and row 2. Its own cell and an empty one beyond give (3 + 2) *
  // 100 = 500 across and (2 + 2) * 30 = 120 down.
  EXPECT_EQ(diagram.GetPrintExtent(), (QrvDiagram::PrintExtent{0, 0, 120, 500}));
  // Other flags add a margin of 12 all round.
  diagram.SetPrintExtent({});
  diagram.MeasurePrintExtent(false, false);
  EXPECT_EQ(diagram.GetPrintExtent(), (QrvDiagram::PrintExtent{-12, 0, 132, 512}));
}

TEST_F(QrvPrinting, PrintedBoxesArePlainWithTheNameRightOfCentre) {
  ModelClass* a = MakeClass("A", 3, 2);
  ModelClass* b = MakeClass("B", 3, 5);
  Relate(a, b, RelationKind::kReference, nullptr, "r");
  diagram.Rebuild(window);
  // A is selected on purpose: the print must show it without a fill all the same.
  diagram.FindNodeOfClass(a)->SetSelectedFlag(true);
  diagram.ComputeCellSize(window, printer);
  const Font boxFont{"Times", 11};
  // PaintTo is handed the relation font but not the box font, so the printer must hold the box
  // font beforehand. Clearing afterwards keeps this call out of the recording.
  printer.SetFont(boxFont);
  printer.Clear();
  diagram.PaintTo(printer, false, window.relationFont);
  const std::vector<DrawEntry> rects = printer.EntriesOf(DrawCall::Rect);
  ASSERT_EQ(rects.size(), 2u);
  // Column 3 and row 2 in cells of 100 x 30 start at (300, 60).
  EXPECT_EQ(rects[0].rect, Rectangle(300, 60, 400, 90));
  EXPECT_EQ(rects[0].currentBrush.style, BrushStyle::None);
  EXPECT_EQ(rects[0].currentPen, CurrentPalette().GetPen(7));
  const std::vector<DrawEntry> texts = printer.EntriesOf(DrawCall::Text);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "A");
  // The cell's middle is (350, 75). Half the name's width of 88 and half the line height of 24 are
  // taken off, then 3 is added across, which gives (309, 63).
  EXPECT_EQ(texts[0].points[0], (Point{300 + 50 - 44 + 3, 60 + 15 - 12}));
  EXPECT_NE(texts[0].color, Color::White());
  // The link in the print pen; the box font set again at the end.
  bool printPen = false;
  for (const DrawEntry& e : printer.EntriesOf(DrawCall::Line)) {
    // One line in this pen is enough. Pen 13 is the print pen for references; on screen they use
    // pen 10.
    printPen |= e.currentPen == CurrentPalette().GetPen(13);
  }
  EXPECT_TRUE(printPen);
  EXPECT_EQ(printer.GetFont(), boxFont);
}

}  // namespace
}  // namespace zuv::qrv_test
