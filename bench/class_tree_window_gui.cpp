// Paints the class tree of 1,000 and of 10,000 classes (ten levels, a tenth with slot
// banners) whole through the window's paint path (ClassTreeView::PaintTo on
// QtOutputDevice) into 2048 x 2048 QImage tiles covering the layout, beside a plain
// QPainter pass that draws the same rectangles, lines and texts into the same tiles; and
// runs the window's hit test at 10,000 random points; then repaints a window-sized area at
// the middle of the layout, as scrolling does. Counters: the times in milliseconds,
// paint/plain, the drawing calls of the window-sized area, and the growth of paint, hit
// tests and the window-sized repaint from 1,000 to 10,000.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/main_application.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase.h"
#include "platform/qt/qt_output_device.h"
#include "platform/services.h"
#include "platform/testing/recording_output_device.h"
#include "windows/ui/class_tree_window.h"

namespace {

using Clock = std::chrono::steady_clock;
// Side of a square tile in pixels; kHits counts the points of one hit test pass.
constexpr int kTile = 2048;
constexpr int kHits = 10000;
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 1024;
// One small repaint is short, so many are timed together and the total is divided by this number.
constexpr int kWindowRepaints = 200;

// The steady clock never jumps back, so a span cannot come out negative.
double Millis(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Adds count classes in one pass, hanging each below a random class of the level above. A class
// must have its name and be in the objectbase before it is linked, and a superclass is taken from
// the classes made earlier, so no cycle can arise.
void Fill(zuv::Objectbase& ob, int count) {
  constexpr int kLevels = 10;
  std::vector<std::vector<zuv::ModelClass*>> levels(kLevels);
  // The fixed seed gives the same tree on every run, which keeps timings comparable.
  uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // Drops the low eight bits, which repeat after short periods in such a generator, and keeps 24
    // bits.
    return (seed >> 8) & 0xFFFFFF;
  };
  for (int i = 0; i < count; ++i) {
    auto* cls = new zuv::ModelClass(&ob);
    cls->SetName("Class" + std::to_string(i));
    ob.AddClass(cls);
    // The first ten classes are roots. For the others next() % 9 is 0 to 8, so they get a level
    // from 1 to 9.
    const int level = i < 10 ? 0 : 1 + static_cast<int>(next() % (kLevels - 1));
    const int parentLevel = std::max(0, level - 1);
    auto& above = levels[static_cast<size_t>(parentLevel)];
    if (level > 0 && !above.empty())
      ob.AddInheritance(above[next() % above.size()], cls, false, 1, "");
    // A class whose level above is still empty got no superclass, so it is filed as a root. If
    // class 10 draws level 4 while level 3 is empty, it lands in level 0.
    levels[static_cast<size_t>(level > 0 && above.empty() ? 0 : level)].push_back(cls);
    // Holds for 5, 15, 25 and so on, which makes 100 of 1,000 classes.
    if (i % 10 == 5) {
      for (const char* name : {"first", "second", "third"}) {
        auto* slot = new zuv::Slot(cls);
        slot->SetKind(zuv::SlotKind::kDatatype);
        slot->SetName(name);
      }
      cls->ShowSlots(true);
    }
  }
}

// Covers the bounds row by row with tiles whose right and bottom edges are inclusive. Bounds from
// 0 to 2500 across give two columns, 0 to 2047 and 2048 to 4095; the last ones may reach past the
// bounds.
std::vector<zuv::Rectangle> Tiles(const zuv::Rectangle& bounds) {
  std::vector<zuv::Rectangle> tiles;
  for (int32_t y = bounds.top; y <= bounds.bottom; y += kTile) {
    for (int32_t x = bounds.left; x <= bounds.right; x += kTile) {
      tiles.emplace_back(x, y, x + kTile - 1, y + kTile - 1);
    }
  }
  return tiles;
}

// What the tree draws in a tile, replayed with a bare QPainter.
void Replay(const std::vector<zuv::DrawEntry>& entries, QPainter& painter) {
  using zuv::DrawCall;
  // QPainter draws lines and text with the same pen, so the text colour is kept apart until a text
  // comes.
  QColor textColor(Qt::black);
  for (const zuv::DrawEntry& e : entries) {
    switch (e.call) {
      case DrawCall::SetPen:
        // Width 0 is Qt's cosmetic pen, one pixel wide under any transformation.
        painter.setPen(QPen(QColor(e.pen.color.red, e.pen.color.green, e.pen.color.blue), 0));
        break;
      case DrawCall::SetBrush:
        painter.setBrush(QColor(e.brush.color.red, e.brush.color.green, e.brush.color.blue));
        break;
      case DrawCall::SetFont:
        painter.setFont(zuv::QtOutputDevice::ToQFont(e.font));
        break;
      case DrawCall::SetTextColor:
        textColor = QColor(e.color.red, e.color.green, e.color.blue);
        break;
      case DrawCall::Line:
        painter.drawLine(e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y);
        break;
      case DrawCall::Rect:
        // An outline one pixel wide reaches one pixel past the given width: left 10 and right 30
        // give width 20 and touch columns 10 to 30.
        painter.drawRect(e.rect.left, e.rect.top, e.rect.right - e.rect.left,
                         e.rect.bottom - e.rect.top);
        break;
      case DrawCall::Polygon: {
        QPolygon polygon;
        for (const zuv::Point& p : e.points) polygon << QPoint(p.x, p.y);
        painter.drawPolygon(polygon);
        break;
      }
      case DrawCall::Text: {
        // The pen is put back after the text, or the next line would take the text colour.
        const QPen pen = painter.pen();
        painter.setPen(textColor);
        // drawText places the baseline at the given y, so it is set 12 pixels below the recorded
        // point.
        painter.drawText(e.points[0].x, e.points[0].y + 12, QString::fromStdString(e.text));
        painter.setPen(pen);
        break;
      }
      // Other recorded calls are left out, so the plain pass does not pay for them.
      default:
        break;
    }
  }
}

// Milliseconds per iteration, except window, which is for a single repaint.
struct Times {
  double paint = 0;
  double plain = 0;
  double hits = 0;
  double window = 0;
};

// The static map outlives one benchmark call, so the run with 10,000 classes can read the figures
// of the run with 1,000.
std::map<int, Times>& Growth() {
  static std::map<int, Times> times;
  return times;
}

// Builds model, window, recordings and points first, outside the loop, then times four phases with
// its own clock: tiles through the window, the same tiles replayed, hit tests and small repaints.
// The results are the counters; the library's own time covers all four phases together.
void BM_ClassTreePaintAndHitTest(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  zuv::MainApplication app(zuv::GetServices());
  zuv::ObjectbaseWiring wiring;
  wiring.application = &app;
  auto* ob = new zuv::Objectbase(wiring);
  app.AddObjectbase(ob);
  Fill(*ob, count);
  auto window = std::make_unique<zuv::ClassTreeWindow>(ob);
  zuv::ClassTreeLayout* layout = window->GetGraphLayout();
  const zuv::Rectangle bounds = layout->Bounds();
  const std::vector<zuv::Rectangle> tiles = Tiles(bounds);
  std::vector<std::vector<zuv::DrawEntry>> recorded;
  for (const zuv::Rectangle& area : tiles) {
    // Each tile is recorded once before the loop, so the plain pass pays for drawing only and not
    // for finding what to draw.
    zuv::RecordingOutputDevice recording;
    zuv::ClassTreeView(*window).PaintTo(recording, area);
    recorded.push_back(recording.Entries());
  }
  std::vector<zuv::Point> points;
  uint32_t seed = 11;
  for (int i = 0; i < kHits; ++i) {
    seed = seed * 1103515245u + 12345u;
    // The remainder keeps the point inside the bounds, from left to left + Width() - 1. The bounds
    // must not be empty, as a remainder by zero is undefined.
    const int32_t x =
        bounds.left + static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(bounds.Width()));
    seed = seed * 1103515245u + 12345u;
    const int32_t y =
        bounds.top + static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(bounds.Height()));
    points.push_back({x, y});
  }
  // The window-sized area at the middle of the layout.
  const int32_t midX = bounds.left + bounds.Width() / 2;
  const int32_t midY = bounds.top + bounds.Height() / 2;
  // Edges are inclusive, hence the - 1: midX - 640 to midX + 639 is 1280 columns.
  const zuv::Rectangle windowArea(midX - kViewWidth / 2, midY - kViewHeight / 2,
                                  midX + kViewWidth / 2 - 1, midY + kViewHeight / 2 - 1);
  size_t windowCalls = 0;
  {
    zuv::RecordingOutputDevice recording;
    zuv::ClassTreeView(*window).PaintTo(recording, windowArea);
    windowCalls = recording.Entries().size();
  }
  QImage tile(kTile, kTile, QImage::Format_RGB32);
  QImage view(kViewWidth, kViewHeight, QImage::Format_RGB32);
  double windowPaint = 0;
  double paint = 0;
  double plain = 0;
  double hits = 0;
  size_t found = 0;
  for (auto _ : state) {
    auto t = Clock::now();
    for (const zuv::Rectangle& area : tiles) {
      // Clearing the tile is timed in both passes, so it weighs on both sides of paint/plain.
      tile.fill(Qt::white);
      QPainter painter(&tile);
      zuv::QtOutputDevice device(painter, {kTile, kTile});
      device.SetOrigin({-area.left, -area.top});
      zuv::ClassTreeView(*window).PaintTo(device, area);
    }
    paint += Millis(t);
    t = Clock::now();
    for (size_t i = 0; i < tiles.size(); ++i) {
      tile.fill(Qt::white);
      QPainter painter(&tile);
      // Moves the tile's corner to pixel 0,0: with left at 2048, layout x 2100 is drawn at 52.
      painter.translate(-tiles[i].left, -tiles[i].top);
      Replay(recorded[i], painter);
    }
    plain += Millis(t);
    t = Clock::now();
    // Counting the hits gives the loop a result, which DoNotOptimize uses after the loop so that
    // the searches cannot be optimised away.
    for (const zuv::Point& p : points) found += layout->FindNodeAt(p) ? 1 : 0;
    hits += Millis(t);
    t = Clock::now();
    for (int i = 0; i < kWindowRepaints; ++i) {
      view.fill(Qt::white);
      QPainter painter(&view);
      zuv::QtOutputDevice device(painter, {kViewWidth, kViewHeight});
      device.SetOrigin({-windowArea.left, -windowArea.top});
      zuv::ClassTreeView(*window).PaintTo(device, windowArea);
    }
    // Adds the mean of one repaint, so dividing by the iterations later still gives the time of
    // one repaint.
    windowPaint += Millis(t) / kWindowRepaints;
  }
  benchmark::DoNotOptimize(found);
  const double runs = static_cast<double>(state.iterations());
  state.counters["tiles"] = static_cast<double>(tiles.size());
  state.counters["paint ms"] = paint / runs;
  state.counters["plain ms"] = plain / runs;
  state.counters["hits ms"] = hits / runs;
  // Both totals cover the same iterations, so the ratio needs no division by runs.
  state.counters["paint/plain"] = paint / plain;
  state.counters["window ms"] = windowPaint / runs;
  state.counters["window calls"] = static_cast<double>(windowCalls);
  Growth()[count] = {paint / runs, plain / runs, hits / runs, windowPaint / runs};
  // The growth counters need the figures for 1,000 classes from an earlier call; when a filter
  // runs only the larger size they are left out.
  if (count != 1000 && Growth().count(1000)) {
    const Times& small = Growth()[1000];
    state.counters["paint growth"] = paint / runs / small.paint;
    state.counters["hits growth"] = hits / runs / small.hits;
    state.counters["window growth"] = windowPaint / runs / small.window;
  }
  // The window was made on the objectbase and must go before it; the application, a local, ends
  // after both.
  window.reset();
  delete ob;
}

// The sizes run in this order, which the growth counters rely on. The iteration count is fixed, so
// the library does not search for one by repeating the slow setup.
BENCHMARK(BM_ClassTreePaintAndHitTest)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt chooses its platform when QApplication is made, so this comes first. The offscreen platform
  // needs no display; a value already set is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
