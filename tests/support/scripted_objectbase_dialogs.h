#pragma once
// Scripted stand-ins for what the objectbase commands call in the GUI, editor and
// importer: every dialog and kept window, the editor opener and the source importer.
// Each records its calls in one log and answers as the test scripts it, and is in use as
// its objectbase hook while it lives: in the set a running application handed its
// objectbases when given one, else over the set in use.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "objectbase/editor_window_opener.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/source_file_importer.h"
#include "platform/services.h"
#include "support/scoped_hooks.h"

namespace zuv {

class Module;
class Objectbase;

// A parent window that only counts as one.
class ParentWindow : public PlatformWindow {
 public:
  void EnableInput(bool enable) override { enabled_ = enable; }
  bool IsInputEnabled() const override { return enabled_; }

 private:
  bool enabled_ = true;
};

class ScriptedObjectbaseDialogs {
 public:
  explicit ScriptedObjectbaseDialogs(ObjectbaseHooks* handed = nullptr);
  ~ScriptedObjectbaseDialogs();
  ScriptedObjectbaseDialogs(const ScriptedObjectbaseDialogs&) = delete;
  ScriptedObjectbaseDialogs& operator=(const ScriptedObjectbaseDialogs&) = delete;

  // One call of a modal dialog: its resource id and the parent it ran over.
  struct Run {
    int id;
    PlatformWindow* parent;
  };
  std::vector<Run> runs;
  // What a modal dialog answers (OK unless set).
  std::map<ObjectbaseDialogKind, bool> answers;
  // "Select view" answers OK with this view.
  View* chosenView = nullptr;
  // "Select files to import": OK with these paths (cancelled when selectFiles is false).
  bool selectFiles = true;
  std::vector<std::string> chosenFiles;
  std::vector<std::vector<Module*>> offeredModules;  // the modules each run was given

  // The import progress window: made, shown, the names added, deleted.
  int progressMade = 0;
  int progressShown = 0;
  int progressDeleted = 0;
  std::vector<std::string> filesToParse;
  int32_t lastLineShown = 0;

  // The two list windows.
  struct ListWindowRecord {
    int made = 0;
    int shown = 0;
    int refilled = 0;
    int deleted = 0;
  };
  ListWindowRecord modules;
  ListWindowRecord datatypes;

  // The quick reference and the query window (owned here).
  int quickRefMade = 0;
  int quickRefShown = 0;
  std::vector<bool> queryMadeShown;  // the show flag of each query window made
  int queryShown = 0;
  std::vector<std::string> searches;
  std::vector<std::string> queryTexts;
  // The definitions each name has; the edits opened, as "name #i".
  std::map<std::string, int> definitions;
  std::vector<std::string> edits;
  std::vector<PlatformWindow*> editParents;
  // "Query result": the texts it was offered; it opens the first result's editor.
  std::vector<std::vector<std::string>> resultDialogs;

  // Removes one entry, as when its implementation is missing.
  void Uninstall(ObjectbaseDialogKind kind) { inUse_->Get().dialogs.modal.erase(kind); }

 private:
  class ListWindow;
  class QuickRef;
  class Query;
  class Result;
  class Progress;
  std::vector<std::unique_ptr<DocumentWindow>> windows_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::optional<ScopedHooks<ObjectbaseHooks>> inUse_;
};

// The editor: records each file it was asked to open with its title and default text,
// and opens unless refuse is set.
class ScriptedEditorOpener : public EditorWindowOpener {
 public:
  explicit ScriptedEditorOpener(ObjectbaseHooks* handed = nullptr)
      : inUse_(handed, [this](ObjectbaseHooks& hooks) { hooks.editorWindows = this; }) {}

  // In use as the editorWindows hook while it lives.
  ScopedHooks<ObjectbaseHooks> inUse_;

  bool OpenEditorWindow(const std::string& path, const std::string& title,
                        const std::string& defaultText) override;

  struct Opened {
    std::string path;
    std::string title;
    std::string defaultText;
  };
  std::vector<Opened> opened;
  bool refuse = false;
};

// The importer: records each path it was given; a path named in more queues those
// names (at the front, as a project file does).
class ScriptedSourceImporter : public SourceFileImporter {
 public:
  ScriptedSourceImporter() = default;

  // In use as the sourceFileImporter hook while it lives.
  HooksInUse<ObjectbaseHooks> inUse_{WithHook(&ObjectbaseHooks::sourceFileImporter, this)};

  void ImportPath(Objectbase& objectbase, const std::string& path, bool isExplicit) override;

  std::vector<std::string> imported;
  std::vector<std::string> includePaths;  // the objectbase's include path at each import
  std::vector<Module*> moduleAtImport;    // the module being imported as each import begins
  std::vector<bool> repaintOn;            // the repaint-on flag at each import
  std::map<std::string, std::vector<std::string>> more;
  std::set<std::string> cancelAt;  // importing this path cancels the run
  // Importing this path reports that many skipped declarations, lines 1, 2, ...
  std::map<std::string, int> messagesAt;
};

}  // namespace zuv
