/*
 * Runs the class dialogs and hands their input back through reference parameters. A typical call
 * finds the parent widget, runs the dialog and copies its fields only if Execute returned 1, so a
 * cancelled run leaves the caller's values alone. The subclass dialogs first need an objectbase
 * and give up without one. The duplicate-name dialog has several ways to finish, so it returns an
 * answer instead of a bool.
 */
#include "dialogs/dialog_class_operations.h"

#include <QWidget>

#include <algorithm>

#include "dialogs/add_instance_dialog.h"
#include "dialogs/class_creation_dialogs.h"
#include "foundation/main_application.h"
#include "objectbase/document_window.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/window_registry.h"

namespace zuv {

namespace {

// Gives null for a null window and also for a platform window that is not a QWidget; the dialog
// then runs without a parent.
QWidget* ParentOf(DocumentWindow* window) {
  return window ? dynamic_cast<QWidget*>(window->GetPlatformWindow()) : nullptr;
}

}  // namespace

// The window is only compared by address, so one that no list holds is harmless and leads to the
// current objectbase. That can be null, which the callers test.
Objectbase* ObjectbaseOfWindow(MainApplication& app, const DocumentWindow* window) {
  if (window) {
    for (Objectbase* objectbase : app.Objectbases()) {
      const auto& windows = WindowRegistryOf(*objectbase).Windows();
      if (std::find(windows.begin(), windows.end(), window) != windows.end()) return objectbase;
    }
  }
  return app.GetCurrentObjectbase();
}

bool DialogClassOperations::RunAddNewClass(DocumentWindow* window, std::string& names) {
  AddNewClassDialog dialog(ParentOf(window));
  if (dialog.Execute() != 1) return false;
  names = dialog.GetName();
  return true;
}

// The dialog takes a flag in place of the direction: kSuperclasses gives true, any other direction
// false.
bool DialogClassOperations::RunAddNewSubclass(DocumentWindow* window,
                                              InheritanceDirection direction,
                                              NewSubclassChoice& choice) {
  Objectbase* objectbase = ObjectbaseOfWindow(app_, window);
  if (!objectbase) return false;
  AddNewSubclassDialog dialog(ParentOf(window), direction == InheritanceDirection::kSuperclasses,
                              *objectbase);
  if (dialog.Execute() != 1) return false;
  choice.names = dialog.GetClassNames();
  choice.isVirtual = dialog.IsVirtualChecked();
  choice.access = dialog.GetInheritanceAccess();
  choice.setDefault = dialog.IsSetDefaultChecked();
  return true;
}

// The chosen classes go into names; choice.names is not touched here, unlike in RunAddNewSubclass.
bool DialogClassOperations::RunAddExistingSubclass(DocumentWindow* window,
                                                   InheritanceDirection direction,
                                                   std::vector<std::string>& names,
                                                   NewSubclassChoice& choice) {
  Objectbase* objectbase = ObjectbaseOfWindow(app_, window);
  if (!objectbase) return false;
  AddExistingSubclassDialog dialog(ParentOf(window), *objectbase,
                                   direction == InheritanceDirection::kSuperclasses);
  if (dialog.Execute() != 1) return false;
  names = dialog.GetChosenNames();
  choice.isVirtual = dialog.IsVirtualChecked();
  choice.access = dialog.GetInheritanceAccess();
  choice.setDefault = dialog.IsSetDefaultChecked();
  return true;
}

// newName works both ways: it fills the dialog at the start and is overwritten afterwards, even
// when the answer is kCancelled.
DuplicateNameAnswer DialogClassOperations::RunDuplicateClassNames(DocumentWindow* window,
                                                                  const std::string& oldName,
                                                                  std::string& newName) {
  DuplicateClassNamesDialog dialog(ParentOf(window), oldName, newName);
  const int32_t code = dialog.Execute();
  newName = dialog.GetNewName();
  // Compares the code with the four known answers instead of casting it, so any other code, such
  // as that of a closed dialog, becomes kCancelled.
  for (DuplicateNameAnswer answer :
       {DuplicateNameAnswer::kRename, DuplicateNameAnswer::kMerge, DuplicateNameAnswer::kRenameAll,
        DuplicateNameAnswer::kMergeAll}) {
    if (code == static_cast<int32_t>(answer)) return answer;
  }
  return DuplicateNameAnswer::kCancelled;
}

bool DialogClassOperations::RunAddInstance(DocumentWindow* window, std::string& names) {
  return RunAddInstanceDialog(window, names);
}

void AddClassOperationDialogs(ObjectbaseHooks& hooks, DialogClassOperations& dialogs) {
  hooks.classOperations = &dialogs;
}

}  // namespace zuv
