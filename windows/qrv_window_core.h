#pragma once
// What a QRV window is without its widget: its diagram, view, fonts, the mouse protocol
// (selection, relation drags, pairing, moves, end drops, the rubber band) and the
// window's commands. The drag feedback is state that the widget paints over the diagram;
// what only the widget can do (scrolling, pointers, popups, the class list and overview,
// the clipboard image) it does through QrvWindowHost.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/view.h"
#include "platform/command_table.h"
#include "windows/qrv_diagram.h"
#include "windows/qrv_diagram_window.h"

namespace zuv {

class ModelClass;
class Relation;

// Buttons and modifiers of the mouse events.
enum QrvMouseButton : int32_t { kQrvLeftButton = 1, kQrvRightButton = 4 };
enum QrvModifier : int32_t { kQrvShift = 0x1000, kQrvCtrl = 0x2000 };

enum class QrvPointer { Normal, Move, Band };

// One item of a popup menu: a command with the resource text of its label, or a
// separator (id 0).
struct QrvPopupItem {
  uint16_t id = 0;
  int32_t textId = 0;
  friend bool operator==(const QrvPopupItem&, const QrvPopupItem&) = default;
};

class QrvWindowHost {
 public:
  virtual ~QrvWindowHost() = default;
  // The widget's pending redraw.
  virtual void RequestRedraw(RedrawKind kind) = 0;
  // The window goes, posted; the core has already left its objectbase.
  virtual void CloseWindow() = 0;
  virtual PlatformWindow* GetPlatformWindow() = 0;
  virtual OutputDevice* GetMeasureDevice() = 0;
  // The device of the paint in progress, or null outside a paint.
  virtual OutputDevice* GetOutputDevice() = 0;
  virtual void UpdateScrollRanges(const Rectangle& bounds) = 0;
  virtual void SetCaption(const std::string& text) = 0;
  // The scroll position: a logical point is the pixel point plus it.
  virtual Point GetScrollPosition() const = 0;
  virtual void ScrollToPoint(Point logical) = 0;
  virtual void AutoScroll(Point pixel) = 0;
  // The drag feedback changed and is painted again.
  virtual void FeedbackChanged() = 0;
  virtual void SetPointer(QrvPointer pointer) = 0;
  virtual void TakeFocus() = 0;
  // Runs a popup at the logical point; the chosen id goes to the dispatcher.
  virtual void ShowPopup(const std::vector<QrvPopupItem>& items, Point logical) = 0;
  // The class list and the overview of the window.
  virtual bool IsListWindowVisible() const = 0;
  virtual void ShowListWindow(bool show) = 0;
  virtual void FillListWindow() = 0;
  virtual void SelectClassInList(ModelClass* cls) = 0;
  virtual bool IsOverviewVisible() const = 0;
  virtual void ShowOverview(bool show) = 0;
  // Puts a picture of the whole diagram (of the extent's size) on the clipboard; false
  // after a message when it could not be made.
  virtual bool CopyDiagramPicture(const Rectangle& extent) = 0;
};

// The drag feedback as the widget paints it, in logical coordinates.
struct QrvFeedback {
  std::optional<std::pair<Point, Point>> line;  // the relation or pairing line
  std::optional<Rectangle> band;                // the rubber band
  std::vector<Rectangle> cellOutlines;          // cells of a move
  std::optional<Rectangle> endFrame;            // the end square being dragged
  std::vector<const QrvNode*> highlighted;      // hover and relation-drag boxes
};

class QrvWindowCore : public QrvDiagramWindow {
 public:
  QrvWindowCore(Objectbase* objectbase, QrvWindowHost& host);
  ~QrvWindowCore() override;
  QrvWindowCore(const QrvWindowCore&) = delete;
  QrvWindowCore& operator=(const QrvWindowCore&) = delete;

  QrvDiagram& Diagram() { return diagram_; }
  const QrvDiagram& Diagram() const { return diagram_; }

  // ---- DocumentWindow
  void RequestRedraw(RedrawKind value) override { host_.RequestRedraw(value); }
  // Leaves the objectbase and the view; the widget goes, posted.
  void Close() override;
  // Empties the diagram and forgets every node and line the protocol holds.
  void DropDiagram();
  void SetObjectbase(Objectbase* objectbase) override { objectbase_ = objectbase; }
  PlatformWindow* GetPlatformWindow() override { return host_.GetPlatformWindow(); }
  View* GetView() const override { return view_; }
  void SetView(View* view) override;
  bool IsViewExclusive() const override { return viewExclusive_; }
  void SetViewExclusive(bool on) override { viewExclusive_ = on; }
  OutputDevice* GetOutputDevice() override { return host_.GetOutputDevice(); }
  OutputDevice* GetMeasureDevice() override { return host_.GetMeasureDevice(); }
  void UpdateScrollRanges(const Rectangle& bounds) override { host_.UpdateScrollRanges(bounds); }
  void SetCaption(const std::string& text) override { host_.SetCaption(text); }
  // The cell of the logical point becomes the class's own position and its position in
  // the window's view (made when it has none), so the next rebuild puts it there.
  void PlaceClassAtPoint(ModelClass* cls, Point point) override;
  void ForgetObject(const ListObject* object) override;

  // ---- QrvDiagramWindow
  Objectbase* GetObjectbase() const override { return objectbase_; }
  Font GetClassFont() const override { return classFont_; }
  void SetClassFont(const Font& font) override { classFont_ = font; }
  Font GetRelationFont() const override { return relationFont_; }
  void SetRelationFont(const Font& font) override { relationFont_ = font; }
  QrvNode* GetPopupNode() const override { return popupNode_; }
  void SetPopupNode(QrvNode* node) override { popupNode_ = node; }
  QrvLink* GetSelectedLink() const override { return selectedLink_; }
  void SetSelectedLink(QrvLink* link) override { selectedLink_ = link; }
  QrvEndDrag& GetEndDrag() override { return endDrag_; }
  Point GetPressPoint() const override { return pressPoint_; }
  void ClearHoverNode() override { hoverNode_ = nullptr; }
  Point WindowToLogical(Point windowPoint) const override;
  Relation* GetSelectedLinkRelation() override;
  // The band is kept in logical coordinates and compared as it is.
  bool IsInsideRubberBand(const Rectangle& rect) const override;

  // ---- the diagram
  // Rebuilds the diagram from the model (the drag in progress is dropped first).
  void Rebuild();
  // Paints the logical area through the diagram, with the title.
  void PaintArea(const Rectangle& area);
  // The classes shown, in the window's order.
  std::vector<ModelClass*> GetShownClasses() { return ShownClasses(*this); }
  // Scrolls the class's box to the top left; false when it has no box.
  bool ScrollToClass(const ModelClass* cls);
  // Every node cell and line in outline (the overview).
  void DrawDiagram(OutputDevice& device) { diagram_.DrawOutline(device); }
  // The diagram's bounds as last handed to the scroll ranges.
  Rectangle GetExtent() const { return diagram_.Bounds(); }

  // ---- mouse protocol (logical points; button is the one pressed or released)
  void MouseDown(Point p, int32_t button, int32_t modifiers, int32_t clicks);
  void MouseMove(Point p);
  void MouseUp(Point p, int32_t button, int32_t modifiers);
  // Whether a drag of any kind is in progress.
  bool IsDragging() const;
  // Drops a drag in progress without applying it (the model changed under it).
  void CancelDrag();
  QrvFeedback GetFeedback() const;
  QrvNode* GetHoverNode() const { return hoverNode_; }
  QrvNode* GetPressedNode() const { return pressedNode_; }

  // ---- commands
  // The window's commands: a row for every id it answers.
  static const CommandTable<QrvWindowCore>& Commands();
  // True for every command the window answers; false leaves it to the application.
  bool ExecuteCommand(uint16_t id);
  // The enabled state of a command the window answers; nothing for the others.
  std::optional<bool> IsCommandEnabled(uint16_t id) const;
  // The check mark of a toggle, from the real state; nothing for the others.
  std::optional<bool> IsCommandChecked(uint16_t id) const;
  // The items of the popup on a node or on a line.
  std::vector<QrvPopupItem> NodePopupItems() const;
  static std::vector<QrvPopupItem> LinkPopupItems();

 private:
  void LeftPress(Point p);
  void RightPress(Point p, int32_t modifiers);
  void OpenPopupAt(Point p);
  void LeftRelease(Point p, int32_t modifiers);
  void RightRelease(Point p);
  void ApplySingleMove();
  bool ApplySelectionMove();
  void ApplyEndDrop(Point p);
  void EndBand();
  // The cell of a logical point.
  Point CellOf(Point p) const;
  Rectangle CellRect(Point cell) const;
  // Stores the cell as the class's position (its view placement when a view is set).
  void StorePosition(ModelClass& cls, Point cell);
  // Repaint requests: the windows of the view (all without a view), or all rebuilt.
  void RepaintView();
  void RebuildAll();
  void ShowRefusal(int32_t textId);
  bool AskWarning(int32_t textId);
  // Deletes a class of the objectbase (its views, relations and module let go).
  void DeleteClass(ModelClass* cls);
  // Delete (660); cut: the classes of Cut, without questions.
  void DeleteCommand(bool cut);
  bool CopyCommand();
  void ClearPointers();
  Point ToPixel(Point p) const;

  QrvWindowHost& host_;
  Objectbase* objectbase_;
  View* view_ = nullptr;
  bool viewExclusive_ = false;
  Font classFont_;
  Font relationFont_;
  QrvDiagram diagram_;

  // The mouse protocol.
  QrvNode* hoverNode_ = nullptr;
  QrvLink* selectedLink_ = nullptr;
  QrvNode* pressedNode_ = nullptr;
  std::vector<QrvNode*> movingNodes_;
  std::vector<Rectangle> movingFrom_;  // the grid rectangles the moving nodes left
  QrvNode* popupNode_ = nullptr;
  QrvEndDrag endDrag_;
  QrvLink* pressedLink_ = nullptr;
  bool rightDragMode_ = false;
  bool endDragMode_ = false;
  QrvNode* movingNode_ = nullptr;
  Point dragPoint_;
  bool moveSelection_ = false;
  Point pressPoint_;
  bool rubberActive_ = false;
  std::optional<Rectangle> band_;  // logical, normalised
  Point bandAnchor_;
  Rectangle moveCell_{0, 0, 0, 0};  // grid cells
  bool moveCellShown_ = false;
  Relation* deletingRelation_ = nullptr;
};

}  // namespace zuv
