/*
 * Connects the objectbase's dialog entries to the real quick-reference and query windows, and
 * carries the quick reference's state to and from the window layout. The entries keep copies of
 * the area and image functions and call them each time a window or dialog is made, so both must
 * stay callable as long as the entries are used.
 */
#include "windows/ui/quick_ref_and_query_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_kept_windows.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/window_layout_file.h"
#include "objectbase/window_registry.h"
#include "windows/ui/query_result_dialog.h"
#include "windows/ui/query_window.h"
#include "windows/ui/quick_ref_window.h"
#include "windows/ui/window_geometry.h"

namespace zuv {

void AddQuickRefAndQueryWindows(ObjectbaseDialogs& dialogs, std::function<QMdiArea*()> area,
                                std::function<const CommandImages*()> images) {
  dialogs.quickRefWindow = [area](Objectbase& ob) -> QuickRefWindowView* {
    return QuickRefWindow::Create(ob, *area());
  };
  dialogs.queryWindow = [area, images](Objectbase& ob, bool show) -> QueryWindowView* {
    return QueryWindow::Create(ob, *area(), images(), show);
  };
  dialogs.queryResult = [images](PlatformWindow* parent, QueryResults& results) {
    RunQueryResultDialog(parent, results, images());
  };
}

void DescribeQuickRefWindow(Objectbase& objectbase, WindowLayout& layout) {
  auto* window = dynamic_cast<QuickRefWindow*>(WindowRegistryOf(objectbase).GetQuickRefWindow());
  // A window that exists but is hidden counts as not open; its geometry is then left at the
  // defaults.
  layout.quickRefWindow = window && window->IsWindowShown();
  layout.quickRefGeometry =
      layout.quickRefWindow ? DescribeWindowGeometry(window) : LayoutGeometry{};
}

void RestoreQuickRefWindow(Objectbase& objectbase, const WindowLayout& layout) {
  if (!layout.quickRefWindow) return;
  ShowQuickRefWindow(objectbase);
  // The window is fetched from the registry after the call that shows it, and without one there is
  // nothing to place.
  auto* window = dynamic_cast<QuickRefWindow*>(WindowRegistryOf(objectbase).GetQuickRefWindow());
  if (!window) return;
  ApplyWindowGeometry(window, layout.quickRefGeometry);
  // Focus comes last, once the window has its place.
  if (layout.quickRefGeometry.hasFocus && window->SubWindow()) {
    if (QMdiArea* area = window->SubWindow()->mdiArea()) {
      area->setActiveSubWindow(window->SubWindow());
    }
  }
}

}  // namespace zuv
