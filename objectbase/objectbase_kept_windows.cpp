// The windows an objectbase keeps, one of each: "Edit modules", "Edit datatypes", the
// quick reference and the query window.
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_dialogs.h"

namespace zuv {
namespace {

// Made on first use through the factory and kept by set.
template <typename Set>
void ShowListWindow(Objectbase& ob, ObjectbaseListWindow* window, const ListWindowFactory& factory,
                    PlatformWindow* parent, Set set) {
  if (!window) {
    if (!factory) return;
    std::unique_ptr<ObjectbaseListWindow> made = factory(ob, parent);
    if (!made) return;
    window = made.get();
    set(std::move(made));
  }
  window->Show();
}

}  // namespace

void Objectbase::ShowModulesWindow(PlatformWindow* parent) {
  ShowListWindow(*this, GetWindowRegistry().GetModulesWindow(), Hooks().dialogs.modulesWindow,
                 parent, [this](auto made) { windowRegistry_.SetModulesWindow(std::move(made)); });
}

void Objectbase::ShowDatatypesWindow(PlatformWindow* parent) {
  ShowListWindow(*this, GetWindowRegistry().GetDatatypesWindow(), Hooks().dialogs.datatypesWindow,
                 parent,
                 [this](auto made) { windowRegistry_.SetDatatypesWindow(std::move(made)); });
}

void Objectbase::ShowQuickRefWindow() {
  if (QuickRefWindowView* window = GetWindowRegistry().GetQuickRefWindow()) {
    window->ShowAndRaise();
    return;
  }
  const QuickRefWindowFactory& factory = Hooks().dialogs.quickRefWindow;
  if (!factory) return;
  windowRegistry_.SetQuickRefWindow(factory(*this));
  if (QuickRefWindowView* window = GetWindowRegistry().GetQuickRefWindow()) window->ShowAndRaise();
}

void Objectbase::ShowQueryWindow() {
  if (QueryWindowView* window = GetWindowRegistry().GetQueryWindow()) {
    window->ShowRestoreRaise();
    return;
  }
  const QueryWindowFactory& factory = Hooks().dialogs.queryWindow;
  if (factory) windowRegistry_.SetQueryWindow(factory(*this, true));
}

}  // namespace zuv
