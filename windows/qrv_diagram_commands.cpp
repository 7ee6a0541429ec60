// The QRV diagram's commands: arranging like the class hierarchy, joining two opposite
// relations into a two-way relation, the view commands and the fonts.
#include <memory>
#include <string>

#include "foundation/resource_text.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/relation.h"
#include "model/relation_lists.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/objectbase_of.h"
#include "platform/services.h"
#include "windows/choose_window_font.h"
#include "windows/class_tree_layout.h"
#include "windows/class_tree_view.h"
#include "windows/qrv_diagram.h"
#include "windows/qrv_diagram_window.h"

namespace zuv {

namespace {

// Carries out the editing commands of a QRV diagram on the model behind it, so the results outlive
// the diagram's own nodes and links. Arranging borrows the class tree's layout builder through an
// adapter window and turns its pixel boxes into grid cells. Joining checks two links first and
// only then pairs their relations, after which one relation and one link stand for both. The view
// commands change which classes the view holds and leave the nodes to the next rebuild. Commands
// that alter model data check the user's right to change it and mark the context modified; a
// refusal is told in an error box.
constexpr int32_t kFontDialogTitleText = 1030;
constexpr int32_t kJoinInheritanceText = 1205;
constexpr int32_t kJoinPartnerText = 1206;
constexpr int32_t kJoinNotOppositeText = 1221;
constexpr int32_t kArrangeQuestionText = 1226;
constexpr int32_t kJoinNoRightText = 1230;
constexpr int32_t kViewNoRightText = 1231;
constexpr int32_t kArrangeNoRightText = 1233;

void ShowErrorText(QrvDiagramWindow& window, int32_t id) {
  ServicesOf(ContextOf(window.GetObjectbase()))
      .ShowError(LoadResourceString(id), 0, window.GetPlatformWindow());
}

// Does nothing when the window has no objectbase.
void MarkModified(QrvDiagramWindow& window) {
  if (Objectbase* objectbase = window.GetObjectbase()) ContextOf(*objectbase).SetModified();
}

// The QRV window as the class tree's builder sees it: its view, font and measuring
// device; the tree's scroll ranges are not the diagram's.
class TreeBuildingWindow : public ClassTreeViewWindow {
 public:
  explicit TreeBuildingWindow(QrvDiagramWindow& window) : window_(window) {}
  // The requests that would change the window are empty, so building a tree for its positions
  // can't redraw or close the QRV window or swap its objectbase.
  void RequestRedraw(RedrawKind) override {}
  void Close() override {}
  void SetObjectbase(Objectbase*) override {}
  Objectbase* GetObjectbase() const override { return window_.GetObjectbase(); }
  // Null because the QRV window owns no class tree; the layout to fill is handed straight to
  // BuildLayout.
  ClassTreeLayout* GetGraphLayout() const override { return nullptr; }
  void SetGraphLayout(std::unique_ptr<ClassTreeLayout>) override {}
  View* GetView() const override { return window_.GetView(); }
  bool IsViewExclusive() const override { return window_.IsViewExclusive(); }
  OutputDevice* GetMeasureDevice() override { return window_.GetMeasureDevice(); }
  int32_t GetFontHeight() const override { return window_.GetFontHeight(); }
  int32_t GetFontWidth() const override { return window_.GetFontWidth(); }

 private:
  QrvDiagramWindow& window_;
};

}  // namespace

void QrvDiagram::ArrangeLikeClassHierarchy(QrvDiagramWindow& window, bool skipQuestion) {
  Objectbase* objectbase = window.GetObjectbase();
  if (!objectbase) return;
  if (!skipQuestion && ServicesOf(ContextOf(window.GetObjectbase()))
                               .AskOkCancel(LoadResourceString(kArrangeQuestionText), 0,
                                            window.GetPlatformWindow()) != Answer::Ok) {
    return;
  }
  // The builder measures names on this same device through the adapter, so the class font has to
  // be set before BuildLayout runs.
  if (OutputDevice* device = window.GetMeasureDevice()) device->SetFont(window.GetClassFont());
  // The class tree's building: the cell from the font, the occurrence counts reset
  // and set again, the shown classes as a tree, the boxes measured and arranged.
  auto layout = std::make_unique<ClassTreeLayout>();
  TreeBuildingWindow treeWindow(window);
  ClassTreeView(treeWindow).BuildLayout(*layout);

  View* view = window.GetView();
  bool stored = false;
  bool refused = false;
  for (GraphNode* box : layout->Nodes()) {
    // Only a box of kind 0 has a class as its object; the cast is valid for no other kind, so
    // those are passed over.
    auto* cls = box->Kind() == 0 ? static_cast<ModelClass*>(box->Object()) : nullptr;
    if (!cls) continue;
    // A class the user may not change keeps its position while the others still move. The flag
    // gathers such classes into one error box after the loop.
    if (!cls->MayCurrentUserChange()) {
      refused = true;
      continue;
    }
    // Tree pixels become grid cells at twice the tree's spacing, rounded down. With a cell width
    // of 100, a box at left 150 gives 300 / 100 = column 3. The 64-bit product keeps the doubling
    // from overflowing.
    const int32_t gx = PixelToGrid(2 * int64_t{box->Rect().left}, cellWidth_);
    const int32_t gy = PixelToGrid(2 * int64_t{box->Rect().top}, cellHeight_);
    // With a view, exclusive or not, the diagram reads the view's placements.
    if (view) {
      ViewPosition* placement = cls->FindViewPlacement(view);
      if (!placement) {
        placement = new ViewPosition(view, gx, gy);
        cls->ViewPositions().Append(placement);
      }
      placement->SetColumn(gx);
      placement->SetRow(gy);
    } else {
      cls->SetQrvPositionX(gx);
      cls->SetQrvPositionY(gy);
    }
    // The node takes grid coordinates, not pixels, and both corners name the same cell. Moving it
    // here keeps the diagram in step with the position just stored.
    if (QrvNode* node = FindNodeOfClass(cls)) node->PlaceRect(Rectangle(gx, gy, gx, gy));
    stored = true;
  }
  if (stored) ContextOf(*objectbase).SetModified();
  if (refused) ShowErrorText(window, kArrangeNoRightText);
}

// The checks run in a fixed order and the first that fails shows its message, so at most one box
// appears and nothing has changed by then. A missing link or relation returns false silently.
bool QrvDiagram::CombineRelationLinks(QrvDiagramWindow& window, QrvLink* a, QrvLink* b,
                                      Objectbase& objectbase) {
  Relation* r = a ? a->GetRelation() : nullptr;
  Relation* s = b ? b->GetRelation() : nullptr;
  if (!r || !s) return false;
  if (r->GetKind() == RelationKind::kInheritance || s->GetKind() == RelationKind::kInheritance) {
    ShowErrorText(window, kJoinInheritanceText);
    return false;
  }
  if (r->GetPartner() || s->GetPartner()) {
    ShowErrorText(window, kJoinPartnerText);
    return false;
  }
  // A line dropped on itself runs opposite to itself when it is a loop; it is no pair.
  const bool opposite = a != b && r != s && b->To() == a->From() && b->From() == a->To();
  if (!opposite) {
    ShowErrorText(window, kJoinNotOppositeText);
    return false;
  }
  if (!r->MayCurrentUserChange() || !s->MayCurrentUserChange()) {
    ShowErrorText(window, kJoinNoRightText);
    return false;
  }
  JoinRelations(r, s, a, b, objectbase);
  return true;
}

// Links the relations, and their slots where present, to each other, then picks the first half,
// which alone gets the pairing and stays in the objectbase's list. By default r is first and s
// second; only a single-valued r with a many-valued s swaps them.
void QrvDiagram::JoinRelations(Relation* r, Relation* s, QrvLink* a, QrvLink* b,
                               Objectbase& objectbase) {
  (void)a;
  (void)b;
  if (!r || !s || r == s) return;
  // A relation without a slot counts as many-valued.
  Slot* rSlot = r->GetImplementingSlot();
  Slot* sSlot = s->GetImplementingSlot();
  const bool r1 = rSlot && rSlot->IsSingleValued();
  const bool s1 = sSlot && sSlot->IsSingleValued();
  r->SetPartner(s);
  r->SetSecondHalf(0);
  if (rSlot) rSlot->SetPartnerSlot(sSlot);
  s->SetSecondHalf(1);
  s->SetPartner(r);
  if (sSlot) sSlot->SetPartnerSlot(rSlot);
  Relation* second = s;
  if (!r1 && !s1) {
    r->SetPairing(RelationPairing::kBothMany);
  } else if (s1 && !r1) {
    r->SetPairing(RelationPairing::kOneSingle);
  } else if (r1 && !s1) {
    // In a one-to-many pair the first half is the many-valued side.
    r->SetSecondHalf(1);
    s->SetSecondHalf(0);
    s->SetPairing(RelationPairing::kOneSingle);
    // Here r leaves the list and loses its link, so the line that stays in the diagram is that of
    // s.
    second = r;
  } else {
    r->SetPairing(RelationPairing::kBothSingle);
  }
  // The second half leaves the list; its partner owns it from now on.
  RelationLists& lists = RelationListsOf(objectbase);
  // Removed without being deleted, since the partner still points to it.
  if (lists.ContainsRelation(second)) lists.Relations().Remove(second);
  for (QrvLink* link : links_) {
    if (link->GetRelation() == second) {
      RemoveLinkBetween(link->FromNode(), link->ToNode(), second);
      // The removal changes links_, the list being walked, so the loop must stop here.
      break;
    }
  }
  r->Touch();
  s->Touch();
  ContextOf(objectbase).SetModified();
}

bool QrvDiagram::AddConnectedClasses(ModelClass* cls, QrvDiagramWindow& window) {
  View* view = window.GetView();
  Objectbase* objectbase = window.GetObjectbase();
  if (!cls || !view || !objectbase) return false;
  bool added = false;
  // The test against the view skips classes it already holds, so a class reached by several
  // relations is queued for selection once.
  auto add = [&](ModelClass* other) {
    if (!other || view->ContainsClass(other)) return;
    view->AddClass(other, true);
    pendingSelection_.push_back(other);
    added = true;
  };
  // Both ends are tested, so relations leading to the class count as well as those leaving it. The
  // diagram's display options play no part: hidden kinds of relation also bring in classes.
  for (Relation* relation : RelationListsOf(*objectbase).Relations()) {
    if (relation->GetFromClass() == cls) add(relation->GetToClass());
    if (relation->GetToClass() == cls) add(relation->GetFromClass());
  }
  return added;
}

void QrvDiagram::PasteConnectedClasses(QrvDiagramWindow& window) {
  View* view = window.GetView();
  if (!view) return;
  if (!view->MayCurrentUserChange()) {
    ShowErrorText(window, kViewNoRightText);
    return;
  }
  bool added = false;
  for (GraphNode* node : Nodes()) {
    if (!node->IsSelected()) continue;
    // Deselected so that the selection after the next rebuild is made up of the classes added,
    // which wait in pendingSelection_.
    node->SetSelectedFlag(false);
    added |= AddConnectedClasses(static_cast<ModelClass*>(node->Object()), window);
  }
  if (added) {
    view->Touch();
    MarkModified(window);
  }
}

void QrvDiagram::RemoveSelectedFromView(QrvDiagramWindow& window) {
  View* view = window.GetView();
  if (!view) return;
  if (!view->MayCurrentUserChange()) {
    ShowErrorText(window, kViewNoRightText);
    return;
  }
  bool removed = false;
  for (GraphNode* node : Nodes()) {
    auto* cls = static_cast<ModelClass*>(node->Object());
    if (!node->IsSelected() || !cls) continue;
    // The placement is deleted only for an exclusive view; otherwise the class keeps its position
    // for this view after leaving it.
    if (window.IsViewExclusive()) {
      if (ViewPosition* placement = cls->FindViewPlacement(view)) {
        cls->ViewPositions().RemoveAndDelete(placement);
      }
    }
    if (view->ContainsClass(cls)) {
      view->RemoveClass(cls);
      removed = true;
    }
  }
  if (removed) {
    view->Touch();
    MarkModified(window);
  }
}

void QrvDiagram::ChooseClassFont(QrvDiagramWindow& window) {
  (void)kFontDialogTitleText;
  // The dialog works on a copy, and the window gets it only when ChooseWindowFont returns true.
  Font font = window.GetClassFont();
  if (ChooseWindowFont(ServicesOf(ContextOf(window.GetObjectbase())), font,
                       window.GetPlatformWindow()))
    window.SetClassFont(font);
}

void QrvDiagram::ChooseRelationFont(QrvDiagramWindow& window) {
  Font font = window.GetRelationFont();
  if (ChooseWindowFont(ServicesOf(ContextOf(window.GetObjectbase())), font,
                       window.GetPlatformWindow()))
    window.SetRelationFont(font);
}

// Makes a cell 20 widths of "W" plus 12 wide and one text height plus 12 high: a "W" of 8 by 16
// gives 172 by 28. Without a measuring device the cell is 12 by 12, so it is never zero.
void QrvDiagram::SetCellSizeFromClassFont(QrvDiagramWindow& window) {
  Size w{0, 0};
  if (OutputDevice* device = window.GetMeasureDevice()) {
    device->SetFont(window.GetClassFont());
    w = device->GetTextSize("W");
  }
  // Kept before the new size overwrites them.
  previousCellWidth_ = cellWidth_;
  previousCellHeight_ = cellHeight_;
  naturalCellWidth_ = cellWidth_ = 20 * w.width + 12;
  naturalCellHeight_ = cellHeight_ = w.height + 12;
}

}  // namespace zuv
