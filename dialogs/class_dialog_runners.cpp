/*
 * Enters one function per dialog kind in the table through which the objectbase commands open
 * dialogs. Each builds its dialog on the stack, runs it modally and returns true only when it
 * ended with 1.
 */
#include "dialogs/class_dialog_runners.h"

#include <QWidget>

#include "dialogs/class_creation_dialogs.h"
#include "dialogs/class_property_dialogs.h"
#include "dialogs/view_dialogs.h"
#include "foundation/main_application.h"
#include "objectbase/document_window.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/window_registry.h"
#include "platform/services.h"

namespace zuv {

namespace {

// A cross cast: null for a null window or one that is no QWidget, and the dialog then has no
// parent.
QWidget* AsWidget(PlatformWindow* window) {
  return dynamic_cast<QWidget*>(window);
}

// Builds the dialog over the parent and answers whether it ended with OK.
template <class D, class... Args>
bool Run(PlatformWindow* parent, Args&&... args) {
  // The dialog is destroyed on return, so this suits only dialogs that apply their choices
  // themselves.
  D dialog(AsWidget(parent), std::forward<Args>(args)...);
  return dialog.Execute() == 1;
}

}  // namespace

DocumentWindow* WindowOfParent(Objectbase& objectbase, PlatformWindow* parent) {
  // Keeps a null parent from matching a window that has no platform window.
  if (!parent) return nullptr;
  for (DocumentWindow* window : WindowRegistryOf(objectbase).Windows()) {
    if (window->GetPlatformWindow() == parent) return window;
  }
  return nullptr;
}

void AddClassDialogRunners(ObjectbaseDialogs& dialogs, MainApplication& app) {
  dialogs.modal[ObjectbaseDialogKind::kMultipleClasses] = [](Objectbase& ob, PlatformWindow* p) {
    return Run<EditMultipleClassesDialog>(p, WindowOfParent(ob, p), ob);
  };
  dialogs.modal[ObjectbaseDialogKind::kSlotListOptions] = [](Objectbase& ob, PlatformWindow* p) {
    return Run<SlotListOptionsDialog>(p, ob);
  };
  // app is captured by reference and must outlive the table.
  dialogs.modal[ObjectbaseDialogKind::kAccess] = [&app](Objectbase& ob, PlatformWindow* p) {
    return Run<EditAccessDialog>(p, WindowOfParent(ob, p), ob, app.Groups());
  };
  dialogs.modal[ObjectbaseDialogKind::kDefaultInheritanceMode] =
      [](Objectbase& ob, PlatformWindow* p) { return Run<DefaultInheritanceModeDialog>(p, ob); };
  dialogs.modal[ObjectbaseDialogKind::kViews] = [](Objectbase& ob, PlatformWindow* p) {
    return Run<EditViewsDialog>(p, WindowOfParent(ob, p), ob);
  };
  dialogs.selectView = [](Objectbase& ob, PlatformWindow* p, View*& chosen) {
    SelectViewDialog dialog(AsWidget(p), WindowOfParent(ob, p), ob);
    // On cancel, chosen keeps the caller's value.
    if (dialog.Execute() != 1) return false;
    chosen = dialog.GetSelectedView();
    return true;
  };
}

}  // namespace zuv
