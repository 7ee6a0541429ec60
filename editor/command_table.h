#pragma once
// A table of commands: each entry an id from a command enum, its handler and, where a menu
// asks, the test whether it is enabled. Handlers are plain functions of the target.
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace zuv {

template <typename Id, typename Target, typename... Args>
class CommandTable {
 public:
  using Handler = void (*)(Target& target, Id id, Args... args);
  using EnabledTest = bool (*)(const Target& target);
  struct Entry {
    Id id;
    Handler run;
    EnabledTest enabled = nullptr;  // none: the menu leaves the item as it is
  };

  CommandTable() = default;
  CommandTable(std::initializer_list<Entry> entries) : entries_(entries) {}

  void Add(const Entry& entry) { entries_.push_back(entry); }
  const std::vector<Entry>& Entries() const { return entries_; }
  const Entry* Find(Id id) const {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [id](const Entry& entry) { return entry.id == id; });
    return found == entries_.end() ? nullptr : &*found;
  }
  // Runs the id's handler; false when the table has no such id.
  bool Run(Target& target, Id id, Args... args) const {
    const Entry* entry = Find(id);
    if (!entry) return false;
    entry->run(target, id, args...);
    return true;
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace zuv
