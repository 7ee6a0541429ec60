/*
 * Checks how a drawing of arbitrary size is cut into page-sized strips and printed, first with a
 * bare extent, then with the class tree and the QRV diagram. A document goes through
 * PrepareDevice, PreparePages, PrintToPrinter and FinishPages in that order; the strips are known
 * after PreparePages, and painting happens once per strip with a shifted origin. The class tree
 * and the QRV diagram are measured anew for the printer on objects that belong to the window's
 * side. The tests therefore also compare margins, cells and extents after FinishPages with those
 * from before. The fixtures for both diagrams build on the one for the bare extent and share its
 * printer, which collects pages over a whole test.
 */
#include "print/diagram_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "foundation/resource_text.h"
#include "model/model_class.h"
#include "objectbase/objectbase.h"
#include "print/class_tree_document.h"
#include "print/qrv_document.h"
#include "support/print_fixture.h"
#include "support/qrv_stand_in_window.h"
#include "support/stand_in_document_window.h"
#include "support/stored_settings_setup.h"
#include "windows/class_tree_layout.h"
#include "windows/class_tree_view.h"

namespace zuv {
namespace {

// A drawing of a given extent that records where each strip was painted.
class ExtentDocument : public DiagramDocument {
 public:
  ExtentDocument(DocumentWindow& window, Printer& printer, Objectbase& objectbase, Extent extent)
      : DiagramDocument(window, printer, PrintedObjectbaseOf(objectbase)), drawing_(extent) {}
  // No font is chosen here, so the strips are reckoned with the font the printer already has,
  // whose lines are 16 high.
  void SetDeviceFont() override {}
  // One entry per painted strip, in page order; clips runs parallel to it, so the same index means
  // the same page in both.
  std::vector<Point> origins;
  std::vector<Rectangle> clips;
  // Counts how often the document went back to the window's measures.
  int finishes = 0;

 protected:
  void MeasureForPrinter() override { CountStrips(drawing_); }
  void MeasureForWindow() override { ++finishes; }
  void PaintDrawing(OutputDevice& device) override {
    origins.push_back(device.GetOrigin());
    // A mark at the drawing's own origin, drawn for every strip even where it falls outside the
    // clip. Its recorded entry lets a test work out where the drawing's points land on the page.
    device.DrawRect({0, 0, 1, 1});
    // The cast holds because the pages of the test printer are recording devices; with another
    // kind of device it would be undefined behaviour.
    auto& recording = static_cast<RecordingOutputDevice&>(device);
    clips.push_back(recording.GetClipRect());
  }

 private:
  Extent drawing_;
};

class DiagramDocumentTest : public PrintFixture {
 protected:
  DiagramDocumentTest() {
    SetUpSettings(ob_, [](StoredSettings& s) { s.name = CharString("Shapes"); });
  }
  // Stops after PrepareDevice, so that a test can call PreparePages itself and look at the state
  // in between. A changed paper size has to be set before this call.
  std::unique_ptr<ExtentDocument> Make(DiagramDocument::Extent extent) {
    auto document = std::make_unique<ExtentDocument>(window_, printer_, ob_, extent);
    document->PrepareDevice();
    return document;
  }
  Objectbase ob_;
  StandInDocumentWindow window_;
};

TEST_F(DiagramDocumentTest, TheExtentIsCutIntoStripsColumnByColumn) {
  // The recording printer: 2000 x 2800 units, printable 2000 x 2780, lines 16 high.
  const int64_t w = 2000 - 30;
  // The body is what the frame leaves: 15 units on each side make it 2000 - 30 = 1970 wide, and
  // the header line costs another 16 in height, 2780 - 16 - 30 = 2734.
  const int64_t h = 2780 - 16 - 30;
  struct Case {
    const char* name;
    DiagramDocument::Extent extent;
    int32_t columns, rows;
    std::vector<DiagramDocument::Strip> strips;
  };
  // The 2.5 x 1.2 case is 4925 x 3280 units, hence 3 columns and 2 rows, and its pages run down
  // the first column before the second begins. The case left of the origin is exactly 1970 wide
  // from -100 on, so it takes one column: strips start at the extent's corner and not at 0.
  const Case cases[] = {
      {"smaller than a body", {0, 0, w / 2, h / 2}, 1, 1, {{0, 0}}},
      {"exactly one body", {0, 0, w, h}, 1, 1, {{0, 0}}},
      {"2.5 x 1.2 bodies",
       {0, 0, w * 5 / 2, h * 6 / 5},
       3,
       2,
       {{0, 0}, {0, h}, {w, 0}, {w, h}, {2 * w, 0}, {2 * w, h}}},
      {"left of the origin", {-100, -10, w - 100, 50}, 1, 1, {{-100, -10}}},
      {"empty", {0, 0, 0, 0}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = Make(c.extent);
    document->PreparePages();
    EXPECT_EQ(document->GetColumnCount(), c.columns);
    EXPECT_EQ(document->GetRowCount(), c.rows);
    EXPECT_EQ(document->GetPageCount(), c.columns * c.rows);
    for (size_t i = 0; i < c.strips.size(); ++i) {
      DiagramDocument::Strip strip;
      // Pages count from 1, the expected strips from 0.
      ASSERT_TRUE(document->FindStrip(static_cast<int32_t>(i) + 1, strip));
      EXPECT_EQ(strip.x, c.strips[i].x);
      EXPECT_EQ(strip.y, c.strips[i].y);
    }
    DiagramDocument::Strip none;
    // The page after the last strip has none; for the empty drawing that is already page 1.
    EXPECT_FALSE(document->FindStrip(static_cast<int32_t>(c.strips.size()) + 1, none));
    // Page 1 always exists; printing draws one page per strip, none for an empty drawing.
    EXPECT_TRUE(document->PageExists(1));
    // The printer keeps the pages of the earlier cases, so each case counts just its own.
    const size_t before = printer_.Pages().size();
    EXPECT_TRUE(document->PrintToPrinter());
    EXPECT_EQ(printer_.Pages().size() - before, c.strips.size());
    EXPECT_EQ(document->origins.size(), c.strips.size());
    document->FinishPages();
    // The second call must change nothing: the window is measured again once, however often the
    // document is finished.
    document->FinishPages();
    EXPECT_EQ(document->finishes, 1);
  }
  EXPECT_TRUE(services_.Texts().empty());
}

TEST_F(DiagramDocumentTest, APageTooSmallForTheFrameGivesNoStripsAndAMessage) {
  // Both sizes leave less than nothing for the body: 20 - 30 = -10 in width, and 40 - 16 - 30 = -6
  // in height even before any unprintable border is taken off.
  for (Size size : {Size{20, 2800}, Size{2000, 40}}) {
    printer_.SetOutputSize(size);
    auto document = Make({0, 0, 5000, 5000});
    document->PreparePages();
    EXPECT_EQ(document->GetPageCount(), 0);
    // Having no pages does not count as a failure of printing.
    EXPECT_TRUE(document->PrintToPrinter());
    EXPECT_TRUE(printer_.Pages().empty());
  }
  // One message per size: PreparePages and PrintToPrinter together report the small page once, not
  // twice.
  ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 2u);
  EXPECT_EQ(services_.MessagesOf(MessageKind::Error)[0].text,
            LoadResourceString(print_text::kPageTooSmall));
}

TEST_F(DiagramDocumentTest, EachPageHasTheHeaderTheFrameMarksAndTheStripsOrigin) {
  // 5000 / 1970 is a little over 2.5, which makes three strips side by side. The checks look at
  // the middle page, where the shift of the origin shows.
  auto document = Make({0, 0, 5000, 100});
  document->PreparePages();
  ASSERT_TRUE(document->PrintToPrinter());
  ASSERT_EQ(printer_.Pages().size(), 3u);
  const RecordingOutputDevice& page = *printer_.Pages()[1];
  const std::vector<DrawEntry> texts = page.EntriesOf(DrawCall::Text);
  // The drawing itself has no text, so both entries belong to the header.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Shapes");
  EXPECT_EQ(texts[0].points[0], (Point{0, 0}));
  // The date line is set flush right: with characters 8 wide and 1999 as the last unit of the
  // page, a line of 10 characters would start at 1999 - 80 = 1919.
  EXPECT_EQ(texts[1].text, document->GetDateLine());
  EXPECT_EQ(texts[1].points[0],
            (Point{1999 - 8 * static_cast<int32_t>(document->GetDateLine().size()), 0}));
  // Four crosses of two lines and 4 x 21 dots, all at the page's origin.
  const std::vector<DrawEntry> lines = page.EntriesOf(DrawCall::Line);
  ASSERT_EQ(lines.size(), 8u + 84u);
  // The centres of the corner crosses: 15 and 1984 across, 31 and 2764 down. The arms are 15 long,
  // so they reach the page's edge, and at the top the lower edge of the 16 units of header.
  const int32_t x1 = 15, y1 = 16 + 15, x2 = 1999 - 15, y2 = 2779 - 15;
  EXPECT_EQ(lines[0].points, (std::vector<Point>{{x1 - 15, y1}, {x1 + 15, y1}}));
  EXPECT_EQ(lines[1].points, (std::vector<Point>{{x1, y1 - 15}, {x1, y1 + 15}}));
  EXPECT_EQ(lines[7].points, (std::vector<Point>{{x2, y2 - 15}, {x2, y2 + 15}}));
  // Whole-number division: 1969 / 21 gives 93, so the first dot is a line from 108 to 109.
  const int32_t step = (x2 - x1) / 21;
  EXPECT_EQ(lines[8].points, (std::vector<Point>{{x1 + step, y1}, {x1 + step + 1, y1}}));
  // The shift for the strip must not reach the frame, or the marks would wander from page to page.
  for (const DrawEntry& line : lines) EXPECT_EQ(line.origin, (Point{0, 0}));
  // The second strip starts one body right: its corner lands at the body's corner and
  // drawing is clipped to it.
  const int32_t w = 2000 - 30, h = 2780 - 16 - 30;
  // The origin is 15 - 1970 = -1955, which puts the drawing's x of 1970 at 15 on the page. The
  // clip is given in the drawing's coordinates, from 1970 to 3940, not in those of the page.
  EXPECT_EQ(document->origins[1], (Point{x1 - w, y1}));
  EXPECT_EQ(document->clips[1], (Rectangle{w, 0, 2 * w, h}));
  const std::vector<DrawEntry> rects = page.EntriesOf(DrawCall::Rect);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(RecordingOutputDevice::ToDevice(rects[0], {w, 0}), (Point{x1, y1}));
  document->FinishPages();
}

// ---- the class tree

class ClassTreeDocumentTest : public DiagramDocumentTest {
 protected:
  // The order of the names matters: the first node, Shape, is connected to the two others as their
  // common parent.
  ClassTreeDocumentTest() {
    for (const char* name : {"Shape", "Circle", "Square"}) {
      auto* cls = new ModelClass(&ob_);
      cls->SetName(name);
      ob_.AddClass(cls);
      nodes_.push_back(new GraphNode(0, cls, 0));
      layout_.AddNode(nodes_.back());
    }
    layout_.Connect(nodes_[0], nodes_[1]);
    layout_.Connect(nodes_[0], nodes_[2]);
    // Neither value is one that printing sets (19 and 64, or twice that), so a layout that was not
    // given back would show.
    layout_.SetMargin(23);
    layout_.SetSpacing(56);
  }
  // A window that measures its boxes on a device of its own.
  struct MeasuredWindow : StandInDocumentWindow {
    OutputDevice* GetMeasureDevice() override { return &device; }
    RecordingOutputDevice device;
  } measured_;
  ClassTreeLayout layout_;
  std::vector<GraphNode*> nodes_;
};

TEST_F(ClassTreeDocumentTest, PrintingMeasuresForThePrinterAndGivesTheWindowItsLayoutBack) {
  struct Case {
    const char* name;
    bool banner, vertical;
  };
  for (const Case& c : {Case{"plain", false, false}, Case{"horizontal", true, false},
                        Case{"vertical", true, true}}) {
    SCOPED_TRACE(c.name);
    // The window's state is built anew for each case, measured on the window's own device, so that
    // the bounds below are the ones FinishPages has to bring back.
    ClassTreeView::MeasureBoxes(layout_, measured_.device, false, false);
    layout_.Arrange();
    const Rectangle before = layout_.Bounds();
    ClassTreeDocument document(measured_, printer_, PrintedObjectbaseOf(ob_), &layout_, c.banner,
                               c.vertical);
    document.PrepareDevice();
    document.PreparePages();
    // Cells from the printer's font: margin 16 + 3, spacing 8 x 8, doubled for banners.
    const int32_t factor = c.banner ? 2 : 1;
    EXPECT_EQ(layout_.Margin(), 19 * factor);
    EXPECT_EQ(layout_.Spacing(), 64 * factor);
    EXPECT_EQ(document.GetPageCount(), 1);
    document.PrintToPrinter();
    document.FinishPages();
    EXPECT_EQ(layout_.Margin(), 23);
    EXPECT_EQ(layout_.Spacing(), 56);
    // Equal bounds mean that the boxes were measured for the window and arranged again; restoring
    // margin and spacing alone would leave the printer's box sizes.
    EXPECT_EQ(layout_.Bounds(), before);
  }
  // The first page is that of the plain case, as the printer collects the pages in order.
  const std::vector<std::string> texts = printer_.Pages()[0]->DrawnTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Circle"), texts.end());
}

TEST_F(ClassTreeDocumentTest, TheWindowsFontIsEnlargedForThePrinter) {
  struct FontWindow : StandInDocumentWindow {
    Font GetDiagramFont() const override { return {"Courier", 10}; }
  } window;
  ClassTreeDocument document(window, printer_, PrintedObjectbaseOf(ob_), &layout_, false, false);
  document.PrepareDevice();
  // The heights in these tests fit a factor of 3.3 with the fraction cut off: 10 gives 33, and
  // further down 12 gives 39 (from 39.6) and 9 gives 29 (from 29.7).
  EXPECT_EQ(printer_.GetFont(), (Font{"Courier", 33}));
  EXPECT_EQ(document.GetDocumentName(), LoadResourceString(print_text::kClassHierarchy));
  EXPECT_FALSE(document.IsRTFAllowed());
}

// ---- the QRV diagram

class QrvDocumentTest : public DiagramDocumentTest {
 protected:
  QrvDocumentTest() : window_(&ob_, &screen_) {
    for (auto [name, x, y] : {std::tuple{"A", 3, 2}, std::tuple{"B", 1, 0}}) {
      auto* cls = new ModelClass(&ob_);
      cls->SetName(name);
      cls->SetQrvPositionX(x);
      cls->SetQrvPositionY(y);
      ob_.AddClass(cls);
    }
    // The diagram is built last, when both classes have their positions.
    diagram_.Rebuild(window_);
  }
  MetricDevice screen_;
  // Hides the window_ of the base fixture. The tests here get this one, while the inherited Make
  // would still use the other.
  QrvStandInWindow window_;
  QrvDiagram diagram_;
};

TEST_F(QrvDocumentTest, PagesAreCountedOverAFreshExtentAndTheWindowKeepsItsOwn) {
  const int32_t cellWidth = diagram_.GetCellWidth();
  const int32_t cellHeight = diagram_.GetCellHeight();
  // Much larger than the two boxes need: counting pages over it would give more than one, and its
  // odd values show whether it is put back.
  const QrvDiagram::PrintExtent own{-5000, -5000, 90000, 90000};
  diagram_.SetPrintExtent(own);
  window_.classFont = {"Helvetica", 12};
  window_.relationFont = {"Helvetica", 9};
  // The second run starts from what the first one left, so a measure that was not restored would
  // show there.
  for (int run = 0; run < 2; ++run) {
    QrvDocument document(window_, printer_, PrintedObjectbaseOf(ob_), diagram_);
    document.PrepareDevice();
    EXPECT_EQ(printer_.GetFont().height, 39);
    EXPECT_EQ(document.GetRelationFont().height, 29);
    document.PreparePages();
    // Printer cells: one-letter names 8 wide plus 12, lines 16 plus 6; one cell right of
    // and below the outermost box: 5 cells wide, 4 high, all on one page.
    EXPECT_EQ(diagram_.GetCellWidth(), 20);
    EXPECT_EQ(diagram_.GetCellHeight(), 22);
    // The extent names the height before the width: 4 rows of 22 make 88, 5 columns of 20 make
    // 100. The outermost box stands at column 3 and row 2, and the extra cell brings the counts
    // from 0 to 5 and 4.
    EXPECT_EQ(diagram_.GetPrintExtent(), (QrvDiagram::PrintExtent{0, 0, 88, 100}));
    EXPECT_EQ(document.GetPageCount(), 1);
    document.FinishPages();
    EXPECT_EQ(diagram_.GetCellWidth(), cellWidth);
    EXPECT_EQ(diagram_.GetCellHeight(), cellHeight);
    EXPECT_EQ(diagram_.GetPrintExtent(), own);
  }
}

TEST_F(QrvDocumentTest, AChosenFontKeepsTheRelationFontInProportion) {
  window_.classFont = {"Helvetica", 10};
  window_.relationFont = {"Helvetica", 5};
  QrvDocument document(window_, printer_, PrintedObjectbaseOf(ob_), diagram_);
  document.PrepareDevice();
  // The relation font's height over the class font's: 5 / 10.
  EXPECT_DOUBLE_EQ(document.GetFontScale(), 0.5);
  // SelectFont reports a new font through this link, and ApplyFontChange then derives the relation
  // font from it. The lambda refers to the document, so it must not be called after the document
  // is gone.
  document.SetFontChangeLink(Link([&document](void*) {
    document.ApplyFontChange();
    return 1L;
  }));
  // Stands for the user's choice in the font dialog; it has to be queued before SelectFont asks
  // for it.
  printer_.QueueFontAnswer(Font{"Times", 20});
  ASSERT_TRUE(document.SelectFont(nullptr));
  EXPECT_EQ(printer_.GetFont(), (Font{"Times", 66}));
  // The family follows the chosen font, and the height is the enlarged 66 times the scale of 0.5.
  EXPECT_EQ(document.GetRelationFont(), (Font{"Times", 33}));
}

}  // namespace
}  // namespace zuv
