#pragma once
// A document window of an objectbase as the core sees it (class tree, QRV diagram, class
// window, quick reference, query, class list, overview, editor). The GUI implements it.
// A window adds itself to its objectbase's window list when it is made
// (WindowRegistry::Add) and takes itself out when it goes (WindowRegistry::RemoveWindow).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/object_list.h"
#include "model/redraw_kind.h"
#include "platform/output_device.h"

namespace zuv {

class Graph;
class ModelClass;
class Objectbase;
class PlatformWindow;
class View;

class DocumentWindow {
 public:
  enum Type : int32_t { kOther = -1, kClassTree = 0, kQrv = 1 };

  virtual ~DocumentWindow() = default;

  // 0 class tree, 1 QRV diagram, -1 any other window.
  virtual int32_t GetWindowType() const { return kOther; }
  virtual void RequestRedraw(RedrawKind kind) = 0;
  // The window goes (deleted now or posted); before this returns it has left the
  // objectbase's window list and no longer refers to the objectbase.
  virtual void Close() = 0;
  // The objectbase the window shows; null once it has been let go.
  virtual void SetObjectbase(Objectbase* objectbase) = 0;

  // The window as a parent of the dialogs its commands run (null: the main window).
  virtual PlatformWindow* GetPlatformWindow() { return nullptr; }

  // What it shows.
  virtual View* GetView() const { return nullptr; }
  // The classes selected in the window, each once, in the window's order. The default
  // reads the selected class nodes of the window's tree layout.
  virtual std::vector<ModelClass*> GetSelectedClasses() const;
  // Diagram windows: the window shows the view (null: no view).
  virtual void SetView(View* view) { (void)view; }
  virtual bool IsViewExclusive() const { return false; }
  // Diagram windows: show only the view's classes (or all, marked).
  virtual void SetViewExclusive(bool on) { (void)on; }
  // Class-tree windows: the layout the window paints (owned by the window), or null.
  virtual Graph* GetGraphLayout() const { return nullptr; }
  // Class-tree display options: bit 0 of the mode is the multiple-inheritance display.
  virtual int32_t GetDisplayMode() const { return 0; }
  virtual bool GetDisplaySortGraph() const { return false; }
  virtual bool GetShowInstances() const { return false; }
  virtual void SetDisplayMode(int32_t mode) { (void)mode; }
  virtual void SetDisplaySortGraph(bool on) { (void)on; }
  virtual void SetShowInstances(bool on) { (void)on; }
  // The device the tree is painted on (the measuring device unless told otherwise), and
  // the device of the window's overview when it has one, else null.
  virtual OutputDevice* GetOutputDevice() { return GetMeasureDevice(); }
  virtual OutputDevice* GetOverviewDevice() { return nullptr; }
  // Diagram windows: the class is placed at the window point (in the window's view).
  virtual void PlaceClassAtPoint(ModelClass* cls, Point point) {
    (void)cls;
    (void)point;
  }
  // The device the boxes are measured on, or null (boxes keep their sizes).
  virtual OutputDevice* GetMeasureDevice() { return nullptr; }
  // Height and average character width of the window's font; 0 when unknown.
  virtual int32_t GetFontHeight() const { return 0; }
  virtual int32_t GetFontWidth() const { return 0; }
  // The picture's bounds after a rebuild.
  virtual void UpdateScrollRanges(const Rectangle& bounds) { (void)bounds; }
  // Printing: the font the window draws its diagram in (class boxes), switching its
  // repainting off while the diagram is measured for the printer, and repainting it at
  // once afterwards.
  virtual Font GetDiagramFont() const { return Font(); }
  virtual void SetRepaintEnabled(bool on) { (void)on; }
  virtual void RepaintNow() { RequestRedraw(RedrawKind::kRepaint); }
  // The window's caption.
  virtual void SetCaption(const std::string& text) { (void)text; }
  // A model object goes: anything of the window that points at it (a layout node, a
  // selection) forgets it.
  virtual void ForgetObject(const ListObject* object) { (void)object; }
};

}  // namespace zuv
