#pragma once
// A window's commands as a table: a row per command id with its handler, its enabled test
// and its check mark. The menu asks the same row that runs the command, so an item's state
// and its dispatch cannot drift apart. Texts, keys and help live in the menu tables by id.
#include <cstdint>
#include <optional>
#include <span>

namespace zuv {

template <typename Window>
struct CommandRow {
  uint16_t id = 0;
  // Runs the command (id tells apart the rows that share a handler); null leaves the
  // command to the frame.
  void (*run)(Window& window, uint16_t id) = nullptr;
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

template <typename Window>
class CommandTable {
 public:
  using Row = CommandRow<Window>;

  constexpr explicit CommandTable(std::span<const Row> rows) : rows_(rows) {}

  std::span<const Row> Rows() const { return rows_; }

  const Row* Find(uint16_t id) const {
    for (const Row& row : rows_) {
      if (row.id == id) return &row;
    }
    return nullptr;
  }

  std::optional<bool> IsEnabled(const Window& window, uint16_t id) const {
    const Row* row = Find(id);
    if (!row || !row->enabled) return std::nullopt;
    return row->enabled(window);
  }

  std::optional<bool> IsChecked(const Window& window, uint16_t id) const {
    const Row* row = Find(id);
    if (!row || !row->checked) return std::nullopt;
    return row->checked(window);
  }

  // Runs the row's handler; false when the id has no row or its row no handler.
  bool Run(Window& window, uint16_t id) const {
    const Row* row = Find(id);
    if (!row || !row->run) return false;
    row->run(window, id);
    return true;
  }

  // As Run, but a command whose row says disabled is taken and does nothing, as its
  // disabled item would: a key or a tool button reaches it without the menu.
  bool Execute(Window& window, uint16_t id) const {
    if (std::optional<bool> enabled = IsEnabled(window, id); enabled && !*enabled) return true;
    return Run(window, id);
  }

 private:
  std::span<const Row> rows_;
};

}  // namespace zuv
