// Scanning the C++ standard library's headers to tokens, beside a plain pass over the
// same bytes that only counts line ends. Prints the ratio of the two at the end, in CPU time of
// the process (the machine may be shared), the fastest of several rounds of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/process_counters.h"
#include "scanner/cpp_scanner.h"
#include "scanner/source_stream.h"

namespace {

// The compiler's own C++ include directory: the first "/c++/" entry of its search list.
std::string FindStdIncludeDir() {
  std::string dir;
  FILE* p = popen("g++ -x c++ -E -v /dev/null 2>&1", "r");
  if (!p) return dir;
  char line[4096];
  bool inList = false;
  while (std::fgets(line, sizeof line, p)) {
    std::string l(line);
    if (l.find("search starts here") != std::string::npos) inList = true;
    if (l.find("End of search list") != std::string::npos) inList = false;
    if (inList && dir.empty() && l.find("/c++/") != std::string::npos) {
      l.erase(0, l.find_first_not_of(' '));
      l.erase(l.find_last_not_of("\r\n ") + 1);
      std::error_code ec;
      if (std::filesystem::is_directory(l, ec)) dir = l;
    }
  }
  pclose(p);
  return dir;
}

const std::vector<std::string>& Headers() {
  static std::vector<std::string> files = [] {
    std::vector<std::string> out;
    std::string dir = FindStdIncludeDir();
    if (dir.empty()) return out;
    std::error_code ec;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) {
      if (!e.is_regular_file(ec)) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream ss;
      ss << in.rdbuf();
      out.push_back(ss.str());
    }
    return out;
  }();
  return files;
}

int64_t TotalBytes() {
  int64_t n = 0;
  for (const auto& f : Headers()) n += static_cast<int64_t>(f.size());
  return n;
}

int64_t ScanAll() {
  int64_t tokens = 0;
  std::string token;
  for (const auto& f : Headers()) {
    zuv::SourceStream s(f);
    while (zuv::ScanCppToken(token, s) != zuv::TokenKind::End) ++tokens;
  }
  return tokens;
}

int64_t CountLineEnds() {
  int64_t lines = 0;
  for (const auto& f : Headers()) {
    for (char c : f) lines += c == '\n';
  }
  return lines;
}

void BM_ScanStdHeaders(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ScanAll());
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_ScanStdHeaders)->Unit(benchmark::kMillisecond);

void BM_CountLineEnds(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CountLineEnds());
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_CountLineEnds)->Unit(benchmark::kMillisecond);

template <typename F>
double BestSeconds(F f, int rounds) {
  double best = 1e9;
  for (int i = 0; i < rounds; ++i) {
    const double t0 = zuv::CpuSeconds();
    benchmark::DoNotOptimize(f());
    best = std::min(best, zuv::CpuSeconds() - t0);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (Headers().empty()) {
    std::cerr << "no C++ standard library headers found through g++\n";
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  // The two sides take turns, so that a burst of load elsewhere falls on both alike.
  double scan = 1e9, plain = 1e9;
  for (int round = 0; round < 5; ++round) {
    scan = std::min(scan, BestSeconds(ScanAll, 2));
    plain = std::min(plain, BestSeconds(CountLineEnds, 4));
  }
  std::printf("%zu files, %lld bytes, %lld tokens\n", Headers().size(),
              static_cast<long long>(TotalBytes()), static_cast<long long>(ScanAll()));
  std::printf("scan %.2f ms, line ends %.2f ms (CPU), ratio %.1fx\n", scan * 1e3, plain * 1e3,
              scan / plain);
  benchmark::Shutdown();
  return 0;
}
