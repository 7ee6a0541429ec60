// The windows an objectbase keeps, one of each: "Edit modules", "Edit datatypes", the
// quick reference and the query window.
#include "objectbase/objectbase_kept_windows.h"

#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/window_registry.h"

namespace zuv {
namespace {

// Made on first use through the factory and kept by set.
template <typename Set>
void ShowListWindow(Objectbase& ob, ObjectbaseListWindow* window, const ListWindowFactory& factory,
                    PlatformWindow* parent, Set set) {
  // A window already kept skips the making and is only shown, so its factory runs once as long as
  // the registry holds it.
  if (!window) {
    if (!factory) return;
    std::unique_ptr<ObjectbaseListWindow> made = factory(ob, parent);
    if (!made) return;
    // The plain pointer is taken before the move, because made is empty afterwards; set must keep
    // the window alive for the Show below.
    window = made.get();
    set(std::move(made));
  }
  window->Show();
}

}  // namespace

void ShowModulesWindow(Objectbase& ob, PlatformWindow* parent) {
  WindowRegistry& windows = WindowRegistryOf(ob);
  // The setter captures the registry by reference, which is enough because it runs, if at all,
  // before ShowListWindow returns.
  ShowListWindow(ob, windows.GetModulesWindow(), HooksOf(&ob).dialogs.modulesWindow, parent,
                 [&windows](auto made) { windows.SetModulesWindow(std::move(made)); });
}

void ShowDatatypesWindow(Objectbase& ob, PlatformWindow* parent) {
  WindowRegistry& windows = WindowRegistryOf(ob);
  ShowListWindow(ob, windows.GetDatatypesWindow(), HooksOf(&ob).dialogs.datatypesWindow, parent,
                 [&windows](auto made) { windows.SetDatatypesWindow(std::move(made)); });
}

void ShowQuickRefWindow(Objectbase& ob) {
  WindowRegistry& windows = WindowRegistryOf(ob);
  if (QuickRefWindowView* window = windows.GetQuickRefWindow()) {
    window->ShowAndRaise();
    return;
  }
  const QuickRefWindowFactory& factory = HooksOf(&ob).dialogs.quickRefWindow;
  if (!factory) return;
  windows.SetQuickRefWindow(factory(ob));
  // The registry is asked again because the factory may have returned null; then there is nothing
  // to raise.
  if (QuickRefWindowView* window = windows.GetQuickRefWindow()) window->ShowAndRaise();
}

void ShowQueryWindow(Objectbase& ob) {
  WindowRegistry& windows = WindowRegistryOf(ob);
  if (QueryWindowView* window = windows.GetQueryWindow()) {
    window->ShowRestoreRaise();
    return;
  }
  const QueryWindowFactory& factory = HooksOf(&ob).dialogs.queryWindow;
  // Unlike the quick reference, a window just made gets no further call to show it here; only a
  // later call takes the branch above.
  if (factory) windows.SetQueryWindow(factory(ob, true));
}

}  // namespace zuv
