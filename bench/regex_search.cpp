// The editor's regular-expression search beside PCRE2 (interpreter and JIT) and std::regex:
// five patterns over 100,000 generated C++ lines, every match of each line. All engines
// must report the same matches; the ratios against PCRE2's interpreter close the run.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <benchmark/benchmark.h>
#include <pcre2.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "editor/regex_program.h"
#include "sample_source.h"

namespace {

// Cuts the generated text into lines once and runs each engine over them through a function that
// returns the (line, column) of every match. main first compares these lists for each pattern and
// registers its four benchmarks only if they agree; a disagreement ends the program before
// anything is timed. Run then times the same functions, with the patterns already compiled.
// RatioReporter collects the times by benchmark name and prints the table after the last run, so
// the names made in Register and those looked up in Finalize must stay the same.
constexpr int kLines = 100000;

struct Pattern {
  const char* name;
  const char* zuv;    // the editor's syntax ("@" longest first, "!" alternatives)
  const char* other;  // PCRE2 and ECMAScript
};

const Pattern kPatterns[] = {
    {"identifier_call", "[A-Za-z_][A-Za-z_0-9]@\\(", "[A-Za-z_][A-Za-z_0-9]*\\("},
    {"literal", "count", "count"},
    {"three_words", "(return!static!include)", "return|static|include"},
    {"rare_literal", "compute_99992", "compute_99992"},
    {"hex_number", "0x[0-9A-Fa-f]#", "0x[0-9A-Fa-f]+"},
};

const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = [] {
    // Without a line end after the last line the split gives exactly kLines strings; with one, an
    // empty string would follow. Blank lines within the text are kept, so the index stays the line
    // number.
    const std::string text = zuv::MakeSampleSource(kLines, false);
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
      const size_t end = text.find('\n', start);
      out.push_back(text.substr(start, end == std::string::npos ? end : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return out;
  }();
  return lines;
}

using Matches = std::vector<std::pair<size_t, size_t>>;  // (line, column) of each match

Matches ZuvMatches(zuv::RegexProgram& program) {
  Matches found;
  const auto& lines = Lines();
  for (size_t l = 0; l < lines.size(); ++l) {
    const std::string_view text = lines[l];
    size_t pos = 0;
    while (pos <= text.size() && program.Match(text.substr(pos), false) == zuv::kRegexMatch) {
      const zuv::RegexRegister& r = program.Register(0);
      found.emplace_back(l, pos + static_cast<size_t>(r.start));
      // An empty match still moves on by one, or the loop would find it again without end.
      pos += static_cast<size_t>(r.start) + static_cast<size_t>(r.length > 0 ? r.length : 1);
    }
  }
  return found;
}

class Pcre {
 public:
  Pcre(const char* pattern, bool jit) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0, &error,
                          &offset, nullptr);
    if (!code_) std::abort();
    // A failure here, as with a PCRE2 built without JIT, ends the program rather than letting the
    // interpreter be timed under the JIT's name. After success pcre2_match uses the JIT code by
    // itself, so All serves both cases.
    if (jit && pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) != 0) std::abort();
    data_ = pcre2_match_data_create_from_pattern(code_, nullptr);
  }
  ~Pcre() {
    pcre2_match_data_free(data_);
    pcre2_code_free(code_);
  }
  // The object owns both PCRE2 handles; a copy would free them a second time.
  Pcre(const Pcre&) = delete;
  Pcre& operator=(const Pcre&) = delete;

  Matches All() {
    Matches found;
    const auto& lines = Lines();
    for (size_t l = 0; l < lines.size(); ++l) {
      const auto* subject = reinterpret_cast<PCRE2_SPTR>(lines[l].data());
      const size_t length = lines[l].size();
      size_t pos = 0;
      // PCRE2 gets the whole line and a start offset, so its columns need no correction.
      // ZuvMatches passes only the rest of the line; the two agree because no pattern here has an
      // anchor or looks behind.
      while (pos <= length && pcre2_match(code_, subject, length, pos, 0, data_, nullptr) > 0) {
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data_);
        found.emplace_back(l, ovector[0]);
        pos = ovector[1] > ovector[0] ? ovector[1] : ovector[0] + 1;
      }
    }
    return found;
  }

 private:
  pcre2_code* code_ = nullptr;
  pcre2_match_data* data_ = nullptr;
};

Matches StdMatches(const std::regex& re) {
  Matches found;
  const auto& lines = Lines();
  for (size_t l = 0; l < lines.size(); ++l) {
    const std::string& text = lines[l];
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
      found.emplace_back(l, static_cast<size_t>(it->position(0)));
    }
  }
  return found;
}

template <class Search>
void Run(benchmark::State& state, Search&& search) {
  size_t matches = 0;
  for (auto _ : state) {
    // Each pass builds a new list, so every engine's time includes the same kind of growing
    // vector.
    Matches found = search();
    matches = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["matches"] = static_cast<double>(matches);
}

void Register(const Pattern& p) {
  const std::string name = p.name;
  // The lambda runs later, inside RunSpecifiedBenchmarks, when this call has returned, so it holds
  // its own copy of p. Compiling comes before Run and stays out of the timing.
  benchmark::RegisterBenchmark(("zuv/" + name).c_str(), [p](benchmark::State& state) {
    zuv::RegexProgram program;
    if (program.Compile(p.zuv) != zuv::kRegexOk) std::abort();
    Run(state, [&] { return ZuvMatches(program); });
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("pcre2/" + name).c_str(), [p](benchmark::State& state) {
    Pcre pcre(p.other, false);
    Run(state, [&] { return pcre.All(); });
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("pcre2_jit/" + name).c_str(), [p](benchmark::State& state) {
    Pcre pcre(p.other, true);
    Run(state, [&] { return pcre.All(); });
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("std_regex/" + name).c_str(), [p](benchmark::State& state) {
    const std::regex re(p.other, std::regex::ECMAScript);
    Run(state, [&] { return StdMatches(re); });
  })->Unit(benchmark::kMillisecond);
}

// Console output, then per pattern the editor's time against each other engine.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Run here is the reporter's nested type, not the function template above. The time is per
      // iteration in the benchmark's own unit, so the "ms" headings hold only while Register sets
      // kMillisecond.
      if (run.iterations > 0) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-16s %10s %10s %10s %10s   zuv/pcre2  zuv/std\n", "pattern", "zuv ms",
                "pcre2 ms", "jit ms", "std ms");
    for (const Pattern& p : kPatterns) {
      const std::string name = p.name;
      // A benchmark that was filtered out has no entry; operator[] then gives 0, and the checks
      // below print a ratio of 0 instead of dividing by it.
      const double zuv = times_["zuv/" + name];
      const double pcre = times_["pcre2/" + name];
      const double jit = times_["pcre2_jit/" + name];
      const double stl = times_["std_regex/" + name];
      std::printf("%-16s %10.2f %10.2f %10.2f %10.2f   %8.2fx %7.2fx\n", p.name, zuv, pcre, jit,
                  stl, pcre > 0 ? zuv / pcre : 0.0, stl > 0 ? zuv / stl : 0.0);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // Every engine must find the same matches.
  for (const Pattern& p : kPatterns) {
    zuv::RegexProgram program;
    if (program.Compile(p.zuv) != zuv::kRegexOk) return 1;
    const Matches ours = ZuvMatches(program);
    Pcre pcre(p.other, false);
    const Matches theirs = pcre.All();
    const Matches stl = StdMatches(std::regex(p.other, std::regex::ECMAScript));
    // Lines and columns are compared, not lengths. A pattern without any match fails as well,
    // since agreement on nothing would prove nothing. These calls also build the lines before any
    // timing starts.
    if (ours != theirs || ours != stl || ours.empty()) {
      std::fprintf(stderr, "%s: the engines disagree: %zu, %zu and %zu matches\n", p.name,
                   ours.size(), theirs.size(), stl.size());
      return 1;
    }
    std::printf("%s: %zu matches in %d lines, the same in every engine\n", p.name, ours.size(),
                kLines);
    Register(p);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
