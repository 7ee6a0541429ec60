#pragma once
// The import dialogs: the choice of the objects another objectbase file offers, the
// list of source files to import (with the file dialog of "~Add"), the import options
// and the progress window of a source import.
#include <string>
#include <vector>

#include "dialogs/import_dialog_layouts.h"
#include "foundation/ordered_text_set.h"
#include "foundation/progress_throttle.h"
#include "objectbase/import_progress_view.h"

namespace zuv {

class Module;
class Objectbase;

inline constexpr int32_t kTextImportFileFilters = 1175;

// "Import from Objectbase..." (280): on OK the import name list keeps the chosen entries
// (headings never) and the import-as-library flag takes the check box.
class ImportFromObjectbaseChoiceDialog : public ImportFromObjectbaseDialogLayout {
 public:
  ImportFromObjectbaseChoiceDialog(QWidget* parent, Objectbase& objectbase);
  void Apply();

 private:
  void OnOk();

  Objectbase* objectbase_;
  // The kinds of the list's entries, row for row.
  std::vector<int32_t> kinds_;
};

// The paths the file dialog of "~Add" chose: the path itself, or with "All" every file
// of its directory with its extension (directories left out), in name order.
std::vector<std::string> GetChosenFiles(const std::string& path, bool all);

// "Select files to import" (7890): collects the paths to import. OK is enabled only
// while the list holds a path.
class SelectImportFilesDialog : public SelectImportFilesDialogLayout {
 public:
  // offered: the modules whose files are listed first (their full paths), or null.
  SelectImportFilesDialog(QWidget* parent, Objectbase& objectbase,
                          const std::vector<Module*>* offered);

  // Appends each path not listed yet (exact comparison) to the file list and the list.
  void AddPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& Paths() const { return paths_.Texts(); }

 private:
  void RefillList();
  void UpdateButtons();
  void OnAdd();
  void OnRemove();
  void OnModules(bool changedOnly);

  Objectbase* objectbase_;
  OrderedTextSet paths_;
  bool redrawPending_ = false;
};

// "Import source..." (312): the import mode, include path and flags; stored on OK.
class ImportSourceDialog : public ImportSourceDialogLayout {
 public:
  ImportSourceDialog(QWidget* parent, Objectbase& objectbase);
  void Apply();

 private:
  Objectbase* objectbase_;
};

// "Import from source" (311): the progress of one source import. Cancel, Escape and the
// close box only set the objectbase's import-cancelled flag; the import deletes the
// window when it ends. While it lives the application window takes no input.
class ImportFromSourceDialog : public ImportFromSourceDialogLayout, public ImportProgressView {
 public:
  ImportFromSourceDialog(Objectbase& objectbase, PlatformWindow* applicationWindow);
  ~ImportFromSourceDialog() override;

  // ImportProgressView
  void Show() override;
  void AddFileToParse(const std::string& name) override;
  void AddParsingFile(const std::string& name) override;
  void SetCurrentFile(const std::string& name) override;
  void MoveFileToParsed(const std::string& name) override;
  void SetCount(int32_t line) override;
  PlatformWindow* GetWindow() override { return this; }

 protected:
  void reject() override { CancelImport(); }
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void CancelImport();

  Objectbase* objectbase_;
  PlatformWindow* applicationWindow_;
  // The line count changes at most a few times a second.
  ProgressThrottle countThrottle_;
};

}  // namespace zuv
