// The windows an objectbase keeps, one of each: "Edit modules", "Edit datatypes", the
// quick reference and the query window.
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_dialogs.h"

namespace zuv {
namespace {

void ShowListWindow(Objectbase& ob, std::unique_ptr<ObjectbaseListWindow>& window,
                    const ListWindowFactory& factory, PlatformWindow* parent) {
  if (!window) {
    if (!factory) return;
    window = factory(ob, parent);
    if (!window) return;
  }
  window->Show();
}

}  // namespace

void Objectbase::ShowModulesWindow(PlatformWindow* parent) {
  ShowListWindow(*this, modulesWindow, GetObjectbaseDialogs().modulesWindow, parent);
}

void Objectbase::ShowDatatypesWindow(PlatformWindow* parent) {
  ShowListWindow(*this, datatypesWindow, GetObjectbaseDialogs().datatypesWindow, parent);
}

void Objectbase::ShowQuickRefWindow() {
  if (quickReferenceWindow) {
    quickReferenceWindow->ShowAndRaise();
    return;
  }
  const QuickRefWindowFactory& factory = GetObjectbaseDialogs().quickRefWindow;
  if (!factory) return;
  quickReferenceWindow = factory(*this);
  if (quickReferenceWindow) quickReferenceWindow->ShowAndRaise();
}

void Objectbase::ShowQueryWindow() {
  if (queryWindow) {
    queryWindow->ShowRestoreRaise();
    return;
  }
  const QueryWindowFactory& factory = GetObjectbaseDialogs().queryWindow;
  if (factory) queryWindow = factory(*this, true);
}

}  // namespace zuv
