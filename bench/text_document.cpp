// Text documents of 2,000 and 20,000 table rows on the recording printer: laying out
// every page, drawing the last page (and the last full one) and page 1 again, and writing the RTF
// file beside writing the same bytes plainly, in one run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/main_application.h"
#include "platform/paths.h"
#include "platform/testing/recording_printer.h"
#include "print/output_file.h"
#include "print/text_document.h"

namespace zuv {
namespace {

class RowsDocument : public TextDocument {
 public:
  RowsDocument(Printer& printer, int rows)
      : TextDocument(nullptr, printer, zuv::GetServices()), rows_(rows) {}
  bool HasOptions() const override { return false; }

 protected:
  void BuildContent() override {
    auto block = std::make_unique<TextBlock>();
    // Row 0 holds the column titles, hence one row more than asked for: 2000 members make 2001
    // rows, with members in rows 1 to 2000.
    block->table = std::make_unique<StringTable>(rows_ + 1, 3);
    // The comment column gets the largest share, 5 parts of 9, as its texts are the longest.
    block->table->DistributeWidths(GetPrintableRect().Width() - 1, {2, 2, 5});
    block->table->SetCell(0, 0, "Name");
    block->table->SetCell(0, 1, "Type");
    block->table->SetCell(0, 2, "Comment");
    for (int r = 1; r <= rows_; ++r) {
      const std::string n = std::to_string(r);
      block->table->SetCell(r, 0, "member" + n);
      // Rows 3, 6, 9 and so on get the longer type name.
      block->table->SetCell(r, 1, r % 3 ? "int" : "const char*");
      // Rows divisible by 7 get a long text with a line end, so row heights differ within the
      // table. The others carry braces, which delimit groups in RTF and must be escaped by a
      // writer.
      block->table->SetCell(r, 2,
                            r % 7 ? "The value of item " + n + " {kept}"
                                  : "A longer comment of item " + n +
                                        " that needs a second line in its cell,\n"
                                        "and a third one after a line end.");
    }
    block->heading = "Members";
    // The block is moved away here, so the table and the heading have to be complete before this
    // call.
    AddBlock(std::move(block), 1);
  }

 private:
  int rows_;
};

// Members are destroyed in reverse order, so the cached documents go before the printer they were
// built on, and the printer before the application. Keep documents last.
struct Setup {
  Setup() : app(GetServices()) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/zuv_bench_XXXXXX";
    if (mkdtemp(dir)) home = dir;
    setenv("ZUV_HOME", home.c_str(), 1);
    app.LoadResourceLibraries(ZUV_RESOURCE_DIR);
    SetApplication(&app);
    app.SetPrinter(&printer);
  }
  std::unique_ptr<RowsDocument> NewDocument(int rows) {
    auto document = std::make_unique<RowsDocument>(printer, rows);
    document->PrepareDevice();
    document->SetTitle("Benchmark");
    document->Format();
    return document;
  }
  // A document of the rows with every page laid out.
  RowsDocument& LaidOut(int rows) {
    // The index operator inserts an empty pointer for a new row count. The document is built and
    // laid out on first use, then shared by the drawing and writing benchmarks.
    auto& document = documents[rows];
    if (!document) {
      document = NewDocument(rows);
      for (int32_t page = 1; document->PageExists(page);) ++page;
    }
    return *document;
  }
  MainApplication app;
  RecordingPrinter printer;
  std::string home;
  std::map<int, std::unique_ptr<RowsDocument>> documents;
};

Setup& TheSetup() {
  // Built when a benchmark first asks for it, not during static initialization.
  static Setup setup;
  return setup;
}

void LayOutEveryPage(benchmark::State& state) {
  Setup& setup = TheSetup();
  int32_t pages = 0;
  for (auto _ : state) {
    // Building and destroying the document are kept out of the time, so only the PageExists loop
    // is measured.
    state.PauseTiming();
    auto document = setup.NewDocument(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    int32_t page = 1;
    while (document->PageExists(page)) ++page;
    // The loop stops at the first page that does not exist: with 40 pages it ends at 41, so the
    // count is 40.
    pages = page - 1;
    state.PauseTiming();
    document.reset();
    state.ResumeTiming();
  }
  state.counters["pages"] = pages;
}

// Page 1, the last page, or the last full page (the one before the last).
void DrawPage(benchmark::State& state, int32_t fromEnd) {
  RowsDocument& document = TheSetup().LaidOut(static_cast<int>(state.range(0)));
  // For a document of 50 pages, fromEnd 0 gives page 50, 1 gives 49 and -1 gives page 1.
  const int32_t page = fromEnd < 0 ? 1 : document.GetPageCount() - fromEnd;
  RecordingOutputDevice device(TheSetup().printer.GetOutputSize());
  document.SetPreviewDevice(&device);
  for (auto _ : state) {
    // Without this the recording would grow with each iteration.
    device.Clear();
    document.PrintPage(page);
  }
  // The device is a local of this function while the document stays cached, so the document must
  // let go of it before the return.
  document.SetPreviewDevice(nullptr);
  state.counters["page"] = page;
}

void DrawLastPage(benchmark::State& state) {
  DrawPage(state, 0);
}

void DrawLastFullPage(benchmark::State& state) {
  DrawPage(state, 1);
}

void DrawFirstPage(benchmark::State& state) {
  DrawPage(state, -1);
}

void WriteRtf(benchmark::State& state) {
  RowsDocument& document = TheSetup().LaidOut(static_cast<int>(state.range(0)));
  const std::string path = TheSetup().home + "/bench.rtf";
  for (auto _ : state) document.PrintToRtfFile(path);
  std::string bytes;
  ReadWholeFile(path, bytes);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void WritePlainBytes(benchmark::State& state) {
  RowsDocument& document = TheSetup().LaidOut(static_cast<int>(state.range(0)));
  const std::string path = TheSetup().home + "/bench.rtf";
  // Written once outside the timed loop to obtain the bytes. The loop then measures only opening,
  // writing and committing them, the baseline for WriteRtf.
  document.PrintToRtfFile(path);
  std::string bytes;
  ReadWholeFile(path, bytes);
  const std::string plain = TheSetup().home + "/plain.rtf";
  for (auto _ : state) {
    OutputFile file;
    file.Open(plain);
    file.Write(bytes);
    file.Commit();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

BENCHMARK(LayOutEveryPage)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawLastPage)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawLastFullPage)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawFirstPage)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteRtf)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePlainBytes)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zuv

BENCHMARK_MAIN();
