#include "windows/ui/diagram_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

#include "model/model_context.h"
#include "model/view.h"
#include "objectbase/model_store.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/window_layout_file.h"
#include "objectbase/window_registry.h"
#include "windows/ui/class_tree_window.h"
#include "windows/ui/list_window.h"
#include "windows/ui/window_geometry.h"
#include "windows/ui/zoom_window.h"

namespace zuv {
namespace {

constexpr int32_t kBoldWeight = 700;
constexpr int32_t kNormalWeight = 400;
constexpr int32_t kMaxFontHeight = 512;

LayoutFont DescribeFont(const Font& font) {
  LayoutFont f;
  f.name = font.family;
  f.sizeHeight = font.height;
  f.sizeWidth = 0;
  f.weight = font.weight == FontWeight::Bold ? kBoldWeight : kNormalWeight;
  f.underline = font.underline;
  f.italic = font.italic ? 1 : 0;
  return f;
}

// A font the file names badly keeps the window's default.
Font RestoreFont(const LayoutFont& f, const Font& fallback) {
  if (f.name.empty() || f.sizeHeight <= 0 || f.sizeHeight > kMaxFontHeight) return fallback;
  Font font;
  font.family = f.name;
  font.height = f.sizeHeight;
  font.weight = f.weight >= kBoldWeight ? FontWeight::Bold : FontWeight::Normal;
  font.underline = f.underline;
  font.italic = f.italic != 0;
  return font;
}

View* FindView(Objectbase& objectbase, const std::string& name) {
  for (View* view : ModelStoreOf(objectbase).Views()) {
    if (view->GetName().View() == name) return view;
  }
  return nullptr;
}

DiagramWindow* MakeWindow(Objectbase& objectbase, int32_t type, QMdiArea& area,
                          const QrvWindowFactory& qrvFactory) {
  DiagramWindow* window = nullptr;
  if (type == DocumentWindow::kClassTree) {
    window = new ClassTreeWindow(&objectbase);
  } else if (qrvFactory) {
    window = qrvFactory(objectbase);
  }
  if (!window) return nullptr;
  window->AddToMdiArea(area);
  if (ListWindow* list = window->GetListWindow()) list->AddToMdiArea(area, false);
  return window;
}

}  // namespace

DiagramWindow* OpenDiagramWindow(Objectbase& objectbase, int32_t type, QMdiArea& area,
                                 const QrvWindowFactory& qrvFactory) {
  DiagramWindow* window = MakeWindow(objectbase, type, area, qrvFactory);
  if (window) window->ShowWindow();
  return window;
}

void DescribeDiagramWindows(Objectbase& objectbase, WindowLayout& layout) {
  layout.diagrams.clear();
  for (DocumentWindow* document : WindowRegistryOf(objectbase).Windows()) {
    auto* window = dynamic_cast<DiagramWindow*>(document);
    if (!window) continue;
    DiagramWindowLayout d;
    d.type = window->GetWindowType();
    d.geometry = DescribeWindowGeometry(window);
    d.displayMode = window->GetDisplayMode();
    d.displaySortGraph = window->GetDisplaySortGraph() ? 1 : 0;
    d.showInstances = window->GetShowInstances() ? 1 : 0;
    if (ListWindow* list = window->GetListWindow()) {
      d.listWindow = list->IsWindowShown();
      d.listGeometry = DescribeWindowGeometry(list);
    }
    if (ZoomWindow* zoom = window->GetZoomWindow()) {
      d.zoomWindow = zoom->IsWindowShown();
      d.zoomGeometry = DescribeWindowGeometry(zoom);
    }
    if (View* view = window->GetView()) {
      d.viewOn = true;
      d.view = view->GetName().Str();
    }
    d.viewExclusive = window->IsViewExclusive() ? 1 : 0;
    d.classFont = DescribeFont(window->GetClassFont());
    d.relationFont = DescribeFont(window->GetRelationFont());
    layout.diagrams.push_back(std::move(d));
  }
  layout.noDiagramWindows = layout.diagrams.empty();
}

void RestoreDiagramWindows(Objectbase& objectbase, const WindowLayout& layout, QMdiArea& area,
                           const QrvWindowFactory& qrvFactory) {
  if (layout.diagrams.empty()) {
    if (!layout.noDiagramWindows) OpenDiagramWindow(objectbase, DocumentWindow::kClassTree, area);
    return;
  }
  DiagramWindow* focused = nullptr;
  for (const DiagramWindowLayout& d : layout.diagrams) {
    const int32_t type = d.IsClassTree() ? DocumentWindow::kClassTree : DocumentWindow::kQrv;
    DiagramWindow* window = MakeWindow(objectbase, type, area, qrvFactory);
    if (!window) continue;
    if (type == DocumentWindow::kClassTree) {
      window->SetDisplayMode(d.displayMode);
      window->SetDisplaySortGraph(d.displaySortGraph != 0);
      window->SetShowInstances(d.showInstances != 0);
    }
    window->SetViewExclusive(d.viewExclusive != 0);
    if (d.viewOn) window->SetView(FindView(objectbase, d.view));
    window->SetClassFont(RestoreFont(d.classFont, window->GetClassFont()));
    if (type != DocumentWindow::kClassTree) {
      window->SetRelationFont(RestoreFont(d.relationFont, window->GetRelationFont()));
    }
    window->ShowWindow();
    ApplyWindowGeometry(window, d.geometry);
    if (d.listWindow) {
      window->ShowClassList(true);
      ApplyWindowGeometry(window->GetListWindow(), d.listGeometry);
    }
    if (d.zoomWindow) {
      window->ShowOverview(true);
      ApplyWindowGeometry(window->GetZoomWindow(), d.zoomGeometry);
    }
    window->RequestRedraw(RedrawKind::kRebuild);
    if (d.geometry.hasFocus) focused = window;
  }
  if (focused && focused->SubWindow()) area.setActiveSubWindow(focused->SubWindow());
}

}  // namespace zuv
