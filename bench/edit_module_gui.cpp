// "Edit module" on a module of N elements: filling the dialog, "Move in" of N/2 elements
// of another module at a remembered row, and OK writing the rows' order back, for 1,000
// and 10,000 elements. Counters: the times in milliseconds and the growth from 1,000 to
// 10,000 elements.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <map>
#include <string>

#include "dialogs/edit_module_dialog.h"
#include "dialogs/module_editor_factory.h"
#include "dialogs/module_move_dialogs.h"
#include "foundation/main_application.h"
#include "foundation/ui/list_box_widget.h"
#include "foundation/ui/selection_list_widget.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/modules/module_lists.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_hooks.h"
#include "platform/services.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Lives as long as the process, so the run with 10,000 elements can read what the run with 1,000
// left behind.
std::map<int, double>& Totals() {
  static std::map<int, double> totals;
  return totals;
}

// The dialogs' controls carry their numeric id as Qt object name; the result is null if no child
// has that name and type.
template <class W>
W* Find(QWidget& dialog, int32_t id) {
  return dialog.findChild<W*>(QString::number(id));
}

// Chooses the source module and all its elements, then OK.
void DriveMoveIn(zuv::Module* source) {
  // Must be called before the click that opens the dialog. That click does not return until the
  // modal dialog closes, and the zero timer fires inside the dialog's own event loop.
  QTimer::singleShot(0, [source] {
    auto* dialog = dynamic_cast<zuv::MoveInDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    zuv::ListControl* sources =
        Find<zuv::ListBoxWidget>(*dialog, zuv::MoveInDialogLayout::kSourceId)->Control();
    // The row is looked up by display name, so the position of the source in the list does not
    // matter. The source is chosen before its elements are selected.
    sources->ClickEntry(sources->GetEntryPos(source->GetDisplayName().View()));
    zuv::ListControl* elements =
        Find<zuv::ListBoxWidget>(*dialog, zuv::MoveInDialogLayout::kElementsId)->Control();
    // One range selection by the user.
    elements->SetUpdateMode(false);
    for (uint16_t i = 0; i < elements->GetEntryCount(); ++i) elements->SelectEntryPos(i);
    elements->SetUpdateMode(true);
    // Ends the modal dialog, after which the click on "Move in" in the benchmark returns.
    Find<QPushButton>(*dialog, 1)->click();
  });
}

void BM_EditModuleMoveInAndWrite(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  zuv::MainApplication app(zuv::GetServices());
  // The hooks in use are copied, the module dialogs added to the copies, and the copies installed
  // before the first editor opens.
  zuv::ModelHooks model = zuv::HooksInUse<zuv::ModelHooks>::Current();
  zuv::ObjectbaseHooks objectbase = zuv::HooksInUse<zuv::ObjectbaseHooks>::Current();
  zuv::AddModuleDialogs(model, objectbase.dialogs);
  zuv::HooksInUse<zuv::ModelHooks> modelHooks(std::move(model));
  zuv::HooksInUse<zuv::ObjectbaseHooks> objectbaseHooks(std::move(objectbase));
  double fill = 0, moveIn = 0, write = 0;
  for (auto _ : state) {
    // Pausing affects only the library's own time; the three sums below are taken with Millis()
    // and need no pause.
    state.PauseTiming();
    zuv::Objectbase ob;
    auto* module = new zuv::Module(ob.GetModuleLists(), "target");
    module->SetFileName("target.cpp");
    for (int i = 0; i < count; ++i) {
      (new zuv::UserEntry(module))->SetText("entry " + std::to_string(i));
    }
    auto* source = new zuv::Module(ob.GetModuleLists(), "source");
    source->SetFileName("source.cpp");
    for (int i = 0; i < count / 2; ++i) {
      (new zuv::UserEntry(source))->SetText("moved " + std::to_string(i));
    }
    state.ResumeTiming();

    auto t = Clock::now();
    // Returns with the dialog still open, which is why it can be fetched from the module and
    // driven from here.
    module->OpenEditDialog(nullptr);
    auto* dialog = dynamic_cast<zuv::EditModuleDialog*>(module->GetEditDialog());
    fill += Millis(t);
    // The remembered row: 500 of 1,000. It is selected between two measurements and so counts in
    // neither.
    Find<zuv::SelectionListWidget>(*dialog, zuv::EditModuleDialogLayout::kElementsId)
        ->List()
        .SetRowSelected(static_cast<uint16_t>(count / 2), true);
    t = Clock::now();
    // Queued inside the measured span, so the move time includes opening the second dialog and
    // selecting its rows.
    DriveMoveIn(source);
    Find<QPushButton>(*dialog, zuv::EditModuleDialogLayout::kMoveInId)->click();
    moveIn += Millis(t);
    t = Clock::now();
    Find<QPushButton>(*dialog, 1)->click();
    write += Millis(t);
    // With 1,000 elements the target must end with 1,500 and the source with none.
    if (module->GetElementCount() != count + count / 2 || source->GetElementCount() != 0) {
      state.SkipWithError("elements were lost or not moved");
    }
    // Only UserEntry elements are created here, which the static_cast relies on. For 1,000
    // elements the item at 501 has to be "moved 499", the last one created in the source.
    auto* moved = static_cast<zuv::UserEntry*>(module->Elements().ItemAt(count / 2 + 1));
    if (moved->GetText() != "moved " + std::to_string(count / 2 - 1)) {
      state.SkipWithError("the moved elements are not at the remembered row");
    }
    // Deleting the dialog stays out of the library's time, and comes before ob and its modules go
    // at the end of the body.
    state.PauseTiming();
    delete dialog;  // closed: its module let go of it
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["fill ms"] = fill / runs;
  state.counters["move in ms"] = moveIn / runs;
  state.counters["write ms"] = write / runs;
  const double total = (fill + moveIn + write) / runs;
  state.counters["total ms"] = total;
  Totals()[count] = total;
  // Growth near 10 means time linear in the elements, near 100 quadratic. The lookup with count()
  // matters when a filter leaves out the smaller run: operator[] would insert a zero and divide by
  // it.
  if (count != 1000 && Totals().count(1000)) state.counters["growth"] = total / Totals()[1000];
}

// The smaller size is registered first because the larger one divides by its total.
BENCHMARK(BM_EditModuleMoveInAndWrite)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication, which reads it while being constructed; a platform chosen by the
  // caller is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
