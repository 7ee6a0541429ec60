// The class tree's drawing calls, recorded whole for a small model: the window's painting
// and overview, and the printed page of each print form, against the traces in
// tests/fixtures/class_tree_trace/ (taken from the painting and printing as they stood
// before the class-tree view had a home of its own). A change here changes what the user
// sees.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/instance.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase.h"
#include "print/class_tree_document.h"
#include "support/model_builder.h"
#include "support/print_fixture.h"
#include "support/stored_settings_setup.h"
#include "windows/class_tree_layout.h"
#include "windows/class_tree_view.h"
#include "windows/class_tree_view_window.h"

namespace zuv {
namespace {

// A window with no screen behind it: redraw requests are dropped, the display settings are
// constants, and the drawing goes to two recording devices whose entries the tests turn into text.
class TraceWindow : public ClassTreeViewWindow {
 public:
  // The window enters itself in the objectbase's registry and leaves it in the destructor, so the
  // objectbase must outlive the window. The tests keep this order: the objectbase is a fixture
  // member, the windows are locals.
  explicit TraceWindow(Objectbase* objectbase) : objectbase_(objectbase) {
    objectbase_->GetWindowRegistry().Add(this);
  }
  ~TraceWindow() override { objectbase_->GetWindowRegistry().RemoveWindow(this); }
  void RequestRedraw(RedrawKind) override {}
  void Close() override { objectbase_->GetWindowRegistry().RemoveWindow(this); }
  void SetObjectbase(Objectbase*) override {}
  Objectbase* GetObjectbase() const override { return objectbase_; }
  ClassTreeLayout* GetGraphLayout() const override { return layout.get(); }
  // The window takes ownership, and the layout it held before is destroyed here. A pointer got
  // earlier from GetGraphLayout dangles after this call, so the tests fetch the layout after
  // Refresh.
  void SetGraphLayout(std::unique_ptr<ClassTreeLayout> newLayout) override {
    layout = std::move(newLayout);
  }
  int32_t GetDisplayMode() const override { return 1; }
  bool GetShowInstances() const override { return true; }
  // The same device serves for measuring and for the painting that the window test reads back,
  // which is why that test clears it between Refresh and Paint.
  OutputDevice* GetMeasureDevice() override { return &device; }
  OutputDevice* GetOverviewDevice() override { return &overview; }
  // Fixed cell sizes keep the coordinates in the traces independent of the fonts installed on the
  // machine.
  int32_t GetFontHeight() const override { return 16; }
  int32_t GetFontWidth() const override { return 8; }
  Font GetDiagramFont() const override { return {"Courier", 10}; }

  std::unique_ptr<ClassTreeLayout> layout = std::make_unique<ClassTreeLayout>();
  RecordingOutputDevice device;
  RecordingOutputDevice overview;

 private:
  Objectbase* objectbase_;
};

std::string Rgb(const Color& c) {
  return std::to_string(c.red) + "." + std::to_string(c.green) + "." + std::to_string(c.blue);
}

std::string Xy(Point p) {
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

// One short line a call, with what the call set or drew.
std::string Trace(const RecordingOutputDevice& device) {
  // Each entry ends in a newline, so a device without entries gives an empty string.
  std::string text;
  for (const DrawEntry& e : device.Entries()) {
    switch (e.call) {
      case DrawCall::SetPen:
        // A black pen of width 1 and style value 0 reads "P 0.0.0 1 0". The style goes in as its
        // enum value, so renumbering the pen or brush styles changes the traces although the
        // drawing stays the same.
        text += "P " + Rgb(e.pen.color) + " " + std::to_string(e.pen.width) + " " +
                std::to_string(static_cast<int>(e.pen.style));
        break;
      case DrawCall::SetBrush:
        text += "B " + Rgb(e.brush.color) + " " + std::to_string(static_cast<int>(e.brush.style));
        break;
      case DrawCall::SetFont:
        // Family and height are all that is written of the font; a change in another attribute
        // would not show in the trace.
        text += "F " + e.font.family + " " + std::to_string(e.font.height);
        break;
      case DrawCall::SetTextColor:
        text += "C " + Rgb(e.color);
        break;
      case DrawCall::Line:
        text += "L " + Xy(e.points[0]) + " " + Xy(e.points[1]);
        break;
      case DrawCall::Rect:
        // A rectangle is written as its two corners: left 0, top 0, right 1, bottom 1 gives "R 0,0
        // 1,1".
        text += "R " + Xy({e.rect.left, e.rect.top}) + " " + Xy({e.rect.right, e.rect.bottom});
        break;
      case DrawCall::Text:
        text += "T " + Xy(e.points[0]) + " " + e.text;
        break;
      case DrawCall::SetOrigin:
        text += "O " + Xy(e.points[0]);
        break;
      // Calls without a case of their own leave just their enum value, without arguments. Their
      // order and number are still compared, and inserting a value into DrawCall before them
      // changes the stored traces.
      default:
        text += "#" + std::to_string(static_cast<int>(e.call));
        break;
    }
    text += "\n";
  }
  return text;
}

std::string ExpectedTrace(const std::string& name) {
  const std::string path = std::string(ZUV_SOURCE_DIR) + "/tests/fixtures/class_tree_trace/" + name;
  // Binary mode keeps the line ends as they stand in the file, since the comparison is byte for
  // byte.
  std::ifstream in(path, std::ios::binary);
  // ASSERT needs a function that returns void, so this check lets the function go on. A missing
  // file then yields an empty string, and the path in the message tells why the comparison fails.
  EXPECT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ClassTreeTrace : public PrintFixture {
 protected:
  // Shape (abstract, its two slots shown) has the subclasses Circle and Square (a library
  // class); Point, a template, has the instance origin.
  ClassTreeTrace() {
    shape_ = MakeClass("Shape");
    shape_->SetAbstractFlag(true);
    shape_->ShowSlots(true);
    AddSlot(shape_, "x", SlotKind::kDatatype);
    AddSlot(shape_, "y", SlotKind::kDatatype);
    ModelClass* circle = MakeClass("Circle");
    ModelClass* square = MakeClass("Square");
    square->SetLibraryClass(true);
    ob_.AddInheritance(shape_, circle, 0, 1, "");
    ob_.AddInheritance(shape_, square, 0, 1, "");
    ModelClass* point = MakeClass("Point");
    point->SetTemplate(true);
    point->AddInstance(new Instance("origin"));
    SetUpSettings(ob_, [&](StoredSettings& s) { s.name = "shop"; });
  }
  // The class comes from a bare new and is handed to the objectbase; the fixture keeps using the
  // pointer but does not delete it.
  ModelClass* MakeClass(const std::string& name) {
    auto* cls = new ModelClass(&ob_);
    cls->SetName(name);
    ob_.AddClass(cls);
    return cls;
  }

  Objectbase ob_;
  ModelClass* shape_;
};

TEST_F(ClassTreeTrace, TheWindowPaintsTheTreeAndItsOverview) {
  TraceWindow window(&ob_);
  ClassTreeView(window).Refresh();
  window.layout->FindNodeOfObject(shape_)->SetSelectedFlag(true);
  // Drops whatever Refresh recorded while measuring, so the trace starts with Paint. The overview
  // device is not cleared: its trace covers everything since the window was made.
  window.device.Clear();
  // The rectangle reaches far beyond the small tree on all sides, so that no node is left out for
  // lying outside the painted area.
  ClassTreeView(window).Paint(Rectangle(-1000, -1000, 5000, 5000));
  EXPECT_EQ(Trace(window.device), ExpectedTrace("window.txt"));
  EXPECT_EQ(Trace(window.overview), ExpectedTrace("overview.txt"));
}

TEST_F(ClassTreeTrace, EachPrintFormDrawsItsPage) {
  struct Case {
    const char* name;
    bool banner;
    bool vertical;
    const char* page;
  };
  const Case cases[] = {
      {"plain", false, false, "plain_page.txt"},
      {"banner", true, false, "banner_page.txt"},
      {"vertical banner", true, true, "vertical_banner_page.txt"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new window for each form gives each one a freshly built layout, so nothing a previous
    // print did to its layout can carry over.
    TraceWindow window(&ob_);
    ClassTreeView(window).Refresh();
    ClassTreeDocument document(window, printer_, PrintedObjectbaseOf(ob_), window.layout.get(),
                               k.banner, k.vertical);
    document.PrepareDevice();
    document.PreparePages();
    document.PrintToPrinter();
    document.FinishPages();
    ASSERT_FALSE(printer_.Pages().empty());
    // The printer is shared by the cases and keeps their pages, so the page of the current form is
    // the last one.
    EXPECT_EQ(Trace(*printer_.Pages().back()), ExpectedTrace(k.page));
  }
}

}  // namespace
}  // namespace zuv
