#include "windows/ui/class_tree_window.h"

#include <QAction>
#include <QMenu>

#include "foundation/graph.h"
#include "foundation/resource_text.h"
#include "model/class_order_commands.h"
#include "model/document_printing.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "objectbase/class_operation_dialogs.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_commands.h"
#include "platform/qt/qt_text.h"
#include "windows/choose_window_font.h"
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

constexpr int32_t kClassNode = 0;

// The popup's items: id and resource text; 0 is a separator.
struct PopupItem {
  uint16_t id;
  int32_t text;
};

void AddPopupItem(QMenu& menu, uint16_t id, int32_t text, bool enabled) {
  QAction* action = menu.addAction(ToQString(LoadResourceString(text)).replace('~', '&'));
  action->setData(id);
  action->setEnabled(enabled);
}

bool MayChange(const ListObject* object) {
  const auto* model = dynamic_cast<const ModelObject*>(object);
  return model && model->MayCurrentUserChange();
}

}  // namespace

ClassTreeWindow::ClassTreeWindow(Objectbase* objectbase, QWidget* parent)
    : DiagramWindow(parent), layout_(std::make_unique<ClassTreeLayout>()) {
  Font font;
  font.height = 12;
  SetClassFont(font);
  SetObjectbase(objectbase);
  if (objectbase) {
    objectbase->AddWindow(this);
    SetTitle("ZUV/C++ <" + std::to_string(objectbase->WindowCount()) + ">");
  }
  SetListWindow(new ListWindow(*this, objectbase));
  Rebuild();
}

ClassTreeWindow::~ClassTreeWindow() {
  ClearMouseState();
  // Out of the lists before the layout goes: nothing may paint it half gone.
  if (Objectbase* ob = GetObjectbase()) ob->RemoveWindow(this);
  layout_.reset();
}

void ClassTreeWindow::SetGraphLayout(std::unique_ptr<ClassTreeLayout> layout) {
  ClearMouseState();
  layout_ = std::move(layout);
}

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
  GraphNode* node = layout_->FindNodeOfObject(cls);
  if (!node) return false;
  ScrollToPoint(node->Rect().TopLeft());
  return true;
}

void ClassTreeWindow::DrawDiagram(OutputDevice& device) {
  if (Objectbase* ob = GetObjectbase()) ob->PaintItems(device, layout_.get());
}

void ClassTreeWindow::RebuildDiagram() {
  ClearMouseState();
  if (Objectbase* ob = GetObjectbase()) ob->RefreshWindow(*this);
}

void ClassTreeWindow::PaintDiagram(OutputDevice& device, const Rectangle& area) {
  Objectbase* ob = GetObjectbase();
  if (!ob) return;
  ob->PaintClassTree(*this, area);
  if (hoverNode_) hoverNode_->Draw(device, true);
  if (dragLine_ && dragNode_) {
    device.SetPen(Pen{Color::Black(), 0, PenStyle::Dot});
    device.DrawLine(dragStart_, dragPoint_);
  }
  if (markerShown_) {
    // Two barbs meeting at the insertion point and a line from it to the right edge.
    const Point p = markerPoint_;
    const Rectangle out = GetOutputArea();
    const int32_t right = ToLogical({out.right, 0}).x;
    device.SetPen(Pen{Color::Black(), 0, PenStyle::Solid});
    device.DrawLine({p.x - 5, p.y - 5}, p);
    device.DrawLine(p, {p.x - 5, p.y + 5});
    device.DrawLine(p, {right, p.y});
  }
}

GraphNode* ClassTreeWindow::NodeAt(Point logical) const {
  return layout_ ? layout_->FindNodeAt(logical) : nullptr;
}

ModelClass* ClassTreeWindow::ClassOf(const GraphNode* node) {
  if (!node || node->Kind() != kClassNode) return nullptr;
  return static_cast<ModelClass*>(node->Object());
}

void ClassTreeWindow::UpdateNodeArea(const GraphNode* node) {
  if (!node) return;
  Rectangle r = node->Rect();
  r = Rectangle(r.left - 2, r.top - 2, r.right + 2, r.bottom + 2);
  PaintArea(r);
}

void ClassTreeWindow::UpdateFeedback() {
  Viewport()->update();
}

void ClassTreeWindow::SetHover(GraphNode* node) {
  if (node == hoverNode_) return;
  UpdateNodeArea(hoverNode_);
  hoverNode_ = node;
  UpdateNodeArea(hoverNode_);
}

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
  const Qt::KeyboardModifiers mods = mouse.modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
  if (mouse.button == Qt::LeftButton && mods == Qt::NoModifier) {
    if (mouse.clicks == 2) {
      DoubleClick(mouse);
      return;
    }
    if (reorderMode_) return;
    dragStart_ = p;
    dragPoint_ = p;
    dragNode_ = NodeAt(p);
    dragLine_ = dragNode_ != nullptr;
    reorderMode_ = false;
    if (dragLine_) UpdateFeedback();
    return;
  }
  if (mouse.button == Qt::RightButton && mods == Qt::NoModifier) {
    setFocus();
    GraphNode* node = NodeAt(p);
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
      ComputeInsertion(p);
      markerShown_ = true;
      UpdateFeedback();
    } else {
      dragNode_ = nullptr;
    }
  }
}

void ClassTreeWindow::DoubleClick(const DiagramMouse& mouse) {
  Objectbase* ob = GetObjectbase();
  const Point p = mouse.logical;
  GraphNode* node = NodeAt(p);
  if (!node) {
    if (GraphEdge* edge = layout_ ? layout_->FindEdgeAt(p) : nullptr) {
      if (IsDiagramCommandAvailable(kCmdEditLinkOrRelation)) EditLink(*ob, *this, *edge);
      return;
    }
    if (IsCommandEnabled(kCmdNewClass).value_or(false)) ExecuteCommand(kCmdNewClass);
    return;
  }
  if (node->Kind() != kClassNode) {
    if (IsDiagramCommandAvailable(kCmdEditInstance)) EditNodeInstance(*ob, *this, *node);
    return;
  }
  ModelClass* cls = ClassOf(node);
  if (!cls) return;
  Slot* slot = nullptr;
  if (cls->AreSlotsShown()) {
    ObjectList shown(Ownership::Shares);
    cls->SortSlotList(shown, ob->GetDisplayFilter(), true);
    const int32_t n = shown.Count();
    const Rectangle& r = node->Rect();
    // A box too low for its rows has no slot rows: the class window opens.
    const int32_t rowHeight = (r.bottom - r.top - 6) / (n + 1);
    if (rowHeight > 0) {
      const int32_t row = (p.y - r.top - 6) / rowHeight;
      int32_t index = 1;
      for (ObjectList::Node* it = shown.First(); it && row >= 1; it = it->next, ++index) {
        if (index == row) {
          slot = static_cast<Slot*>(it->item);
          break;
        }
      }
    }
    shown.Clear();
  }
  if (slot) {
    slot->GetEditWindow(this);
    return;
  }
  cls->ShowClassWindow();
}

void ClassTreeWindow::OnMouseMove(const DiagramMouse& mouse) {
  if (IsRedrawPending()) return;
  const Point p = mouse.logical;
  if (reorderMode_ && dragNode_) {
    dragPoint_ = p;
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
  if (node && node != hoverNode_) {
    SetHover(node);
  } else if (!node && dragging && hoverNode_ != dragNode_) {
    SetHover(nullptr);
  }
  if (dragging) {
    dragPoint_ = now;
    UpdateFeedback();
  } else if (hoverNode_ != before) {
    if (ListWindow* list = GetListWindow()) list->SelectClassOfNode(hoverNode_);
  }
}

void ClassTreeWindow::OnMouseRelease(const DiagramMouse& mouse) {
  const Point p = mouse.logical;
  const Qt::KeyboardModifiers mods = mouse.modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
  GraphNode* node = NodeAt(p);
  if (mouse.button == Qt::LeftButton && layout_ && !reorderMode_) {
    bool changed = false;
    if (mods == Qt::NoModifier) {
      dragLine_ = false;
      if (!dragNode_ || node == dragNode_) {
        if (node) {
          layout_->SelectAll(false);
          layout_->SetSelectedFlat(node, true);
          changed = true;
        } else if (layout_->CountSelected(-1) > 0) {
          layout_->SelectAll(false);
          changed = true;
        }
      } else {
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
    markerShown_ = false;
    UpdateFeedback();
    if (Reorder()) {
      if (Objectbase* ob = GetObjectbase()) {
        ob->SetModified();
        ob->UpdateWindows(0, nullptr, nullptr);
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

void ClassTreeWindow::DragEnded(GraphNode* target) {
  ModelClass* dragged = ClassOf(dragNode_);
  ModelClass* onto = ClassOf(target);
  if (!dragged || !onto || dragged == onto) return;
  LinkByDragging(dragged, onto);
}

void ClassTreeWindow::LinkByDragging(ModelClass* dragged, ModelClass* target) {
  Objectbase* ob = GetObjectbase();
  if (!ob) return;
  Services& services = GetServices();
  // The subclass is the class whose declaration changes.
  if (!target->MayCurrentUserChange()) {
    services.ShowInfo(LoadResourceString(kTextSubclassUnchangeable), 0, this);
    return;
  }
  if (target->HasSuperclass(dragged)) {
    ob->RemoveInheritance(dragged, target, true);
    ob->SetModified();
    ob->UpdateWindows(0, nullptr, nullptr);
    return;
  }
  if (ob->IsInheritanceConflict(dragged, target)) {
    services.ShowInfo(LoadResourceString(kTextImpossibleInheritance), 0, this);
    return;
  }
  if (ob->AddInheritance(dragged, target, ob->GetDefaultInheritanceVirtual(),
                         ob->GetDefaultInheritanceAccess(), "")) {
    ob->SetModified();
  }
  ob->UpdateWindows(0, nullptr, nullptr);
}

// ------------------------------------------------------------------ reordering

GraphNode* ClassTreeWindow::FirstSibling(GraphNode* node) const {
  if (!layout_ || !node) return nullptr;
  if (node->Parents().Count() == 0) {
    // The topmost root.
    GraphNode* first = nullptr;
    for (GraphNode* root : layout_->Roots()) {
      if (!first || root->Rect().top < first->Rect().top) first = root;
    }
    return first;
  }
  return layout_->FollowChildren(layout_->FollowParents(node));
}

void ClassTreeWindow::ComputeInsertion(Point logical) {
  GraphNode* first = FirstSibling(dragNode_);
  if (!first) return;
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
    if (!next || next == at || logical.y <= next->Rect().top) break;
    at = next;
  }
  markerPoint_ = {x, at->Rect().bottom + halfSpacing};
  reorderTarget_ = at;
}

bool ClassTreeWindow::Reorder() {
  Objectbase* ob = GetObjectbase();
  if (!ob || !dragNode_ || reorderTarget_ == dragNode_) return false;
  GraphNode* first = FirstSibling(dragNode_);
  GraphNode* target = reorderTarget_ ? reorderTarget_ : first;
  const bool before = reorderTarget_ == nullptr;
  if (!target || target == dragNode_) return false;
  ModelClass* cls = ClassOf(dragNode_);
  ModelClass* other = ClassOf(target);
  if (!cls || !other) return false;
  if (dragNode_->Parents().Count() == 0) {
    if (before) {
      ob->MoveClassBefore(cls, other, GetView());
    } else {
      ob->MoveClassAfter(cls, other, GetView());
    }
    return true;
  }
  ModelClass* parent = ClassOf(dragNode_->Parents().GoFirst());
  if (!parent) return false;
  if (!parent->MayCurrentUserChange()) {
    GetServices().ShowInfo(LoadResourceString(kTextKeptUnchangeable), 0, this);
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
  QMenu menu(this);
  if (node->Kind() != kClassNode) {
    AddPopupItem(menu, kCmdEditInstance, 1010, IsCommandEnabled(kCmdEditInstance).value_or(true));
    menu.addSeparator();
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
    AddPopupItem(menu, kCmdAddNewSuperclass, 1013, may && enabled(kCmdAddNewSuperclass));
    AddPopupItem(menu, kCmdAddExistingSubclass, 1014, may && enabled(kCmdAddExistingSubclass));
    AddPopupItem(menu, kCmdAddInstance, 1015, enabled(kCmdAddInstance));
    menu.addSeparator();
    AddPopupItem(menu, kCmdDeleteClass, 1016, may);
    menu.addSeparator();
    AddPopupItem(menu, kCmdRemoveFromLayout, 1017, may);
    menu.addSeparator();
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
    if (cls->SubclassLinks().Count() > 1) {
      AddPopupItem(menu, kCmdOrderSubclasses, 1228, enabled(kCmdOrderSubclasses));
    }
    if (cls->SuperclassLinks().Count() > 1) {
      AddPopupItem(menu, kCmdOrderSuperclasses, 1229, enabled(kCmdOrderSuperclasses));
    }
  }
  const uint16_t id = RunPopup(menu, mouse.global);
  if (id != 0) Dispatch(id);
}

// ------------------------------------------------------------------ deleting

bool ClassTreeWindow::DeleteNodes(const std::vector<GraphNode*>& nodes) {
  Objectbase* ob = GetObjectbase();
  if (!ob || !layout_) return false;
  bool refused = false;
  ClearMouseState();
  ob->SetAutoRepaint(0);
  for (GraphNode* node : nodes) {
    // A node may have gone with an earlier one (an instance with its class).
    if (!layout_ || !layout_->Nodes().Find(node)) continue;
    if (!node->Object() || !MayChange(node->Object())) {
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
  ob->SetAutoRepaint(1);
  if (refused) GetServices().ShowInfo(LoadResourceString(kTextKeptUnchangeable), 0, this);
  return !refused;
}

bool ClassTreeWindow::DeleteSelectedItems(bool ask) {
  Objectbase* ob = GetObjectbase();
  if (!ob || !layout_) return false;
  if (ask && ob->GetWarnings() &&
      GetServices().AskYesNo(LoadResourceString(kTextDeleteQuestion), 0, this) != Answer::Yes) {
    return false;
  }
  std::vector<GraphNode*> selected;
  for (GraphNode* node : layout_->Nodes()) {
    if (node->IsSelected()) selected.push_back(node);
  }
  DeleteNodes(selected);
  return true;
}

void ClassTreeWindow::ShowClassDetails(GraphNode* node, bool showSlots, bool hideSubclasses,
                                       bool slotsFlag) {
  ModelClass* cls = ClassOf(node);
  if (!cls) return;
  if (slotsFlag) {
    cls->ShowSlots(showSlots ? 1 : 0);
  } else {
    cls->ShowSubclasses(!hideSubclasses, false);
  }
}

// ------------------------------------------------------------------ commands

bool ClassTreeWindow::ExecuteCommand(uint16_t id) {
  Objectbase* ob = GetObjectbase();
  if (!ob) return false;
  if (ExecuteSharedCommand(id)) return true;
  if (RunObjectbaseDialogCommand(*this, id)) return true;
  if (std::optional<bool> enabled = IsCommandEnabled(id); enabled && !*enabled) {
    // Known but not available: handled as its disabled item would be.
    return true;
  }
  GraphNode* node = hoverNode_;
  ModelClass* nodeClass = ClassOf(node);
  auto redrawAll = [ob](int32_t kind) { ob->UpdateWindows(kind, nullptr, nullptr); };
  auto forSelected = [this](const std::function<void(ModelClass&)>& act) {
    std::vector<ModelClass*> classes;
    CollectSelectedClasses(classes);
    for (ModelClass* cls : classes) act(*cls);
  };
  switch (id) {
    case kCmdDelete:
      DeleteSelectedItems(true);
      return true;
    case kCmdNewClass:
      ob->AddNewClass(this);
      if (ListWindow* list = GetListWindow(); list && list->IsWindowShown()) list->Fill();
      return true;
    case kCmdCut:
      // Nothing is deleted unless the clipboard took the copy.
      if (ob->CopyClassesToClipboard(*this)) DeleteSelectedItems(true);
      return true;
    case kCmdCopy:
      ob->CopyClassesToClipboard(*this);
      return true;
    case kCmdPaste:
      ob->PasteClasses(*this);
      return true;
    case kCmdOpenClassWindow:
      if (nodeClass) {
        nodeClass->ShowClassWindow();
        ob->SetModified();
      }
      return true;
    case kCmdClassInformation:
      if (nodeClass) {
        nodeClass->GetEditWindow(this);
        ob->SetModified();
      }
      return true;
    case kCmdOrderSubclasses:
    case kCmdOrderSuperclasses:
      if (nodeClass && (id == kCmdOrderSubclasses ? ChangeOrderOfSubclasses(*nodeClass)
                                                  : ChangeOrderOfSuperclasses(*nodeClass))) {
        redrawAll(0);
      }
      return true;
    case kCmdAddNewSubclass:
      if (nodeClass) ob->AddNewSubclasses(*this, nodeClass);
      return true;
    case kCmdAddNewSuperclass:
      if (nodeClass) ob->AddNewSuperclasses(*this, nodeClass);
      return true;
    case kCmdAddExistingSubclassWithOption:
      if (node) ob->AddExistingSubclasses(*this, node);
      return true;
    case kCmdAddExistingSubclass:
      if (node) ob->AddExistingSuperclasses(*this, node);
      return true;
    case kCmdAddInstance:
      if (nodeClass) {
        ob->AddInstance(*this, node);
        redrawAll(0);
      }
      return true;
    case kCmdEditInstance:
      if (node && node->Kind() != kClassNode) EditNodeInstance(*ob, *this, *node);
      return true;
    case kCmdDeleteInstance:
    case kCmdDeleteClass:
      if (node && node->Object()) {
        const bool wantClass = id == kCmdDeleteClass;
        if ((node->Kind() == kClassNode) == wantClass) DeleteNodes({node});
        redrawAll(0);
      }
      return true;
    case kCmdRemoveFromLayout:
      if (nodeClass) {
        ClearMouseState();
        ob->RemoveClassFromLayout(*this, node);
        RepaintRequest();
      }
      return true;
    case kCmdMultipleInheritance:
      if (displayMode_ & 1) {
        ob->ClearWindowDisplayFlag(*this);
      } else {
        ob->SetWindowDisplayFlag(*this);
      }
      redrawAll(0);
      return true;
    case kCmdShowInstances:
      showInstances_ = !showInstances_;
      redrawAll(0);
      return true;
    case kCmdSortAlphabetically:
      ob->SetWindowDisplayOption(*this, displaySortGraph_ ? 0 : 1);
      redrawAll(0);
      return true;
    case kCmdShowHandles:
      ob->showInheritanceHandles = ob->showInheritanceHandles ? 0 : 1;
      redrawAll(1);
      return true;
    case kCmdSelectAll:
      if (layout_) layout_->SelectAll(true);
      redrawAll(1);
      return true;
    case kCmdCopyDiagram: {
      ConsumeRedrawRequest();
      const Rectangle bounds = layout_ ? layout_->Bounds() : Rectangle();
      CopyDiagramToClipboard(
          bounds, GetClassFont(),
          [this, ob](OutputDevice& device) {
            ob->PaintDiagramToDevice(device, layout_.get(), layout_->Bounds(), this);
          },
          this);
      return true;
    }
    case kCmdFonts: {
      Font font = GetClassFont();
      if (ChooseWindowFont(font, this)) {
        SetClassFont(font);
        redrawAll(0);
      }
      return true;
    }
    case kCmdShowSlots:
    case kCmdHideSlots:
      ShowClassDetails(node, id == kCmdShowSlots, false, true);
      redrawAll(0);
      return true;
    case kCmdShowSubclasses:
    case kCmdHideSubclasses:
      ShowClassDetails(node, false, id == kCmdHideSubclasses, false);
      redrawAll(0);
      return true;
    case kCmdShowSelectedSlots:
    case kCmdHideSelectedSlots: {
      const uint8_t show = id == kCmdShowSelectedSlots ? 1 : 0;
      forSelected([show](ModelClass& cls) { cls.ShowSlots(show); });
      redrawAll(0);
      return true;
    }
    case kCmdShowSelectedSubclasses:
    case kCmdHideSelectedSubclasses: {
      const bool show = id == kCmdShowSelectedSubclasses;
      forSelected([show](ModelClass& cls) { cls.ShowSubclasses(show, false); });
      redrawAll(0);
      return true;
    }
    case kCmdShowAllSubclasses:
      for (ModelClass* cls : ob->GetClassList()) cls->ShowSubclasses(true, true);
      redrawAll(0);
      return true;
    case kCmdPrintClassHierarchy:
    case kCmdPrintHorizontal:
    case kCmdPrintVertical:
      ob->PrintClassHierarchy(*this, GetGraphLayout(), id != kCmdPrintClassHierarchy,
                              id == kCmdPrintVertical);
      return true;
    case kCmdPrintDocumentation:
      ob->PrintDocumentation(this);
      return true;
    case kCmdPrintUserList:
      ob->PrintUserList(this);
      return true;
    case kCmdNothing:
    case kCmdPrintQrvDiagram:
      return true;
    default:
      return false;
  }
}

std::optional<bool> ClassTreeWindow::IsCommandEnabled(uint16_t id) const {
  Objectbase* ob = GetObjectbase();
  if (std::optional<bool> dialog = IsObjectbaseDialogCommandEnabled(*this, id)) return dialog;
  const bool dialogs = GetClassOperationDialogs() != nullptr;
  switch (id) {
    case kCmdOpenClassWindow:
      return ob && GetModelEditorFactory() != nullptr;
    case kCmdClassInformation:
    case kCmdEditInstance:
      return ob && IsDiagramCommandAvailable(id);
    case kCmdOrderSubclasses:
    case kCmdOrderSuperclasses:
      return ob != nullptr;
    case kCmdPrintClassHierarchy:
    case kCmdPrintHorizontal:
    case kCmdPrintVertical:
    case kCmdPrintDocumentation:
    case kCmdPrintUserList:
      return ob && GetDocumentPrinting() != nullptr;
    case kCmdPrintQrvDiagram:
      return false;
    case kCmdNewClass:
    case kCmdAddNewSubclass:
    case kCmdAddNewSuperclass:
    case kCmdAddExistingSubclass:
    case kCmdAddExistingSubclassWithOption:
    case kCmdAddInstance:
      return ob && dialogs;
    case kCmdDelete:
    case kCmdCut:
    case kCmdCopy:
    case kCmdPaste:
    case kCmdDeleteClass:
    case kCmdDeleteInstance:
    case kCmdRemoveFromLayout:
    case kCmdOverview:
    case kCmdMultipleInheritance:
    case kCmdClassList:
    case kCmdShowInstances:
    case kCmdSelectAll:
    case kCmdCopyDiagram:
    case kCmdFonts:
    case kCmdShowHandles:
    case kCmdViewOff:
    case kCmdShowSlots:
    case kCmdHideSlots:
    case kCmdShowSubclasses:
    case kCmdHideSubclasses:
    case kCmdShowSelectedSlots:
    case kCmdHideSelectedSlots:
    case kCmdShowSelectedSubclasses:
    case kCmdHideSelectedSubclasses:
    case kCmdShowAllSubclasses:
    case kCmdSortAlphabetically:
      return ob != nullptr;
    default:
      return std::nullopt;
  }
}

std::optional<bool> ClassTreeWindow::IsCommandChecked(uint16_t id) const {
  if (std::optional<bool> shared = SharedCommandChecked(id)) return shared;
  Objectbase* ob = GetObjectbase();
  switch (id) {
    case kCmdSortAlphabetically:
      return displaySortGraph_;
    case kCmdMultipleInheritance:
      return (displayMode_ & 1) != 0;
    case kCmdShowInstances:
      return showInstances_;
    case kCmdShowHandles:
      return ob && ob->showInheritanceHandles != 0;
    default:
      return std::nullopt;
  }
}

}  // namespace zuv
