#pragma once
// The command interface of a document window inside the main window's MDI area: the
// dispatcher offers every command to the active one first. The windows implement it on
// the widget of their QMdiSubWindow.
#include <cstdint>
#include <optional>

#include "app/menu_tables.h"

namespace zuv {

class Objectbase;

class ChildWindow {
 public:
  virtual ~ChildWindow() = default;
  // True when the window handled the command.
  virtual bool ExecuteCommand(uint16_t id) = 0;
  // Whether the window's command is enabled; nothing when the window does not know it.
  virtual std::optional<bool> IsCommandEnabled(uint16_t id) const {
    (void)id;
    return std::nullopt;
  }
  // The check mark of a toggle the window answers, from its real state; nothing for
  // the others.
  virtual std::optional<bool> IsCommandChecked(uint16_t id) const {
    (void)id;
    return std::nullopt;
  }
  // The menu bar of the window's kind.
  virtual MenuBarKind MenuKind() const = 0;
  // The objectbase the window shows (null for windows of none, such as an editor).
  virtual Objectbase* GetObjectbase() const = 0;
};

}  // namespace zuv
