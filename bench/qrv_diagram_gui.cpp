// Builds and rebuilds the QRV diagram of 1,000 and of 10,000 classes (two relations each,
// a tenth of the classes stored on one grid cell) and paints it whole into QImage tiles
// through QtOutputDevice, beside a plain QPainter pass that draws the same rectangles,
// lines, polygons and texts into the same tiles. Counters: the times in milliseconds,
// paint/plain, and the growth of rebuild and paint from 1,000 to 10,000 classes; then a
// window-sized repaint at the middle of the diagram and the whole diagram painted in one
// pass onto one page, with their growth.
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
#include "model/relation.h"
#include "objectbase/objectbase.h"
#include "platform/qt/qt_output_device.h"
#include "platform/services.h"
#include "platform/testing/recording_output_device.h"
#include "support/qrv_stand_in_window.h"

namespace {

using Clock = std::chrono::steady_clock;
// The side of a tile and of the page in pixels; tiles are painted unscaled, so it is also their
// side in diagram units.
constexpr int kTile = 1024;
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 1024;

// Elapsed time on the steady clock, with its fraction kept: wall time, so waiting counts too.
double Millis(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Puts the classes on a grid 100 columns wide, two positions apart, so more classes add rows and
// not width: class 123 goes to (46, 2). Every index ending in 9 goes to (0, 0) instead, where
// class 0 already sits, so 1,000 classes put 101 there.
void Fill(zuv::Objectbase& ob, int count) {
  std::vector<zuv::ModelClass*> made;
  const int columns = 100;
  for (int i = 0; i < count; ++i) {
    auto* cls = new zuv::ModelClass(&ob);
    cls->SetName("Class" + std::to_string(i));
    const bool onOneCell = i % 10 == 9;
    cls->SetQrvPositionX(onOneCell ? 0 : 2 * (i % columns));
    cls->SetQrvPositionY(onOneCell ? 0 : 2 * (i / columns));
    ob.AddClass(cls);
    made.push_back(cls);
  }
  // A second pass, because relations point forward to classes that must exist already. The
  // remainder wraps the end round to the start: of 1,000 classes, class 999 relates to classes 0
  // and 6.
  for (int i = 0; i < count; ++i) {
    for (int step : {1, 7}) {
      ob.GetRelationLists().AddRelation(new zuv::Relation(made[i], made[(i + step) % count],
                                                          zuv::RelationKind::kReference, nullptr));
    }
  }
}

// Covers the bounds row by row with tiles whose right and bottom edges are inclusive, hence the -
// 1. Bounds from 0 to 1024 need two tiles across, 0 to 1023 and 1024 to 2047; the last ones may
// reach past the bounds.
std::vector<zuv::Rectangle> Tiles(const zuv::Rectangle& bounds) {
  std::vector<zuv::Rectangle> tiles;
  for (int32_t y = bounds.top; y <= bounds.bottom; y += kTile) {
    for (int32_t x = bounds.left; x <= bounds.right; x += kTile) {
      tiles.emplace_back(x, y, x + kTile - 1, y + kTile - 1);
    }
  }
  return tiles;
}

// What the diagram draws in a tile, replayed with a bare QPainter.
void Replay(const std::vector<zuv::DrawEntry>& entries, QPainter& painter) {
  using zuv::DrawCall;
  // QPainter draws text with its pen, while the recording sets the text colour apart from the pen,
  // so it is held here until a text comes.
  QColor textColor(Qt::black);
  for (const zuv::DrawEntry& e : entries) {
    switch (e.call) {
      case DrawCall::SetPen:
        // Width 0 makes a cosmetic pen, one pixel wide under any transformation.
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
        // Qt outlines a rectangle one pixel beyond its width and height, so right - left puts the
        // edge on the recorded right: from 10 to 20 the width is 10 and the lines fall on 10 and
        // 20.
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
        // The line pen is put back after the text, since later shapes rely on the last recorded
        // SetPen.
        const QPen pen = painter.pen();
        painter.setPen(textColor);
        // Qt takes y as the baseline of the text, so the recorded point is moved down first.
        painter.drawText(e.points[0].x, e.points[0].y + 12, QString::fromStdString(e.text));
        painter.setPen(pen);
        break;
      }
      default:
        break;
    }
  }
}

// Mean milliseconds for one class count. The benchmark fills it by position, so the order of the
// fields matters.
struct Times {
  double rebuild = 0;
  double paint = 0;
  double plain = 0;
  double window = 0;
  double corner = 0;
  double whole = 0;
};

// Keeps the results between runs of the benchmark function, which is entered anew for each class
// count.
std::map<int, Times>& Growth() {
  static std::map<int, Times> times;
  return times;
}

void BM_QrvDiagramRebuildAndPaint(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  zuv::MainApplication app(zuv::GetServices());
  zuv::Objectbase ob;
  Fill(ob, count);
  // Image, painter and device are declared in this order because each uses the one before and must
  // be destroyed ahead of it.
  QImage measureImage(1, 1, QImage::Format_RGB32);
  QPainter measurePainter(&measureImage);
  zuv::QtOutputDevice measure(measurePainter, {1, 1});
  zuv::QrvStandInWindow window(&ob, &measure);
  zuv::QrvDiagram diagram;
  QImage tile(kTile, kTile, QImage::Format_RGB32);
  double build = 0;
  double rebuild = 0;
  double paint = 0;
  double plain = 0;
  double windowPaint = 0;
  double cornerPaint = 0;
  double whole = 0;
  QImage viewImage(kViewWidth, kViewHeight, QImage::Format_RGB32);
  QImage page(kTile, kTile, QImage::Format_RGB32);
  for (auto _ : state) {
    // Emptied outside the clock, so that the first Rebuild of each iteration starts from nothing
    // and the second from a filled diagram.
    diagram.Clear();
    auto t = Clock::now();
    diagram.Rebuild(window);
    build += Millis(t);
    t = Clock::now();
    diagram.Rebuild(window);
    rebuild += Millis(t);
    const std::vector<zuv::Rectangle> tiles = Tiles(diagram.Bounds());
    // Recorded before the clock starts, one list per tile in tile order, so that the plain pass
    // can replay the same calls by index without paying for their collection.
    std::vector<std::vector<zuv::DrawEntry>> recorded;
    size_t calls = 0;
    for (const zuv::Rectangle& area : tiles) {
      zuv::RecordingOutputDevice recording;
      diagram.Paint(window, recording, area);
      recorded.push_back(recording.Entries());
      calls += recorded.back().size();
    }
    state.counters["drawing calls"] = static_cast<double>(calls);
    t = Clock::now();
    // Filling the tile and making the painter are timed here and in the plain pass alike, so
    // paint/plain compares like with like.
    for (const zuv::Rectangle& area : tiles) {
      tile.fill(Qt::white);
      QPainter painter(&tile);
      // Brings the tile's top left corner to pixel (0, 0): in a tile starting at 1024, x = 1030
      // lands on pixel 6.
      painter.translate(-area.left, -area.top);
      zuv::QtOutputDevice device(painter, {kTile, kTile});
      diagram.Paint(window, device, area);
    }
    paint += Millis(t);
    t = Clock::now();
    for (size_t i = 0; i < tiles.size(); ++i) {
      tile.fill(Qt::white);
      QPainter painter(&tile);
      painter.translate(-tiles[i].left, -tiles[i].top);
      Replay(recorded[i], painter);
    }
    plain += Millis(t);
    state.counters["tiles"] = static_cast<double>(tiles.size());
    // Window-sized repaints, ten times each: at the middle of the diagram, which the long
    // lines from the crowded cell cross more often the more classes there are, and at its
    // bottom right corner, where both diagrams show about as much.
    const zuv::Rectangle bounds = diagram.Bounds();
    // The midpoint becomes the top left corner of the first view, which reaches right and down
    // from there.
    const int32_t midX = bounds.left + (bounds.right - bounds.left) / 2;
    const int32_t midY = bounds.top + (bounds.bottom - bounds.top) / 2;
    const zuv::Rectangle views[] = {{midX, midY, midX + kViewWidth - 1, midY + kViewHeight - 1},
                                    {bounds.right - kViewWidth + 1, bounds.bottom - kViewHeight + 1,
                                     bounds.right, bounds.bottom}};
    for (int v = 0; v < 2; ++v) {
      const zuv::Rectangle& view = views[v];
      t = Clock::now();
      for (int i = 0; i < 10; ++i) {
        viewImage.fill(Qt::white);
        QPainter painter(&viewImage);
        painter.translate(-view.left, -view.top);
        zuv::QtOutputDevice device(painter, {kViewWidth, kViewHeight});
        diagram.Paint(window, device, view);
      }
      (v == 0 ? windowPaint : cornerPaint) += Millis(t) / 10;
      // Recorded after the time is taken, so that keeping the entries does not count in it.
      zuv::RecordingOutputDevice recording;
      diagram.Paint(window, recording, view);
      state.counters[v == 0 ? "window calls" : "corner calls"] =
          static_cast<double>(recording.Entries().size());
    }
    // The whole diagram in one pass, scaled to one page as a printout is.
    t = Clock::now();
    {
      page.fill(Qt::white);
      QPainter painter(&page);
      // The smaller ratio fits both directions; the + 1 counts the inclusive edge. A diagram of
      // 2048 by 4096 gives 0.5 and 0.25, so it is drawn at 0.25.
      const double scale = std::min(double{kTile} / (bounds.right - bounds.left + 1),
                                    double{kTile} / (bounds.bottom - bounds.top + 1));
      // Qt applies the later call to a point first, so the offset is in diagram units. With left =
      // 100 and scale 0.25, x = 100 lands on 0; in the other order it would land on -75.
      painter.scale(scale, scale);
      painter.translate(-bounds.left, -bounds.top);
      zuv::QtOutputDevice device(painter, {kTile, kTile});
      diagram.Paint(window, device, bounds);
    }
    // Read after the block, so that the painter's end is in the time.
    whole += Millis(t);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["build ms"] = build / runs;
  state.counters["rebuild ms"] = rebuild / runs;
  state.counters["paint ms"] = paint / runs;
  state.counters["plain ms"] = plain / runs;
  state.counters["paint/plain"] = paint / plain;
  state.counters["window ms"] = windowPaint / runs;
  state.counters["corner ms"] = cornerPaint / runs;
  state.counters["whole ms"] = whole / runs;
  Growth()[count] = {rebuild / runs,     paint / runs,       plain / runs,
                     windowPaint / runs, cornerPaint / runs, whole / runs};
  // Growth is given only once the run of 1,000 is stored. The count() test matters, because
  // operator[] alone would insert zeros to divide by. Ten times the classes at a growth of 10 is
  // linear.
  if (count != 1000 && Growth().count(1000)) {
    const Times& small = Growth()[1000];
    state.counters["rebuild growth"] = rebuild / runs / small.rebuild;
    state.counters["paint growth"] = paint / runs / small.paint;
    state.counters["plain growth"] = plain / runs / small.plain;
    state.counters["window growth"] = windowPaint / runs / small.window;
    state.counters["corner growth"] = cornerPaint / runs / small.corner;
    state.counters["whole growth"] = whole / runs / small.whole;
  }
}

// The smaller count is registered first because the larger one divides by its results.
BENCHMARK(BM_QrvDiagramRebuildAndPaint)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication, which picks its platform plugin when constructed; a value already in
  // the environment is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
