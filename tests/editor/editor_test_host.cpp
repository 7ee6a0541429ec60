/*
 * Stands in for the window around an editor: it keeps a grid of character cells as the screen and
 * changes it just as the editor's invalidate, scroll and update calls would. Painting goes to a
 * recording device, whose draw calls are replayed into cells with text, style and inversion.
 * Comparing that grid with a fresh full paint reveals cells the editor forgot to invalidate. An
 * environment beside it gives each test its own directory, settings file and application object.
 */
#include "editor_test_host.h"

#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "editor/utf8_text.h"
#include "platform/paths.h"

namespace zuv {

namespace {

// Edges count as inside, so a rectangle covers itself.
bool Covers(const Rectangle& outer, const Rectangle& inner) {
  return outer.left <= inner.left && outer.right >= inner.right && outer.top <= inner.top &&
         outer.bottom >= inner.bottom;
}

// Packs what makes two texts look different into one string, so cells compare by plain equality. A
// missing fill adds nothing, and so differs from a fill in any colour.
std::string StyleText(const Font& font, const Color& color, const std::optional<Color>& fill) {
  std::string s = font.family + "/" + std::to_string(font.height) + (font.italic ? "i" : "") +
                  (font.underline ? "u" : "") + (font.weight == FontWeight::Bold ? "b" : "") + "#" +
                  std::to_string(color.red) + "," + std::to_string(color.green) + "," +
                  std::to_string(color.blue);
  if (fill) {
    s += "|" + std::to_string(fill->red) + "," + std::to_string(fill->green) + "," +
         std::to_string(fill->blue);
  }
  return s;
}

}  // namespace

SourceEditor& TestEditorHost::Open(EditorManager& manager, bool hasFile) {
  // The host serves as both of the first two arguments. The pointer is set after the constructor
  // returns, so calls the constructor makes back to the host find it null or still at the earlier
  // editor.
  editor = std::make_unique<SourceEditor>(*this, *this, manager, hasFile);
  return *editor;
}

SourceEditor& TestEditorHost::OpenText(EditorManager& manager, std::string_view text,
                                       const std::string& name) {
  editor = std::make_unique<SourceEditor>(*this, *this, manager, text, name);
  return *editor;
}

// Integer division leaves out a row that fits just in part.
int32_t TestEditorHost::Rows() const {
  return editor ? editor->Display().TextArea().Height() / editor->Display().LineHeight() : 0;
}

int32_t TestEditorHost::Columns() const {
  return editor ? editor->Display().TextArea().Width() / editor->Display().CharWidth() : 0;
}

// Doesn't check the bounds; the editor has to exist.
Rectangle TestEditorHost::CellRect(int32_t row, int32_t column) const {
  const int32_t cw = editor->Display().CharWidth();
  const int32_t lh = editor->Display().LineHeight();
  return Rectangle(Point{editor->Display().TextArea().left + column * cw,
                         editor->Display().TextArea().top + row * lh},
                   Size{cw, lh});
}

TestEditorHost::Grid TestEditorHost::BlankGrid() const {
  return Grid(static_cast<size_t>(Rows()), std::vector<ScreenCell>(static_cast<size_t>(Columns())));
}

// Replays the paint calls in order, keeping the current colour, brush and fill as a device would.
// Just cells wholly inside the rectangle change, like a clip region, even if the editor draws
// more.
void TestEditorHost::PaintInto(Grid& grid, const Rectangle& rect) {
  RecordingOutputDevice device(size_);
  editor->Paint(device, rect);
  const int32_t cw = editor->Display().CharWidth();
  const int32_t lh = editor->Display().LineHeight();
  const Rectangle area = editor->Display().TextArea();
  auto covered = [&](int32_t row, int32_t column) { return Covers(rect, CellRect(row, column)); };
  for (int32_t r = 0; r < Rows(); ++r) {
    for (int32_t c = 0; c < Columns(); ++c) {
      // Covered cells are emptied first, so that what the editor fails to redraw shows up as blank
      // instead of keeping its old content.
      if (covered(r, c)) grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = ScreenCell{};
    }
  }
  Color textColor = Color::Black();
  std::optional<Color> fill;
  Brush brush;
  for (const DrawEntry& entry : device.Entries()) {
    switch (entry.call) {
      case DrawCall::SetTextColor:
        textColor = entry.color;
        break;
      case DrawCall::SetBrush:
        brush = entry.brush;
        break;
      // A rectangle not wholly in the text area isn't the background of a text, and also cancels a
      // fill remembered before.
      case DrawCall::Rect:
        // A text background drawn just before its text.
        fill = Covers(area, entry.rect) ? std::optional<Color>(brush.color) : std::nullopt;
        break;
      case DrawCall::Text: {
        const Point at = entry.points.at(0);
        // Text has to start exactly on a cell; with a cell width of 8, an offset of 12 marks its
        // cells as broken.
        const bool aligned = (at.x - area.left) % cw == 0 && (at.y - area.top) % lh == 0;
        const int32_t row = (at.y - area.top) / lh;
        int32_t column = (at.x - area.left) / cw;
        // Each character takes one column: the three bytes of an é and an x fill two cells. An
        // invalid text is stepped through as bytes.
        const bool utf8 = IsValidUtf8(entry.text);
        for (size_t k = 0; k < entry.text.size(); ++column) {
          const size_t next = NextCharIndex(entry.text, k, utf8);
          if (row >= 0 && row < Rows() && column >= 0 && column < Columns() &&
              covered(row, column)) {
            ScreenCell& cell = grid[static_cast<size_t>(row)][static_cast<size_t>(column)];
            cell.text = entry.text.substr(k, next - k);
            cell.style = StyleText(entry.currentFont, textColor, fill);
            cell.broken = cell.broken || !aligned;
          }
          k = next;
        }
        // A fill belongs to the one text that follows it; kept longer, it would colour later texts
        // drawn without one.
        fill.reset();
        break;
      }
      case DrawCall::InvertRect:
        for (int32_t r = 0; r < Rows(); ++r) {
          for (int32_t c = 0; c < Columns(); ++c) {
            const Rectangle cell = CellRect(r, c);
            if (!covered(r, c) || !entry.rect.Intersects(cell)) continue;
            ScreenCell& target = grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // Inverting twice restores a cell, as on a real screen. A cell hit just in part can't
            // be expressed that way and counts as broken.
            if (Covers(entry.rect, cell))
              target.inverted = !target.inverted;
            else
              target.broken = true;
          }
        }
        break;
      default:
        break;
    }
  }
}

void TestEditorHost::Invalidate(const Rectangle& rect) {
  if (rect.IsEmpty()) return;
  // Two lists: this one is a record for the tests to look at, the other is work that Update takes
  // away.
  invalidated.push_back(rect);
  pending_.push_back(rect);
}

void TestEditorHost::ScrollContents(const Rectangle& area, int32_t dx, int32_t dy) {
  scrolls.push_back({area, dx, dy});
  const int32_t cw = editor->Display().CharWidth();
  const int32_t lh = editor->Display().LineHeight();
  if (screenValid_) {
    // Cells are read from the old screen and written to a copy; in place, a cell could be
    // overwritten before it is read.
    Grid moved = screen_;
    for (int32_t r = 0; r < Rows(); ++r) {
      for (int32_t c = 0; c < Columns(); ++c) {
        if (!Covers(area, CellRect(r, c))) continue;
        // A cell takes the content that moves onto it: with dy of minus one line height, row 0
        // gets what was in row 1.
        const int32_t sr = r - dy / lh;
        const int32_t sc = c - dx / cw;
        ScreenCell& target = moved[static_cast<size_t>(r)][static_cast<size_t>(c)];
        if (sr >= 0 && sr < Rows() && sc >= 0 && sc < Columns() && Covers(area, CellRect(sr, sc)))
          target = screen_[static_cast<size_t>(sr)][static_cast<size_t>(sc)];
        else
          target.broken = true;  // uncovered: must be repainted
      }
    }
    screen_ = std::move(moved);
  }
  // Pending invalid parts inside the area move with the contents.
  std::vector<Rectangle> movedPending;
  for (const Rectangle& rect : pending_) {
    Rectangle inside = Intersection(rect, area);
    if (!inside.IsEmpty()) {
      inside.Move(dx, dy);
      inside = Intersection(inside, area);
      if (!inside.IsEmpty()) movedPending.push_back(inside);
    }
    // The original stays pending as well, since a part outside the area hasn't moved.
    movedPending.push_back(rect);
  }
  pending_ = std::move(movedPending);
  // The uncovered part.
  Rectangle uncovered = area;
  // The edges are inclusive, hence the 1: with top 0 and dy 16 the strip runs from 0 to 15.
  if (dy > 0) uncovered.bottom = std::min(area.bottom, area.top + dy - 1);
  if (dy < 0) uncovered.top = std::max(area.top, area.bottom + dy + 1);
  if (dx > 0) uncovered.right = std::min(area.right, area.left + dx - 1);
  if (dx < 0) uncovered.left = std::max(area.left, area.right + dx + 1);
  // Added after the pending parts were moved, or the strip itself would be shifted with them.
  if (dx != 0 || dy != 0) Invalidate(uncovered);
}

void TestEditorHost::Update() {
  ++updates;
  if (!editor) return;
  // The first update paints everything, which settles all pending parts too.
  if (!screenValid_) {
    screen_ = BlankGrid();
    pending_.clear();
    PaintInto(screen_, editor->Display().TextArea());
    screenValid_ = true;
    return;
  }
  // Taken out before painting, so an Invalidate during a paint lands in the new list and doesn't
  // disturb the loop.
  std::vector<Rectangle> rects = std::move(pending_);
  pending_.clear();
  for (const Rectangle& rect : rects) PaintInto(screen_, rect);
}

// Brings the screen up to date first, which also counts as an update.
const std::vector<std::vector<ScreenCell>>& TestEditorHost::Screen() {
  Update();
  return screen_;
}

std::vector<std::vector<ScreenCell>> TestEditorHost::FullPaint() {
  Grid grid = BlankGrid();
  PaintInto(grid, editor->Display().TextArea());
  return grid;
}

std::vector<std::string> TestEditorHost::StaleCells() {
  const Grid& screen = Screen();
  const Grid fresh = FullPaint();
  std::vector<std::string> stale;
  for (size_t r = 0; r < fresh.size(); ++r) {
    for (size_t c = 0; c < fresh[r].size(); ++c) {
      // A broken cell is reported even if the comparison finds both equal.
      if (!(screen[r][c] == fresh[r][c]) || screen[r][c].broken)
        stale.push_back(std::to_string(r) + ":" + std::to_string(c));
    }
  }
  return stale;
}

// One rectangle has to cover the cell; two that each cover half of it don't count.
bool TestEditorHost::IsCellInvalidated(int32_t row, int32_t column) const {
  const Rectangle cell = CellRect(row, column);
  return std::any_of(invalidated.begin(), invalidated.end(),
                     [&](const Rectangle& rect) { return Covers(rect, cell); });
}

// ---- environment -----------------------------------------------------------------------

EditorTestEnvironment::EditorTestEnvironment() {
  // The process id and test name keep tests running side by side apart. It needs a running test,
  // as there is no current test info outside one.
  dir = std::filesystem::temp_directory_path() /
        ("zuv-editor-" + std::to_string(getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Remains of an earlier run under the same process id would otherwise be read as settings.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app.LoadResourceLibraries(GetExecutableDirectory());
  // Set before the application is published, so that its users find the test's own settings file.
  app.UserIni().SetPath(IniPath());
  SetApplication(&app);
}

EditorTestEnvironment::~EditorTestEnvironment() {
  // The global pointer is cleared while the application still exists, so it never dangles.
  SetApplication(nullptr);
  std::error_code ignored;
  // The overload with an error code doesn't throw on a file system error, which would end the
  // program from a destructor.
  std::filesystem::remove_all(dir, ignored);
}

// Reads the file anew, so a test sees what was really written and not values still held in memory.
IniFile EditorTestEnvironment::Stored() const {
  IniFile ini(IniPath());
  ini.Load();
  return ini;
}

}  // namespace zuv
