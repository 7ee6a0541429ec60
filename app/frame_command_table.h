#pragma once
// The frame's commands as one table: a row per command with its item's text, key and
// status-bar help, the help topic it shows, how it stands while the application is busy,
// its handler and its check mark. The menu bars take their texts from it and the dispatcher its
// handlers and states, so a new frame command is one row here (and its place in the popups of
// frame/menu_tables.cpp). A command implemented by a subsystem above the frame (the
// objectbase's dialogs, the generator, About, Find/Replace) has a row without a
// handler: the dispatcher runs what that subsystem installed under the id.
#include <cstdint>
#include <span>

#include "frame/menu_tables.h"

namespace zuv {

class GuiApplication;
class Objectbase;

// An option of the current objectbase that the item switches on and off.
struct ObjectbaseOption {
  bool (*isOn)(const Objectbase& objectbase) = nullptr;
  // Sets it, and switches off the options it excludes.
  void (*set)(Objectbase& objectbase, bool on) = nullptr;
};

struct FrameCommandRow {
  CommandText item;
  // The help topic a command of the Help popup shows (help ids), 0 for the others.
  int32_t helpTopic = 0;
  // Refused while the application is busy, however it is reached.
  bool changesObjectbase = true;
  // Taken while the application is busy: it leaves every objectbase as it is.
  bool runsWhileBusy = false;
  // With a handler here: enabled only while an objectbase is current.
  bool needsObjectbase = true;
  // Runs the command; null: the implementation its subsystem installed runs.
  void (*run)(GuiApplication& app, const FrameCommandRow& row) = nullptr;
  // With a handler here: whether it can run now; null for always.
  bool (*available)(const GuiApplication& app) = nullptr;
  // The check mark of a switch of the application's own; null for none.
  bool (*checked)(const GuiApplication& app) = nullptr;
  // A switch of an objectbase option: its handler and check mark (off without one).
  ObjectbaseOption option{};

  uint16_t Id() const { return item.id; }
  bool IsOptionSwitch() const { return option.isOn != nullptr; }
};

// Every frame command, in no particular order.
std::span<const FrameCommandRow> FrameCommandRows();
// The row of a command; null for an id the frame does not handle itself.
const FrameCommandRow* FindFrameCommandRow(uint16_t id);
// The item texts of the rows, for the menu tables.
const CommandText* FrameCommandText(uint16_t id);

}  // namespace zuv
