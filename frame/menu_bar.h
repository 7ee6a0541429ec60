#pragma once
// One menu bar of the frame, built once from its table: its popups are QMenus owned here,
// installed into the main window's QMenuBar and taken out again, never deleted by the
// installation. Choosing an item calls the select handler with the item's id.
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "frame/menu_tables.h"

class QAction;
class QMenu;
class QMenuBar;

namespace zuv {

class MenuBar : public QObject {
 public:
  using Handler = std::function<void(uint16_t id)>;

  MenuBar(MenuBarKind kind, std::vector<MenuEntry> table);
  ~MenuBar() override;

  MenuBarKind Kind() const { return kind_; }
  const std::vector<MenuEntry>& Table() const { return table_; }
  // The top-level popups, in order.
  const std::vector<QMenu*>& TopPopups() const { return topPopups_; }
  // The item of an id (the first one; also items added at run time), or null.
  QAction* Item(uint16_t id) const;
  // The popup of an id (top-level or nested), or null.
  QMenu* Popup(uint16_t id) const;
  // Every item action with its id, in menu order (no popups, no separators).
  const std::vector<std::pair<uint16_t, QAction*>>& ItemList() const { return items_; }
  // The help text of an item.
  std::string HelpText(uint16_t id) const;

  void SetSelectHandler(Handler handler) { select_ = std::move(handler); }
  void SetHighlightHandler(Handler handler) { highlight_ = std::move(handler); }
  // Called before a popup of the bar opens (with the popup's id) and after it closed.
  void SetActivateHandler(std::function<void(uint16_t popupId)> handler) {
    activate_ = std::move(handler);
  }
  void SetDeactivateHandler(std::function<void()> handler) { deactivate_ = std::move(handler); }

  // Puts the bar's popups into the QMenuBar in place of what it held.
  void InstallInto(QMenuBar& menuBar);
  // The popup that lists the open document windows ("~Window").
  void SetWindowListPopup(uint16_t id) { windowListPopup_ = id; }
  uint16_t WindowListPopup() const { return windowListPopup_; }

  // An item added at run time at the end of a popup (the recent files, item 779).
  QAction* AppendItem(uint16_t popupId, uint16_t id, const QString& text);
  QAction* AppendSeparator(uint16_t popupId);
  // Removes and deletes an item that AppendItem added.
  void RemoveItem(QAction* action);

 private:
  QMenu* Build(const MenuEntry& entry, QWidget* parent);
  void AddAction(QMenu* menu, const MenuEntry& entry);

  MenuBarKind kind_;
  uint16_t windowListPopup_ = 371;
  std::vector<MenuEntry> table_;
  std::vector<std::unique_ptr<QMenu>> ownedTop_;
  std::vector<QMenu*> topPopups_;
  std::map<uint16_t, QMenu*> popups_;
  std::vector<std::pair<uint16_t, QAction*>> items_;
  std::map<uint16_t, std::string> help_;
  Handler select_;
  Handler highlight_;
  std::function<void(uint16_t)> activate_;
  std::function<void()> deactivate_;
};

// The text of a menu entry for Qt: "~" becomes "&", a literal "&" is doubled.
QString MenuText(const std::string& text);

}  // namespace zuv
