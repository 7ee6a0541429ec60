#pragma once
// What the class-tree and the QRV window share: a scrolled logical plane over the
// diagram's extent, the objectbase and view shown, the attached class list and overview,
// the redraw requests (a rebuild is done once, at the next paint), automatic scrolling
// during drags, and the close rule that ties the objectbase to its last diagram window.
//
// Logical coordinates are the pixel coordinates of the output area plus the scroll
// position: the painting device's origin is the negated scroll position.
#include <QAbstractScrollArea>
#include <QPointer>

#include <memory>
#include <optional>

#include "frame/child_window.h"
#include "model/view.h"
#include "objectbase/document_window.h"
#include "platform/output_device.h"

class QPainter;

namespace zuv {

class Graph;
class ListWindow;
class ModelClass;
class QtOutputDevice;
class ZoomWindow;

// One mouse event of the diagram's output area.
struct DiagramMouse {
  Point pixel;                            // in the output area
  Point logical;                          // pixel plus the scroll position
  QPoint global;                          // on the screen, where popups open
  Qt::MouseButton button = Qt::NoButton;  // the button pressed or released; none for a move
  Qt::MouseButtons buttons;               // the buttons held
  Qt::KeyboardModifiers modifiers;
  int clicks = 1;  // 2 for a double click
};

class DiagramWindow : public ChildWindow, public virtual DocumentWindow, public ViewWindow {
 public:
  // The unit of the automatic scroll step, which is eight of them.
  static constexpr int32_t kBarThickness = 16;
  static constexpr int32_t kAutoScrollStep = 8 * kBarThickness;

  explicit DiagramWindow(QWidget* parent = nullptr);
  // Deletes the overview and the class list.
  ~DiagramWindow() override;

  // --- what both concrete windows implement
  // Scrolls so that the class's box is at the top left; false when it has no node.
  virtual bool ScrollToClass(ModelClass* cls) = 0;
  // The whole diagram on another device (the overview).
  virtual void DrawDiagram(OutputDevice& device) = 0;
  // The diagram model (class-tree layout or QRV diagram), or null.
  virtual Graph* GetGraph() const = 0;
  // Rebuilds the diagram model from the objectbase, without painting.
  virtual void RebuildDiagram() = 0;
  // Paints the logical area on the device (origin already at the scroll position),
  // with the window's drag feedback over it.
  virtual void PaintDiagram(OutputDevice& device, const Rectangle& area) = 0;
  // The mouse protocol, on events of the output area.
  virtual void OnMousePress(const DiagramMouse& mouse) { (void)mouse; }
  virtual void OnMouseMove(const DiagramMouse& mouse) { (void)mouse; }
  virtual void OnMouseRelease(const DiagramMouse& mouse) { (void)mouse; }

  // The shown classes: the view's when it is shown exclusively, else every class of the
  // objectbase, in that list's order.
  std::vector<ModelClass*> ShownClasses() const;
  // The classes of the selected class nodes in node order; true when there is one.
  bool CollectSelectedClasses(std::vector<ModelClass*>& classes) const;

  // Rebuilds now, refills the visible class list and repaints.
  void Rebuild();
  // Repaints the visible area (soon), or a logical area of it.
  void PaintVisibleArea();
  void PaintArea(const Rectangle& logical);

  // --- ChildWindow
  Objectbase* GetObjectbase() const override { return objectbase_; }
  // Activation repaints (the frame installs the bar and sets the current objectbase).
  void Activate() override;
  // The close rule: the last window of its objectbase closes the objectbase instead
  // (which takes the window with it, posted) and answers false; any other window leaves
  // the objectbase's list and closes.
  bool QueryClose() override;

  // --- DocumentWindow and ViewWindow
  void RequestRedraw(RedrawKind kind) override;
  // Leaves the objectbase and goes once control is back in the event loop.
  void Close() override;
  void SetObjectbase(Objectbase* objectbase) override;
  PlatformWindow* GetPlatformWindow() override { return this; }
  View* GetView() const override { return view_; }
  // Moves the window from the old view's window list to the new one's.
  void SetView(View* view) override;
  bool IsViewExclusive() const override { return viewExclusive_; }
  // Stores the extent and sets both scroll ranges from it.
  void UpdateScrollRanges(const Rectangle& extent) override;
  void SetCaption(const std::string& text) override { SetTitle(text); }
  // The device of the paint in progress, else the measuring device.
  OutputDevice* GetOutputDevice() override;
  OutputDevice* GetMeasureDevice() override;
  int32_t GetFontHeight() const override;
  int32_t GetFontWidth() const override;
  // The class list forgets the object's entry.
  void ForgetObject(const ListObject* object) override;
  // Printing: the class font, and the repainting held while the diagram is measured for
  // the printer.
  Font GetDiagramFont() const override { return GetClassFont(); }
  void SetRepaintEnabled(bool on) override;
  void RepaintNow() override;

  // The window's output font; the class tree draws everything in it. The QRV window
  // keeps two fonts of its own.
  virtual Font GetClassFont() const { return font_; }
  virtual void SetClassFont(const Font& font);
  virtual Font GetRelationFont() const { return font_; }
  virtual void SetRelationFont(const Font& font);

  void SetViewExclusive(bool on) override { viewExclusive_ = on; }

  // --- scrolling
  const Rectangle& GetExtent() const { return extent_; }
  // The visible output area in pixels: (0, 0) to the last pixel between the bars; empty
  // when the window has no room.
  Rectangle GetOutputArea() const;
  // The logical point of the output area's top left.
  Point ScrollPosition() const;
  Point ToLogical(Point pixel) const;
  Point ToPixel(Point logical) const;
  // Scrolls so that the point is at the top left, as far as the ranges allow.
  void ScrollToPoint(Point logical);
  // During a drag: one step towards a pointer outside the output area (pixel point).
  void AutoScroll(Point pixel);

  // --- the attached windows (both deleted with this one)
  ListWindow* GetListWindow() const;
  // Takes a list window made for this window.
  void SetListWindow(ListWindow* list);
  ZoomWindow* GetZoomWindow() const;
  // Takes an overview made for this window (the layout reader restores one).
  void SetZoomWindow(ZoomWindow* zoom);
  bool IsClassListShown() const;
  bool IsOverviewShown() const;
  // Shows (refilled) or hides the class list; shows the overview, made on first use, or
  // hides it.
  void ShowClassList(bool show);
  void ShowOverview(bool show);

  // The widget the diagram is painted in and the mouse events arrive at.
  QWidget* Viewport() const;
  QAbstractScrollArea* ScrollArea() const;

  // Counts for tests and the benchmark: rebuilds and paints done.
  int RebuildCount() const { return rebuilds_; }
  bool IsRedrawPending() const { return redrawPending_; }

 protected:
  // Consumes a pending request: a pending rebuild rebuilds (and refills the visible
  // class list) before the paint. The class tree also calls it before a press, so that
  // hit tests see the current layout.
  void ConsumeRedrawRequest();
  // Called once the scroll position changed.
  virtual void ScrollPositionChanged();
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Area;
  friend class Area;

  void PaintEvent(QPaintEvent* event);
  void MouseEvent(QMouseEvent* event);
  void UpdateSteps();
  struct MeasureSurface;

  Area* area_;
  Objectbase* objectbase_ = nullptr;
  View* view_ = nullptr;
  bool viewExclusive_ = false;
  Rectangle extent_{0, 0, -32767, -32767};
  RedrawKind redrawKind_ = RedrawKind::kRepaint;
  bool redrawPending_ = false;
  int rebuilds_ = 0;
  bool closing_ = false;
  Font font_;
  QPointer<ChildWindow> listWindow_;
  QPointer<ChildWindow> zoomWindow_;
  QtOutputDevice* paintDevice_ = nullptr;  // during a paint
  std::unique_ptr<MeasureSurface> measure_;
};

}  // namespace zuv
