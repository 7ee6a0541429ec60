/*
 * Maps command ids of the diagram windows to the objectbase dialogs they run. Running and the
 * enabled test search the same table, so a new row serves both. The view selection stands apart,
 * because its function also takes the diagram window, which is rebuilt afterwards. A known id is
 * claimed even when the objectbase or its dialog is missing; it then runs nothing.
 */
#include "windows/ui/objectbase_dialog_commands.h"

#include <functional>

#include "model/relation_lists.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_of.h"
#include "windows/ui/diagram_command_ids.h"
#include "windows/ui/diagram_window.h"

namespace zuv {
namespace {

struct DialogCommand {
  uint16_t id;
  ObjectbaseDialogKind kind;
  void (*run)(Objectbase&, PlatformWindow*);
};

constexpr DialogCommand kCommands[] = {
    {kCmdGlobalFileNames, ObjectbaseDialogKind::kGlobalFilenames, EditGlobalFileNames},
    {kCmdDefaultInheritance, ObjectbaseDialogKind::kDefaultInheritanceMode,
     EditDefaultInheritanceMode},
    {kCmdEditorOptions, ObjectbaseDialogKind::kEditorOptions, EditEditorOptions},
    {kCmdDefineView, ObjectbaseDialogKind::kViews, EditViews},
    {kCmdEditMultipleClasses, ObjectbaseDialogKind::kMultipleClasses, EditMultipleClasses},
    {kCmdSlotFilter, ObjectbaseDialogKind::kSlotListOptions, EditSlotListOptions},
    {kCmdEditAccess, ObjectbaseDialogKind::kAccess, EditAccess},
    {kCmdCodeGenerator, ObjectbaseDialogKind::kCodeGeneratorOptions, EditCodeGeneratorOptions},
    {kCmdDefaultComments, ObjectbaseDialogKind::kDefaultComments, EditDefaultComments},
};

// Null tells both callers that the id is not a dialog command.
const DialogCommand* Find(uint16_t id) {
  for (const DialogCommand& command : kCommands) {
    if (command.id == id) return &command;
  }
  return nullptr;
}

}  // namespace

bool RunObjectbaseDialogCommand(DiagramWindow& window, uint16_t id) {
  Objectbase* ob = window.GetObjectbase();
  if (id == kCmdSelectView) {
    if (ob && HooksOf(ob).dialogs.selectView) {
      SelectView(*ob, window, &window);
      window.Rebuild();
    }
    return true;
  }
  const DialogCommand* command = Find(id);
  // False lets the caller go on: QrvWindow::ExecuteCommand then tries its printing commands and
  // the core.
  if (!command) return false;
  if (ob && HooksOf(ob).dialogs.Has(command->kind)) {
    command->run(*ob, &window);
    // Of the table's dialogs only this one is followed by a rebuild request, sent through the
    // objectbase's relation host and not just to this window.
    if (id == kCmdEditMultipleClasses)
      RelationHostOf(*ob).UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
  }
  return true;
}

std::optional<bool> IsObjectbaseDialogCommandEnabled(const DiagramWindow& window, uint16_t id) {
  const Objectbase* ob = window.GetObjectbase();
  if (id == kCmdSelectView) {
    return ob && static_cast<bool>(HooksOf(ob).dialogs.selectView);
  }
  const DialogCommand* command = Find(id);
  // No value means "not mine", whereas false means a known command that is disabled now.
  if (!command) return std::nullopt;
  return ob && HooksOf(ob).dialogs.Has(command->kind);
}

}  // namespace zuv
