/*
 * Reads a file of groups of key=value lines into memory, answers and changes keys there, and
 * writes everything back. Load fills the groups, the key functions work on the group that group_
 * names, and Save writes the result and clears modified_. A group keeps its entries in order,
 * comments included as raw ones, and finds keys through stored positions. Those positions, like
 * the ones in groupIndex_, are rebuilt after an insertion or removal that shifts them.
 */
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

IniFile::Entry* IniFile::Group::Find(const std::string& key) {
  auto it = index.find(key);
  return it == index.end() ? nullptr : &entries[it->second];
}

const IniFile::Entry* IniFile::Group::Find(const std::string& key) const {
  auto it = index.find(key);
  return it == index.end() ? nullptr : &entries[it->second];
}

// The position is taken before push_back, so it is the one the entry will get. Raw entries get
// none, which keeps them out of look-ups and key counts.
void IniFile::Group::Add(Entry entry) {
  if (!entry.raw) {
    index.emplace(entry.key, entries.size());
    keys.push_back(entries.size());
  }
  entries.push_back(std::move(entry));
}

// Needed after an erase: with b gone from a, b, c, the key c moves from 2 to 1 while index still
// says 2.
void IniFile::Group::Reindex() {
  index.clear();
  keys.clear();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].raw) continue;
    index.emplace(entries[i].key, i);
    keys.push_back(i);
  }
}

IniFile::Group* IniFile::FindGroup(const std::string& name) {
  auto it = groupIndex_.find(name);
  return it == groupIndex_.end() ? nullptr : &groups_[it->second];
}

const IniFile::Group* IniFile::FindGroup(const std::string& name) const {
  auto it = groupIndex_.find(name);
  return it == groupIndex_.end() ? nullptr : &groups_[it->second];
}

// The name is copied into the index before it is moved into the group. The reference points into
// groups_, so a later insertion or removal there can leave it dangling.
IniFile::Group& IniFile::AddGroup(std::string name) {
  groupIndex_.emplace(name, groups_.size());
  groups_.push_back(Group{std::move(name), {}, {}, {}});
  return groups_.back();
}

void IniFile::ReindexGroups() {
  groupIndex_.clear();
  for (size_t i = 0; i < groups_.size(); ++i) groupIndex_.emplace(groups_[i].name, i);
}

bool IniFile::Load() {
  groups_.clear();
  groupIndex_.clear();
  error_.clear();
  modified_ = false;
  if (!PathExists(path_)) return true;
  std::string text;
  // The old groups are cleared by now, so a failed read leaves none.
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

    // Both brackets present means at least two characters, so size() - 2 cannot wrap. A heading
    // that comes again continues its first group.
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      std::string name(Trim(trimmed.substr(1, trimmed.size() - 2)));
      current = name.empty() ? nullptr : FindGroup(name);
      if (!current && !name.empty()) current = &AddGroup(std::move(name));
      continue;
    }
    // After a "[]" current is null too, so the lines that follow go to the unnamed group;
    // inserting that one at the front then leaves no stale pointer in current.
    Group* group = current ? current : &UnnamedGroup();
    size_t eq = line.find('=');
    bool comment = trimmed.front() == ';' || trimmed.front() == '#';
    std::string key =
        eq == std::string_view::npos ? std::string() : std::string(Trim(line.substr(0, eq)));
    if (comment || key.empty()) {
      group->Add(Entry{std::string(), std::string(line), true});
      continue;
    }
    if (group->Find(key)) continue;  // of duplicates the first counts
    // The value is everything after the first "=", untrimmed: "k = a=b" gives the key "k" and the
    // value " a=b".
    group->Add(Entry{std::move(key), std::string(line.substr(eq + 1)), false});
  }
  return true;
}

IniFile::Group& IniFile::UnnamedGroup() {
  // Its lines can only stand before the first group line: it is always the first group.
  if (groups_.empty() || !groups_.front().name.empty()) {
    groups_.insert(groups_.begin(), Group{std::string(), {}, {}, {}});
    ReindexGroups();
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
  // Blank lines are dropped on reading and put back here between groups, not at the top: a=1
  // without a group, then b=2 in g, gives "a=1", "", "[g]", "b=2".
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
  // On failure modified_ stays as it was, so unsaved changes still show.
  if (!WriteWholeFile(path_, out, &error_)) return false;
  modified_ = false;
  return true;
}

// A missing group, a missing key and an empty value all read as an empty string; HasKey tells an
// empty value from the other two.
std::string IniFile::ReadKey(const std::string& key) const {
  const Group* g = FindGroup(group_);
  const Entry* e = g ? g->Find(key) : nullptr;
  return e ? e->value : std::string();
}

bool IniFile::HasKey(const std::string& key) const {
  const Group* g = FindGroup(group_);
  return g && g->Find(key);
}

void IniFile::WriteKey(const std::string& key, const std::string& value) {
  Group* g = FindGroup(group_);
  if (!g && group_.empty()) {
    g = &UnnamedGroup();
  } else if (!g) {
    g = &AddGroup(group_);
  }
  if (Entry* e = g->Find(key)) {
    if (e->value != value) {
      e->value = value;
      modified_ = true;
    }
    return;
  }
  g->Add(Entry{key, value, false});
  modified_ = true;
}

// The group and its comments stay even when its last key goes, so Save still writes its heading.
void IniFile::DeleteKey(const std::string& key) {
  Group* g = FindGroup(group_);
  if (!g) return;
  auto it = std::remove_if(g->entries.begin(), g->entries.end(),
                           [&](const Entry& e) { return !e.raw && e.key == key; });
  if (it != g->entries.end()) {
    g->entries.erase(it, g->entries.end());
    g->Reindex();
    modified_ = true;
  }
}

// Comments in the group go with it. group_ is left as it is, so a later WriteKey can create the
// group anew.
void IniFile::DeleteGroup(const std::string& group) {
  auto it = std::remove_if(groups_.begin(), groups_.end(),
                           [&](const Group& g) { return g.name == group; });
  if (it != groups_.end()) {
    groups_.erase(it, groups_.end());
    ReindexGroups();
    modified_ = true;
  }
}

// The unnamed group, when there is one, appears as an empty name.
std::vector<std::string> IniFile::GetGroups() const {
  std::vector<std::string> names;
  names.reserve(groups_.size());
  for (const Group& g : groups_) names.push_back(g.name);
  return names;
}

std::vector<std::string> IniFile::GetKeys() const {
  std::vector<std::string> keys;
  if (const Group* g = FindGroup(group_)) {
    keys.reserve(g->keys.size());
    for (size_t at : g->keys) keys.push_back(g->entries[at].key);
  }
  return keys;
}

size_t IniFile::GetKeyCount() const {
  const Group* g = FindGroup(group_);
  return g ? g->keys.size() : 0;
}

// The index counts keys, not entries: with a comment at 0 and keys at 1 and 2, index 0 names the
// entry at 1.
std::string IniFile::GetKeyName(size_t index) const {
  const Group* g = FindGroup(group_);
  if (!g || index >= g->keys.size()) return std::string();
  return g->entries[g->keys[index]].key;
}

}  // namespace zuv
