#pragma once
// The model behind one QRV window: a node per shown class on an integer grid, a link per
// relation between two shown classes, the cell size that turns grid cells into pixels,
// the window's four display options, the side lists that order the links at each box,
// and the selection. Rebuilt from the model; grid positions are stored back into the
// classes (or their view placements), so the layout survives rebuilds and saving.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/flat_map.h"
#include "foundation/rect_index.h"
#include "model/relation_line_ends.h"
#include "platform/output_device.h"
#include "windows/qrv_graph.h"

namespace zuv {

class ModelClass;
class Objectbase;
class QrvDiagramWindow;
class Relation;
class View;

// "QRV - <objectbase> -", followed by " ( <view> ) " when the window shows a view.
std::string QrvWindowTitle(const Objectbase& objectbase, const View* view);

class QrvDiagram : public QrvGraph {
 public:
  QrvDiagram();
  ~QrvDiagram() override;

  // ---- model building
  // Everything from the model again, keeping the selection by class.
  void Rebuild(QrvDiagramWindow& window);
  void BuildFromModel(QrvDiagramWindow& window);
  // A node at the class's stored position (moved once when the cell is taken, and the
  // position written back); not yet added. Null for no class.
  QrvNode* CreateNode(ModelClass* cls, QrvDiagramWindow& window);
  // The link of a relation between the nodes of its classes; null when one has no node.
  // Its sides are assigned by the next rebuild or RelinkNode.
  QrvLink* AddRelationLink(Relation* relation);
  // Appends the node (a QrvNode) to the node list; false for null or another kind.
  bool AddNode(GraphNode* node) override;
  // Null when a node or the relation is missing.
  QrvLink* CreateLink(QrvNode* from, QrvNode* to, Relation* relation);
  // Deletes the first link from from to to; when it draws the given relation, that
  // relation leaves the objectbase and is deleted as well.
  bool RemoveLink(QrvNode* from, QrvNode* to, Relation* relation);
  // Deletes the link with exactly these ends and relation; the relation stays.
  bool RemoveLinkBetween(QrvNode* from, QrvNode* to, Relation* relation);
  // Deletes every link at the node (no relation of the model) and takes the node out of
  // the node list; the caller deletes the node.
  bool RemoveNode(GraphNode* node) override;
  // Every node and link deleted.
  void Clear();

  // ---- lookup
  QrvNode* FindNodeOfClass(const ModelClass* cls) const;
  QrvNode* FindNodeAtPoint(Point pixel) const;
  QrvLink* FindLinkAtPoint(Point pixel) const;
  // floor(a / b), so that -1 / 10 is -1; 0 for b = 0.
  static int32_t PixelToGrid(int64_t a, int64_t b);
  bool IsNodeInFrame(const QrvNode& node, const QrvDiagramWindow& window) const;
  // Whether another node stands on exactly the same grid cell.
  bool IsPositionTaken(const QrvNode& node) const;
  // Appends the class of every selected node, in node order; whether any.
  bool CollectSelectedClasses(std::vector<ModelClass*>& classes) const;

  // ---- selection
  void SelectAll();
  void ClearSelection(QrvDiagramWindow& window);
  void SelectNodeExclusive(QrvNode* node, QrvDiagramWindow& window);
  void SelectLinkExclusive(Relation* relation, QrvLink* link, QrvDiagramWindow& window);
  void ToggleNodeAtPoint(Point windowPoint, QrvDiagramWindow& window);
  void SelectNodesInFrame(const QrvDiagramWindow& window);
  void SelectMarkedNodes();
  void ClearLinkSelection();

  // ---- end squares of selected links (dragging a link end)
  // True when the point lies on an end square of a selected link; the window's end-drag
  // fields then name it.
  bool HitEndSquare(Point pixel, QrvDiagramWindow& window);
  QrvLink* FindLinkEndAt(QrvNode& node, Point pixel, QrvDiagramWindow& window);

  // ---- display options (not stored)
  bool GetShowLabels() const { return showLabels_; }
  // The area Paint draws the lines of, while it draws them; null otherwise.
  const Rectangle* GetLinesArea() const { return linesArea_; }
  void SetShowLabels(bool on) { showLabels_ = on; }
  bool GetShowReference() const { return showReference_; }
  void SetShowReference(bool on) { showReference_ = on; }
  bool GetShowContainment() const { return showContainment_; }
  void SetShowContainment(bool on) { showContainment_ = on; }
  bool GetShowDerivation() const { return showDerivation_; }
  void SetShowDerivation(bool on) { showDerivation_ = on; }

  // ---- cells
  int32_t GetCellWidth() const { return cellWidth_; }
  int32_t GetCellHeight() const { return cellHeight_; }
  int32_t GetPreviousCellWidth() const { return previousCellWidth_; }
  int32_t GetPreviousCellHeight() const { return previousCellHeight_; }
  QrvCellSize GetCellSize() const { return {cellWidth_, cellHeight_}; }
  // (x cw, y ch) to (x cw + cw - 1, y ch + ch - 1): the bounds.
  Rectangle BoundsCell(const QrvNode& node) const;
  // (x cw, y ch) to (x cw + cw, y ch + ch): drawing, rubber band, sides.
  Rectangle BoxCell(const QrvNode& node) const;
  // (x cw, y ch) to ((x + 1) cw - 1, (y + 1) ch - 1): the paint test.
  Rectangle VisibilityCell(const QrvNode& node) const;
  // The nodes' bounds cells united; all 0 without nodes.
  void ComputeBounds();

  // ---- routing
  // Chooses both sides of the link and inserts it, ordered, into both side lists.
  void AssignLinkSides(QrvNode* from, QrvNode* to, QrvLink* link);
  // As AssignLinkSides for each link in turn, on side lists that are all empty: the same
  // lists, each made in one sorted pass instead of an insertion walk per link.
  void AssignAllLinkSides(const std::vector<QrvLink*>& links);
  // Every link at the node gets its sides again (after a move).
  void RelinkNode(QrvNode* node);
  // Order of two links in the side list of node n: negative puts the new one first.
  int CompareLinksAtSide(const QrvLink& added, const QrvLink& listed, const QrvNode& n, int side,
                         bool isFromEnd) const;
  // Draws one link by the router its end points call for.
  void Route(Point from, Point to, int fromSide, int toSide, QrvLink& link, OutputDevice& device,
             bool linesOnly, bool printStyle);
  void RouteElbowDownRight(Point from, Point to, QrvLink& link, OutputDevice& device,
                           bool linesOnly, bool printStyle);
  void RouteElbowUpRight(Point from, Point to, QrvLink& link, OutputDevice& device, bool linesOnly,
                         bool printStyle);
  void RouteElbowDownLeft(Point from, Point to, QrvLink& link, OutputDevice& device, bool linesOnly,
                          bool printStyle);
  void RouteElbowUpLeft(Point from, Point to, QrvLink& link, OutputDevice& device, bool linesOnly,
                        bool printStyle);
  void RouteHorizontal(Point from, Point to, int fromSide, QrvLink& link, OutputDevice& device,
                       bool linesOnly, bool printStyle);
  void RouteVertical(Point from, Point to, int fromSide, QrvLink& link, OutputDevice& device,
                     bool linesOnly, bool printStyle);
  void RouteSelfLink(Point from, Point to, QrvLink& link, OutputDevice& device, bool linesOnly,
                     bool printStyle);
  // The pen of the relation's kind, on screen or in print.
  static void SelectRelationPen(OutputDevice& device, const Relation* relation, bool printStyle);
  // Whether the options show relations of this kind.
  bool IsKindShown(const Relation* relation) const;

  // ---- painting and printing
  // Boxes, lines and the window title.
  void PaintAndSetTitle(QrvDiagramWindow& window, const Rectangle& area);
  // Boxes whose cell meets the area, then the links whose boxes' span meets it.
  void Paint(QrvDiagramWindow& window, OutputDevice& device, const Rectangle& area);
  // Box outlines and link segments only (the overview).
  void DrawOutline(OutputDevice& device);
  // One QRV box: its style, marks and name; the name is measured on measure.
  void PaintClassBox(const QrvNode& node, ModelClass& cls, OutputDevice& measure,
                     OutputDevice& device, const QrvDiagramWindow& window);
  // The cell size measured on the printer over the window's classes.
  void ComputeCellSize(QrvDiagramWindow& window, OutputDevice& printer);
  // After printing: the cell size ComputeCellSize kept aside is current again (and
  // kept aside as well).
  void RestoreWindowCellSize();
  // Gathers the extent of the boxes into the print extent (set to 0 by the caller).
  void MeasurePrintExtent(bool first, bool second);
  // Every box plainly and every link in print style.
  void PaintTo(OutputDevice& printer, bool flag, const Font& relationFont);

  // Top, left, bottom and right in pixels of the printer, 64-bit so a far box still fits.
  struct PrintExtent {
    int64_t top = 0;
    int64_t left = 0;
    int64_t bottom = 0;
    int64_t right = 0;
    friend bool operator==(const PrintExtent&, const PrintExtent&) = default;
  };
  const PrintExtent& GetPrintExtent() const { return printExtent_; }
  void SetPrintExtent(const PrintExtent& extent) { printExtent_ = extent; }

  // ---- commands
  // Arranges the shown classes as the class tree does, after an OK/Cancel question
  // (unless told to skip it); the window then rebuilds.
  void ArrangeLikeClassHierarchy(QrvDiagramWindow& window, bool skipQuestion);
  // Link b dropped on link a: joins their relations into one two-way relation when they
  // run opposite; refusals are told in error boxes.
  bool CombineRelationLinks(QrvDiagramWindow& window, QrvLink* a, QrvLink* b,
                            Objectbase& objectbase);
  void JoinRelations(Relation* r, Relation* s, QrvLink* a, QrvLink* b, Objectbase& objectbase);
  // The classes related to the selected ones join the window's view, selected after the
  // next rebuild.
  void PasteConnectedClasses(QrvDiagramWindow& window);
  // Whether any class was added.
  bool AddConnectedClasses(ModelClass* cls, QrvDiagramWindow& window);
  void RemoveSelectedFromView(QrvDiagramWindow& window);
  void ChooseClassFont(QrvDiagramWindow& window);
  void ChooseRelationFont(QrvDiagramWindow& window);
  void SetCellSizeFromClassFont(QrvDiagramWindow& window);

  std::vector<ModelClass*>& PendingSelection() { return pendingSelection_; }

 private:
  // Moves the node two rows below the present bottom when its cell is taken.
  void ResolvePlacementClash(QrvNode& node);
  void AddClassNode(ModelClass* cls, QrvDiagramWindow& window);
  void MeasureClassName(ModelClass* cls, OutputDevice& device);
  // The ends of a link as painted: the self loop leaves at the right and enters at the
  // top; other links where their side lists put them.
  void LinkEnds(QrvLink& link, Point& from, Point& to, int& fromSide, int& toSide) const;
  void PaintLink(QrvLink& link, OutputDevice& device, const Rectangle* area, bool printStyle);
  // The one or two rectangles that hold all a link draws; their count.
  int LinkReach(const QrvLink& link, Rectangle reach[2]) const;
  // Boxes and links by what they may draw on, rebuilt when a box moves or the lists or the
  // cells change, so a repaint visits what meets its area only.
  struct PaintIndex {
    uint64_t geometry = 0;
    uint64_t nodeList = 0;
    uint64_t linkList = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    bool built = false;
    std::vector<QrvNode*> nodes;
    std::vector<QrvLink*> links;
    RectIndex nodeRects;
    RectIndex linkRects;
  };
  const PaintIndex& CurrentPaintIndex();
  void InsertIntoSide(QrvNode& node, int side, QrvLink* link, bool isFromEnd);
  void ChooseLinkSides(const QrvNode& from, const QrvNode& to, int& fromSide, int& toSide) const;
  void PrintClassBox(const QrvNode& node, ModelClass& cls, OutputDevice& printer);
  // The decorations at both ends: squares when selected, else the cardinality symbols.
  enum class Toward { Right, Left, Up, Down };
  void DrawEnds(QrvLink& link, OutputDevice& device, Point from, Toward fromWay, Point to,
                Toward toWay);
  void RouteElbow(Point from, Point to, QrvLink& link, OutputDevice& device, bool linesOnly,
                  bool printStyle, Toward horizontalWay, Toward verticalWay, Toward fromOut,
                  Toward toOut);
  void DrawMarker(Toward way, Point tip, QrvLink& link, OutputDevice& device, bool labels,
                  bool horizontalLabels);
  void SetPrintPen(OutputDevice& device) const;

  int32_t widestName_ = 0;
  // Whether the last build measured the names on a device set to the class font.
  bool namesInClassFont_ = false;
  int32_t cellWidth_ = 1;
  int32_t previousCellHeight_ = 1;
  int32_t cellHeight_ = 1;
  int32_t previousCellWidth_ = 1;
  // The natural cell of the window while the printer's is current.
  int32_t previousNaturalWidth_ = 1;
  int32_t previousNaturalHeight_ = 1;
  PrintExtent printExtent_;
  bool showLabels_ = true;
  bool showReference_ = true;
  bool showContainment_ = true;
  bool showDerivation_ = true;
  std::vector<ModelClass*> pendingSelection_;
  // Nodes standing on each grid cell, while a build places them.
  struct CellIndex;
  CellIndex* building_ = nullptr;
  // The first node of each class.
  FlatMap<const void*, QrvNode*, AddressKeyTraits> nodeOfClass_;
  PaintIndex paintIndex_;
  const Rectangle* linesArea_ = nullptr;
};

}  // namespace zuv
