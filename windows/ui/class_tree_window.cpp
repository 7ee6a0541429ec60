/*
 * Shows an objectbase's classes and instances as a graph and turns mouse and menu input into
 * changes of the model. Mouse handlers find a node in the layout and keep it as the hovered or
 * dragged node; the popup and many command handlers then act on the hovered node. Model changes
 * are followed by an update of the objectbase's windows. The remembered nodes are plain pointers
 * into the layout, so the mouse state has to be cleared before nodes are replaced or removed.
 * Commands run through one table that also answers whether they are enabled or checked.
 */
#include "windows/ui/class_tree_window.h"

#include <QAction>
#include <QMenu>

#include "foundation/graph.h"
#include "foundation/resource_text.h"
#include "model/class_order_commands.h"
#include "model/document_printing.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_commands.h"
#include "platform/qt/qt_text.h"
#include "print/print_commands.h"
#include "windows/choose_window_font.h"
#include "windows/class_operation_commands.h"
#include "windows/ui/diagram_command_availability.h"
#include "windows/ui/diagram_command_ids.h"
#include "windows/ui/diagram_copy.h"
#include "windows/ui/list_window.h"
#include "windows/ui/objectbase_dialog_commands.h"

namespace zuv {
namespace {

constexpr int32_t kTextImpossibleInheritance = 972;
constexpr int32_t kTextDeleteQuestion = 1574;
constexpr int32_t kTextKeptUnchangeable = 1236;
constexpr int32_t kTextSubclassUnchangeable = 1237;

// Nodes of this kind carry a ModelClass; the code below treats other kinds as instances.
constexpr int32_t kClassNode = 0;

// The popup's items: id and resource text; 0 is a separator.
struct PopupItem {
  uint16_t id;
  int32_t text;
};

// Resource texts mark the shortcut letter with "~", Qt with "&". The id travels as the action's
// data; nothing is connected to the action here.
void AddPopupItem(QMenu& menu, uint16_t id, int32_t text, bool enabled) {
  QAction* action = menu.addAction(ToQString(LoadResourceString(text)).replace('~', '&'));
  action->setData(id);
  action->setEnabled(enabled);
}

// False for null and for an object that is not a ModelObject, so such nodes count as unchangeable.
bool MayChange(const ListObject* object) {
  const auto* model = dynamic_cast<const ModelObject*>(object);
  return model && model->MayCurrentUserChange();
}

}  // namespace

// The layout exists before the first call in the body, and Rebuild comes last, when font,
// objectbase and list window are set. A null objectbase is accepted: the window then stays out of
// the registry and gets no title here.
ClassTreeWindow::ClassTreeWindow(Objectbase* objectbase, QWidget* parent)
    : DiagramWindow(parent), layout_(std::make_unique<ClassTreeLayout>()) {
  Font font;
  font.height = 12;
  SetClassFont(font);
  SetObjectbase(objectbase);
  if (objectbase) {
    // Added before counting, so the number in the title includes this window: the first one open
    // gets "<1>".
    objectbase->GetWindowRegistry().Add(this);
    SetTitle("ZUV/C++ <" + std::to_string(objectbase->GetWindowRegistry().Count()) + ">");
  }
  SetListWindow(new ListWindow(*this, objectbase));
  Rebuild();
}

ClassTreeWindow::~ClassTreeWindow() {
  ClearMouseState();
  // Out of the lists before the layout goes: nothing may paint it half gone.
  if (Objectbase* ob = GetObjectbase()) ob->GetWindowRegistry().RemoveWindow(this);
  layout_.reset();
}

// The assignment destroys the old layout, so the hovered, dragged and target nodes pointing into
// it are dropped first. A null layout is possible, hence the tests of layout_ elsewhere.
void ClassTreeWindow::SetGraphLayout(std::unique_ptr<ClassTreeLayout> layout) {
  ClearMouseState();
  layout_ = std::move(layout);
}

// Cuts the link to an object but leaves its nodes in the layout. The loop goes on after a match,
// as one object may stand behind several nodes. Afterwards ClassOf answers null for such a class
// node, which its callers must expect. A null object is refused early because it would match nodes
// that were already emptied.
void ClassTreeWindow::ForgetObject(const ListObject* object) {
  DiagramWindow::ForgetObject(object);
  if (!object || !layout_) return;
  for (GraphNode* node : layout_->Nodes()) {
    if (node->Object() != object) continue;
    if (node == hoverNode_ || node == dragNode_ || node == reorderTarget_) ClearMouseState();
    node->SetObject(nullptr);
  }
}

// ------------------------------------------------------------------ the diagram

bool ClassTreeWindow::ScrollToClass(ModelClass* cls) {
  if (!layout_ || !cls) return false;
  // A class of the model need not have a node in this window; then nothing scrolls and the answer
  // is false.
  GraphNode* node = layout_->FindNodeOfObject(cls);
  if (!node) return false;
  ScrollToPoint(node->Rect().TopLeft());
  return true;
}

void ClassTreeWindow::DrawDiagram(OutputDevice& device) {
  if (GetObjectbase()) ClassTreeView::PaintOverview(device, layout_.get());
}

// The mouse state goes before the refresh, so that no remembered node is carried across it.
void ClassTreeWindow::RebuildDiagram() {
  ClearMouseState();
  view_.Refresh();
}

// Paints the graph first and the mouse feedback over it: hovered box, drag line, insertion marker.
// All of these use logical coordinates.
void ClassTreeWindow::PaintDiagram(OutputDevice& device, const Rectangle& area) {
  if (!GetObjectbase()) return;
  view_.Paint(area);
  // The hovered box is framed as a selected one, so the line colour goes unused.
  if (hoverNode_) hoverNode_->Draw(device, true, Color::Gray());
  if (dragLine_ && dragNode_) {
    device.SetPen(Pen{Color::Black(), 0, PenStyle::Dot});
    device.DrawLine(dragStart_, dragPoint_);
  }
  if (markerShown_) {
    // Two barbs meeting at the insertion point and a line from it to the right edge.
    const Point p = markerPoint_;
    const Rectangle out = GetOutputArea();
    // The output area is in pixels; converting its right edge lets the marker line reach the
    // window's edge at the current scroll position.
    const int32_t right = ToLogical({out.right, 0}).x;
    device.SetPen(Pen{Color::Black(), 0, PenStyle::Solid});
    device.DrawLine({p.x - 5, p.y - 5}, p);
    device.DrawLine(p, {p.x - 5, p.y + 5});
    device.DrawLine(p, {right, p.y});
  }
}

GraphNode* ClassTreeWindow::NodeAt(Point logical) const {
  return view_.NodeAt(logical);
}

// The cast rests on the node kind alone, so the kind test must come first. Null comes back for no
// node, for an instance node and for a node whose object was forgotten.
ModelClass* ClassTreeWindow::ClassOf(const GraphNode* node) {
  if (!node || node->Kind() != kClassNode) return nullptr;
  return static_cast<ModelClass*>(node->Object());
}

// Repaints the box with a margin of 2 on each side: a box from 10 to 50 is repainted from 8 to 52.
void ClassTreeWindow::UpdateNodeArea(const GraphNode* node) {
  if (!node) return;
  Rectangle r = node->Rect();
  r = Rectangle(r.left - 2, r.top - 2, r.right + 2, r.bottom + 2);
  PaintArea(r);
}

// The whole viewport is repainted because the drag line and the marker can cross any part of it,
// and their former position must vanish too.
void ClassTreeWindow::UpdateFeedback() {
  Viewport()->update();
}

// Both the box that loses the frame and the one that gains it are repainted; staying on the same
// node costs nothing.
void ClassTreeWindow::SetHover(GraphNode* node) {
  if (node == hoverNode_) return;
  UpdateNodeArea(hoverNode_);
  hoverNode_ = node;
  UpdateNodeArea(hoverNode_);
}

// Forgets the nodes and flags without repainting; that is left to the caller. The stored points
// may stay, as painting reads them only while dragLine_ or markerShown_ is set.
void ClassTreeWindow::ClearMouseState() {
  dragNode_ = nullptr;
  hoverNode_ = nullptr;
  reorderTarget_ = nullptr;
  reorderMode_ = false;
  dragLine_ = false;
  markerShown_ = false;
}

// ------------------------------------------------------------------ mouse

void ClassTreeWindow::OnMousePress(const DiagramMouse& mouse) {
  // Hit tests see the current layout.
  if (IsRedrawPending()) {
    ConsumeRedrawRequest();
    Viewport()->update();
  }
  const Point p = mouse.logical;
  // Other modifiers, such as Alt, are masked out and do not change what a button does.
  const Qt::KeyboardModifiers mods = mouse.modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
  if (mouse.button == Qt::LeftButton && mods == Qt::NoModifier) {
    if (mouse.clicks == 2) {
      DoubleClick(mouse);
      return;
    }
    // While a reorder with the right button is under way, a left press must not replace the
    // dragged node.
    if (reorderMode_) return;
    dragStart_ = p;
    dragPoint_ = p;
    // Nothing is decided yet: the press records the node, and the release tells a click from a
    // drag by comparing it with the node found there. On empty space dragNode_ is null and no line
    // is drawn.
    dragNode_ = NodeAt(p);
    dragLine_ = dragNode_ != nullptr;
    reorderMode_ = false;
    if (dragLine_) UpdateFeedback();
    return;
  }
  if (mouse.button == Qt::RightButton && mods == Qt::NoModifier) {
    setFocus();
    GraphNode* node = NodeAt(p);
    // No popup during a left drag, as its commands could change the graph under the dragged node.
    if (dragNode_ || !node) return;
    // The popup's commands act on the node under the pointer.
    SetHover(node);
    OpenPopup(mouse, node);
    return;
  }
  if (mouse.button == Qt::RightButton && mods == Qt::ControlModifier) {
    ShowWindow();
    dragStart_ = p;
    dragPoint_ = p;
    dragNode_ = NodeAt(p);
    if (dragNode_ && dragNode_->Kind() == kClassNode) {
      reorderMode_ = true;
      // The insertion point is computed before the marker is switched on, so the first paint
      // already has a valid position.
      ComputeInsertion(p);
      markerShown_ = true;
      UpdateFeedback();
    } else {
      // Instances cannot be reordered; with no dragged node the release leaves the model alone.
      dragNode_ = nullptr;
    }
  }
}

void ClassTreeWindow::DoubleClick(const DiagramMouse& mouse) {
  Objectbase* ob = GetObjectbase();
  const Point p = mouse.logical;
  GraphNode* node = NodeAt(p);
  if (!node) {
    // Lines are tried when no node was hit, so a box wins over a line behind it. The return below
    // applies even if the edit command is unavailable, so that a double click on a line does not
    // create a class.
    if (GraphEdge* edge = view_.EdgeAt(p)) {
      if (IsDiagramCommandAvailable(*this, kCmdEditLinkOrRelation)) EditLink(*ob, *this, *edge);
      return;
    }
    // An id without an answer counts as disabled here, whereas the popup takes it as enabled.
    if (IsCommandEnabled(kCmdNewClass).value_or(false)) ExecuteCommand(kCmdNewClass);
    return;
  }
  if (node->Kind() != kClassNode) {
    if (IsDiagramCommandAvailable(*this, kCmdEditInstance)) EditNodeInstance(*ob, *this, *node);
    return;
  }
  ModelClass* cls = ClassOf(node);
  if (!cls) return;
  // Off the slot rows (and in a box too low for them) the class window opens.
  if (Slot* slot = view_.SlotAt(*node, p)) {
    slot->GetEditWindow(this);
    return;
  }
  cls->ShowClassWindow();
}

// With a redraw pending the layout may no longer fit the model, so moves are ignored until it is
// carried out.
void ClassTreeWindow::OnMouseMove(const DiagramMouse& mouse) {
  if (IsRedrawPending()) return;
  const Point p = mouse.logical;
  if (reorderMode_ && dragNode_) {
    dragPoint_ = p;
    // Scrolling can shift the diagram under a resting pointer. The logical position is therefore
    // taken anew from the pixel position afterwards; mouse.logical dates from before the scroll.
    AutoScroll(mouse.pixel);
    ComputeInsertion(ToLogical(mouse.pixel));
    UpdateFeedback();
    return;
  }
  const bool dragging = dragNode_ != nullptr;
  if (dragging) AutoScroll(mouse.pixel);
  const Point now = ToLogical(mouse.pixel);
  GraphNode* node = NodeAt(now);
  GraphNode* before = hoverNode_;
  // Without a drag the hover stays on the last node when the pointer moves to empty space, so
  // commands that act on it keep their target. During a drag it is cleared there, unless it is the
  // dragged node itself.
  if (node && node != hoverNode_) {
    SetHover(node);
  } else if (!node && dragging && hoverNode_ != dragNode_) {
    SetHover(nullptr);
  }
  if (dragging) {
    dragPoint_ = now;
    UpdateFeedback();
  } else if (hoverNode_ != before) {
    // The class list follows the hover when it changed and no drag is running.
    if (ListWindow* list = GetListWindow()) list->SelectClassOfNode(hoverNode_);
  }
}

// The modifiers held at the release decide. A left drag that ends with Shift down changes the
// selection and links nothing. Whatever branch ran, the drag state and the hover are cleared at
// the end.
void ClassTreeWindow::OnMouseRelease(const DiagramMouse& mouse) {
  const Point p = mouse.logical;
  const Qt::KeyboardModifiers mods = mouse.modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
  GraphNode* node = NodeAt(p);
  if (mouse.button == Qt::LeftButton && layout_ && !reorderMode_) {
    bool changed = false;
    if (mods == Qt::NoModifier) {
      dragLine_ = false;
      // A click: the release hit the pressed node, or the press was on empty space. A press on
      // empty space released over a box therefore selects that box.
      if (!dragNode_ || node == dragNode_) {
        if (node) {
          layout_->SelectAll(false);
          layout_->SetSelectedFlat(node, true);
          changed = true;
        } else if (layout_->CountSelected(-1) > 0) {
          // Reached on empty space with something selected; with no selection the repaint is
          // saved.
          layout_->SelectAll(false);
          changed = true;
        }
      } else {
        // The target may be null when the drag ended on empty space; DragEnded then does nothing.
        DragEnded(node);
      }
      UpdateFeedback();
    } else if (node && mods == Qt::ShiftModifier) {
      layout_->SelectAll(false);
      layout_->SetSelectedDeep(node, true);
      changed = true;
    } else if (node && mods == (Qt::ShiftModifier | Qt::ControlModifier)) {
      layout_->ToggleSelection(node);
      changed = true;
    } else if (node && mods == Qt::ControlModifier) {
      layout_->SetSelectionWith(node);
      changed = true;
    }
    if (changed) RepaintRequest();
  } else if (mouse.button == Qt::RightButton && mods == Qt::ControlModifier && reorderMode_ &&
             dragNode_) {
    // Hidden first, because Reorder may show a message and the marker should not stand behind it.
    markerShown_ = false;
    UpdateFeedback();
    if (Reorder()) {
      if (Objectbase* ob = GetObjectbase()) {
        ob->SetModified();
        ob->UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
      }
    }
  }
  dragNode_ = nullptr;
  reorderMode_ = false;
  reorderTarget_ = nullptr;
  dragLine_ = false;
  markerShown_ = false;
  SetHover(nullptr);
}

// Compares classes, not nodes, so a drag between two boxes of the same class links nothing. Drags
// from or to an instance end here too.
void ClassTreeWindow::DragEnded(GraphNode* target) {
  ModelClass* dragged = ClassOf(dragNode_);
  ModelClass* onto = ClassOf(target);
  if (!dragged || !onto || dragged == onto) return;
  LinkByDragging(dragged, onto);
}

// Works as a switch: dragging A onto B makes A a superclass of B, and doing it again removes the
// link.
void ClassTreeWindow::LinkByDragging(ModelClass* dragged, ModelClass* target) {
  Objectbase* ob = GetObjectbase();
  if (!ob) return;
  Services& services = ServicesOf(GetObjectbase());
  // The subclass is the class whose declaration changes.
  if (!target->MayCurrentUserChange()) {
    services.ShowInfo(LoadResourceString(kTextSubclassUnchangeable), 0, this);
    return;
  }
  // Tested before the conflict check, so that an existing link is removed instead of being judged
  // as a new one.
  if (target->HasSuperclass(dragged)) {
    ob->RemoveInheritance(dragged, target, true);
    ob->SetModified();
    ob->UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
    return;
  }
  if (ob->IsInheritanceConflict(dragged, target)) {
    services.ShowInfo(LoadResourceString(kTextImpossibleInheritance), 0, this);
    return;
  }
  // The objectbase counts as modified only if the link was made; its windows are rebuilt in both
  // cases.
  if (ob->AddInheritance(dragged, target, ob->GetDefaultInheritanceVirtual(),
                         AccessCode(ob->GetDefaultInheritanceAccess()), "")) {
    ob->SetModified();
  }
  ob->UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
}

// ------------------------------------------------------------------ reordering

GraphNode* ClassTreeWindow::FirstSibling(GraphNode* node) const {
  if (!layout_ || !node) return nullptr;
  // Roots have no parent to lead to their siblings, and Roots() is not relied on to be in drawing
  // order, so the topmost one is found by comparing positions.
  if (node->Parents().Count() == 0) {
    // The topmost root.
    GraphNode* first = nullptr;
    for (GraphNode* root : layout_->Roots()) {
      if (!first || root->Rect().top < first->Rect().top) first = root;
    }
    return first;
  }
  // Up to the parent level and down again, which gives the node where the walk through the
  // siblings starts.
  return layout_->FollowChildren(layout_->FollowParents(node));
}

// Sets the marker's place and the sibling after which the dragged node would go; a null
// reorderTarget_ means before the first. Take siblings at 10 to 30 and 50 to 70 with a spacing of
// 20. At y = 5 the marker is at 0 and the target null; at y = 40 the marker is at 40 and the
// target the first; at y = 55 the marker is at 80 and the target the second.
void ClassTreeWindow::ComputeInsertion(Point logical) {
  GraphNode* first = FirstSibling(dragNode_);
  if (!first) return;
  // Half the spacing puts the marker in the middle of the gap between two boxes.
  const int32_t halfSpacing = layout_->Spacing() / 2;
  const int32_t x = dragNode_->Rect().left;
  if (logical.y < first->Rect().top) {
    markerPoint_ = {x, first->Rect().top - halfSpacing};
    reorderTarget_ = nullptr;
    return;
  }
  GraphNode* at = first;
  for (;;) {
    GraphNode* next = layout_->SiblingBelow(at);
    // A sibling is passed once the pointer is below its top edge. The test for next == at ends the
    // walk if the layout answers with the same node, which would otherwise loop forever.
    if (!next || next == at || logical.y <= next->Rect().top) break;
    at = next;
  }
  markerPoint_ = {x, at->Rect().bottom + halfSpacing};
  reorderTarget_ = at;
}

// Carries out the move last computed by ComputeInsertion. True means a move was requested from the
// model, and the caller then marks the objectbase and rebuilds; false leaves both alone.
bool ClassTreeWindow::Reorder() {
  Objectbase* ob = GetObjectbase();
  if (!ob || !dragNode_ || reorderTarget_ == dragNode_) return false;
  GraphNode* first = FirstSibling(dragNode_);
  // A null target stands for the place before the first sibling, so the first sibling becomes the
  // reference.
  GraphNode* target = reorderTarget_ ? reorderTarget_ : first;
  const bool before = reorderTarget_ == nullptr;
  // The dragged node already is the first one.
  if (!target || target == dragNode_) return false;
  ModelClass* cls = ClassOf(dragNode_);
  ModelClass* other = ClassOf(target);
  if (!cls || !other) return false;
  // The order of roots belongs to the model store and is changed for this window's view. The order
  // of subclasses belongs to the parent class, so that one must be changeable by the user.
  if (dragNode_->Parents().Count() == 0) {
    if (before) {
      ob->GetModelStore().MoveClassBefore(cls, other, GetView());
    } else {
      ob->GetModelStore().MoveClassAfter(cls, other, GetView());
    }
    return true;
  }
  ModelClass* parent = ClassOf(dragNode_->Parents().GoFirst());
  if (!parent) return false;
  if (!parent->MayCurrentUserChange()) {
    ServicesOf(GetObjectbase()).ShowInfo(LoadResourceString(kTextKeptUnchangeable), 0, this);
    return false;
  }
  if (before) {
    parent->MoveSubclassBefore(cls, other);
  } else {
    parent->MoveSubclassAfter(cls, other);
  }
  return true;
}

// ------------------------------------------------------------------ popup

void ClassTreeWindow::OpenPopup(const DiagramMouse& mouse, GraphNode* node) {
  // Lives on the stack, so the menu and its actions are gone when the method returns. The numbers
  // passed with the command ids are resource texts.
  QMenu menu(this);
  if (node->Kind() != kClassNode) {
    // value_or(true) leaves an item enabled when its id has no answer.
    AddPopupItem(menu, kCmdEditInstance, 1010, IsCommandEnabled(kCmdEditInstance).value_or(true));
    menu.addSeparator();
    // Deleting depends on the user's right to the object itself, which the command table does not
    // look at.
    AddPopupItem(menu, kCmdDeleteInstance, 1016, MayChange(node->Object()));
  } else {
    ModelClass* cls = ClassOf(node);
    if (!cls) return;
    const bool may = cls->MayCurrentUserChange();
    auto enabled = [this](uint16_t id) { return IsCommandEnabled(id).value_or(true); };
    AddPopupItem(menu, kCmdOpenClassWindow, 1010, enabled(kCmdOpenClassWindow));
    AddPopupItem(menu, kCmdClassInformation, 1105, enabled(kCmdClassInformation));
    menu.addSeparator();
    AddPopupItem(menu, kCmdAddNewSubclass, 1011, enabled(kCmdAddNewSubclass));
    AddPopupItem(menu, kCmdAddExistingSubclassWithOption, 1012,
                 enabled(kCmdAddExistingSubclassWithOption));
    // A superclass is written in the declaration of the class that inherits, here the clicked one,
    // so this item and the next need the right to change it as well as an enabled command.
    AddPopupItem(menu, kCmdAddNewSuperclass, 1013, may && enabled(kCmdAddNewSuperclass));
    AddPopupItem(menu, kCmdAddExistingSubclass, 1014, may && enabled(kCmdAddExistingSubclass));
    AddPopupItem(menu, kCmdAddInstance, 1015, enabled(kCmdAddInstance));
    menu.addSeparator();
    AddPopupItem(menu, kCmdDeleteClass, 1016, may);
    menu.addSeparator();
    AddPopupItem(menu, kCmdRemoveFromLayout, 1017, may);
    menu.addSeparator();
    // One item of each pair is offered, the one that changes the present state.
    if (cls->AreSlotsShown()) {
      AddPopupItem(menu, kCmdHideSlots, 1177, true);
    } else {
      AddPopupItem(menu, kCmdShowSlots, 1176, true);
    }
    if (cls->AreSubclassesHidden()) {
      AddPopupItem(menu, kCmdShowSubclasses, 1178, true);
    } else {
      AddPopupItem(menu, kCmdHideSubclasses, 1179, true);
    }
    // With fewer than two links there is no order to change, so the item is left out.
    if (cls->SubclassLinks().Count() > 1) {
      AddPopupItem(menu, kCmdOrderSubclasses, 1228, enabled(kCmdOrderSubclasses));
    }
    if (cls->SuperclassLinks().Count() > 1) {
      AddPopupItem(menu, kCmdOrderSuperclasses, 1229, enabled(kCmdOrderSuperclasses));
    }
  }
  // An id of 0 means that nothing was chosen. The command finds its node through hoverNode_, which
  // the right press set before opening the popup.
  const uint16_t id = RunPopup(menu, mouse.global);
  if (id != 0) Dispatch(id);
}

// ------------------------------------------------------------------ deleting

bool ClassTreeWindow::DeleteNodes(const std::vector<GraphNode*>& nodes) {
  // Deletes what the user may change and skips the rest. False means that at least one node was
  // refused, not that nothing was deleted.
  Objectbase* ob = GetObjectbase();
  if (!ob || !layout_) return false;
  bool refused = false;
  ClearMouseState();
  // Windows do not repaint while nodes vanish one by one. The loop has no early exit, so the
  // switch back on below is reached after the last node.
  ob->GetWindowRegistry().SetAutoRepaint(false);
  for (GraphNode* node : nodes) {
    // A node may have gone with an earlier one (an instance with its class).
    if (!layout_ || !layout_->Nodes().Find(node)) continue;
    if (!node->Object() || !MayChange(node->Object())) {
      // A node without an object is skipped silently; only a real object that may not be changed
      // leads to the message, shown once after the loop.
      refused = refused || node->Object() != nullptr;
      continue;
    }
    node->SetSelectedFlag(false);
    if (node->Kind() == kClassNode) {
      ob->DeleteClassFromWindow(*this, node);
    } else {
      ob->DeleteInstance(*this, node);
    }
    ob->SetModified();
  }
  ob->GetWindowRegistry().SetAutoRepaint(true);
  if (refused)
    ServicesOf(GetObjectbase()).ShowInfo(LoadResourceString(kTextKeptUnchangeable), 0, this);
  return !refused;
}

bool ClassTreeWindow::DeleteSelectedItems(bool ask) {
  Objectbase* ob = GetObjectbase();
  if (!ob || !layout_) return false;
  // The question appears only if the caller wants it and the warnings option is set; an answer
  // other than Yes stops the command.
  if (ask && ob->GetLayoutOptions().warnings.IsSet() &&
      ServicesOf(GetObjectbase()).AskYesNo(LoadResourceString(kTextDeleteQuestion), 0, this) !=
          Answer::Yes) {
    return false;
  }
  // Copied before deleting, because deletions change the node list being walked.
  std::vector<GraphNode*> selected;
  for (GraphNode* node : layout_->Nodes()) {
    if (node->IsSelected()) selected.push_back(node);
  }
  DeleteNodes(selected);
  // True means that the deletion was run, even if some nodes were refused or nothing was selected.
  return true;
}

// slotsFlag chooses which of the two settings is applied; the other argument is then ignored. A
// node that is no class changes nothing.
void ClassTreeWindow::ShowClassDetails(GraphNode* node, bool showSlots, bool hideSubclasses,
                                       bool slotsFlag) {
  ModelClass* cls = ClassOf(node);
  if (!cls) return;
  if (slotsFlag) {
    cls->ShowSlots(showSlots);
  } else {
    cls->ShowSubclasses(!hideSubclasses, false);
  }
}

// ------------------------------------------------------------------ commands

const CommandTable<ClassTreeWindow>& ClassTreeWindow::Commands() {
  using W = ClassTreeWindow;
  // The handlers run only with an objectbase (ExecuteCommand sees to it).
  static constexpr auto redrawAll = [](W& w, RedrawKind kind) {
    // Updates the objectbase's windows, not just this one, as they share the model.
    w.GetObjectbase()->UpdateWindows(kind, nullptr, nullptr);
  };
  // The classes are gathered before the action runs, so the action may change what the walk was
  // based on.
  static constexpr auto forSelected = [](W& w, const std::function<void(ModelClass&)>& act) {
    std::vector<ModelClass*> classes;
    w.CollectSelectedClasses(classes);
    for (ModelClass* cls : classes) act(*cls);
  };
  static constexpr auto hasObjectbase = [](const W& w) { return w.GetObjectbase() != nullptr; };
  // Class operations and printing are supplied from outside as hooks; without them their commands
  // are disabled.
  static constexpr auto mayOperate = [](const W& w) {
    return w.GetObjectbase() && w.GetObjectbase()->Hooks().classOperations != nullptr;
  };
  static constexpr auto mayPrint = [](const W& w) {
    return w.GetObjectbase() && w.GetObjectbase()->UpperLayers().documentPrinting != nullptr;
  };
  static constexpr auto print = [](W& w, uint16_t id) {
    // The two flags come from the id: kCmdPrintClassHierarchy gives false and false,
    // kCmdPrintHorizontal true and false, kCmdPrintVertical true and true.
    PrintClassHierarchy(*w.GetObjectbase(), w, w.GetGraphLayout(), id != kCmdPrintClassHierarchy,
                        id == kCmdPrintVertical);
  };
  static constexpr auto orderLinks = [](W& w, uint16_t id) {
    ModelClass* cls = ClassOf(w.hoverNode_);
    // Rebuilds only if the order function answers true.
    if (cls && (id == kCmdOrderSubclasses ? ChangeOrderOfSubclasses(*cls)
                                          : ChangeOrderOfSuperclasses(*cls))) {
      redrawAll(w, RedrawKind::kRebuild);
    }
  };
  static constexpr auto deleteNode = [](W& w, uint16_t id) {
    // Kept in a local, since DeleteNodes clears hoverNode_.
    GraphNode* node = w.hoverNode_;
    if (node && node->Object()) {
      const bool wantClass = id == kCmdDeleteClass;
      // The command must fit the node: the class command leaves an instance alone, and the
      // instance command a class.
      if ((node->Kind() == kClassNode) == wantClass) w.DeleteNodes({node});
      redrawAll(w, RedrawKind::kRebuild);
    }
  };
  static constexpr auto showSlots = [](W& w, uint16_t id) {
    // One handler serves the show and the hide command; the id tells which of them was chosen.
    w.ShowClassDetails(w.hoverNode_, id == kCmdShowSlots, false, true);
    redrawAll(w, RedrawKind::kRebuild);
  };
  static constexpr auto showSubclasses = [](W& w, uint16_t id) {
    w.ShowClassDetails(w.hoverNode_, false, id == kCmdHideSubclasses, false);
    redrawAll(w, RedrawKind::kRebuild);
  };
  static constexpr auto showSelectedSlots = [](W& w, uint16_t id) {
    const bool show = id == kCmdShowSelectedSlots;
    forSelected(w, [show](ModelClass& cls) { cls.ShowSlots(show); });
    redrawAll(w, RedrawKind::kRebuild);
  };
  static constexpr auto showSelectedSubclasses = [](W& w, uint16_t id) {
    const bool show = id == kCmdShowSelectedSubclasses;
    forSelected(w, [show](ModelClass& cls) { cls.ShowSubclasses(show, false); });
    redrawAll(w, RedrawKind::kRebuild);
  };
  // A row holds the id, the action, the test for enabled and, for switches, the test for checked.
  // The handlers have no captures and receive the window as an argument, so one constant table
  // serves all windows.
  static constexpr CommandRow<W> kRows[] = {
      {kCmdDelete, [](W& w, uint16_t) { w.DeleteSelectedItems(true); }, hasObjectbase},
      {kCmdNewClass,
       [](W& w, uint16_t) {
         RunNewClassCommand(*w.GetObjectbase(), w);
         // The list is filled again only while it is visible.
         if (ListWindow* list = w.GetListWindow(); list && list->IsWindowShown()) list->Fill();
       },
       mayOperate},
      // Nothing is deleted unless the clipboard took the copy.
      {kCmdCut,
       [](W& w, uint16_t) {
         if (w.GetObjectbase()->CopyClassesToClipboard(w)) w.DeleteSelectedItems(true);
       },
       hasObjectbase},
      {kCmdCopy, [](W& w, uint16_t) { w.GetObjectbase()->CopyClassesToClipboard(w); },
       hasObjectbase},
      {kCmdPaste, [](W& w, uint16_t) { w.GetObjectbase()->PasteClasses(w); }, hasObjectbase},
      {kCmdOpenClassWindow,
       [](W& w, uint16_t) {
         if (ModelClass* cls = ClassOf(w.hoverNode_)) {
           cls->ShowClassWindow();
           w.GetObjectbase()->SetModified();
         }
       },
       [](const W& w) {
         return w.GetObjectbase() && w.GetObjectbase()->UpperLayers().modelEditors != nullptr;
       }},
      {kCmdClassInformation,
       [](W& w, uint16_t) {
         if (ModelClass* cls = ClassOf(w.hoverNode_)) {
           cls->GetEditWindow(&w);
           w.GetObjectbase()->SetModified();
         }
       },
       [](const W& w) {
         return w.GetObjectbase() && IsDiagramCommandAvailable(w, kCmdClassInformation);
       }},
      {kCmdOrderSubclasses, orderLinks, hasObjectbase},
      {kCmdOrderSuperclasses, orderLinks, hasObjectbase},
      {kCmdAddNewSubclass,
       [](W& w, uint16_t) {
         RunAddNewLinkedClassesCommand(*w.GetObjectbase(), w, ClassOf(w.hoverNode_),
                                       InheritanceDirection::kSubclasses);
       },
       mayOperate},
      {kCmdAddNewSuperclass,
       [](W& w, uint16_t) {
         RunAddNewLinkedClassesCommand(*w.GetObjectbase(), w, ClassOf(w.hoverNode_),
                                       InheritanceDirection::kSuperclasses);
       },
       mayOperate},
      {kCmdAddExistingSubclassWithOption,
       [](W& w, uint16_t) {
         RunAddExistingLinkedClassesCommand(*w.GetObjectbase(), w, w.hoverNode_,
                                            InheritanceDirection::kSubclasses);
       },
       mayOperate},
      {kCmdAddExistingSubclass,
       [](W& w, uint16_t) {
         // The direction is kSuperclasses: the hovered class is the one that inherits, which fits
         // the popup's demand for the right to change it.
         RunAddExistingLinkedClassesCommand(*w.GetObjectbase(), w, w.hoverNode_,
                                            InheritanceDirection::kSuperclasses);
       },
       mayOperate},
      {kCmdAddInstance,
       [](W& w, uint16_t) {
         GraphNode* node = w.hoverNode_;
         // An instance can be added to a class node only; elsewhere nothing runs and nothing is
         // redrawn.
         if (ClassOf(node)) {
           RunAddInstanceCommand(*w.GetObjectbase(), w, node);
           redrawAll(w, RedrawKind::kRebuild);
         }
       },
       mayOperate},
      {kCmdEditInstance,
       [](W& w, uint16_t) {
         GraphNode* node = w.hoverNode_;
         if (node && node->Kind() != kClassNode) EditNodeInstance(*w.GetObjectbase(), w, *node);
       },
       [](const W& w) {
         return w.GetObjectbase() && IsDiagramCommandAvailable(w, kCmdEditInstance);
       }},
      {kCmdDeleteInstance, deleteNode, hasObjectbase},
      {kCmdDeleteClass, deleteNode, hasObjectbase},
      {kCmdRemoveFromLayout,
       [](W& w, uint16_t) {
         GraphNode* node = w.hoverNode_;  // before the mouse state goes
         if (ClassOf(node)) {
           // Must precede the removal, or hoverNode_ could point to a node that has left the
           // layout.
           w.ClearMouseState();
           w.view_.RemoveClassFromLayout(node);
           w.RepaintRequest();
         }
       },
       hasObjectbase},
      // From the real state: a tool button reaches the command without the menu opening.
      {kCmdOverview, [](W& w, uint16_t) { w.ShowOverview(!w.IsOverviewShown()); }, hasObjectbase,
       [](const W& w) { return w.IsOverviewShown(); }},
      {kCmdClassList, [](W& w, uint16_t) { w.ShowClassList(!w.IsClassListShown()); }, hasObjectbase,
       [](const W& w) { return w.IsClassListShown(); }},
      {kCmdViewOff,
       [](W& w, uint16_t) {
         w.SetView(nullptr);
         // Only this window is rebuilt, as the view is its own.
         w.Rebuild();
       },
       hasObjectbase},
      {kCmdMultipleInheritance,
       [](W& w, uint16_t) {
         // Bit 0 of displayMode_ is the switch. With a mode of 3 the row shows as checked and the
         // command passes false; with 2 it passes true.
         w.view_.SetMultipleInheritance((w.displayMode_ & 1) == 0);
         redrawAll(w, RedrawKind::kRebuild);
       },
       hasObjectbase, [](const W& w) { return (w.displayMode_ & 1) != 0; }},
      {kCmdShowInstances,
       [](W& w, uint16_t) {
         w.showInstances_ = !w.showInstances_;
         redrawAll(w, RedrawKind::kRebuild);
       },
       hasObjectbase, [](const W& w) { return w.showInstances_; }},
      {kCmdSortAlphabetically,
       [](W& w, uint16_t) {
         w.view_.SetSortAlphabetically(!w.displaySortGraph_);
         redrawAll(w, RedrawKind::kRebuild);
       },
       hasObjectbase, [](const W& w) { return w.displaySortGraph_; }},
      {kCmdShowHandles,
       [](W& w, uint16_t) {
         Objectbase* ob = w.GetObjectbase();
         // The option lives in the objectbase, so its windows share it. A repaint is requested
         // here, not a rebuild.
         ob->GetLayoutOptions().showInheritanceHandles =
             !ob->GetLayoutOptions().showInheritanceHandles.IsSet();
         redrawAll(w, RedrawKind::kRepaint);
       },
       hasObjectbase,
       [](const W& w) {
         return w.GetObjectbase() &&
                w.GetObjectbase()->GetLayoutOptions().showInheritanceHandles.IsSet() != 0;
       }},
      {kCmdSelectAll,
       [](W& w, uint16_t) {
         if (w.layout_) w.layout_->SelectAll(true);
         redrawAll(w, RedrawKind::kRepaint);
       },
       hasObjectbase},
      {kCmdCopyDiagram,
       [](W& w, uint16_t) {
         // A pending redraw is dealt with first, so that the bounds are read from the current
         // layout.
         w.ConsumeRedrawRequest();
         const Rectangle bounds = w.layout_ ? w.layout_->Bounds() : Rectangle();
         CopyDiagramToClipboard(
             ServicesOf(w.GetObjectbase()), bounds, w.GetClassFont(),
             [&w](OutputDevice& device) { w.view_.PaintTo(device, w.layout_->Bounds()); }, &w);
       },
       hasObjectbase},
      {kCmdFonts,
       [](W& w, uint16_t) {
         // Works on a copy, so a cancelled dialog leaves the window's font as it was.
         Font font = w.GetClassFont();
         if (ChooseWindowFont(ServicesOf(w.GetObjectbase()), font, &w)) {
           w.SetClassFont(font);
           redrawAll(w, RedrawKind::kRebuild);
         }
       },
       hasObjectbase},
      {kCmdShowSlots, showSlots, hasObjectbase},
      {kCmdHideSlots, showSlots, hasObjectbase},
      {kCmdShowSubclasses, showSubclasses, hasObjectbase},
      {kCmdHideSubclasses, showSubclasses, hasObjectbase},
      {kCmdShowSelectedSlots, showSelectedSlots, hasObjectbase},
      {kCmdHideSelectedSlots, showSelectedSlots, hasObjectbase},
      {kCmdShowSelectedSubclasses, showSelectedSubclasses, hasObjectbase},
      {kCmdHideSelectedSubclasses, showSelectedSubclasses, hasObjectbase},
      {kCmdShowAllSubclasses,
       [](W& w, uint16_t) {
         // Goes through the objectbase's class list, not the selection or the nodes of this
         // window.
         for (ModelClass* cls : w.GetObjectbase()->GetClassList()) cls->ShowSubclasses(true, true);
         redrawAll(w, RedrawKind::kRebuild);
       },
       hasObjectbase},
      {kCmdPrintClassHierarchy, print, mayPrint},
      {kCmdPrintHorizontal, print, mayPrint},
      {kCmdPrintVertical, print, mayPrint},
      {kCmdPrintDocumentation, [](W& w, uint16_t) { PrintDocumentation(*w.GetObjectbase(), &w); },
       mayPrint},
      {kCmdPrintUserList, [](W& w, uint16_t) { PrintUserList(*w.GetObjectbase(), &w); }, mayPrint},
      {kCmdNothing, IgnoreCommand<W>},
      {kCmdPrintQrvDiagram, IgnoreCommand<W>, NeverEnabled<W>},
  };
  static constexpr CommandTable<W> kTable{kRows};
  return kTable;
}

// The handlers use the objectbase without testing it, so this check must stay in front of them.
// Dialog commands are tried first and the table gets what they leave.
bool ClassTreeWindow::ExecuteCommand(uint16_t id) {
  if (!GetObjectbase()) return false;
  if (RunObjectbaseDialogCommand(*this, id)) return true;
  return Commands().Execute(*this, id);
}

// Asks in the same order as ExecuteCommand, so that the answer comes from the part that would run
// the command. An empty result means that neither gave an answer, and the caller picks a default.
std::optional<bool> ClassTreeWindow::IsCommandEnabled(uint16_t id) const {
  if (std::optional<bool> dialog = IsObjectbaseDialogCommandEnabled(*this, id)) return dialog;
  return Commands().IsEnabled(*this, id);
}

// Checked states come from the table alone; the dialog commands are not asked.
std::optional<bool> ClassTreeWindow::IsCommandChecked(uint16_t id) const {
  return Commands().IsChecked(*this, id);
}

}  // namespace zuv
