/*
 * Turns a table of menu entries into live Qt menus and reports what the user does with them
 * through handlers. The constructor builds each popup tree recursively and records popups and
 * items by id for the lookups. Signals are connected to lambdas that test the handler when they
 * fire, so handlers may be set after construction or left empty. Items appended at run time use
 * the same select handler, but are found by walking the popups.
 */
#include "frame/menu_bar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/qt_text.h"

namespace zuv {
namespace {

bool IsAcceleratorKey(const std::string& key) {
  for (const AcceleratorKey& a : kApplicationAccelerator) {
    if (key == a.key) return true;
  }
  return false;
}

}  // namespace

// Only the first "~" becomes Qt's mnemonic mark; later ones stay as they are. "C~lasses & slots"
// becomes "C&lasses && slots".
QString MenuText(const std::string& text) {
  QString result;
  bool marked = false;
  for (QChar c : ToQString(text)) {
    if (c == QLatin1Char('&')) {
      result += QStringLiteral("&&");
    } else if (c == QLatin1Char('~') && !marked) {
      result += QLatin1Char('&');
      marked = true;
    } else {
      result += c;
    }
  }
  return result;
}

MenuBar::MenuBar(MenuBarKind kind, std::vector<MenuEntry> table)
    : kind_(kind), table_(std::move(table)) {
  for (const MenuEntry& entry : table_) {
    QMenu* menu = Build(entry, nullptr);
    ownedTop_.emplace_back(menu);
    topPopups_.push_back(menu);
  }
}

// Defined here because destroying the unique_ptr<QMenu> members needs the full QMenu type, which
// the header only forward-declares.
MenuBar::~MenuBar() = default;

QMenu* MenuBar::Build(const MenuEntry& entry, QWidget* parent) {
  QMenu* menu = new QMenu(MenuText(entry.text), parent);
  menu->setObjectName(QStringLiteral("popup%1").arg(entry.id));
  menu->menuAction()->setData(static_cast<int>(entry.id));
  menu->setToolTipsVisible(false);
  popups_.emplace(entry.id, menu);
  const uint16_t popupId = entry.id;
  QObject::connect(menu, &QMenu::aboutToShow, this, [this, popupId] {
    if (activate_) activate_(popupId);
  });
  QObject::connect(menu, &QMenu::aboutToHide, this, [this] {
    if (deactivate_) deactivate_();
  });
  QObject::connect(menu, &QMenu::hovered, this, [this](QAction* action) {
    bool ok = false;
    // Separators carry no data, so ok turns false and they report nothing; a nested popup reports
    // the id set on its menuAction.
    int id = action->data().toInt(&ok);
    if (ok && highlight_) highlight_(static_cast<uint16_t>(id));
  });
  for (const MenuEntry& child : entry.children) {
    if (child.IsSeparator()) {
      menu->addSeparator();
    } else if (child.IsPopup()) {
      menu->addMenu(Build(child, menu));
    } else {
      AddAction(menu, child);
    }
  }
  return menu;
}

void MenuBar::AddAction(QMenu* menu, const MenuEntry& entry) {
  QString text = MenuText(entry.text);
  QAction* action = new QAction(menu);
  action->setData(static_cast<int>(entry.id));
  action->setStatusTip(ToQString(entry.help));
  if (!entry.key.empty()) {
    if (IsAcceleratorKey(entry.key)) {
      // The application's accelerator owns the key; the item only shows it.
      text += QLatin1Char('\t') + QString::fromLatin1(entry.key.c_str());
    } else {
      // Only keys outside the application's accelerator become shortcuts: Qt treats a key bound
      // twice in the same scope as ambiguous and triggers neither action.
      action->setShortcut(QKeySequence(QString::fromLatin1(entry.key.c_str())));
    }
  }
  action->setText(text);
  action->setEnabled(!entry.disabled);
  action->setObjectName(QStringLiteral("item%1").arg(entry.id));
  const uint16_t id = entry.id;
  QObject::connect(action, &QAction::triggered, this, [this, id] {
    if (select_) select_(id);
  });
  menu->addAction(action);
  items_.emplace_back(id, action);
  // emplace keeps the first help text of a repeated id, in line with Item, which returns the first
  // action.
  help_.emplace(id, entry.help);
}

QAction* MenuBar::Item(uint16_t id) const {
  for (const auto& [itemId, action] : items_) {
    if (itemId == id) return action;
  }
  // Items added at run time.
  for (const auto& [popupId, menu] : popups_) {
    for (QAction* action : menu->actions()) {
      if (!action->menu() && !action->isSeparator() && action->data().toInt() == id) return action;
    }
  }
  return nullptr;
}

QMenu* MenuBar::Popup(uint16_t id) const {
  auto found = popups_.find(id);
  return found == popups_.end() ? nullptr : found->second;
}

std::string MenuBar::HelpText(uint16_t id) const {
  auto found = help_.find(id);
  return found == help_.end() ? std::string() : found->second;
}

void MenuBar::InstallInto(QMenuBar& menuBar) {
  // clear() deletes only actions the menu bar owns; the popups' actions stay ours.
  menuBar.clear();
  for (QMenu* menu : topPopups_) menuBar.addMenu(menu);
}

// The text goes to Qt unconverted, so its mnemonic mark is "&", not "~". The new item is not
// entered in items_ or help_.
QAction* MenuBar::AppendItem(uint16_t popupId, uint16_t id, const QString& text) {
  QMenu* menu = Popup(popupId);
  if (!menu) return nullptr;
  QAction* action = menu->addAction(text);
  action->setData(static_cast<int>(id));
  action->setObjectName(QStringLiteral("item%1").arg(id));
  QObject::connect(action, &QAction::triggered, this, [this, id] {
    if (select_) select_(id);
  });
  return action;
}

QAction* MenuBar::AppendSeparator(uint16_t popupId) {
  QMenu* menu = Popup(popupId);
  return menu ? menu->addSeparator() : nullptr;
}

// Meant for run-time actions only: items_ keeps raw pointers to the table's items, and Item would
// go on returning a deleted one.
void MenuBar::RemoveItem(QAction* action) {
  if (!action) return;
  // Deleting an action takes it out of every widget that shows it.
  delete action;
}

}  // namespace zuv
