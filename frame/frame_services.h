#pragma once
// What the frame's commands call that other subsystems implement later: the login and
// the user and group lists, the editor manager, and the plain commands on the current
// objectbase (dialogs, the generator, the windows, printing, find and replace). A
// command's item and tool button are enabled only while its implementation is installed.
#include <cstdint>
#include <functional>
#include <map>

class QWidget;

namespace zuv {

class MainApplication;
class Objectbase;

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // Runs the login; true when a user logged in (and was made current), false when
  // cancelled.
  virtual bool RunLogin(QWidget* parent, MainApplication& app) = 0;
  virtual void EditUsers(QWidget* parent, MainApplication& app) = 0;
  virtual void EditGroups(QWidget* parent, MainApplication& app) = 0;
};

class EditorManagerLink {
 public:
  virtual ~EditorManagerLink() = default;
  // True when every editor may close (each asks about its own changes).
  virtual bool QueryCloseAll() = 0;
  // Opens a new editor window on no file in the main window's MDI area.
  virtual void NewEditorWindow(QWidget* mdiArea) = 0;
};

// A plain command: run with the current objectbase (null when none is open) and the main
// window. needsObjectbase: the command is enabled only while an objectbase is current.
struct FrameCommand {
  std::function<void(Objectbase* current, QWidget* mainWindow)> run;
  bool needsObjectbase = true;
};

class FrameCommands {
 public:
  void Install(uint16_t id, FrameCommand command) { commands_[id] = std::move(command); }
  // A command whose implementation lands apart from it: enabled only while available
  // answers true.
  void Install(uint16_t id, FrameCommand command, std::function<bool()> available) {
    Install(id, std::move(command));
    available_[id] = std::move(available);
  }
  void Uninstall(uint16_t id) {
    commands_.erase(id);
    available_.erase(id);
  }
  bool IsAvailable(uint16_t id) const {
    auto found = available_.find(id);
    return found == available_.end() || !found->second || found->second();
  }
  const FrameCommand* Find(uint16_t id) const {
    auto found = commands_.find(id);
    return found == commands_.end() ? nullptr : &found->second;
  }

 private:
  std::map<uint16_t, FrameCommand> commands_;
  std::map<uint16_t, std::function<bool()>> available_;
};

}  // namespace zuv
