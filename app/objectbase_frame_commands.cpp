/*
 * Fills the frame's command table with commands on the current objectbase, pairing what to run
 * with a test of whether it is available. Add puts the same guard around each command, so the
 * functions below it can rely on getting a real objectbase. The tests look the hooks up whenever
 * they are called, passing null in place of an objectbase, so they follow what is installed at
 * that moment. The two imports also rebuild the windows, but only after the import reports
 * success.
 */
#include "app/objectbase_frame_commands.h"

#include <QWidget>

#include <functional>

#include "foundation/main_application.h"
#include "foundation/resource_text.h"
#include "frame/command_ids.h"
#include "frame/frame_services.h"
#include "frame/user_questions.h"
#include "model/relation_lists.h"
#include "objectbase/editor_window_opener.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_import.h"
#include "objectbase/objectbase_kept_windows.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/objectbase_open_save.h"
#include "objectbase/source_import.h"
#include "objectbase/template_file_commands.h"
#include "platform/services.h"
#include "windows/ui/diagram_command_ids.h"

namespace zuv {
namespace {

using ObjectbaseCommand = std::function<void(Objectbase&, PlatformWindow* parent)>;

// Wraps run so that it does nothing without a current objectbase. The cast goes sideways from
// QWidget to PlatformWindow, which works because MainWindow derives from both; for a null widget
// or one that is no PlatformWindow the command gets a null parent.
void Add(FrameCommands& commands, uint16_t id, ObjectbaseCommand run,
         std::function<bool()> available) {
  FrameCommand command{[run = std::move(run)](Objectbase* current, QWidget* mainWindow) {
                         if (current) run(*current, dynamic_cast<PlatformWindow*>(mainWindow));
                       },
                       true};
  commands.Install(id, std::move(command), std::move(available));
}

// Captures only the kind and asks the dialogs on each call, so a dialog installed after the
// commands still counts.
std::function<bool()> DialogInstalled(ObjectbaseDialogKind kind) {
  return [kind] { return GetObjectbaseDialogs(nullptr).Has(kind); };
}

// "Import from objectbase": the other file is chosen, its items offered, the chosen
// ones merged in.
void ImportFromObjectbase(Objectbase& ob, PlatformWindow* parent) {
  FileDialogRequest request;
  request.filters = LoadResourceString(kTextFileDialogFilters);
  request.defaultExtension = kObjectbaseExtension;
  request.parent = parent;
  std::optional<std::string> path = GetServices().AskOpenPath(request);
  // No answer and an empty path both end the command before the objectbase is touched.
  if (!path || path->empty()) return;
  UserQuestions questions(CurrentServices());
  if (ImportObjectbase(ob, *path, parent, questions)) {
    RelationHostOf(ob).UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
  }
}

bool EditorInstalled() {
  return HooksOf(nullptr).editorWindows != nullptr;
}

}  // namespace

void InstallObjectbaseCommands(FrameCommands& commands) {
  // These commands can be called with an objectbase and a parent as they stand; the lambdas
  // further down adapt the others.
  Add(commands, kCmdExecute, Execute, DialogInstalled(ObjectbaseDialogKind::kExecute));
  Add(commands, kCmdMakeOptions, EditMakefileOptions,
      DialogInstalled(ObjectbaseDialogKind::kMakefileOptions));
  Add(commands, kCmdEditInformation, ShowInformation,
      DialogInstalled(ObjectbaseDialogKind::kInformation));
  Add(commands, kCmdContainerClasses, EditContainerClasses,
      DialogInstalled(ObjectbaseDialogKind::kContainerClasses));
  Add(commands, kCmdObjectStoreOptions, EditObjectStoreOptions,
      DialogInstalled(ObjectbaseDialogKind::kObjectStoreOptions));

  // This command and the next three test a member of the dialogs instead of an
  // ObjectbaseDialogKind, so DialogInstalled does not serve them.
  Add(
      commands, kCmdEditDatatypes,
      [](Objectbase& ob, PlatformWindow* parent) { ShowDatatypesWindow(ob, parent); },
      [] { return static_cast<bool>(GetObjectbaseDialogs(nullptr).datatypesWindow); });
  Add(
      commands, kCmdModules,
      [](Objectbase& ob, PlatformWindow* parent) { ShowModulesWindow(ob, parent); },
      [] { return static_cast<bool>(GetObjectbaseDialogs(nullptr).modulesWindow); });
  Add(
      commands, kCmdQuickReference, [](Objectbase& ob, PlatformWindow*) { ShowQuickRefWindow(ob); },
      [] { return static_cast<bool>(GetObjectbaseDialogs(nullptr).quickRefWindow); });
  Add(
      commands, kCmdQuery, [](Objectbase& ob, PlatformWindow*) { ShowQueryWindow(ob); },
      [] { return static_cast<bool>(GetObjectbaseDialogs(nullptr).queryWindow); });

  Add(
      commands, kCmdImportSource,
      [](Objectbase& ob, PlatformWindow* parent) {
        // The questions object lives on the stack for this one import.
        UserQuestions questions(CurrentServices());
        if (ImportSourceFiles(ob, parent, nullptr, questions)) {
          RelationHostOf(ob).UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
        }
      },
      [] { return static_cast<bool>(GetObjectbaseDialogs(nullptr).selectImportFiles); });
  Add(commands, kCmdImportObjectbase, ImportFromObjectbase,
      [] { return HasImportFromObjectbaseDialog(nullptr); });

  // The result is dropped because an ObjectbaseCommand returns nothing. The three editor commands
  // share one test, the editor window hook.
  Add(
      commands, kCmdEditMakefile,
      [](Objectbase& ob, PlatformWindow* parent) { (void)EditMakefile(ob, parent); },
      EditorInstalled);
  Add(
      commands, kCmdEditLinkFile,
      [](Objectbase& ob, PlatformWindow* parent) { (void)EditLinkFile(ob, parent); },
      EditorInstalled);
  Add(
      commands, kCmdEditMakefileScheme,
      [](Objectbase& ob, PlatformWindow* parent) { (void)EditMakefileScheme(ob, parent); },
      EditorInstalled);
}

}  // namespace zuv
