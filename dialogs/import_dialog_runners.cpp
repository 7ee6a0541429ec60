/*
 * Fills the objectbase hooks with functions that create the Qt import dialogs on request. The
 * modal ones live on the stack for a single Execute(), where 1 means confirmed; the progress
 * window is handed to the caller, who owns it.
 */
#include "dialogs/import_dialog_runners.h"

#include <QWidget>

#include <memory>

#include "dialogs/import_dialogs.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_import.h"
#include "objectbase/objectbase_open_save.h"

namespace zuv {

namespace {

// Gives null for a null window or one that is no QWidget; the dialog then has no parent.
QWidget* AsWidget(PlatformWindow* window) {
  return dynamic_cast<QWidget*>(window);
}

class ImportChoice : public ImportFromObjectbaseDialog {
 public:
  bool Run(PlatformWindow* parent, Objectbase& objectbase) override {
    ImportFromObjectbaseChoiceDialog dialog(AsWidget(parent), objectbase);
    return dialog.Execute() == 1;
  }
};

}  // namespace

void AddImportDialogRunners(ObjectbaseHooks& hooks) {
  ObjectbaseDialogs& dialogs = hooks.dialogs;
  dialogs.modal[ObjectbaseDialogKind::kImportSource] = [](Objectbase& ob, PlatformWindow* parent) {
    ImportSourceDialog dialog(AsWidget(parent), ob);
    return dialog.Execute() == 1;
  };
  dialogs.selectImportFiles = [](Objectbase& ob, PlatformWindow* parent,
                                 const std::vector<Module*>* modules,
                                 std::vector<std::string>& chosen) {
    SelectImportFilesDialog dialog(AsWidget(parent), ob, modules);
    // On any other result chosen keeps what the caller had in it.
    if (dialog.Execute() != 1) return false;
    chosen = dialog.Paths();
    return true;
  };
  dialogs.importProgress = [](Objectbase& ob,
                              PlatformWindow*) -> std::unique_ptr<ImportProgressView> {
    // The parent argument is ignored: the progress window needs the application window, which it
    // disables for as long as it exists.
    return std::make_unique<ImportFromSourceDialog>(ob,
                                                    GetObjectbaseFrame(&ob).GetApplicationWindow());
  };
  hooks.importFromObjectbaseDialog = [] { return std::make_unique<ImportChoice>(); };
}

}  // namespace zuv
