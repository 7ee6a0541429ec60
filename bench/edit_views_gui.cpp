// "Edit views" over N classes: building the dialog, selecting a view that holds half of
// them and OK writing the view's classes back, for 1,000 and 10,000 classes. Counters:
// the times in milliseconds and the growth from 1,000 to 10,000 classes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <chrono>
#include <map>
#include <string>

#include "dialogs/view_dialogs.h"
#include "foundation/main_application.h"
#include "foundation/ui/list_box_widget.h"
#include "model/model_class.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Keeps the averages from one size to the next, for the growth counter.
std::map<int, double>& Totals() {
  static std::map<int, double> totals;
  return totals;
}

zuv::ListControl* ListOf(QWidget& dialog, int32_t id) {
  auto* list = dialog.findChild<zuv::ListBoxWidget*>(QString::number(id));
  return list ? list->Control() : nullptr;
}

void BM_EditViewsSelectAndWrite(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  zuv::MainApplication app(zuv::GetServices());
  // One objectbase serves all iterations, so each pass has to leave the view with the classes it
  // started with.
  zuv::Objectbase ob;
  auto* view = new zuv::View();
  view->SetName(zuv::CharString("Half"));
  for (int i = 0; i < count; ++i) {
    auto* cls = new zuv::ModelClass(&ob);
    cls->SetName("Class" + std::to_string(i));
    ob.GetClassList().Append(cls);
    // Even numbers only, which spreads the view's classes over the whole list instead of one
    // block.
    if (i % 2 == 0) view->AddClass(cls, true);
  }
  ob.GetViewList().Append(view);
  double build = 0, select = 0, write = 0;
  for (auto _ : state) {
    auto t = Clock::now();
    // Neither shown nor run modally: the clicks below call into it directly, and it is destroyed
    // at the end of each iteration.
    zuv::EditViewsDialog dialog(nullptr, nullptr, ob);
    build += Millis(t);
    t = Clock::now();
    ListOf(dialog, zuv::EditViewsDialogLayout::kViewsId)->ClickEntry(0);
    select += Millis(t);
    // One class clicked off and on again: the selection counts as changed.
    zuv::ListControl* classes = ListOf(dialog, zuv::EditViewsDialogLayout::kClassesId);
    // Both clicks fall between two measurements. The second undoes the first, so the set of
    // classes written back is the same as before.
    classes->ClickEntry(1);
    classes->ClickEntry(1);
    t = Clock::now();
    dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
    write += Millis(t);
    // Rounded up because number 0 is in the view: 1,000 classes give 500, and 1,001 would give
    // 501.
    if (view->GetClassList().Count() != (count + 1) / 2) {
      state.SkipWithError("the view lost classes");
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["build ms"] = build / runs;
  state.counters["select ms"] = select / runs;
  state.counters["write ms"] = write / runs;
  const double total = (build + select + write) / runs;
  state.counters["total ms"] = total;
  Totals()[count] = total;
  // A value near 10 means linear time. Without a total for 1,000, as when a filter skips that
  // size, the counter is left out.
  if (count != 1000 && Totals().count(1000)) state.counters["growth"] = total / Totals()[1000];
}

BENCHMARK(BM_EditViewsSelectAndWrite)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Has to happen before QApplication chooses its platform; a value from outside is not
  // overwritten.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
