// The QRV window without its widget: the mouse protocol, the feedback it shows, and the
// window's commands.
#include "windows/qrv_window_core.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "foundation/resource_text.h"
#include "foundation/transfer_buffer.h"
#include "model/model_class.h"
#include "model/model_editor.h"
#include "model/model_hooks.h"
#include "model/relation.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "platform/command_table.h"
#include "platform/services.h"
#include "windows/class_operation_commands.h"
#include "windows/diagram_command_ids.h"

namespace zuv {

namespace {

// A press and release on one box within this distance is a click, not a drag.
constexpr int32_t kClickWobble = 10;

// Text ids for LoadResourceString: the first two go to AskWarning as yes/no questions, the other
// three to ShowRefusal.
constexpr int32_t kDeleteClassesQuestion = 1574;
constexpr int32_t kDeleteRelationQuestion = 1579;
constexpr int32_t kClassNoRightText = 1234;
constexpr int32_t kRelationNoRightText = 1235;
constexpr int32_t kMoveNoRightText = 1233;

// Popup texts.
constexpr int32_t kOpenClassText = 1010;
constexpr int32_t kDeleteText = 1016;
constexpr int32_t kInformationText = 1105;
constexpr int32_t kNewRelationText = 1165;
constexpr int32_t kEditRelationText = 1204;
constexpr int32_t kPasteConnectedText = 1232;

// Accepts the two corners in any order. With anchor (50, 80) and pointer (20, 100) the result is
// left 20, top 80, right 50, bottom 100, so the band stays well formed when dragged up or left.
Rectangle Normalised(Point a, Point b) {
  return Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// The cast is unchecked, so it relies on the object of every node in this diagram being a
// ModelClass. A null node gives a null class, which lets callers pass the result of a failed hit
// test straight in.
ModelClass* ClassOf(const QrvNode* node) {
  return node ? static_cast<ModelClass*>(node->Object()) : nullptr;
}

// A node's rectangle is held in grid cells, not pixels; its left and top name the cell the box
// stands on.
Point NodeGridOf(const QrvNode& node) {
  return {node.Rect().left, node.Rect().top};
}

// A cell counts as taken only when a node's rectangle equals the one-cell rectangle exactly. The
// node passed as except is skipped so that a box doesn't block itself; with null, all nodes count.
bool HasNodeOnCell(const QrvDiagram& diagram, Point cell, const QrvNode* except) {
  const Rectangle r(cell.x, cell.y, cell.x, cell.y);
  for (GraphNode* node : diagram.Nodes()) {
    if (node != except && node->Rect() == r) return true;
  }
  return false;
}

}  // namespace

QrvWindowCore::QrvWindowCore(Objectbase* objectbase, QrvWindowHost& host)
    : host_(host),
      objectbase_(objectbase),
      classFont_{"Helvetica", 12},
      relationFont_{"Helvetica", 10} {}

// An objectbase still set at this point means the window may still be registered, so it is taken
// out before the pointer in the registry goes stale.
QrvWindowCore::~QrvWindowCore() {
  if (objectbase_) objectbase_->GetWindowRegistry().RemoveWindow(this);
}

// The order matters: the diagram and view are dropped while the objectbase is still set, the
// window leaves the registry before the objectbase that leads to it is cleared, and the host
// closes last.
void QrvWindowCore::Close() {
  DropDiagram();
  SetView(nullptr);
  if (Objectbase* ob = GetObjectbase()) ob->GetWindowRegistry().RemoveWindow(this);
  SetObjectbase(nullptr);
  host_.CloseWindow();
}

void QrvWindowCore::DropDiagram() {
  // The classes may go with their objectbase; nothing may point at them any more.
  ClearPointers();
  // The pending selection holds pointers to objects as well, so it has to go along with the nodes.
  diagram_.PendingSelection().clear();
  diagram_.Clear();
}

// Switching to another view ends a running drag and drops the hover, popup and link pointers,
// because they refer to what the old view showed. Setting the same view again leaves them alone.
// The diagram itself is not rebuilt here; callers do that.
void QrvWindowCore::SetView(View* view) {
  if (view != view_) ClearPointers();
  view_ = view;
}

// DeleteCommand clears selectedLink_ and removes the line before the relation itself is deleted.
// During that time deletingRelation_ answers for the selection, so the deletion still finds its
// relation.
Relation* QrvWindowCore::GetSelectedLinkRelation() {
  if (deletingRelation_) return deletingRelation_;
  return QrvDiagramWindow::GetSelectedLinkRelation();
}

// Adds the scroll offset: with the view scrolled to (0, 200), window point (30, 40) is logical
// point (30, 240). ToPixel is the exact inverse.
Point QrvWindowCore::WindowToLogical(Point windowPoint) const {
  const Point scroll = host_.GetScrollPosition();
  return {windowPoint.x + scroll.x, windowPoint.y + scroll.y};
}

// The mouse handlers work in logical points, but AutoScroll is given window pixels, so they
// convert with this before each call.
Point QrvWindowCore::ToPixel(Point p) const {
  const Point scroll = host_.GetScrollPosition();
  return {p.x - scroll.x, p.y - scroll.y};
}

// The edges are inclusive and the whole rectangle must lie in the band; a box that is only partly
// covered is not inside. Without a band nothing is inside, so band_ must still be set while the
// frame selection runs.
bool QrvWindowCore::IsInsideRubberBand(const Rectangle& rect) const {
  if (!band_) return false;
  return rect.left >= band_->left && rect.right <= band_->right && rect.top >= band_->top &&
         rect.bottom <= band_->bottom;
}

// Expects a logical point, with scrolling already added; a raw window point would give the wrong
// cell in a scrolled window.
Point QrvWindowCore::CellOf(Point p) const {
  return {QrvDiagram::PixelToGrid(p.x, diagram_.GetCellWidth()),
          QrvDiagram::PixelToGrid(p.y, diagram_.GetCellHeight())};
}

// Goes the other way from CellOf: it gives the pixel rectangle of one cell, in logical
// coordinates.
Rectangle QrvWindowCore::CellRect(Point cell) const {
  const int32_t l = QrvCellPixel(cell.x, diagram_.GetCellWidth());
  const int32_t t = QrvCellPixel(cell.y, diagram_.GetCellHeight());
  return Rectangle(l, t, l + diagram_.GetCellWidth(), t + diagram_.GetCellHeight());
}

// Sets the class's own position and, when a view is shown, also its placement in that view,
// creating the placement if there is none. StorePosition differs: it writes only one of the two
// and never creates a placement.
void QrvWindowCore::PlaceClassAtPoint(ModelClass* cls, Point point) {
  if (!cls) return;
  const Point cell = CellOf(point);
  cls->SetQrvPositionX(cell.x);
  cls->SetQrvPositionY(cell.y);
  if (GetView()) {
    ViewPosition* placement = cls->FindViewPlacement(GetView());
    if (!placement) {
      placement = new ViewPosition(GetView(), cell.x, cell.y);
      cls->ViewPositions().Append(placement);
    }
    placement->SetColumn(cell.x);
    placement->SetRow(cell.y);
  }
}

// With a view, only the placement in that view changes and the class's own position stays as it
// was. A class without a placement there is left unstored. Without a view, the class's own
// position is written.
void QrvWindowCore::StorePosition(ModelClass& cls, Point cell) {
  if (GetView()) {
    if (ViewPosition* placement = cls.FindViewPlacement(GetView())) {
      placement->SetColumn(cell.x);
      placement->SetRow(cell.y);
    }
    return;
  }
  cls.SetQrvPositionX(cell.x);
  cls.SetQrvPositionY(cell.y);
}

void QrvWindowCore::ClearPointers() {
  // This comes first and needs the nodes alive, since cancelling a selection move writes the old
  // rectangles back into them. For the same reason ClearPointers must run before the diagram's
  // nodes are deleted.
  CancelDrag();
  hoverNode_ = nullptr;
  popupNode_ = nullptr;
  selectedLink_ = nullptr;
}

// Removes all traces of a class, relation or view from this window. The object is only compared by
// address and never read, so the method does not depend on its contents.
void QrvWindowCore::ForgetObject(const ListObject* object) {
  if (!object) return;
  bool forgot = false;
  std::vector<QrvNode*> nodes;
  for (GraphNode* node : diagram_.Nodes()) {
    if (node->Object() == object) nodes.push_back(static_cast<QrvNode*>(node));
  }
  // Collects the lines that show the object itself and those that touch one of its nodes, so that
  // pointers to either kind can be cleared before anything is removed.
  std::vector<QrvLink*> links;
  for (QrvLink* link : diagram_.Links()) {
    const ListObject* relation = link->GetRelation();
    if (relation == object) {
      links.push_back(link);
    } else if (std::find(nodes.begin(), nodes.end(), link->FromNode()) != nodes.end() ||
               std::find(nodes.begin(), nodes.end(), link->ToNode()) != nodes.end()) {
      links.push_back(link);  // goes with its node
    }
  }
  if (!nodes.empty() || !links.empty()) {
    // A drag that holds any of them is dropped.
    CancelDrag();
    // The members that may name a doomed node or link are emptied before the deletion below; later
    // mouse moves and commands would otherwise follow them into freed memory.
    for (QrvNode* node : nodes) {
      if (hoverNode_ == node) hoverNode_ = nullptr;
      if (popupNode_ == node) popupNode_ = nullptr;
    }
    for (QrvLink* link : links) {
      if (selectedLink_ == link) selectedLink_ = nullptr;
    }
    // Only a line between two surviving nodes is removed on its own, which is the case when a
    // relation is forgotten. A line with an end on a doomed node is left to RemoveNode.
    for (QrvLink* link : links) {
      if (std::find(nodes.begin(), nodes.end(), link->FromNode()) == nodes.end() &&
          std::find(nodes.begin(), nodes.end(), link->ToNode()) == nodes.end()) {
        diagram_.RemoveLinkBetween(link->FromNode(), link->ToNode(), link->GetRelation());
      }
    }
    for (QrvNode* node : nodes) {
      // RemoveNode takes the node out of the diagram but the delete is done here, so the order
      // can't be swapped.
      diagram_.RemoveNode(node);
      delete node;
    }
    forgot = true;
  }
  // The pending selection is cleaned even when the object has no box or line in the diagram; that
  // alone asks for no redraw.
  auto& pending = diagram_.PendingSelection();
  pending.erase(std::remove(pending.begin(), pending.end(), object), pending.end());
  // When the view itself goes, the window falls back to showing no view, and that needs a rebuild
  // although no node was removed.
  if (object == GetView()) {
    SetView(nullptr);
    forgot = true;
  }
  if (forgot) host_.RequestRedraw(RedrawKind::kRebuild);
}

// ---- the diagram -------------------------------------------------------------------------

void QrvWindowCore::Rebuild() {
  // The nodes a drag holds go with the rebuild.
  CancelDrag();
  // These point at the nodes and links that the rebuild replaces. A command that works on
  // popupNode_ or selectedLink_ must therefore read it before it causes a rebuild.
  hoverNode_ = nullptr;
  popupNode_ = nullptr;
  selectedLink_ = nullptr;
  diagram_.Rebuild(*this);
}

void QrvWindowCore::PaintArea(const Rectangle& area) {
  diagram_.PaintAndSetTitle(*this, area);
}

// Asks the host to scroll to the top left corner of the class's cell. Returns false without
// scrolling when the diagram has no node for the class.
bool QrvWindowCore::ScrollToClass(const ModelClass* cls) {
  QrvNode* node = diagram_.FindNodeOfClass(cls);
  if (!node) return false;
  host_.ScrollToPoint({QrvCellPixel(node->Rect().left, diagram_.GetCellWidth()),
                       QrvCellPixel(node->Rect().top, diagram_.GetCellHeight())});
  return true;
}

// ---- mouse protocol ---------------------------------------------------------------------

bool QrvWindowCore::IsDragging() const {
  // moveSelection_ and movingNode_ need no test of their own: RightPress sets them only after
  // rightDragMode_.
  return pressedNode_ || pressedLink_ || rubberActive_ || rightDragMode_ || endDragMode_;
}

void QrvWindowCore::CancelDrag() {
  // Read before the flags are cleared, because afterwards it would be false in every case. It
  // keeps the pointer and the feedback untouched when there was no drag to cancel.
  const bool was = IsDragging();
  // Nodes moved by a selection move go back where they were.
  if (moveSelection_) {
    // movingFrom_ runs parallel to movingNodes_, entry for entry. MouseMove shifts the real nodes
    // during a selection move, so cancelling has to write the old rectangles back; a single move
    // shifts only an outline and needs no undo.
    for (size_t i = 0; i < movingNodes_.size() && i < movingFrom_.size(); ++i) {
      movingNodes_[i]->PlaceRect(movingFrom_[i]);
    }
  }
  pressedNode_ = nullptr;
  pressedLink_ = nullptr;
  rubberActive_ = false;
  band_.reset();
  rightDragMode_ = false;
  endDragMode_ = false;
  moveSelection_ = false;
  movingNode_ = nullptr;
  movingNodes_.clear();
  movingFrom_.clear();
  moveCellShown_ = false;
  endDrag_ = QrvEndDrag{};
  if (was) {
    host_.SetPointer(QrvPointer::Normal);
    host_.FeedbackChanged();
  }
}

void QrvWindowCore::MouseDown(Point p, int32_t button, int32_t modifiers, int32_t clicks) {
  const bool shift = (modifiers & kQrvShift) != 0;
  const bool ctrl = (modifiers & kQrvCtrl) != 0;
  if (button == kQrvLeftButton) {
    // The two buttons don't mix: while the right button drags, a left press is ignored, and
    // MouseUp ignores its release in the same way.
    if (rightDragMode_ || endDragMode_) return;
    if (clicks == 2 && !shift && !ctrl) {
      // With both pressed pointers empty, the release that follows a double click neither selects
      // anything nor creates a relation.
      pressPoint_ = p;
      pressedNode_ = nullptr;
      pressedLink_ = nullptr;
      if (QrvNode* node = diagram_.FindNodeAtPoint(p)) {
        if (ModelClass* cls = ClassOf(node)) cls->ShowClassWindow();
      } else if (QrvLink* link = diagram_.FindLinkAtPoint(p)) {
        if (Relation* relation = link->GetRelation()) relation->OpenWindow(GetPlatformWindow());
      } else if (GetObjectbase()) {
        // No names means the question was not answered with any, and nothing is added. The point
        // goes along so that the new classes can be placed where the double click was.
        if (std::optional<std::string> names = AskNewClassNames(GetObjectbase(), this)) {
          GetObjectbase()->AddNewClassesToWindow(*this, p, *names);
        }
        host_.FillListWindow();
      }
      return;
    }
    LeftPress(p);
    return;
  }
  if (button != kQrvRightButton) return;
  // The focus is taken even when the press is then ignored because a drag is running.
  host_.TakeFocus();
  if (pressedNode_ || pressedLink_ || rubberActive_ || rightDragMode_ || endDragMode_) return;
  // Ctrl starts a move, with or without shift. The right button alone opens the popup, and with
  // shift alone it does nothing.
  if (ctrl) {
    RightPress(p, modifiers);
  } else if (!shift) {
    OpenPopupAt(p);
  }
}

// Tries a node, then a link, then empty ground, where a rubber band starts. The popup node and the
// selected link are forgotten first, so a later delete command does not act on an earlier choice.
void QrvWindowCore::LeftPress(Point p) {
  pressPoint_ = p;
  pressedNode_ = diagram_.FindNodeAtPoint(p);
  popupNode_ = nullptr;
  selectedLink_ = nullptr;
  dragPoint_ = pressPoint_;
  if (!pressedNode_) {
    pressedLink_ = diagram_.FindLinkAtPoint(p);
    if (!pressedLink_) {
      rubberActive_ = true;
      host_.SetPointer(QrvPointer::Band);
      bandAnchor_ = pressPoint_;
      // The band starts with no size at the press point; MouseMove spans it between bandAnchor_
      // and the pointer.
      band_ = Rectangle(p.x, p.y, p.x, p.y);
      host_.FeedbackChanged();
      return;
    }
    // The link counts as selected from the press on, not only from the release.
    selectedLink_ = pressedLink_;
  }
  host_.FeedbackChanged();
}

void QrvWindowCore::RightPress(Point p, int32_t modifiers) {
  (void)modifiers;
  // Set before the hit test, so even a press on empty ground holds the right drag mode until the
  // release, and left presses are ignored for that time.
  rightDragMode_ = true;
  pressPoint_ = p;
  movingNode_ = diagram_.FindNodeAtPoint(p);
  // Whatever an earlier press collected is not moved again.
  movingNodes_.clear();
  movingFrom_.clear();
  moveSelection_ = false;
  if (movingNode_) {
    // The selection moves when the pressed box is one of it; else the box alone.
    if (movingNode_->IsSelected()) {
      // Records each selected node with its rectangle at the press, in step. CancelDrag, the
      // refusal of a move and the test for a real change all compare against or return to these.
      for (GraphNode* node : diagram_.Nodes()) {
        if (!node->IsSelected()) continue;
        movingNodes_.push_back(static_cast<QrvNode*>(node));
        movingFrom_.push_back(node->Rect());
      }
      moveSelection_ = true;
    }
    host_.SetPointer(QrvPointer::Move);
    const Point cell = NodeGridOf(*movingNode_);
    // moveCell_ starts on the pressed box's cell. For a selection it serves as the reference from
    // which MouseMove measures its steps; for a single box it is the cell the outline shows and
    // the release uses.
    moveCell_ = Rectangle(cell.x, cell.y, cell.x, cell.y);
    // A selection shows its own boxes moving, so the separate cell outline is only for a single
    // box.
    moveCellShown_ = !moveSelection_;
    host_.FeedbackChanged();
    return;
  }
  if (diagram_.HitEndSquare(p, *this)) {
    movingNode_ = nullptr;
    moveSelection_ = false;
    endDragMode_ = true;
    host_.SetPointer(QrvPointer::Move);
    host_.FeedbackChanged();
  } else {
    // Emptying endDrag_ on a miss leaves no link in it, so the release finds no end to drop.
    endDrag_ = QrvEndDrag{};
  }
}

std::vector<QrvPopupItem> QrvWindowCore::NodePopupItems() const {
  std::vector<QrvPopupItem> items = {{kCmdOpenClassWindow, kOpenClassText},
                                     {kCmdClassInformation, kInformationText},
                                     {},
                                     {kCmdNewRelation, kNewRelationText},
                                     {},
                                     {kCmdQrvDelete, kDeleteText}};
  // Pasting connected classes works on a view, so it is offered only when one is shown, the same
  // condition as its row in the command table.
  if (GetView()) {
    items.push_back({});
    items.push_back({kCmdPasteConnected, kPasteConnectedText});
  }
  return items;
}

std::vector<QrvPopupItem> QrvWindowCore::LinkPopupItems() {
  return {{kCmdEditRelation, kEditRelationText}, {}, {kCmdQrvDelete, kDeleteText}};
}

void QrvWindowCore::OpenPopupAt(Point p) {
  if (QrvNode* node = diagram_.FindNodeAtPoint(p)) {
    // The selection is cut down to the clicked box, so commands that go by the selection and
    // commands that go by popupNode_ mean the same class. Both are set before the popup opens,
    // since its commands read them.
    diagram_.ClearSelection(*this);
    node->SetSelectedFlag(true);
    popupNode_ = node;
    host_.RequestRedraw(RedrawKind::kRepaint);
    host_.ShowPopup(NodePopupItems(), p);
    return;
  }
  if (QrvLink* link = diagram_.FindLinkAtPoint(p)) {
    selectedLink_ = link;
    host_.ShowPopup(LinkPopupItems(), p);
  }
}

void QrvWindowCore::MouseMove(Point p) {
  if (rightDragMode_) {
    if (moveSelection_) {
      const Point cell = CellOf(p);
      // The step is counted from the last cell, not from the press. If moveCell_ is at column 4
      // and the pointer reaches column 6, dx is 2 and moveCell_ moves on to 6; further movement
      // inside that cell gives 0.
      const int32_t dx = cell.x - moveCell_.left;
      const int32_t dy = cell.y - moveCell_.top;
      host_.AutoScroll(ToPixel(p));
      for (QrvNode* node : movingNodes_) node->MoveRect(dx, dy);
      if (dx != 0 || dy != 0) {
        moveCell_ = Rectangle(cell.x, cell.y, moveCell_.right, moveCell_.bottom);
        host_.FeedbackChanged();
      }
    } else if (movingNode_) {
      host_.AutoScroll(ToPixel(p));
      // Only the outline follows the pointer here. The box itself stays put until ApplySingleMove,
      // so a cancelled move has nothing to restore.
      const Point cell = CellOf(p);
      moveCell_ = Rectangle(cell.x, cell.y, cell.x, cell.y);
      moveCellShown_ = true;
      dragPoint_ = p;
      host_.FeedbackChanged();
    } else if (endDrag_.link && endDragMode_) {
      host_.AutoScroll(ToPixel(p));
      // The frame moves by the distance since the last event, which is why pressPoint_ is advanced
      // right after. From x 100 to 110 and then 115 it moves 10 and then 5; without the update the
      // second step would add 15.
      endDrag_.frame.Move(p.x - pressPoint_.x, p.y - pressPoint_.y);
      pressPoint_ = p;
      host_.FeedbackChanged();
    }
    return;
  }
  if (pressedNode_) {
    QrvNode* node = diagram_.FindNodeAtPoint(p);
    // Over empty ground the last node stays highlighted, because the hover node changes only when
    // another node is hit.
    if (node && node != hoverNode_) hoverNode_ = node;
    host_.AutoScroll(ToPixel(p));
    dragPoint_ = p;
    host_.FeedbackChanged();
    return;
  }
  QrvNode* node = diagram_.FindNodeAtPoint(p);
  // Without a pressed box, a newly hovered node is also selected in the class list. The test
  // against hoverNode_ keeps this from happening at each movement inside the same box.
  if (node && node != hoverNode_) {
    hoverNode_ = node;
    host_.SelectClassInList(ClassOf(node));
    host_.FeedbackChanged();
  }
  if (pressedLink_) {
    dragPoint_ = p;
    host_.AutoScroll(ToPixel(p));
    host_.FeedbackChanged();
  } else if (rubberActive_ && band_) {
    host_.AutoScroll(ToPixel(p));
    band_ = Normalised(bandAnchor_, p);
    host_.FeedbackChanged();
  }
}

// A release is handled only for the drag its own button started: left releases are dropped during
// a right drag, and a right release is dropped while a left press holds a box.
void QrvWindowCore::MouseUp(Point p, int32_t button, int32_t modifiers) {
  if (button == kQrvLeftButton) {
    if (rightDragMode_ || endDragMode_) return;
    LeftRelease(p, modifiers);
    return;
  }
  if (button == kQrvRightButton && (!pressedNode_ || rightDragMode_ || endDragMode_)) {
    RightRelease(p);
  }
}

// Three outcomes are collected and acted on only after the drag state has been cleared: a new
// relation or a joined pair rebuilds all windows, a plain click or band selection just repaints.
// Releasing over empty ground after pressing a box changes nothing.
void QrvWindowCore::LeftRelease(Point p, int32_t modifiers) {
  bool created = false;
  bool clicked = false;
  bool paired = false;
  if (pressedNode_) {
    dragPoint_ = p;
    if (QrvNode* node = diagram_.FindNodeAtPoint(p)) {
      // Each axis is tested on its own, and exactly 10 is still a click: a shift of (10, 10)
      // selects, while (11, 0) is a drag. The widening to 64 bits keeps the subtraction from
      // overflowing for far-apart coordinates.
      const bool moved = std::abs(int64_t{p.x} - pressPoint_.x) > kClickWobble ||
                         std::abs(int64_t{p.y} - pressPoint_.y) > kClickWobble;
      // Moving far enough and coming back to the same box also counts as a drag. From and to are
      // then the same class, which is how a class gets a relation to itself.
      if (node != pressedNode_ || moved) {
        ModelClass* from = ClassOf(pressedNode_);
        ModelClass* to = ClassOf(node);
        if (from && to && GetObjectbase()) {
          // Only the class the line starts from is checked for the right to change here; the
          // target class is not asked.
          if (!from->MayCurrentUserChange()) {
            ShowRefusal(kClassNoRightText);
          } else {
            GetObjectbase()->GetRelationLists().CreateRelationship(GetPlatformWindow(), from, to);
            created = true;
          }
        }
      } else if (modifiers & kQrvCtrl) {
        diagram_.ToggleNodeAtPoint(ToPixel(p), *this);
        clicked = true;
      } else {
        diagram_.SelectNodeExclusive(node, *this);
        clicked = true;
      }
    }
  } else if (pressedLink_) {
    dragPoint_ = p;
    QrvLink* link = diagram_.FindLinkAtPoint(p);
    // Releasing on the pressed link selects it. Releasing on another link tries to join the two
    // relations, and only a successful join leads to a rebuild.
    if (link == pressedLink_) {
      diagram_.SelectLinkExclusive(link->GetRelation(), link, *this);
      clicked = true;
    } else if (link && GetObjectbase()) {
      paired = diagram_.CombineRelationLinks(*this, pressedLink_, link, *GetObjectbase());
      clicked = true;
    }
  } else if (rubberActive_) {
    if (band_) {
      // Has to happen before band_ is reset below, because IsInsideRubberBand reports false for
      // everything once the band is gone.
      diagram_.SelectNodesInFrame(*this);
      diagram_.SelectMarkedNodes();
      host_.SetPointer(QrvPointer::Normal);
    }
    diagram_.ClearLinkSelection();
    clicked = true;
  }
  // All press state is emptied before the windows are updated, so a rebuild finds no drag to
  // cancel and no pointer to a node it replaces.
  rubberActive_ = false;
  band_.reset();
  pressedNode_ = nullptr;
  pressedLink_ = nullptr;
  pressPoint_ = {0, 0};
  dragPoint_ = {0, 0};
  host_.FeedbackChanged();
  if (paired) {
    // The joined half's line went with the pairing.
    selectedLink_ = nullptr;
    RebuildAll();
  } else if (created) {
    RebuildAll();
  } else if (clicked) {
    RepaintView();
  }
}

void QrvWindowCore::RightRelease(Point p) {
  bool rebuild = false;
  bool repaint = false;
  // Tested first because movingNode_ is set during a selection move too; the other order would
  // move only the pressed box.
  if (moveSelection_) {
    repaint = ApplySelectionMove();
    pressedNode_ = nullptr;
    popupNode_ = nullptr;
  } else if (movingNode_) {
    ApplySingleMove();
    rebuild = true;
    movingNode_ = nullptr;
    pressedNode_ = nullptr;
    popupNode_ = nullptr;
  } else if (endDrag_.link) {
    // An end dropped on empty ground leaves the relation as it was and needs no rebuild.
    const bool hadNode = diagram_.FindNodeAtPoint(p) != nullptr;
    if (hadNode) {
      ApplyEndDrop(p);
      rebuild = true;
    }
    endDrag_ = QrvEndDrag{};
  }
  host_.SetPointer(QrvPointer::Normal);
  // Must be false before RebuildAll. Rebuild calls CancelDrag, which would take a move still
  // marked as running for an aborted one and put the boxes back.
  moveSelection_ = false;
  endDragMode_ = false;
  rightDragMode_ = false;
  moveCellShown_ = false;
  movingNodes_.clear();
  movingFrom_.clear();
  host_.FeedbackChanged();
  if (rebuild) {
    RebuildAll();
  } else if (repaint) {
    RepaintView();
  }
}

// Moves one box to the outlined cell if that is free and the class may be changed; otherwise the
// box stays where it is.
void QrvWindowCore::ApplySingleMove() {
  QrvNode* node = movingNode_;
  ModelClass* cls = ClassOf(node);
  if (!node || !cls) return;
  const Point cell{moveCell_.left, moveCell_.top};
  // No node is excepted, so the box's own cell counts as taken. Dropping it where it started
  // therefore stores nothing and doesn't mark the objectbase as modified.
  if (!HasNodeOnCell(diagram_, cell, nullptr)) {
    if (!cls->MayCurrentUserChange()) {
      ShowRefusal(kClassNoRightText);
    } else {
      StorePosition(*cls, cell);
      node->PlaceRect(Rectangle(cell.x, cell.y, cell.x, cell.y));
      node->SetSelectedFlag(false);
      if (GetObjectbase()) GetObjectbase()->SetModified();
    }
  }
  diagram_.RelinkNode(node);
}

// Settles the boxes that MouseMove has already shifted. The result says whether there was anything
// to settle and so whether to repaint, not whether a box really moved.
bool QrvWindowCore::ApplySelectionMove() {
  if (movingNodes_.empty()) return false;
  // Boxes whose classes may not change go back first, so the others see them there.
  bool refused = false;
  // Holds indexes instead of nodes, so that movingFrom_ can still be looked up for each box.
  std::vector<size_t> movable;
  for (size_t i = 0; i < movingNodes_.size(); ++i) {
    ModelClass* cls = ClassOf(movingNodes_[i]);
    if (!cls) continue;
    if (!cls->MayCurrentUserChange()) {
      movingNodes_[i]->PlaceRect(movingFrom_[i]);
      refused = true;
      continue;
    }
    movable.push_back(i);
  }
  for (size_t i : movable) {
    QrvNode* node = movingNodes_[i];
    // A taken cell pushes the box down two rows at a time until one is free: if (3, 5) and (3, 7)
    // are taken, it lands on (3, 9). The box itself is excepted, as it already stands on its
    // shifted cell.
    Point cell = NodeGridOf(*node);
    while (HasNodeOnCell(diagram_, cell, node)) cell.y += 2;
    node->PlaceRect(Rectangle(cell.x, cell.y, cell.x, cell.y));
    // A box that ends up on its starting cell is neither stored nor counted as a modification.
    if (node->Rect() != movingFrom_[i]) {
      StorePosition(*ClassOf(node), cell);
      if (GetObjectbase()) GetObjectbase()->SetModified();
    }
    diagram_.RelinkNode(node);
  }
  // The boxes that were put back, and those without a class, get their lines renewed here, since
  // the loop above covers only the movable ones.
  for (size_t i = 0; i < movingNodes_.size(); ++i) {
    if (std::find(movable.begin(), movable.end(), i) == movable.end()) {
      diagram_.RelinkNode(movingNodes_[i]);
    }
  }
  movingNodes_.clear();
  movingFrom_.clear();
  // One message stands for all refused boxes, however many there were; the others have moved all
  // the same.
  if (refused) ShowRefusal(kMoveNoRightText);
  return true;
}

// Works in a fixed order: find the classes the move touches, check the rights on all of them, see
// whether the end would move at all, ask, and only then change the relation. A return on the way
// leaves the model untouched.
void QrvWindowCore::ApplyEndDrop(Point p) {
  QrvNode* node = diagram_.FindNodeAtPoint(p);
  ModelClass* target = ClassOf(node);
  Relation* relation = endDrag_.link ? endDrag_.link->GetRelation() : nullptr;
  if (!target || !relation || !GetObjectbase()) return;
  // slotNode marks a drag of the source end and relationNode one of the target end. With neither
  // set there is no end to move.
  const bool sourceEnd = endDrag_.slotNode != nullptr;
  if (!sourceEnd && !endDrag_.relationNode) return;
  // The classes whose slots or links the drop changes: the end's old and new class, and
  // for a slot that moves with a reverse half, the class at the other end.
  ModelClass* from = relation->GetFromClass();
  ModelClass* to = relation->GetToClass();
  // Dragging the source end of a relation from A to B onto C touches C and A; B joins them for
  // inheritance or when the reverse half has a slot. Dragging the target end always touches all
  // three.
  std::vector<ModelClass*> changed = {target, sourceEnd ? from : to};
  Relation* partner = relation->GetPartner();
  if (relation->GetKind() == RelationKind::kInheritance || !sourceEnd ||
      (partner && partner->GetImplementingSlot())) {
    changed.push_back(sourceEnd ? to : from);
  }
  for (ModelClass* cls : changed) {
    // One class without the right stops the whole drop. A missing class is passed over.
    if (cls && !cls->MayCurrentUserChange()) {
      ShowRefusal(kClassNoRightText);
      return;
    }
  }
  RelationLists& lists = GetObjectbase()->GetRelationLists();
  PlatformWindow* window = GetPlatformWindow();
  // The move is confirmed before it is checked.
  const bool moves = sourceEnd ? RelationLists::MovesSource(relation, target)
                               : RelationLists::MovesTarget(relation, target);
  if (!moves) return;
  // The answer is not judged here; it is handed on to the relation lists whichever it is.
  const Answer answer = ServicesOf(GetObjectbase()).Ask(RelationLists::MoveEndQuestion(window));
  if (sourceEnd) {
    lists.MoveRelationSource(relation, target, answer, window);
  } else {
    lists.MoveRelationTarget(relation, target, answer, window);
  }
}

// Built afresh from the drag state on each call, so there is no stored copy to keep in step with
// the mouse handlers.
QrvFeedback QrvWindowCore::GetFeedback() const {
  QrvFeedback feedback;
  // The right button uses pressPoint_ and dragPoint_ for its own purposes, so the line is drawn
  // only for a left drag from a box or link.
  if (!rightDragMode_ && (pressedNode_ || pressedLink_)) {
    feedback.line = std::make_pair(pressPoint_, dragPoint_);
  }
  if (rubberActive_ && band_) feedback.band = band_;
  if (rightDragMode_ && moveSelection_) {
    for (const QrvNode* node : movingNodes_)
      feedback.cellOutlines.push_back(diagram_.BoxCell(*node));
  } else if (rightDragMode_ && movingNode_ && moveCellShown_) {
    feedback.cellOutlines.push_back(CellRect({moveCell_.left, moveCell_.top}));
  }
  if (endDragMode_ && endDrag_.link) feedback.endFrame = endDrag_.frame;
  if (hoverNode_) feedback.highlighted.push_back(hoverNode_);
  // Left out when it is the hover node as well, so that no node is listed twice.
  if (pressedNode_ && pressedNode_ != hoverNode_) feedback.highlighted.push_back(pressedNode_);
  return feedback;
}

// ---- commands ---------------------------------------------------------------------------

void QrvWindowCore::RepaintView() {
  // With a view, only the windows showing that view are repainted, since positions and selection
  // belong to it; without one, the update goes to the windows through the objectbase.
  if (!GetObjectbase()) return;
  if (GetView()) {
    GetObjectbase()->GetWindowRegistry().RepaintViewWindows(RedrawKind::kRepaint, GetView());
  } else {
    GetObjectbase()->UpdateWindows(RedrawKind::kRepaint, nullptr, nullptr);
  }
}

void QrvWindowCore::RebuildAll() {
  if (GetObjectbase()) GetObjectbase()->UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
}

void QrvWindowCore::ShowRefusal(int32_t textId) {
  ServicesOf(GetObjectbase()).ShowError(LoadResourceString(textId), 0, GetPlatformWindow());
}

// Returns true without asking when warnings are switched off or there is no objectbase. When it
// does ask, only Yes lets the caller go on; any other answer stops it.
bool QrvWindowCore::AskWarning(int32_t textId) {
  if (!GetObjectbase() || !GetObjectbase()->GetLayoutOptions().warnings.IsSet()) return true;
  return ServicesOf(GetObjectbase()).AskYesNo(LoadResourceString(textId), 0, GetPlatformWindow()) ==
         Answer::Yes;
}

// Does nothing for the first class in the list, which can't be deleted this way. It doesn't check
// rights either, so callers must do that before.
void QrvWindowCore::DeleteClass(ModelClass* cls) {
  if (!GetObjectbase() || !cls || GetObjectbase()->GetClassList().IndexOf(cls) == 0) return;
  // Relations, view placements and the list entry are removed while the class still exists;
  // deleting it first would leave them pointing at freed memory.
  GetObjectbase()->GetModelContext().RemoveRelationsOfClass(*cls);
  GetObjectbase()->RemoveClassFromViews(*cls);
  GetObjectbase()->GetClassList().Remove(cls);
  delete cls;  // its windows forget it
  GetObjectbase()->SetModified();
}

// Acts on the first of these that is set: the popup's box, the selected link, the selected
// classes. A cut skips the question and also the link, because CopyCommand puts only classes on
// the clipboard.
void QrvWindowCore::DeleteCommand(bool cut) {
  if (!GetObjectbase()) return;
  const bool ask = !cut;
  if (popupNode_) {
    if (ask && !AskWarning(kDeleteClassesQuestion)) return;
    // Read before popupNode_ is cleared. The node itself is removed when the class is deleted, so
    // nothing may refer to it after that.
    ModelClass* cls = ClassOf(popupNode_);
    diagram_.ClearSelection(*this);
    popupNode_ = nullptr;
    if (cls && !cls->MayCurrentUserChange()) {
      ShowRefusal(kClassNoRightText);
      return;
    }
    DeleteClass(cls);
    RebuildAll();
    return;
  }
  if (selectedLink_ && !cut) {
    if (!AskWarning(kDeleteRelationQuestion)) return;
    QrvLink* link = selectedLink_;
    Relation* relation = link->GetRelation();
    if (!relation) return;
    // Both ends are noted now because the update after the deletion needs them, and the relation
    // may no longer be read by then.
    ModelClass* from = relation->GetFromClass();
    ModelClass* to = relation->GetToClass();
    const bool hasSlot = relation->GetImplementingSlot() != nullptr;
    // A relation with a slot also changes the class holding that slot, so the right to change the
    // source class is needed as well.
    if (!relation->MayCurrentUserChange() || (hasSlot && from && !from->MayCurrentUserChange())) {
      ShowRefusal(kRelationNoRightText);
      return;
    }
    // The line leaves the diagram while its relation still stands; the deletion then
    // reads the relation from deletingRelation_.
    deletingRelation_ = relation;
    selectedLink_ = nullptr;
    diagram_.RemoveLinkBetween(link->FromNode(), link->ToNode(), relation);
    // The user is asked about the reverse half only where the question applies; otherwise it
    // counts as No.
    const Answer deleteReverse =
        RelationLists::AsksAboutReverse(relation)
            ? ServicesOf(GetObjectbase())
                  .Ask(RelationLists::DeleteReverseQuestion(GetPlatformWindow()))
            : Answer::No;
    GetObjectbase()->GetRelationLists().DeleteSelectedRelation(*this, deleteReverse);
    // Cleared at once, since GetSelectedLinkRelation would otherwise go on handing out the deleted
    // relation.
    deletingRelation_ = nullptr;
    GetObjectbase()->UpdateWindows(RedrawKind::kRebuild, from, to);
    return;
  }
  std::vector<ModelClass*> classes;
  // An empty selection ends the command before any question is asked.
  if (!diagram_.CollectSelectedClasses(classes)) return;
  if (ask && !AskWarning(kDeleteClassesQuestion)) return;
  bool refused = false;
  // A class that may not be changed is skipped and the rest are still deleted; a single message
  // follows at the end. The list holds classes, not nodes, because each deletion removes nodes
  // from the diagram.
  for (ModelClass* cls : classes) {
    if (!cls->MayCurrentUserChange()) {
      refused = true;
      continue;
    }
    DeleteClass(cls);
  }
  if (refused) ShowRefusal(kClassNoRightText);
  RebuildAll();
}

// Returns true only when the clipboard took the classes, and the cut command relies on this before
// it deletes. An empty selection leaves the clipboard as it is.
bool QrvWindowCore::CopyCommand() {
  std::vector<ModelClass*> classes;
  diagram_.CollectSelectedClasses(classes);
  if (classes.empty()) return false;
  TransferBuffer buffer(ServicesOf(GetObjectbase()));
  Objectbase::WriteClassList(buffer, classes);
  return buffer.PutToClipboard(ClipboardFormat::Classes);
}

// Each row joins a command id with its action, the test that enables it and, for switches, the
// test for its tick. One constant table serves all windows, so the lambdas get the window as an
// argument and keep no state.
const CommandTable<QrvWindowCore>& QrvWindowCore::Commands() {
  using W = QrvWindowCore;
  // The helpers are static so that the rows' lambdas can use them without a capture.
  static constexpr auto always = AlwaysEnabled<W>;
  static constexpr auto never = NeverEnabled<W>;
  static constexpr auto ignore = IgnoreCommand<W>;
  static constexpr auto hasView = [](const W& w) { return w.GetView() != nullptr; };
  static constexpr auto hasEditors = [](const W& w) {
    return UpperLayersOf(w.GetObjectbase()).modelEditors != nullptr;
  };
  static constexpr auto hasRelationDialogs = [](const W& w) {
    return UpperLayersOf(w.GetObjectbase()).relationDialogs != nullptr;
  };
  // The view commands rebuild the diagram of the view they changed.
  static constexpr auto afterViewChange = [](W& w) {
    // The rebuild also drops the popup node and the selected link, so an action must be done with
    // them before it calls this.
    w.Rebuild();
    w.host_.RequestRedraw(RedrawKind::kRepaint);
  };
  static constexpr CommandRow<W> kRows[] = {
      {kCmdNewClass,
       [](W& w, uint16_t) {
         if (!w.GetObjectbase()) return;
         if (std::optional<std::string> names = AskNewClassNames(w.GetObjectbase(), &w)) {
           // Without a point, unlike the double click on empty ground, which passes the place
           // along with the names.
           w.GetObjectbase()->AddNewClasses(nullptr, *names);
         }
       },
       [](const W& w) { return HooksOf(w.GetObjectbase()).classOperations != nullptr; }},
      // Only what reached the clipboard is deleted.
      {kCmdCut,
       [](W& w, uint16_t) {
         if (w.CopyCommand()) w.DeleteCommand(true);
       },
       always},
      {kCmdCopy, [](W& w, uint16_t) { w.CopyCommand(); }, always},
      {kCmdPaste,
       [](W& w, uint16_t) {
         if (w.GetObjectbase()) {
           w.GetObjectbase()->PasteClasses(w);
           // The pasted classes belong to the objectbase, so the other windows are rebuilt too.
           w.RebuildAll();
         }
       },
       always},
      {kCmdQrvDelete, [](W& w, uint16_t) { w.DeleteCommand(false); }, always},
      {kCmdClassInformation,
       [](W& w, uint16_t) {
         // ClassOf gives null when no popup node is set, and the command then does nothing.
         if (ModelClass* cls = ClassOf(w.popupNode_)) {
           cls->GetEditWindow(w.GetPlatformWindow());
           if (w.GetObjectbase()) w.GetObjectbase()->SetModified();
         }
       },
       hasEditors},
      {kCmdNewRelation,
       [](W& w, uint16_t) {
         if (ModelClass* cls = ClassOf(w.popupNode_); cls && w.GetObjectbase()) {
           if (!cls->MayCurrentUserChange()) {
             w.ShowRefusal(kClassNoRightText);
           } else {
             w.GetObjectbase()->GetRelationLists().RunCreateRelationshipDialog(
                 w.GetPlatformWindow(), cls);
           }
         }
       },
       hasRelationDialogs},
      {kCmdEditRelation,
       [](W& w, uint16_t) {
         // A link can be without a relation, so both are checked before the window is opened.
         if (w.selectedLink_ && w.selectedLink_->GetRelation()) {
           w.selectedLink_->GetRelation()->OpenWindow(w.GetPlatformWindow());
           w.host_.RequestRedraw(RedrawKind::kRepaint);
         }
       },
       hasRelationDialogs},
      {kCmdOverview, [](W& w, uint16_t) { w.host_.ShowOverview(!w.host_.IsOverviewVisible()); },
       always, [](const W& w) { return w.host_.IsOverviewVisible(); }},
      {kCmdClassList,
       [](W& w, uint16_t) {
         if (w.host_.IsListWindowVisible()) {
           w.host_.ShowListWindow(false);
         } else {
           // Filled before it is shown, so the list is up to date each time it appears.
           w.host_.FillListWindow();
           w.host_.ShowListWindow(true);
         }
       },
       always, [](const W& w) { return w.host_.IsListWindowVisible(); }},
      {kCmdCopyDiagram, [](W& w, uint16_t) { w.host_.CopyDiagramPicture(w.GetExtent()); }, always},
      {kCmdViewOff,
       [](W& w, uint16_t) {
         // The view is tested again here, so the action is harmless without one even if the
         // enabling test was not consulted.
         if (w.GetView()) {
           w.SetView(nullptr);
           afterViewChange(w);
         }
       },
       hasView},
      {kCmdPasteConnected,
       [](W& w, uint16_t) {
         if (w.GetView()) {
           w.diagram_.PasteConnectedClasses(w);
           afterViewChange(w);
         }
       },
       hasView},
      {kCmdRemoveFromView,
       [](W& w, uint16_t) {
         if (w.GetView()) {
           w.diagram_.RemoveSelectedFromView(w);
           afterViewChange(w);
         }
       },
       hasView},
      {kCmdShowLabels,
       [](W& w, uint16_t) {
         // This switch and the three after it live in this window's own diagram. They need only a
         // repaint here, with no rebuild and no update of other windows.
         w.diagram_.SetShowLabels(!w.diagram_.GetShowLabels());
         w.host_.RequestRedraw(RedrawKind::kRepaint);
       },
       always, [](const W& w) { return w.diagram_.GetShowLabels(); }},
      {kCmdShowDerivation,
       [](W& w, uint16_t) {
         w.diagram_.SetShowDerivation(!w.diagram_.GetShowDerivation());
         w.host_.RequestRedraw(RedrawKind::kRepaint);
       },
       always, [](const W& w) { return w.diagram_.GetShowDerivation(); }},
      {kCmdShowContainment,
       [](W& w, uint16_t) {
         w.diagram_.SetShowContainment(!w.diagram_.GetShowContainment());
         w.host_.RequestRedraw(RedrawKind::kRepaint);
       },
       always, [](const W& w) { return w.diagram_.GetShowContainment(); }},
      {kCmdShowReference,
       [](W& w, uint16_t) {
         w.diagram_.SetShowReference(!w.diagram_.GetShowReference());
         w.host_.RequestRedraw(RedrawKind::kRepaint);
       },
       always, [](const W& w) { return w.diagram_.GetShowReference(); }},
      {kCmdRelationFont,
       [](W& w, uint16_t) {
         w.diagram_.ChooseRelationFont(w);
         // A new relation font leaves the cell size alone, so a repaint is enough; the class font
         // below needs a rebuild.
         if (w.GetObjectbase())
           w.GetObjectbase()->UpdateWindows(RedrawKind::kRepaint, nullptr, nullptr);
       },
       always},
      {kCmdQrvSelectAll,
       [](W& w, uint16_t) {
         w.diagram_.SelectAll();
         w.host_.RequestRedraw(RedrawKind::kRepaint);
       },
       always},
      {kCmdArrange,
       [](W& w, uint16_t) {
         w.diagram_.ArrangeLikeClassHierarchy(w, false);
         afterViewChange(w);
       },
       always},
      {kCmdClassFont,
       [](W& w, uint16_t) {
         w.diagram_.ChooseClassFont(w);
         // The cell size is derived from the class font, so this has to follow the choice. New
         // cell sizes shift every box, hence the rebuild.
         w.diagram_.SetCellSizeFromClassFont(w);
         w.RebuildAll();
       },
       always},
      {kCmdRemoveSelection,
       [](W& w, uint16_t) {
         w.diagram_.ClearSelection(w);
         w.host_.RequestRedraw(RedrawKind::kRepaint);
       },
       always},
      {kCmdOpenClassWindow,
       [](W& w, uint16_t) {
         if (ModelClass* cls = w.popupNode_ ? ClassOf(w.popupNode_) : nullptr) {
           cls->ShowClassWindow();
           if (w.GetObjectbase()) w.GetObjectbase()->SetModified();
         }
       },
       hasEditors},
      // The class tree's items of the shared bar: taken, never enabled here.
      {kCmdPrintClassHierarchy, ignore, never},
      {kCmdNothing, ignore, never},
      {kCmdNothing700, ignore, never},
      {kCmdSelectAll, ignore, never},
      {kCmdPrintHorizontal, ignore, never},
      {kCmdPrintVertical, ignore, never},
  };
  // Everything else (the objectbase's dialogs, generating, make, printing) is the
  // application's, as in the class tree.
  static constexpr CommandTable<W> kTable{kRows};
  return kTable;
}

// This and the two queries below read the same table, so a command's action, enabled state and
// tick can't drift apart.
bool QrvWindowCore::ExecuteCommand(uint16_t id) {
  return Commands().Execute(*this, id);
}

std::optional<bool> QrvWindowCore::IsCommandEnabled(uint16_t id) const {
  return Commands().IsEnabled(*this, id);
}

std::optional<bool> QrvWindowCore::IsCommandChecked(uint16_t id) const {
  return Commands().IsChecked(*this, id);
}

}  // namespace zuv
