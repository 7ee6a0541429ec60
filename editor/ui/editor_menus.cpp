#include "editor/ui/editor_menus.h"

#include <QAction>

namespace zuv {
namespace {

MenuEntry Item(uint16_t id, const char* text) {
  MenuEntry entry;
  entry.id = id;
  entry.text = text;
  return entry;
}

MenuEntry Separator() {
  return MenuEntry{};
}

MenuEntry Popup(uint16_t id, const char* text, std::vector<MenuEntry> children) {
  MenuEntry entry = Item(id, text);
  entry.children = std::move(children);
  return entry;
}

// The popups that both menus share.
std::vector<MenuEntry> SharedPopups() {
  return {
      Popup(3916, "~Edit",
            {Item(3921, "~Undo"), Item(3922, "~Redo"), Separator(), Item(3923, "Cu~t"),
             Item(3924, "~Copy"), Item(3926, "~Insert"), Item(3925, "~Delete"), Separator(),
             Item(3936, "mark ~everything"), Item(3927, "Save ~As...")}),
      Popup(3930, "~Search",
            {Item(3931, "~Find..."), Item(3932, "~Replace..."), Item(3933, "~Next"), Separator(),
             Item(3934, "~Goto line..."), Item(3935, "associated ~Brace")}),
      Popup(1, "~Options", {Item(3940, "Syntax-Highlighting"), Item(3941, "~Font")}),
  };
}

}  // namespace

std::vector<MenuEntry> EditorMenuBarTable() {
  std::vector<MenuEntry> table;
  table.push_back(Popup(kEditorFilePopupId, "~File",
                        {Item(3903, "~New"), Item(3902, "~Open..."), Item(3920, "~Save"),
                         Item(3929, "Save ~As..."), Item(3910, "~Close"), Separator(),
                         Item(3928, "~Insert..."), Separator(), Item(3904, "~Exit")}));
  for (MenuEntry& popup : SharedPopups()) table.push_back(std::move(popup));
  table.push_back(Popup(kEditorWindowPopupId, "~Window",
                        {Item(3905, "~Cascade"), Item(3908, "~Tile"), Item(3937, "~Horizontal"),
                         Item(3938, "~Vertical"), Item(3906, "Arrange ~Icons"),
                         Item(3909, "~Close all")}));
  table.push_back(Popup(3918, "~Info", {Item(3960, "~about C++ Editor")}));
  return table;
}

std::vector<MenuEntry> EditorPopupMenuTable() {
  std::vector<MenuEntry> table;
  table.push_back(Popup(kEditorFilePopupId, "~File", {Item(3928, "~Insert...")}));
  for (MenuEntry& popup : SharedPopups()) table.push_back(std::move(popup));
  return table;
}

EditorMenuBar::EditorMenuBar(bool popup)
    : bar_(MenuBarKind::Editor, popup ? EditorPopupMenuTable() : EditorMenuBarTable()) {
  if (!popup) return;
  popup_ = std::make_unique<QMenu>();
  popup_->setObjectName(QStringLiteral("menu%1").arg(kEditorPopupMenuId));
  for (QMenu* menu : bar_.TopPopups()) popup_->addMenu(menu);
}

EditorMenuBar::~EditorMenuBar() {
  // The popup shows the bar's menus; they are not its own.
  if (popup_) popup_->clear();
}

void EditorMenuBar::EnableItem(int32_t id, bool enable) {
  if (QAction* action = bar_.Item(static_cast<uint16_t>(id))) action->setEnabled(enable);
}

void EditorMenuBar::CheckItem(int32_t id, bool check) {
  if (QAction* action = bar_.Item(static_cast<uint16_t>(id))) {
    action->setCheckable(true);
    action->setChecked(check);
  }
}

std::optional<bool> EditorMenuStates::Enabled(int32_t id) const {
  auto found = enabled_.find(id);
  if (found == enabled_.end()) return std::nullopt;
  return found->second;
}

std::optional<bool> EditorMenuStates::Checked(int32_t id) const {
  auto found = checked_.find(id);
  if (found == checked_.end()) return std::nullopt;
  return found->second;
}

}  // namespace zuv
