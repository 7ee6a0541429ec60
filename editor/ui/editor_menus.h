#pragma once
// The source editor's two menus, built from their tables: the menu bar 3901 of editor
// windows and the popup 4108 of embedded controls and full-size editor windows. The
// engine sets the items' states through the EditorMenu interface.
#include <QMenu>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "editor/editor_view.h"
#include "frame/menu_bar.h"
#include "frame/menu_tables.h"

namespace zuv {

inline constexpr uint16_t kEditorMenuBarId = 3901;
inline constexpr uint16_t kEditorPopupMenuId = 4108;

// The popups of the two menus; their items are EditorMenuItem.
enum EditorPopupId : uint16_t {
  kEditorOptionsPopupId = 1,
  kEditorFilePopupId = 3915,
  kEditorEditPopupId = 3916,
  kEditorWindowPopupId = 3917,
  kEditorInfoPopupId = 3918,
  kEditorSearchPopupId = 3930,
};

std::vector<MenuEntry> EditorMenuBarTable();
std::vector<MenuEntry> EditorPopupMenuTable();

class EditorMenuBar : public EditorMenu {
 public:
  // popup: menu 4108 shown at the pointer; otherwise the menu bar 3901.
  explicit EditorMenuBar(bool popup);
  ~EditorMenuBar() override;

  bool IsPopup() const { return popup_ != nullptr; }
  MenuBar& Bar() { return bar_; }
  const MenuBar& Bar() const { return bar_; }
  // The popup form: one menu holding the popups (null for the bar).
  QMenu* PopupMenu() const { return popup_.get(); }
  // Whether the menu holds an item of that id.
  bool HasItem(int32_t id) const { return bar_.Item(static_cast<uint16_t>(id)) != nullptr; }

  void EnableItem(int32_t id, bool enable) override;
  void CheckItem(int32_t id, bool check) override;

 private:
  MenuBar bar_;
  std::unique_ptr<QMenu> popup_;
};

// Records the states the engine gives, for items that are asked one at a time.
class EditorMenuStates : public EditorMenu {
 public:
  void EnableItem(int32_t id, bool enable) override { enabled_[id] = enable; }
  void CheckItem(int32_t id, bool check) override { checked_[id] = check; }
  std::optional<bool> Enabled(int32_t id) const;
  std::optional<bool> Checked(int32_t id) const;

 private:
  std::map<int32_t, bool> enabled_;
  std::map<int32_t, bool> checked_;
};

}  // namespace zuv
