#pragma once
// The eight menu bars of the frame as tables: their popups and items with ids, texts,
// keys and the help texts shown in the status bar.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/command_ids.h"

namespace zuv {

enum class MenuBarKind {
  NoProject,    // 379: no objectbase open
  ClassTree,    // 378
  Qrv,          // 891
  ClassWindow,  // 7893
  ListWindow,   // 7894
  ZoomWindow,   // 7895
  QuickRef,     // 8865
  Query,        // 8865, a separate copy
  Editor,       // 3901: an editor window's own bar, one per window (not in the list below)
};

inline constexpr MenuBarKind kAllMenuBarKinds[] = {
    MenuBarKind::NoProject,   MenuBarKind::ClassTree,  MenuBarKind::Qrv,
    MenuBarKind::ClassWindow, MenuBarKind::ListWindow, MenuBarKind::ZoomWindow,
    MenuBarKind::QuickRef,    MenuBarKind::Query};

// The resource id of a bar.
uint16_t MenuBarResourceId(MenuBarKind kind);

// One entry of a popup: an item, a nested popup (children) or a separator (id 0).
struct MenuEntry {
  uint16_t id = 0;
  std::string text;  // "~" marks the mnemonic
  std::string key;   // QKeySequence text, empty for none
  std::string help;  // the status-bar help text, empty for none
  bool disabled = false;
  std::vector<MenuEntry> children;

  bool IsSeparator() const { return id == 0; }
  bool IsPopup() const { return !children.empty(); }
};

// An item's own words: its text ("~" marks the mnemonic), its key (QKeySequence text,
// empty for none) and the help text shown in the status bar (empty for none).
struct CommandText {
  uint16_t id = 0;
  const char* text = "";
  const char* key = "";
  const char* help = "";
};
// Where the tables find the words of the commands the frame's owner holds (its command
// table); null for an id it does not know.
using CommandTextLookup = const CommandText* (*)(uint16_t id);

// The popups of a bar, in order. The tables hold the popups' and the document windows'
// items; commandTexts gives the words of the others (null: those items have ids only).
std::vector<MenuEntry> MenuBarTable(MenuBarKind kind, CommandTextLookup commandTexts);

// The keys of the application's own accelerator, which act whatever bar is installed:
// F5 Query, Shift+F5 Quick reference, Shift+F12 Save.
struct AcceleratorKey {
  const char* key;
  uint16_t command;
};
inline constexpr AcceleratorKey kApplicationAccelerator[] = {
    {"F5", kCmdQuery}, {"Shift+F5", kCmdQuickReference}, {"Shift+F12", kCmdSave}};

}  // namespace zuv
