/*
 * Gathers the hooks of four layers into one ProgramHooks value and then puts them in use together.
 * The hooks keep pointers and references into the application, so it must outlive them. Its
 * editors, printing and class operations are taken by reference from its own pointers and must
 * exist before MakeProgramHooks is called. The main window and the pictures are fetched through
 * lambdas when needed.
 */
#include "app/program_wiring.h"

#include <QWidget>

#include "app/gui_application.h"
#include "dialogs/change_order_dialog.h"
#include "dialogs/class_dialog_runners.h"
#include "dialogs/dialog_class_operations.h"
#include "dialogs/dialog_editor_factory.h"
#include "dialogs/edit_datatypes_dialog.h"
#include "dialogs/global_filenames_dialog.h"
#include "dialogs/import_dialog_runners.h"
#include "dialogs/print_documentation_dialog.h"
#include "dialogs/project_option_dialog_runners.h"
#include "frame/main_window.h"
#include "generator/module_file_writer.h"
#include "importer/importer_hooks.h"
#include "platform/clock.h"
#include "print/ui/print_progress_dialog.h"
#include "windows/ui/quick_ref_and_query_windows.h"

namespace zuv {

ProgramHooks MakeProgramHooks(GuiApplication& app) {
  ProgramHooks hooks;
  hooks.platform.services = &app.Core().GetServices();
  // The system clock: the program sets none of its own.
  hooks.platform.clock = &TheSystemClock();

  AddChangeOrderDialog(hooks.model, [&app]() -> QWidget* { return app.GetMainWindow(); });

  AddDialogEditors(hooks.model, hooks.objectbase.dialogs, app.ModelEditors());
  hooks.model.documentPrinting = &app.Printing();
  hooks.model.moduleWriter = &GetModuleFileWriter();

  // A reference, so that the calls below fill the hooks that are returned.
  ObjectbaseHooks& objectbase = hooks.objectbase;
  objectbase.frame = &app;
  objectbase.editorWindows = &app;
  objectbase.findReplaceUi = &app.FindReplace();
  AddImporterHooks(objectbase);
  AddImportDialogRunners(objectbase);
  AddClassOperationDialogs(objectbase, app.ClassOperations());
  AddClassDialogRunners(objectbase.dialogs, app.Core());
  AddDatatypeDialogs(objectbase.dialogs);
  AddProjectOptionDialogRunners(objectbase.dialogs, app.Core());
  AddGlobalFilenamesDialog(objectbase.dialogs, app.Core());
  AddQuickRefAndQueryWindows(
      objectbase.dialogs,
      [&app]() -> QMdiArea* {
        // The window is null until the application has made it and again once it is gone.
        return app.GetMainWindow() ? app.GetMainWindow()->MdiArea() : nullptr;
      },
      [&app] { return app.ImagesIfMade(); });

  AddPrintDocumentationDialog(hooks.print);
  hooks.print.printProgress = &PrintProgressDialog::Create;
  return hooks;
}

// Members start in the order of their declaration, platform first, and end in reverse, print
// first.
ProgramHooksInUse::ProgramHooksInUse(ProgramHooks hooks)
    : platform(std::move(hooks.platform)),
      model(std::move(hooks.model)),
      objectbase(std::move(hooks.objectbase)),
      print(std::move(hooks.print)) {}

}  // namespace zuv
