#pragma once
// A window's commands as a table: a row per command id with its handler, its enabled test
// and its check mark. The menu asks the same row that runs the command, so an item's state
// and its dispatch cannot drift apart. Texts, keys and help live in the menu tables by id.
// Id is the command enum (menu ids by default); Args are what a handler takes besides.
#include <cstdint>
#include <optional>
#include <span>

namespace zuv {

template <typename Window, typename Id = uint16_t, typename... Args>
struct CommandRow {
  Id id{};
  // Runs the command (id tells apart the rows that share a handler); null leaves the
  // command to the frame.
  void (*run)(Window& window, Id id, Args... args) = nullptr;
  // Whether the command is enabled; null when the window does not say.
  bool (*enabled)(const Window& window) = nullptr;
  // The check mark of a toggle; null for the others.
  bool (*checked)(const Window& window) = nullptr;
};

// A handler for a row that takes its command and does nothing.
template <typename Window>
void IgnoreCommand(Window&, uint16_t) {}
// An enabled test for a row that is always enabled.
template <typename Window>
bool AlwaysEnabled(const Window&) {
  return true;
}
template <typename Window>
bool NeverEnabled(const Window&) {
  return false;
}

template <typename Window, typename Id = uint16_t, typename... Args>
class CommandTable {
 public:
  using Row = CommandRow<Window, Id, Args...>;

  constexpr explicit CommandTable(std::span<const Row> rows) : rows_(rows) {}

  std::span<const Row> Rows() const { return rows_; }

  const Row* Find(Id id) const {
    for (const Row& row : rows_) {
      if (row.id == id) return &row;
    }
    return nullptr;
  }

  std::optional<bool> IsEnabled(const Window& window, Id id) const {
    const Row* row = Find(id);
    if (!row || !row->enabled) return std::nullopt;
    return row->enabled(window);
  }

  std::optional<bool> IsChecked(const Window& window, Id id) const {
    const Row* row = Find(id);
    if (!row || !row->checked) return std::nullopt;
    return row->checked(window);
  }

  // Runs the row's handler; false when the id has no row or its row no handler.
  bool Run(Window& window, Id id, Args... args) const {
    const Row* row = Find(id);
    if (!row || !row->run) return false;
    row->run(window, id, args...);
    return true;
  }

  // As Run, but a command whose row says disabled is taken and does nothing, as its
  // disabled item would: a key or a tool button reaches it without the menu.
  bool Execute(Window& window, Id id, Args... args) const {
    if (std::optional<bool> enabled = IsEnabled(window, id); enabled && !*enabled) return true;
    return Run(window, id, args...);
  }

 private:
  std::span<const Row> rows_;
};

}  // namespace zuv
