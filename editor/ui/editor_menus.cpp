/*
 * Builds the editor's two menus from tables and passes item states to their actions. Both tables
 * take the edit, search and options popups from SharedPopups, so a change there shows in both
 * menus. EditorMenuBar builds a MenuBar in either form, and the popup form adds a QMenu that lists
 * the bar's top popups. Items are therefore looked up in bar_ whichever form is used.
 * EditorMenuStates has no widgets and just remembers the states it was given.
 */
#include "editor/ui/editor_menus.h"

#include <QAction>

#include "editor/source_editor.h"

namespace zuv {
namespace {

using M = EditorMenuItem;

MenuEntry Item(uint16_t id, const char* text) {
  MenuEntry entry;
  entry.id = id;
  entry.text = text;
  return entry;
}

MenuEntry Item(EditorMenuItem id, const char* text) {
  return Item(static_cast<uint16_t>(id), text);
}

// An entry with neither id, text nor children set stands for the dividing line.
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
      Popup(
          kEditorEditPopupId, "~Edit",
          {Item(M::Undo, "~Undo"), Item(M::Redo, "~Redo"), Separator(), Item(M::Cut, "Cu~t"),
           Item(M::Copy, "~Copy"), Item(M::Paste, "~Insert"), Item(M::Delete, "~Delete"),
           Separator(), Item(M::MarkAll, "mark ~everything"), Item(M::SaveBlockAs, "Save ~As...")}),
      Popup(kEditorSearchPopupId, "~Search",
            {Item(M::Find, "~Find..."), Item(M::Replace, "~Replace..."), Item(M::FindNext, "~Next"),
             Separator(), Item(M::GotoLine, "~Goto line..."),
             Item(M::MatchingBrace, "associated ~Brace")}),
      Popup(kEditorOptionsPopupId, "~Options",
            {Item(M::SyntaxHighlighting, "Syntax-Highlighting"), Item(M::Font, "~Font")}),
  };
}

}  // namespace

std::vector<MenuEntry> EditorMenuBarTable() {
  std::vector<MenuEntry> table;
  table.push_back(Popup(kEditorFilePopupId, "~File",
                        {Item(M::New, "~New"), Item(M::Open, "~Open..."), Item(M::Save, "~Save"),
                         Item(M::SaveAs, "Save ~As..."), Item(M::Close, "~Close"), Separator(),
                         Item(M::InsertFile, "~Insert..."), Separator(), Item(M::Exit, "~Exit")}));
  // The temporary vector lives until the loop ends, so its popups can be moved out instead of
  // copied.
  for (MenuEntry& popup : SharedPopups()) table.push_back(std::move(popup));
  table.push_back(
      Popup(kEditorWindowPopupId, "~Window",
            {Item(M::Cascade, "~Cascade"), Item(M::Tile, "~Tile"),
             Item(M::Horizontal, "~Horizontal"), Item(M::Vertical, "~Vertical"),
             Item(M::ArrangeIcons, "Arrange ~Icons"), Item(M::CloseAll, "~Close all")}));
  table.push_back(Popup(kEditorInfoPopupId, "~Info", {Item(M::About, "~about C++ Editor")}));
  return table;
}

std::vector<MenuEntry> EditorPopupMenuTable() {
  std::vector<MenuEntry> table;
  table.push_back(Popup(kEditorFilePopupId, "~File", {Item(M::InsertFile, "~Insert...")}));
  for (MenuEntry& popup : SharedPopups()) table.push_back(std::move(popup));
  return table;
}

EditorMenuBar::EditorMenuBar(bool popup)
    : bar_(MenuBarKind::Editor, popup ? EditorPopupMenuTable() : EditorMenuBarTable()) {
  if (!popup) return;
  popup_ = std::make_unique<QMenu>();
  popup_->setObjectName(QStringLiteral("menu%1").arg(kEditorPopupMenuId));
  // QMenu::addMenu does not take ownership: the menus still belong to bar_, which must outlive
  // their use here.
  for (QMenu* menu : bar_.TopPopups()) popup_->addMenu(menu);
}

EditorMenuBar::~EditorMenuBar() {
  // The popup shows the bar's menus; they are not its own.
  if (popup_) popup_->clear();
}

void EditorMenuBar::EnableItem(int32_t id, bool enable) {
  // An id this menu does not hold is passed over. The popup table has no Save, for example, so a
  // state for Save changes nothing there.
  if (QAction* action = bar_.Item(static_cast<uint16_t>(id))) action->setEnabled(enable);
}

void EditorMenuBar::CheckItem(int32_t id, bool check) {
  if (QAction* action = bar_.Item(static_cast<uint16_t>(id))) {
    // Qt ignores setChecked on an action that is not checkable, so this has to come first.
    action->setCheckable(true);
    action->setChecked(check);
  }
}

std::optional<bool> EditorMenuStates::Enabled(int32_t id) const {
  auto found = enabled_.find(id);
  // No value means that no state was given for this id, which a caller can tell from a state of
  // false.
  if (found == enabled_.end()) return std::nullopt;
  return found->second;
}

std::optional<bool> EditorMenuStates::Checked(int32_t id) const {
  // As in Enabled, an id without a recorded state differs from one recorded as unchecked.
  auto found = checked_.find(id);
  if (found == checked_.end()) return std::nullopt;
  return found->second;
}

}  // namespace zuv
