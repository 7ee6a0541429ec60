// "c~opy" then "~paste" of 5,000 datatypes in "Edit datatypes", beside writing and reading
// the same records through a TransferBuffer in the same run. Counters: both times in
// milliseconds and their ratio (the dialog's share: refilling the list once, the names
// numbered on paste).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <chrono>
#include <string>

#include "dialogs/edit_datatypes_dialog.h"
#include "foundation/main_application.h"
#include "foundation/transfer_buffer.h"
#include "foundation/ui/list_box_widget.h"
#include "model/datatype.h"
#include "model/transfer_record.h"
#include "objectbase/objectbase.h"
#include "platform/platform_hooks.h"
#include "platform/testing/test_services.h"

namespace {

using Clock = std::chrono::steady_clock;
// Half of these records carry elements and half a plain declaration. The loop that selects every
// row counts in a uint16_t, so the number has to stay below 65,536.
constexpr int kCount = 5000;

// Measured on the steady clock, which never jumps backwards, and kept as a double so that
// fractions of a millisecond survive.
double Millis(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void Populate(zuv::Objectbase& ob) {
  for (int i = 0; i < kCount; ++i) {
    auto* datatype = new zuv::Datatype(&ob, nullptr);
    datatype->SetName("Type" + std::to_string(i));
    // Odd numbers get three elements, even ones a declaration: 2,500 of each kind, so both shapes
    // of record go through the buffer and the dialog.
    if (i % 2) {
      datatype->SetTypedef(0);
      for (const char* e : {"RED", "GREEN", "BLUE"}) datatype->AddElement(e);
    } else {
      datatype->SetDeclaration("unsigned long");
    }
    ob.GetDatatypeList().Append(datatype);
  }
}

void BM_CopyPasteInDialogBesideTransferBuffer(benchmark::State& state) {
  zuv::TestServices services;
  // The hook holds the address of services, which is declared first and therefore destroyed after
  // it.
  zuv::HooksInUse<zuv::PlatformHooks> platformHooks(
      zuv::WithHook(&zuv::PlatformHooks::services, &services));
  double dialogMs = 0, bufferMs = 0;
  for (auto _ : state) {
    // A fresh application and objectbase each time, so every paste meets the same 5,000 names.
    // Building them counts in the library's own time but in neither Millis() sum.
    zuv::MainApplication app(services);
    zuv::Objectbase ob;
    Populate(ob);
    // The records alone: written to a block and read back.
    auto t = Clock::now();
    {
      zuv::TransferBuffer buffer(services);
      buffer.Reset();
      for (const zuv::Datatype* datatype : ob.GetDatatypeList()) datatype->WriteTransfer(buffer);
      zuv::TransferBuffer loaded(services);
      if (!loaded.LoadFromBytes(buffer.Bytes())) state.SkipWithError("block refused");
      int read = 0;
      // Stops at the end of the block or at the first record that fails to read; the count below
      // catches both cases.
      while (loaded.Unread() > 0) {
        zuv::DatatypeTransferRecord record;
        if (!record.Read(loaded)) break;
        ++read;
      }
      if (read != kCount) state.SkipWithError("records lost");
    }
    bufferMs += Millis(t);

    auto* dialog = new zuv::EditDatatypesDialog(ob);
    // The unique_ptr takes ownership; the raw pointer stays only for driving the dialog.
    ob.GetWindowRegistry().SetDatatypesWindow(std::unique_ptr<zuv::ObjectbaseListWindow>(dialog));
    zuv::ListControl* list = dialog
                                 ->findChild<zuv::ListBoxWidget*>(
                                     QString::number(zuv::EditDatatypesDialogLayout::kListId))
                                 ->Control();
    for (uint16_t pos = 0; pos < list->GetEntryCount(); ++pos) list->SelectEntryPos(pos);
    // Has to follow the selection and precede the clicks, because click() does nothing on a
    // disabled button.
    dialog->UpdateButtons();
    t = Clock::now();
    dialog->findChild<QPushButton*>(QString::number(zuv::EditDatatypesDialogLayout::kCopyId))
        ->click();
    dialog->findChild<QPushButton*>(QString::number(zuv::EditDatatypesDialogLayout::kPasteId))
        ->click();
    dialogMs += Millis(t);
    // All 5,000 were copied, so the model and the list must each hold 10,000 afterwards.
    if (ob.GetDatatypeList().Count() != 2 * kCount || list->GetEntryCount() != 2 * kCount) {
      state.SkipWithError("paste lost datatypes");
    }
    // The dialog was built on ob, so the registry is told to drop it while ob still exists.
    ob.GetWindowRegistry().SetDatatypesWindow(nullptr);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["dialog ms"] = dialogMs / runs;
  state.counters["buffer ms"] = bufferMs / runs;
  // Both sums cover the same iterations, so the number of runs cancels out.
  state.counters["ratio"] = dialogMs / bufferMs;
}

BENCHMARK(BM_CopyPasteInDialogBesideTransferBuffer)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when QApplication is constructed, so this comes first. A value already
  // in the environment wins.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
