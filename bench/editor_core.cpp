// Colouring a large C++ file from scratch, and searching it with a regular expression
// beside std::regex (ECMAScript) finding the same matches.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "editor/regex_program.h"
#include "editor/source_buffer.h"
#include "editor/syntax_scanner.h"

namespace {

constexpr int kLines = 100000;
// Identifiers followed by "(": a character class and a repeat.
constexpr const char* kPattern = "[A-Za-z_][A-Za-z_0-9]@\\(";
// The same expression in the other syntax: the repeat is written "*" here and "@" above. A change
// to one needs the same change in the other, or the check in main() fails.
constexpr const char* kStdPattern = "[A-Za-z_][A-Za-z_0-9]*\\(";

// Built on the first call and shared by both engines. main() compares the matches before any
// benchmark starts, so the building is not timed.
const std::vector<std::string>& SourceLines() {
  static const std::vector<std::string> lines = [] {
    const char* templates[] = {
        "#include \"module%d.h\"",
        "// Computes the value of item %d from its neighbours.",
        "static int compute_%d(const Widget& w, int count) {",
        "  for (int i = 0; i < count; ++i) total += w.Weight(i) * 0x%X;",
        "  if (value_%d > 3.25 && !Check(\"name %d\", 'x')) return -1;",
        "  /* a comment that runs on",
        "     over a second line %d */",
        "  std::string text = Format(\"%d: %%s\\n\", name.c_str());",
        "  unsigned long mask = 017 | (1L << %d);",
        "#define MACRO_%d(a, b) \\",
        "  ((a) + (b))",
        "  return Helper%d::Instance().Run(total, mask);",
        "}",
        "",
        "class Item%d : public Base {",
        " public:",
        "  virtual void Paint(Device& device) const override;",
        "};",
    };
    const int count = static_cast<int>(sizeof templates / sizeof templates[0]);
    std::vector<std::string> out;
    out.reserve(kLines);
    char line[256];
    for (int i = 0; i < kLines; ++i) {
      std::snprintf(line, sizeof line, templates[i % count], i, i);
      out.emplace_back(line);
    }
    return out;
  }();
  return lines;
}

std::string SourceText() {
  std::string text;
  for (const std::string& line : SourceLines()) {
    text += line;
    // Only the text for the scanner gets line ends; both searches work on the bare lines.
    text += "\r\n";
  }
  return text;
}

using Matches = std::vector<std::pair<size_t, size_t>>;  // (line, column) of each match

Matches ZuvMatches(zuv::RegexProgram& program) {
  Matches found;
  const auto& lines = SourceLines();
  for (size_t l = 0; l < lines.size(); ++l) {
    std::string_view text = lines[l];
    size_t pos = 0;
    // Each search starts on the rest of the line. pos may equal the length, which gives an empty
    // rest, but substr() would throw beyond it.
    while (pos <= text.size() && program.Match(text.substr(pos), false) == zuv::kRegexMatch) {
      const zuv::RegexRegister& r = program.Register(0);
      // Register 0 is the whole match, and its start counts from the cut text, so pos is added to
      // get the column. In "Run(Go(" the first match has start 0 and length 4; the next search
      // begins at 4, finds start 0 again and stores column 4.
      found.emplace_back(l, pos + static_cast<size_t>(r.start));
      // An empty match still moves on by one, or the loop would find it forever.
      pos += static_cast<size_t>(r.start) + static_cast<size_t>(r.length > 0 ? r.length : 1);
    }
  }
  return found;
}

Matches StdMatches(const std::regex& re) {
  Matches found;
  const auto& lines = SourceLines();
  for (size_t l = 0; l < lines.size(); ++l) {
    const std::string& text = lines[l];
    // The iterator steps through the matches without overlap and counts position(0) from the start
    // of the line, so no offset is added as in ZuvMatches().
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
      found.emplace_back(l, static_cast<size_t>(it->position(0)));
    }
  }
  return found;
}

void SetPerLine(benchmark::State& state) {
  // The two flags together give time per line instead of lines per second: 50 ms for 100,000 lines
  // shows as 500 ns.
  state.counters["per_line"] = benchmark::Counter(
      kLines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ColourFromScratch(benchmark::State& state) {
  zuv::SyntaxScanner scanner;
  // Scanner and buffer refer to each other, so they are linked in both directions before the text
  // goes in.
  zuv::SourceBuffer buffer(&scanner);
  scanner.Attach(&buffer);
  buffer.SetText(SourceText());
  for (auto _ : state) {
    scanner.ScanAll();
    // Reading an attribute of the last line makes the result of the scan count as used.
    benchmark::DoNotOptimize(buffer.Tail()->AttributeAt(0));
  }
  SetPerLine(state);
}
BENCHMARK(BM_ColourFromScratch)->Unit(benchmark::kMillisecond);

void BM_RegexSearch_Zuv(benchmark::State& state) {
  zuv::RegexProgram program;
  if (program.Compile(kPattern) != zuv::kRegexOk) std::abort();
  size_t matches = 0;
  for (auto _ : state) {
    Matches found = ZuvMatches(program);
    matches = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["matches"] = static_cast<double>(matches);
  SetPerLine(state);
}
BENCHMARK(BM_RegexSearch_Zuv)->Unit(benchmark::kMillisecond);

void BM_RegexSearch_StdRegex(benchmark::State& state) {
  const std::regex re(kStdPattern, std::regex::ECMAScript);
  size_t matches = 0;
  for (auto _ : state) {
    Matches found = StdMatches(re);
    matches = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["matches"] = static_cast<double>(matches);
  SetPerLine(state);
}
BENCHMARK(BM_RegexSearch_StdRegex)->Unit(benchmark::kMillisecond);

// Console output plus the ratio of the two searches at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Called once for each group of finished runs, so the times are gathered here and compared at
  // the end. Runs without iterations have no usable time and are left out.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations > 0) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto zuv = times_.find("BM_RegexSearch_Zuv");
    auto stl = times_.find("BM_RegexSearch_StdRegex");
    // A filter may have left out one of the searches; then no ratio is printed. Both are
    // registered in milliseconds, so the units cancel: 300 ms for std::regex against 100 ms prints
    // 3.00.
    if (zuv != times_.end() && stl != times_.end() && zuv->second > 0) {
      std::printf("regex search: std::regex / zuv = %.2f (zuv is %.2fx as fast)\n",
                  stl->second / zuv->second, stl->second / zuv->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // Both engines must find the same matches.
  zuv::RegexProgram program;
  if (program.Compile(kPattern) != zuv::kRegexOk) return 1;
  Matches ours = ZuvMatches(program);
  Matches theirs = StdMatches(std::regex(kStdPattern, std::regex::ECMAScript));
  // Compares line and column of each match in order, but not the lengths. Finding nothing also
  // fails, since two empty results would agree without proving anything.
  if (ours != theirs || ours.empty()) {
    std::fprintf(stderr, "the engines disagree: %zu against %zu matches\n", ours.size(),
                 theirs.size());
    return 1;
  }
  std::printf("%zu matches in %d lines, the same in both engines\n", ours.size(), kLines);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
