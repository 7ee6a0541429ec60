/*
 * Fills the table through which the objectbase commands open the project option dialogs, one
 * callable per dialog kind. Each entry builds its dialog as a local object, runs it and returns
 * true only if it ended with 1. The overload for the application wraps its command runner and
 * hands over to the other.
 */
#include "dialogs/project_option_dialog_runners.h"

#include <QWidget>

#include "foundation/main_application.h"
#include "objectbase/document_state.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_of.h"
#include "platform/services.h"

namespace zuv {

namespace {

// Gives null for a null window and for one that is not a QWidget; the dialog then opens without a
// parent.
QWidget* AsWidget(PlatformWindow* window) {
  return dynamic_cast<QWidget*>(window);
}

template <class D>
bool Run(Objectbase& objectbase, PlatformWindow* parent) {
  D dialog(AsWidget(parent), objectbase);
  return dialog.Execute() == 1;
}

}  // namespace

void AddProjectOptionDialogRunners(ObjectbaseDialogs& dialogs, MainApplication& app) {
  // app is captured by reference and must outlive the entries in dialogs.
  AddProjectOptionDialogRunners(
      dialogs, [&app](std::vector<std::string> arguments, const std::string& directory) {
        app.RunExternalCommand(std::move(arguments), directory);
      });
}

void AddProjectOptionDialogRunners(ObjectbaseDialogs& dialogs, ExternalCommandRunner run) {
  dialogs.modal[ObjectbaseDialogKind::kInformation] = Run<ObjectbaseInformationDialog>;
  dialogs.modal[ObjectbaseDialogKind::kMakefileOptions] = Run<MakefileOptionsDialog>;
  dialogs.modal[ObjectbaseDialogKind::kCodeGeneratorOptions] = Run<CodeGeneratorOptionsDialog>;
  dialogs.modal[ObjectbaseDialogKind::kDefaultComments] = Run<EditDefaultCommentsDialog>;
  dialogs.modal[ObjectbaseDialogKind::kObjectStoreOptions] = Run<ObjectStoreOptionsDialog>;
  dialogs.modal[ObjectbaseDialogKind::kEditorOptions] = Run<EditorOptionsDialog>;
  // Commands run in the objectbase's directory.
  dialogs.modal[ObjectbaseDialogKind::kExecute] = [run](Objectbase& ob, PlatformWindow* parent) {
    ExecuteDialog dialog(AsWidget(parent), DocumentOf(ob).EnterDirectory(), run);
    return dialog.Execute() == 1;
  };
}

}  // namespace zuv
