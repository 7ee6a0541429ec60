// The QRV diagram's model: building from the classes and relations, nodes and links,
// lookups, the selection and the end squares.
#include "windows/qrv_diagram.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/progress_window.h"
#include "model/model_class.h"
#include "model/relation.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "windows/diagram_window_title.h"
#include "windows/qrv_diagram_window.h"
#include "windows/relation_end_marks.h"

namespace zuv {

std::string QrvWindowTitle(const Objectbase& objectbase, const View* view) {
  return DiagramWindowTitle("QRV", objectbase.GetTitleName(), view);
}

namespace {

// Values outside the range stop at its ends instead of wrapping: 3000000000 becomes 2147483647.
int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void RemoveFromSides(QrvNode* node, QrvLink* link) {
  if (node) node->RemoveFromSides(link);
}

// A node's rectangle holds its grid cell, left the column and top the row, not pixels; BoxCell
// turns it into pixels.
Point GridOf(const QrvNode& node) {
  return {node.Rect().left, node.Rect().top};
}

// Column in the high half, row in the low one. Going through uint32_t stops a negative row from
// spreading its sign into the column: (1, -1) gives 0x00000001FFFFFFFF.
uint64_t CellKey(Point grid) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(grid.x)) << 32) |
         static_cast<uint32_t>(grid.y);
}

}  // namespace

// Grid cells (CellKey) with their hash, never 0, beside them: any cell may be stored. Not
// file-local: the diagram's cell index holds a table of them.
struct QrvCellKeyTraits {
  using Key = HashedKey<uint64_t>;
  static Key EmptyKey() { return {}; }
  // An unused place is told by its hash, as no cell value can be set aside for it: (0, 0) has the
  // key 0 and is an ordinary cell.
  static bool IsEmpty(const Key& key) { return key.hash == 0; }
  static bool Storable(uint64_t) { return true; }
  static uint64_t Hash(uint64_t cell) {
    // The row sits in the low half and the column in the high one: both are mixed in.
    cell ^= cell >> 29;
    cell *= 0xbf58476d1ce4e5b9ULL;
    // The set low bit keeps the hash off 0, the mark of an unused place; cell 0 mixes to 0 and
    // gets hash 1.
    return (cell ^ (cell >> 32)) | 1U;
  }
  static uint64_t Hash(const Key& key) { return key.hash; }
  // The hash is compared first as a quick refusal; the cell decides, because different cells can
  // share a hash.
  static bool Matches(const Key& stored, uint64_t hash, uint64_t probe) {
    return stored.hash == hash && stored.payload == probe;
  }
  static bool Matches(const Key& stored, uint64_t hash, const Key& probe) {
    return stored.hash == hash && stored.payload == probe.payload;
  }
  static Key MakeKey(uint64_t cell, uint64_t hash) { return {hash, cell}; }
  static uint64_t Visible(const Key& key) { return key.payload; }
};

// In one flat array: a build of many boxes makes no heap node per cell.
struct QrvDiagram::CellIndex {
  FlatMap<QrvCellKeyTraits::Key, int32_t, QrvCellKeyTraits> nodesOnCell;
};

Relation* QrvDiagramWindow::GetSelectedLinkRelation() {
  QrvLink* link = GetSelectedLink();
  return link ? link->GetRelation() : nullptr;
}

// The order matters: nodes are made in it, and of two classes wanting one cell the earlier keeps
// it. A view that is not exclusive does not narrow the list.
std::vector<ModelClass*> ShownClasses(QrvDiagramWindow& window) {
  std::vector<ModelClass*> shown;
  View* view = window.GetView();
  if (view && window.IsViewExclusive()) {
    for (ModelClass* cls : view->GetClassList()) shown.push_back(cls);
  } else if (Objectbase* objectbase = window.GetObjectbase()) {
    for (ModelClass* cls : objectbase->GetClassList()) shown.push_back(cls);
  }
  return shown;
}

QrvDiagram::QrvDiagram() = default;

QrvDiagram::~QrvDiagram() {
  pendingSelection_.clear();
  Clear();
}

// ---- model building --------------------------------------------------------------------

void QrvDiagram::Rebuild(QrvDiagramWindow& window) {
  // The classes are placed first with a provisional cell size; then the final size is worked out
  // from the names and the text height, the bounds are computed again in it, and the links get
  // their sides last.
  const Font classFont = window.GetClassFont();
  ShowWaitPointer();
  std::vector<ModelClass*> selected;
  CollectSelectedClasses(selected);
  Clear();
  BuildFromModel(window);
  for (const std::vector<ModelClass*>* list : {&selected, &pendingSelection_}) {
    for (ModelClass* cls : *list) {
      if (QrvNode* node = FindNodeOfClass(cls)) node->SetSelectedFlag(true);
    }
  }
  pendingSelection_.clear();

  int32_t textHeight = 0;
  if (OutputDevice* device = window.GetMeasureDevice()) {
    // The build measured the names in the class font already when the device had it.
    if (!namesInClassFont_) {
      // Widths taken in another font must not count, so the maximum starts again from 0.
      widestName_ = 0;
      device->SetFont(classFont);
      for (ModelClass* cls : ShownClasses(window)) MeasureClassName(cls, *device);
    }
    textHeight = device->GetTextSize("W").height;
  } else {
    widestName_ = 0;
  }
  // A widest name of 100 and a text height of 16 give a cell of 112 by max(31, 22) = 31; without a
  // device it is 12 by 6.
  naturalCellWidth_ = widestName_ + 12;
  naturalCellHeight_ = std::max(widestName_ / 4 + 6, textHeight + 6);
  cellWidth_ = naturalCellWidth_;
  cellHeight_ = naturalCellHeight_;

  ComputeBounds();
  const Rectangle b = Bounds();
  // At least one cell is left free before the boxes, with the origin kept inside, and ten cells
  // after them. With cells 112 wide a left edge of 224 gives min(112, 0) = 0, and one of -112
  // gives -224. The far sums are made in 64 bits and clamped.
  SetBounds(Rectangle(std::min(b.left - cellWidth_, 0), std::min(b.top - cellHeight_, 0),
                      ClampToInt32(int64_t{b.right} + 10 * int64_t{cellWidth_} + 1),
                      ClampToInt32(int64_t{b.bottom} + 10 * int64_t{cellHeight_} + 1)));
  window.UpdateScrollRanges(Bounds());

  // Node by node, the links that start there, each in link order: counted out by node,
  // without a list per node.
  std::vector<const QrvNode*> numbered;
  numbered.reserve(static_cast<size_t>(Nodes().Count()));
  for (GraphNode* node : Nodes()) {
    auto* qrv = static_cast<QrvNode*>(node);
    qrv->SetPassNumber(static_cast<int32_t>(numbered.size()));
    numbered.push_back(qrv);
  }
  const auto nodeCount = static_cast<int32_t>(numbered.size());
  std::vector<int32_t> starts(static_cast<size_t>(nodeCount) + 1, 0);
  std::vector<std::pair<int32_t, QrvLink*>> starting;
  for (QrvLink* link : links_) {
    const QrvNode* from = link->FromNode();
    if (!link->ToNode() || !from) continue;
    const int32_t number = from->PassNumber();
    // A start node that is not in the diagram may carry any number; comparing the entry with the
    // node itself rejects it.
    if (number < 0 || number >= nodeCount || numbered[static_cast<size_t>(number)] != from) {
      continue;
    }
    starting.emplace_back(number, link);
    ++starts[static_cast<size_t>(number) + 1];
  }
  // Counts become start positions. Three nodes with 2, 0 and 1 links have 0, 2, 0, 1 before this
  // loop and 0, 2, 2, 3 after it: the third node's link goes to place 2. Counting one entry
  // further on is what leaves the start, not the end, at a node's own number.
  for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
  std::vector<QrvLink*> inOrder(starting.size());
  for (const auto& [number, link] : starting) {
    // The start moves on by one per link, so the links of one node keep their order in links_.
    inOrder[static_cast<size_t>(starts[static_cast<size_t>(number)]++)] = link;
  }
  AssignAllLinkSides(inOrder);
  ShowNormalPointer();
}

void QrvDiagram::MeasureClassName(ModelClass* cls, OutputDevice& device) {
  if (!cls) return;
  widestName_ = std::max(widestName_, device.GetTextSize(cls->GetQualifiedName().Str()).width);
}

void QrvDiagram::BuildFromModel(QrvDiagramWindow& window) {
  const std::vector<ModelClass*> shown = ShownClasses(window);
  widestName_ = 0;
  namesInClassFont_ = false;
  if (OutputDevice* device = window.GetMeasureDevice()) {
    namesInClassFont_ = device->GetFont() == window.GetClassFont();
    for (ModelClass* cls : shown) MeasureClassName(cls, *device);
  }
  // The cell size has to be set before nodes are added, as the bounds and the rows for clashes are
  // worked out from it.
  naturalCellWidth_ = cellWidth_ = widestName_ + 12;
  naturalCellHeight_ = cellHeight_ = widestName_ / 4 + 6;
  ShowWaitPointerForYield();
  SetBounds(Rectangle(0, 0, 0, 0));

  CellIndex index;
  // Made at their size at once: growing, they would move every entry again and again.
  index.nodesOnCell.Reserve(shown.size());
  nodeOfClass_.Reserve(shown.size());
  // From here to the reset below, clashes are looked up in the index. It is a local, so the
  // pointer must not outlive this call.
  building_ = &index;
  for (ModelClass* cls : shown) AddClassNode(cls, window);
  building_ = nullptr;

  // A relation between two shown classes; with an exclusive view only the view's classes
  // have nodes, so a relation leaving the view finds none and gives no link.
  if (Objectbase* objectbase = window.GetObjectbase()) {
    for (Relation* relation : objectbase->GetRelationLists().Relations()) AddRelationLink(relation);
  }
}

void QrvDiagram::AddClassNode(ModelClass* cls, QrvDiagramWindow& window) {
  window.ClearHoverNode();
  View* view = window.GetView();
  if (view && window.IsViewExclusive() && !view->ContainsClass(cls)) return;
  QrvNode* node = CreateNode(cls, window);
  if (!node) return;
  node->SetSelectedFlag(false);
  AddNode(node);
  // The bounds grow with every node, so that a later clash lands below all of them.
  const Rectangle cell = BoundsCell(*node);
  // The first box replaces the zero bounds; joining them would pull in the origin even when no box
  // is near it.
  if (Nodes().Count() == 1) {
    SetBounds(cell);
  } else {
    const Rectangle b = Bounds();
    SetBounds(Rectangle(std::min(b.left, cell.left), std::min(b.top, cell.top),
                        std::max(b.right, cell.right), std::max(b.bottom, cell.bottom)));
  }
  // Counted after CreateNode has settled the cell, so a moved node occupies its new cell and not
  // the one it asked for.
  if (building_) ++*building_->nodesOnCell.Insert(CellKey(GridOf(*node)), 0).first;
}

// The node is not in the diagram yet when it comes back; AddClassNode adds it. Without a view the
// cell comes from the class, with one from the class's placement in that view, exclusive or not.
QrvNode* QrvDiagram::CreateNode(ModelClass* cls, QrvDiagramWindow& window) {
  if (!cls) return nullptr;
  auto* node = new QrvNode(0, cls, 0);
  View* view = window.GetView();
  ViewPosition* placement = nullptr;
  int32_t x = 0;
  int32_t y = 0;
  if (!view) {
    x = cls->GetQrvPositionX();
    y = cls->GetQrvPositionY();
  } else {
    placement = cls->FindViewPlacement(view);
    if (!placement) {
      // A class the view has not placed starts at (0, 0); the clash test then moves it down if
      // that cell is taken.
      placement = new ViewPosition(view, 0, 0);
      cls->ViewPositions().Append(placement);
    }
    x = placement->GetColumn();
    y = placement->GetRow();
  }
  node->PlaceRect(Rectangle(x, y, x, y));
  ResolvePlacementClash(*node);
  // The cell is written back to the model, so a node moved off a clash is found on its new cell at
  // the next build.
  const Point moved = GridOf(*node);
  if (placement) {
    placement->SetColumn(moved.x);
    placement->SetRow(moved.y);
  } else {
    cls->SetQrvPositionX(moved.x);
    cls->SetQrvPositionY(moved.y);
  }
  return node;
}

void QrvDiagram::ResolvePlacementClash(QrvNode& node) {
  // With cells 31 high and one box in row 0 the bounds end at pixel 30, which is row 0, so a clash
  // goes to row 2. The next clash finds the bottom at 92, which is row 2, and goes to row 4.
  const Point grid = GridOf(node);
  bool taken = false;
  if (building_) {
    const int32_t* found = building_->nodesOnCell.Find(CellKey(grid));
    taken = found && *found > 0;
  } else {
    taken = IsPositionTaken(node);
  }
  if (!taken) return;
  // Once, two rows below the present bottom; the new row is not tested again.
  const int32_t y = ClampToInt32(int64_t{PixelToGrid(Bounds().bottom, cellHeight_)} + 2);
  node.PlaceRect(Rectangle(grid.x, y, grid.x, y));
}

bool QrvDiagram::AddNode(GraphNode* node) {
  auto* qrv = dynamic_cast<QrvNode*>(node);
  if (!qrv || !QrvGraph::AddNode(qrv)) return false;
  // Kept in step with Nodes() for FindNodeOfClass; a node without object is left out.
  if (qrv->Object()) nodeOfClass_.Insert(static_cast<const void*>(qrv->Object()), qrv);
  return true;
}

QrvLink* QrvDiagram::AddRelationLink(Relation* relation) {
  if (!relation) return nullptr;
  return CreateLink(FindNodeOfClass(relation->GetFromClass()),
                    FindNodeOfClass(relation->GetToClass()), relation);
}

// A link is held in three places: links_, the children of its start and the parents of its end.
// RemoveLink and RemoveLinkBetween undo all three.
QrvLink* QrvDiagram::CreateLink(QrvNode* from, QrvNode* to, Relation* relation) {
  if (!from || !to || !relation) return nullptr;
  auto* link = new QrvLink(from, to, relation);
  links_.Append(link);
  from->Children().Append(to);
  to->Parents().Append(from);
  return link;
}

namespace {

QrvLink* FindLink(ObjectListOf<QrvLink>& links, const QrvNode* from, const QrvNode* to,
                  const Relation* relation, bool matchRelation) {
  for (QrvLink* link : links) {
    if (link->From() != from || link->To() != to) continue;
    if (matchRelation && link->GetRelation() != relation) continue;
    return link;
  }
  return nullptr;
}

}  // namespace

bool QrvDiagram::RemoveLink(QrvNode* from, QrvNode* to, Relation* relation) {
  QrvLink* link = FindLink(links_, from, to, nullptr, false);
  if (!link) return false;
  // Settled before the link is deleted below. The relation leaves the model if this very link
  // stands for it; a null relation leaves the model alone.
  const bool removeRelation = relation && link->GetRelation() == relation;
  // The sides hold pointers to the link and must drop it before it is deleted.
  RemoveFromSides(from, link);
  RemoveFromSides(to, link);
  links_.RemoveAndDelete(link);
  from->Children().Remove(to);
  to->Parents().Remove(from);
  if (removeRelation) {
    ModelClass* cls = relation->GetFromClass();
    auto* objectbase = cls ? dynamic_cast<Objectbase*>(cls->GetObjectbase()) : nullptr;
    if (objectbase && objectbase->GetRelationLists().ContainsRelation(relation)) {
      objectbase->GetRelationLists().RemoveRelation(relation);
    }
  }
  return true;
}

bool QrvDiagram::RemoveLinkBetween(QrvNode* from, QrvNode* to, Relation* relation) {
  // Takes a link of this relation alone, and the relation stays in the model.
  QrvLink* link = FindLink(links_, from, to, relation, true);
  if (!link) return false;
  RemoveFromSides(from, link);
  RemoveFromSides(to, link);
  from->Children().Remove(to);
  to->Parents().Remove(from);
  links_.RemoveAndDelete(link);
  return true;
}

bool QrvDiagram::RemoveNode(GraphNode* graphNode) {
  auto* node = dynamic_cast<QrvNode*>(graphNode);
  if (!node || Nodes().IndexOf(node) == 0) return false;  // 1-based; 0: not there
  // A round takes the first child out, either with its link or, when no link is found, directly;
  // without the second way the loop would not end. The null relation keeps the model's relations.
  while (GraphNode* child = node->Children().GoFirst()) {
    if (!RemoveLink(node, static_cast<QrvNode*>(child), nullptr)) node->Children().Remove(child);
  }
  while (GraphNode* parent = node->Parents().GoFirst()) {
    if (!RemoveLink(static_cast<QrvNode*>(parent), node, nullptr)) {
      node->Parents().Remove(parent);
    }
  }
  Nodes().Remove(node);
  QrvNode** found = nodeOfClass_.Find(static_cast<const void*>(node->Object()));
  // A class may have several nodes. The map is changed if it named this one, and another node of
  // the class then takes its place.
  if (found && *found == node) {
    nodeOfClass_.Erase(static_cast<const void*>(node->Object()));
    for (GraphNode* other : Nodes()) {
      if (other->Object() == node->Object()) {
        nodeOfClass_.Insert(static_cast<const void*>(other->Object()),
                            static_cast<QrvNode*>(other));
        break;
      }
    }
  }
  return true;
}

void QrvDiagram::Clear() {
  // The same as removing the nodes one by one (no relation of the model is touched),
  // without searching the links for each of them.
  for (GraphNode* node : Nodes()) {
    auto* qrv = static_cast<QrvNode*>(node);
    // These lists point to nodes and links that are deleted just below.
    qrv->ClearSides();
    qrv->Children().Clear();
    qrv->Parents().Clear();
  }
  Nodes().DeleteAll();
  links_.DeleteAll();
  nodeOfClass_.Clear();
}

// ---- lookup ----------------------------------------------------------------------------

QrvNode* QrvDiagram::FindNodeOfClass(const ModelClass* cls) const {
  if (!cls) return nullptr;
  QrvNode* const* found = nodeOfClass_.Find(static_cast<const void*>(cls));
  return found ? *found : nullptr;
}

QrvNode* QrvDiagram::FindNodeAtPoint(Point pixel) const {
  // Nodes are compared by cell, so the pixel is converted first: with cells of 112 by 31, (230,
  // 40) is cell (2, 1).
  const Point grid{PixelToGrid(pixel.x, cellWidth_), PixelToGrid(pixel.y, cellHeight_)};
  for (GraphNode* node : Nodes()) {
    if (node->Rect().Contains(grid)) return static_cast<QrvNode*>(node);
  }
  return nullptr;
}

QrvLink* QrvDiagram::FindLinkAtPoint(Point pixel) const {
  for (QrvLink* link : links_) {
    if (link->GetMarkerRect().Contains(pixel)) return link;
  }
  return nullptr;
}

int32_t QrvDiagram::PixelToGrid(int64_t a, int64_t b) {
  if (b == 0) return 0;
  // Rounded down, not towards 0, so that pixel -1 lies in cell -1; plain division would put it in
  // cell 0 with the pixels from 0 on.
  return ClampToInt32(
      static_cast<int64_t>(std::floor(static_cast<double>(a) / static_cast<double>(b))));
}

bool QrvDiagram::IsNodeInFrame(const QrvNode& node, const QrvDiagramWindow& window) const {
  return window.IsInsideRubberBand(BoxCell(node));
}

bool QrvDiagram::IsPositionTaken(const QrvNode& node) const {
  for (GraphNode* other : Nodes()) {
    // The node itself is skipped, so the test works before and after it is added.
    if (other != &node && other->Rect() == node.Rect()) return true;
  }
  return false;
}

bool QrvDiagram::CollectSelectedClasses(std::vector<ModelClass*>& classes) const {
  bool any = false;
  for (GraphNode* node : Nodes()) {
    if (!node->IsSelected() || !node->Object()) continue;
    classes.push_back(static_cast<ModelClass*>(node->Object()));
    any = true;
  }
  return any;
}

// ---- selection -------------------------------------------------------------------------

void QrvDiagram::SelectAll() {
  for (GraphNode* node : Nodes()) node->SetSelectedFlag(true);
}

void QrvDiagram::ClearLinkSelection() {
  for (QrvLink* link : links_) {
    link->SetSelectedFlag(false);
    if (Relation* relation = link->GetRelation()) relation->SetSelected(false);
  }
}

void QrvDiagram::ClearSelection(QrvDiagramWindow& window) {
  for (GraphNode* node : Nodes()) node->SetSelectedFlag(false);
  ClearLinkSelection();
  window.SetPopupNode(nullptr);
  window.SetSelectedLink(nullptr);
}

void QrvDiagram::SelectNodeExclusive(QrvNode* node, QrvDiagramWindow& window) {
  if (!node) return;
  // A second call on a selected node clears it; the others lose their selection either way.
  node->SetSelectedFlag(!node->IsSelected());
  for (GraphNode* other : Nodes()) {
    if (other != node) other->SetSelectedFlag(false);
  }
  ClearLinkSelection();
  window.SetPopupNode(node);
}

void QrvDiagram::SelectLinkExclusive(Relation* relation, QrvLink* link, QrvDiagramWindow& window) {
  if (!relation || !link) return;
  const bool select = !relation->IsSelected();
  relation->SetSelected(select);
  link->SetSelectedFlag(select);
  for (QrvLink* other : links_) {
    if (other == link) continue;
    other->SetSelectedFlag(false);
    // Another link of the same relation must not undo what was just set.
    if (Relation* r = other->GetRelation(); r && r != relation) r->SetSelected(false);
  }
  for (GraphNode* node : Nodes()) node->SetSelectedFlag(false);
  window.SetSelectedLink(link);
  window.SetPopupNode(nullptr);
}

void QrvDiagram::ToggleNodeAtPoint(Point windowPoint, QrvDiagramWindow& window) {
  QrvNode* node = FindNodeAtPoint(window.WindowToLogical(windowPoint));
  if (!node) return;
  node->SetSelectedFlag(!node->IsSelected());
  window.RequestRedraw(RedrawKind::kRepaint);
}

void QrvDiagram::SelectNodesInFrame(const QrvDiagramWindow& window) {
  for (GraphNode* graphNode : Nodes()) {
    auto* node = static_cast<QrvNode*>(graphNode);
    if (IsNodeInFrame(*node, window)) {
      node->SetSelectedFlag(true);
      node->SetInFrame(true);
    } else {
      // A node that leaves the frame loses the mark but stays selected; SelectMarkedNodes then
      // makes the selection match the marks.
      node->SetInFrame(false);
    }
  }
}

void QrvDiagram::SelectMarkedNodes() {
  for (GraphNode* graphNode : Nodes()) {
    auto* node = static_cast<QrvNode*>(graphNode);
    node->SetSelectedFlag(node->IsInFrame());
  }
}

// ---- end squares -----------------------------------------------------------------------

bool QrvDiagram::HitEndSquare(Point pixel, QrvDiagramWindow& window) {
  const int32_t s = EndMarkSize(cellWidth_);
  for (GraphNode* graphNode : Nodes()) {
    auto* node = static_cast<QrvNode*>(graphNode);
    Rectangle grown = BoxCell(*node);
    grown = Rectangle(grown.left - s, grown.top - s, grown.right + s, grown.bottom + s);
    if (!grown.Contains(pixel)) continue;
    QrvLink* link = FindLinkEndAt(*node, window.GetPressPoint(), window);
    window.GetEndDrag().link = link;
    if (link) return true;
  }
  return false;
}

QrvLink* QrvDiagram::FindLinkEndAt(QrvNode& node, Point pixel, QrvDiagramWindow& window) {
  QrvEndDrag& drag = window.GetEndDrag();
  // Emptied first, so a miss leaves nothing of an earlier hit.
  drag.slotNode = nullptr;
  drag.relationNode = nullptr;
  drag.frame = Rectangle(0, 0, 0, 0);
  const EndSquareHit hit = RelationWalk(node, GetCellSize(), pixel);
  auto* link = dynamic_cast<QrvLink*>(hit.link);
  if (!link) return nullptr;
  // The drag keeps the end that was hit: relationNode for the target end, slotNode for the other.
  if (hit.isTargetEnd) {
    drag.relationNode = &node;
  } else {
    drag.slotNode = &node;
  }
  drag.frame = hit.square;
  return link;
}

// ---- cells -----------------------------------------------------------------------------

Rectangle QrvDiagram::BoxCell(const QrvNode& node) const {
  // Column 2, row 1 with cells of 112 by 31 gives (224, 31, 336, 62).
  const int32_t l = QrvCellPixel(node.Rect().left, cellWidth_);
  const int32_t t = QrvCellPixel(node.Rect().top, cellHeight_);
  return Rectangle(l, t, l + cellWidth_, t + cellHeight_);
}

Rectangle QrvDiagram::BoundsCell(const QrvNode& node) const {
  const Rectangle box = BoxCell(node);
  // Ends on the cell's last pixel, 335 and 61 for column 2, row 1 of cells 112 by 31, since pixel
  // 336 begins the next column.
  return Rectangle(box.left, box.top, box.right - 1, box.bottom - 1);
}

Rectangle QrvDiagram::VisibilityCell(const QrvNode& node) const {
  // (x + 1) cw - 1: the same as the bounds cell, written as the paint test has it.
  return BoundsCell(node);
}

void QrvDiagram::ComputeBounds() {
  bool first = true;
  Rectangle bounds(0, 0, 0, 0);
  for (GraphNode* graphNode : Nodes()) {
    const Rectangle cell = BoundsCell(*static_cast<QrvNode*>(graphNode));
    if (first) {
      bounds = cell;
      first = false;
    } else {
      bounds = Rectangle(std::min(bounds.left, cell.left), std::min(bounds.top, cell.top),
                         std::max(bounds.right, cell.right), std::max(bounds.bottom, cell.bottom));
    }
  }
  SetBounds(bounds);
}

}  // namespace zuv
