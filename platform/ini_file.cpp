#include "platform/ini_file.h"

#include <algorithm>
#include <string_view>

#include "platform/paths.h"

namespace zuv {
namespace {

std::string_view Trim(std::string_view text) {
  size_t b = 0;
  while (b < text.size() && (text[b] == ' ' || text[b] == '\t')) ++b;
  size_t e = text.size();
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(b, e - b);
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A line break inside a name or value would split its line on the next read; the reader
// takes "\r" for one as it takes "\n".
std::string OneLine(const std::string& text) {
  std::string result = text;
  std::replace(result.begin(), result.end(), '\n', ' ');
  std::replace(result.begin(), result.end(), '\r', ' ');
  return result;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

IniFile::Group* IniFile::FindGroup(const std::string& name) {
  for (Group& g : groups_) {
    if (g.name == name) return &g;
  }
  return nullptr;
}

const IniFile::Group* IniFile::FindGroup(const std::string& name) const {
  for (const Group& g : groups_) {
    if (g.name == name) return &g;
  }
  return nullptr;
}

bool IniFile::Load() {
  groups_.clear();
  error_.clear();
  modified_ = false;
  if (!PathExists(path_)) return true;
  std::string text;
  if (!ReadWholeFile(path_, text, &error_)) return false;

  std::string_view rest(text);
  if (rest.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    rest.remove_prefix(kByteOrderMark.size());
  }
  // Null while the lines belong to the unnamed group; that group is made by its first
  // line, so a file that only names it ("[]") reads as one without it, as it is written.
  Group* current = nullptr;
  while (!rest.empty()) {
    // "\r\n", "\n" and a lone "\r" each end a line, so no line holds a line break.
    size_t end = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, end);
    size_t next = end == std::string_view::npos ? rest.size() : end + 1;
    if (end != std::string_view::npos && rest[end] == '\r' && next < rest.size() &&
        rest[next] == '\n') {
      ++next;
    }
    rest.remove_prefix(next);
    std::string_view trimmed = Trim(line);
    if (trimmed.empty()) continue;

    if (trimmed.front() == '[' && trimmed.back() == ']') {
      std::string name(Trim(trimmed.substr(1, trimmed.size() - 2)));
      current = name.empty() ? nullptr : FindGroup(name);
      if (!current && !name.empty()) {
        groups_.push_back(Group{name, {}});
        current = &groups_.back();
      }
      continue;
    }
    Group* group = current ? current : &UnnamedGroup();
    size_t eq = line.find('=');
    bool comment = trimmed.front() == ';' || trimmed.front() == '#';
    std::string key =
        eq == std::string_view::npos ? std::string() : std::string(Trim(line.substr(0, eq)));
    if (comment || key.empty()) {
      group->entries.push_back(Entry{std::string(), std::string(line), true});
      continue;
    }
    bool duplicate = std::any_of(group->entries.begin(), group->entries.end(),
                                 [&](const Entry& e) { return !e.raw && e.key == key; });
    if (duplicate) continue;
    group->entries.push_back(Entry{std::move(key), std::string(line.substr(eq + 1)), false});
  }
  return true;
}

IniFile::Group& IniFile::UnnamedGroup() {
  // Its lines can only stand before the first group line: it is always the first group.
  if (groups_.empty() || !groups_.front().name.empty()) {
    groups_.insert(groups_.begin(), Group{std::string(), {}});
  }
  return groups_.front();
}

bool IniFile::Save() {
  error_.clear();
  if (path_.empty()) {
    error_ = "No file name";
    return false;
  }
  std::string out;
  auto writeEntries = [&out](const Group& g) {
    for (const Entry& e : g.entries) {
      if (e.raw) {
        out += OneLine(e.value);
      } else {
        out += OneLine(e.key);
        out += '=';
        out += OneLine(e.value);
      }
      out += '\n';
    }
  };
  // Keys without a group can only stand before the first group line.
  if (const Group* unnamed = FindGroup(std::string())) writeEntries(*unnamed);
  // The reader takes one byte order mark off the start.
  if (std::string_view(out).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    out.insert(0, kByteOrderMark);
  }
  bool first = out.empty();
  for (const Group& g : groups_) {
    if (g.name.empty()) continue;
    if (!first) out += '\n';
    first = false;
    out += '[';
    out += OneLine(g.name);
    out += "]\n";
    writeEntries(g);
  }
  if (!WriteWholeFile(path_, out, &error_)) return false;
  modified_ = false;
  return true;
}

std::string IniFile::ReadKey(const std::string& key) const {
  if (const Group* g = FindGroup(group_)) {
    for (const Entry& e : g->entries) {
      if (!e.raw && e.key == key) return e.value;
    }
  }
  return std::string();
}

bool IniFile::HasKey(const std::string& key) const {
  if (const Group* g = FindGroup(group_)) {
    for (const Entry& e : g->entries) {
      if (!e.raw && e.key == key) return true;
    }
  }
  return false;
}

void IniFile::WriteKey(const std::string& key, const std::string& value) {
  Group* g = FindGroup(group_);
  if (!g && group_.empty()) {
    g = &UnnamedGroup();
  } else if (!g) {
    groups_.push_back(Group{group_, {}});
    g = &groups_.back();
  }
  for (Entry& e : g->entries) {
    if (!e.raw && e.key == key) {
      if (e.value != value) {
        e.value = value;
        modified_ = true;
      }
      return;
    }
  }
  g->entries.push_back(Entry{key, value, false});
  modified_ = true;
}

void IniFile::DeleteKey(const std::string& key) {
  Group* g = FindGroup(group_);
  if (!g) return;
  auto it = std::remove_if(g->entries.begin(), g->entries.end(),
                           [&](const Entry& e) { return !e.raw && e.key == key; });
  if (it != g->entries.end()) {
    g->entries.erase(it, g->entries.end());
    modified_ = true;
  }
}

void IniFile::DeleteGroup(const std::string& group) {
  auto it = std::remove_if(groups_.begin(), groups_.end(),
                           [&](const Group& g) { return g.name == group; });
  if (it != groups_.end()) {
    groups_.erase(it, groups_.end());
    modified_ = true;
  }
}

std::vector<std::string> IniFile::GetGroups() const {
  std::vector<std::string> names;
  names.reserve(groups_.size());
  for (const Group& g : groups_) names.push_back(g.name);
  return names;
}

std::vector<std::string> IniFile::GetKeys() const {
  std::vector<std::string> keys;
  if (const Group* g = FindGroup(group_)) {
    for (const Entry& e : g->entries) {
      if (!e.raw) keys.push_back(e.key);
    }
  }
  return keys;
}

size_t IniFile::GetKeyCount() const {
  const Group* g = FindGroup(group_);
  if (!g) return 0;
  return static_cast<size_t>(
      std::count_if(g->entries.begin(), g->entries.end(), [](const Entry& e) { return !e.raw; }));
}

std::string IniFile::GetKeyName(size_t index) const {
  if (const Group* g = FindGroup(group_)) {
    for (const Entry& e : g->entries) {
      if (e.raw) continue;
      if (index == 0) return e.key;
      --index;
    }
  }
  return std::string();
}

}  // namespace zuv
