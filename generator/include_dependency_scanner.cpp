#include "generator/include_dependency_scanner.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/progress_window.h"
#include "platform/paths.h"

namespace zuv {
namespace {

struct FileRecord {
  std::string name;
  std::vector<FileRecord*> includes;
  bool scanned = false;
  bool emitted = false;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

class IncludeScan {
 public:
  explicit IncludeScan(const IncludeScanRequest& request) : request_(request) {}

  std::string Run() {
    FileRecord* root = RecordOf(request_.sourcePath);
    for (bool scannedAny = true; scannedAny && !Cancelled();) {
      scannedAny = false;
      // Records appended while scanning are reached in the same round.
      for (size_t i = 0; i < records_.size() && !Cancelled(); ++i) {
        if (records_[i]->scanned) continue;
        records_[i]->scanned = true;
        Scan(*records_[i]);
        scannedAny = true;
      }
    }
    std::string text = EscapeForMake(ReplaceExtension(root->name, request_.objectExtension));
    text += " :";
    for (FileRecord* include : root->includes) Emit(include, text);
    Emit(root, text);
    return text;
  }

 private:
  bool Cancelled() const { return request_.cancelFlag && *request_.cancelFlag; }

  // Names are compared without regard to case.
  FileRecord* RecordOf(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto [found, inserted] = byName_.try_emplace(std::move(key), nullptr);
    if (!inserted) return found->second;
    records_.push_back(std::make_unique<FileRecord>());
    records_.back()->name = std::string(name);
    found->second = records_.back().get();
    return found->second;
  }

  std::string Resolve(std::string_view name) const {
    return ResolvePath(name, request_.baseDirectory);
  }

  // A quoted name as the compiler looks for it: beside the file that includes it, then
  // as written; else along the search path, named as the makefile's directory sees it
  // (a relative folder stays relative); else the name as written.
  std::string FindName(const std::string& name, bool systemName,
                       const std::string& includerDirectory) const {
    if (!systemName) {
      if (!includerDirectory.empty() && !IsAbsolutePath(name)) {
        std::string beside = JoinPath(includerDirectory, name);
        if (IsRegularFile(Resolve(beside))) return beside;
      }
      if (IsRegularFile(Resolve(name))) return name;
    }
    if (!IsAbsolutePath(name)) {
      for (const std::string& directory : SplitSearchPath(request_.searchPath)) {
        std::string candidate = JoinPath(directory, name);
        if (IsRegularFile(Resolve(candidate))) return candidate;
      }
    }
    return name;
  }

  void Scan(FileRecord& record) {
    // Only regular files are read: a name may stand for a device or a pipe.
    const std::string path = Resolve(record.name);
    std::string contents;
    if (!IsRegularFile(path) || !ReadWholeFile(path, contents)) return;
    const size_t end = std::min(contents.find('\x1a'), contents.size());
    size_t at = 0;
    while (at < end && !Cancelled()) {
      size_t lineEnd = at;
      while (lineEnd < end && contents[lineEnd] != '\n' && contents[lineEnd] != '\0') ++lineEnd;
      YieldToApplication();
      bool systemName = false;
      const std::string name = ParseIncludeLine(std::string_view(contents).substr(at, lineEnd - at),
                                                request_.followSystemIncludes, systemName);
      if (!name.empty()) {
        FileRecord* included = RecordOf(FindName(name, systemName, GetDirectory(record.name)));
        record.includes.push_back(included);
      }
      at = lineEnd + 1;
    }
  }

  // Depth first without recursion: each record once, its includes before the next one.
  static void Emit(FileRecord* start, std::string& text) {
    std::vector<std::pair<FileRecord*, size_t>> stack;
    auto visit = [&](FileRecord* record) {
      if (record->emitted) return;
      record->emitted = true;
      text += ' ';
      text += EscapeForMake(record->name);
      stack.emplace_back(record, 0);
    };
    visit(start);
    while (!stack.empty()) {
      auto& [record, next] = stack.back();
      if (next >= record->includes.size()) {
        stack.pop_back();
        continue;
      }
      FileRecord* include = record->includes[next++];
      visit(include);  // may grow the stack; the references above are not used after it
    }
  }

  const IncludeScanRequest& request_;
  std::vector<std::unique_ptr<FileRecord>> records_;
  std::unordered_map<std::string, FileRecord*> byName_;
};

}  // namespace

std::string ParseIncludeLine(std::string_view line, bool followSystemIncludes, bool& systemName) {
  size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at >= line.size() || line[at] != '#') return {};
  ++at;
  // Blanks between "#" and the directive are allowed in C++.
  while (at < line.size() && IsBlank(line[at])) ++at;
  constexpr std::string_view kInclude = "include";
  if (line.substr(at, kInclude.size()) != kInclude) return {};
  at += kInclude.size();
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at >= line.size()) return {};
  char close = 0;
  if (line[at] == '"') {
    close = '"';
  } else if (line[at] == '<' && followSystemIncludes) {
    close = '>';
  } else {
    return {};
  }
  systemName = close == '>';
  const size_t start = at + 1;
  size_t stop = line.find(close, start);
  if (stop == std::string_view::npos) stop = line.size();
  std::string name(line.substr(start, stop - start));
  // A name running to the line's end keeps no carriage return.
  while (!name.empty() && (name.back() == '\r' || name.back() == '\n')) name.pop_back();
  return name;
}

std::string EscapeForMake(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    out += c;
    if (c == '$') out += '$';
  }
  return out;
}

std::string ScanIncludeDependencies(const IncludeScanRequest& request) {
  return IncludeScan(request).Run();
}

}  // namespace zuv
