// The class-tree window's mouse protocol: selection by clicks, inheritance by dragging,
// sibling reordering, double clicks on rows and on empty space, the popup per node and
// what the pixels show.
#include <QImage>

#include <algorithm>

#include "foundation/order_editor.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_editor.h"
#include "model/model_hooks.h"
#include "model/slot.h"
#include "windows_ui/diagram_window_fixture.h"

namespace zuv::diagram_test {
namespace {

// Records what the double clicks open.
class OpeningFactory : public ModelEditorFactory {
 public:
  OpeningFactory() = default;

  // In use as the modelEditors hook while it lives.
  HooksInUse<ModelHooks> inUse_{WithHook(&ModelHooks::modelEditors, this)};

  void CreateClassWindow(ModelClass& cls) override { opened.push_back(cls.GetOwnName().Str()); }
  std::unique_ptr<ModelEditor> CreateClassInformationEditor(ModelClass&, PlatformWindow*) override {
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateClassModulesEditor(ModelClass&, PlatformWindow*) override {
    return nullptr;
  }
  int RunEditSlotsDialog(ModelClass&, ObjectList&, PlatformWindow*) override { return 0; }
  std::unique_ptr<ModelEditor> CreateSlotEditor(Slot& slot, PlatformWindow*) override {
    opened.push_back("slot " + slot.GetName().Str());
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateSlotKindEditor(Slot&, SlotEditorKind, Datatype*,
                                                    PlatformWindow*) override {
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateInstanceEditor(Instance&, PlatformWindow*) override {
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateInheritanceEditor(InheritanceLink&, PlatformWindow*,
                                                       void*) override {
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateDatatypeEditor(Datatype&, PlatformWindow*) override {
    return nullptr;
  }
  std::vector<std::string> opened;
};

class ClassTree : public DiagramFixture {
 protected:
  void BecomeRestrictedUser() {
    GroupRecord* users = AddGroup("Users", 1);
    app_.SetCurrentUser(AddUser("u", "U", "Users"), users);
  }
};

TEST_F(ClassTree, ClicksSelect) {
  ModelClass* a = MakeClass("A");
  ModelClass* b = MakeClass("B");
  ModelClass* c = MakeClass("C");
  ModelClass* d = MakeClass("D");
  ModelClass* other = MakeClass("Other");
  Inherit(b, a);
  Inherit(c, b);
  Inherit(d, c);
  ClassTreeWindow* window = OpenTree(QSize(800, 500));

  Click(*window, At(*window, a));
  EXPECT_EQ(Selected(*window), (std::vector<std::string>{"A"}));
  Click(*window, At(*window, other));
  EXPECT_EQ(Selected(*window), (std::vector<std::string>{"Other"}));
  // Ctrl flips one box and keeps the rest; twice leaves the selection as it was.
  Click(*window, At(*window, c), Qt::ControlModifier);
  EXPECT_EQ(Selected(*window).size(), 2u);
  Click(*window, At(*window, c), Qt::ControlModifier);
  EXPECT_EQ(Selected(*window), (std::vector<std::string>{"Other"}));
  // Shift selects the class with all its levels of subclasses, and nothing else.
  Click(*window, At(*window, b), Qt::ShiftModifier);
  std::vector<std::string> chosen = Selected(*window);
  std::sort(chosen.begin(), chosen.end());
  EXPECT_EQ(chosen, (std::vector<std::string>{"B", "C", "D"}));
  // Shift and Ctrl toggle a subtree, keeping the rest.
  Click(*window, At(*window, c), Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(Selected(*window), (std::vector<std::string>{"B"}));
  // Empty space clears.
  Click(*window, QPoint(window->GetOutputArea().right - 2, window->GetOutputArea().bottom - 2));
  EXPECT_TRUE(Selected(*window).empty());
}

TEST_F(ClassTree, DraggingLinksAndUnlinks) {
  ModelClass* a = MakeClass("A");
  ModelClass* b = MakeClass("B");
  ClassTreeWindow* window = OpenTree();
  Drag(*window, At(*window, a), At(*window, b), Qt::LeftButton);
  EXPECT_TRUE(b->HasSuperclass(a));
  Settle(*window);
  // Onto its direct subclass again: the link goes.
  Drag(*window, At(*window, a), At(*window, b), Qt::LeftButton);
  EXPECT_FALSE(b->HasSuperclass(a));
  Settle(*window);
  EXPECT_TRUE(services_.Texts().empty()) << ::testing::PrintToString(services_.Texts());

  // A link that would close a cycle is refused with 972.
  Inherit(b, a);
  ob_->UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
  Settle(*window);
  Drag(*window, At(*window, b), At(*window, a), Qt::LeftButton);
  EXPECT_FALSE(a->HasSuperclass(b));
  ASSERT_EQ(services_.Texts().size(), 1u);
  EXPECT_EQ(services_.Texts().back(), "Not possible.");
  // A drag onto empty space changes nothing.
  Drag(*window, At(*window, a), QPoint(window->GetOutputArea().right - 2, 2), Qt::LeftButton);
  EXPECT_EQ(b->SuperclassLinks().Count(), 1);
  EXPECT_EQ(window->DragNode(), nullptr);
  EXPECT_EQ(window->HoverNode(), nullptr);
}

TEST_F(ClassTree, DraggingChecksTheSubclassRights) {
  ModelClass* a = MakeClass("A");
  ModelClass* b = MakeClass("B");
  b->SetOwnerGroupName("Admins");
  BecomeRestrictedUser();
  ClassTreeWindow* window = OpenTree();
  Drag(*window, At(*window, a), At(*window, b), Qt::LeftButton);
  EXPECT_FALSE(b->HasSuperclass(a));
  ASSERT_FALSE(services_.Texts().empty());
  EXPECT_EQ(services_.Texts().back(), "Subclass not yours.");
}

TEST_F(ClassTree, ReorderingRootsWithCtrlAndTheRightButton) {
  ModelClass* a = MakeClass("A");
  ModelClass* b = MakeClass("B");
  ModelClass* c = MakeClass("C");
  ClassTreeWindow* window = OpenTree(QSize(500, 600));
  auto order = [this] {
    std::string names;
    for (ModelClass* cls : ob_->GetClassList()) names += cls->GetOwnName().Str();
    return names;
  };
  // Onto its own place: nothing changes and nothing is marked modified.
  ob_->ClearModified();
  Drag(*window, At(*window, b), At(*window, b), Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(order(), "ABC");
  EXPECT_EQ(ob_->Document().IsModified(), 0);
  // Above the first root: in front of it.
  const QPoint above = At(*window, a, QPoint(0, -4));
  Drag(*window, At(*window, c), above, Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(order(), "CAB");
  EXPECT_NE(ob_->Document().IsModified(), 0);
  EXPECT_FALSE(window->IsReordering());
  Settle(*window);
  // Below the last: behind it.
  const QPoint below = At(*window, b, QPoint(2, NodeOf(*window, b)->Rect().Height() + 2));
  Drag(*window, At(*window, c), below, Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(order(), "ABC");
}

TEST_F(ClassTree, DoubleClicksOpenRowsAndNewClass) {
  ModelClass* a = MakeClass("A");
  for (const char* name : {"s1", "s2", "s3", "s4", "s5", "s6"}) {
    AddSlot(a, name, SlotKind::kDatatype);
  }
  a->ShowSlots(true);
  OpeningFactory factory;
  ClassTreeWindow* window = OpenTree();
  GraphNode* node = NodeOf(*window, a);
  ASSERT_NE(node, nullptr);
  const Rectangle r = node->Rect();
  // Six slots in a box 76 pixels high: rows of 10, top + 16 is row 1.
  node->PlaceRect(Rectangle(r.left, r.top, r.right, r.top + 76));
  struct Case {
    int y;
    std::string opened;
  };
  const Case cases[] = {{8, "A"}, {16, "slot s1"}, {66, "slot s6"}, {75, "slot s6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    factory.opened.clear();
    QTest::mouseDClick(window->Viewport(), Qt::LeftButton, {}, At(*window, a, QPoint(10, c.y)));
    ASSERT_EQ(factory.opened.size(), 1u);
    EXPECT_EQ(factory.opened[0], c.opened);
  }
  // Below the last row of a taller box: the class window.
  node->PlaceRect(Rectangle(r.left, r.top, r.right, r.top + 96));
  factory.opened.clear();
  QTest::mouseDClick(window->Viewport(), Qt::LeftButton, {}, At(*window, a, QPoint(10, 94)));
  EXPECT_EQ(factory.opened, (std::vector<std::string>{"A"}));
  // A box too low for its rows opens the class window.
  node->PlaceRect(Rectangle(r.left, r.top, r.right, r.top + 6));
  factory.opened.clear();
  QTest::mouseDClick(window->Viewport(), Qt::LeftButton, {}, At(*window, a, QPoint(2, 3)));
  EXPECT_EQ(factory.opened, (std::vector<std::string>{"A"}));

  // Empty space: New class.
  dialogs_.queued = {"Fresh"};
  QTest::mouseDClick(window->Viewport(), Qt::LeftButton, {},
                     QPoint(window->GetOutputArea().right - 3, window->GetOutputArea().bottom - 3));
  EXPECT_EQ(dialogs_.runs, 1);
  EXPECT_NE(ob_->FindClassByQualifiedName("Fresh"), nullptr);
}

TEST_F(ClassTree, ThePopupOfEachNode) {
  ModelClass* a = MakeClass("A");
  ModelClass* b = MakeClass("B");
  ModelClass* c = MakeClass("C");
  Inherit(b, a);
  ClassTreeWindow* window = OpenTree();
  Click(*window, At(*window, a), {}, Qt::RightButton);
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_FALSE(popups_[0].Has(kCmdOrderSubclasses));  // one subclass only
  EXPECT_TRUE(popups_[0].Has(kCmdHideSlots) == false && popups_[0].Has(kCmdShowSlots));
  EXPECT_TRUE(popups_[0].enabled[kCmdDeleteClass]);
  // Items of commands not yet available are disabled.
  EXPECT_FALSE(popups_[0].enabled[kCmdOpenClassWindow]);

  Inherit(c, a);
  ob_->UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
  Settle(*window);
  Click(*window, At(*window, a), {}, Qt::RightButton);
  EXPECT_TRUE(popups_.back().Has(kCmdOrderSubclasses));
  // Its item runs the change-order dialog on the subclasses; only OK rewrites.
  int answer = 0;
  HooksInUse<ModelHooks> changeOrderHook(
      WithHook(&ModelHooks::changeOrder, [&](const OrderListDescription& description) {
        OrderEditor editor(nullptr, description);
        editor.SetSelected(0, true);
        editor.MoveSelectedToBottom();
        if (answer) editor.ApplyOrder();
        return answer;
      }));
  auto firstSub = [&] {
    return static_cast<InheritanceLink*>(a->SubclassLinks().GoFirst())->GetClass();
  };
  ModelClass* before = firstSub();
  for (int ok : {0, 1}) {
    answer = ok;
    ob_->ClearModified();
    popupChoice_ = kCmdOrderSubclasses;
    Click(*window, At(*window, a), {}, Qt::RightButton);
    EXPECT_EQ(firstSub() != before, ok == 1);
    EXPECT_EQ(ob_->Document().IsModified() != 0, ok == 1);
  }

  // Without the right to change the class: delete, remove and the superclass items off.
  a->SetOwnerGroupName("Admins");
  BecomeRestrictedUser();
  Click(*window, At(*window, a), {}, Qt::RightButton);
  for (uint16_t id :
       {kCmdDeleteClass, kCmdRemoveFromLayout, kCmdAddNewSuperclass, kCmdAddExistingSubclass}) {
    EXPECT_FALSE(popups_.back().enabled[id]) << id;
  }
  // Chosen anyway (a key or a stale menu): the operation refuses too.
  popupChoice_ = kCmdDeleteClass;
  Click(*window, At(*window, a), {}, Qt::RightButton);
  EXPECT_NE(ob_->FindClassByQualifiedName("A"), nullptr);
  EXPECT_EQ(services_.Texts().back(), "Kept some.");
}

TEST_F(ClassTree, PopupCommandsActOnTheirNode) {
  ModelClass* a = MakeClass("A");
  MakeClass("B");
  ClassTreeWindow* window = OpenTree();
  // B is selected, the popup is on A: only A goes.
  Click(*window, At(*window, ob_->FindClassByQualifiedName("B")));
  popupChoice_ = kCmdDeleteClass;
  Click(*window, At(*window, a), {}, Qt::RightButton);
  EXPECT_EQ(ob_->FindClassByQualifiedName("A"), nullptr);
  EXPECT_NE(ob_->FindClassByQualifiedName("B"), nullptr);
  Settle(*window);
  // Remove from layout keeps the class and takes its box out until the next rebuild.
  ModelClass* b = ob_->FindClassByQualifiedName("B");
  popupChoice_ = kCmdRemoveFromLayout;
  Click(*window, At(*window, b), {}, Qt::RightButton);
  EXPECT_EQ(NodeOf(*window, b), nullptr);
  EXPECT_EQ(ob_->FindClassByQualifiedName("B"), b);
  // Show slots from the popup.
  window->RequestRedraw(RedrawKind::kRebuild);
  Settle(*window);
  popupChoice_ = kCmdShowSlots;
  Click(*window, At(*window, b), {}, Qt::RightButton);
  EXPECT_TRUE(b->AreSlotsShown());
}

TEST_F(ClassTree, BoxesShowTheirSelectionAndTheHoverFrame) {
  ModelClass* a = MakeClass("A");
  ModelClass* b = MakeClass("B");
  ClassTreeWindow* window = OpenTree();
  Click(*window, At(*window, a));
  QTest::mouseMove(window->Viewport(), At(*window, b));
  ASSERT_EQ(window->HoverNode(), NodeOf(*window, b));
  window->Viewport()->repaint();
  const QImage image = window->Viewport()->grab().toImage();
  auto lightness = [&](QPoint p) { return QColor(image.pixel(p)).lightness(); };
  // The top-left bevel: dark when selected, light otherwise (just inside the frame).
  EXPECT_LT(lightness(At(*window, a, QPoint(0, 4))), 100);
  EXPECT_GT(lightness(At(*window, b, QPoint(0, 4))), 150);
  // The hover frame one pixel outside the box under the pointer, none around the other.
  const Rectangle rb = NodeOf(*window, b)->Rect();
  const Rectangle ra = NodeOf(*window, a)->Rect();
  EXPECT_LT(lightness(At(*window, b, QPoint(rb.Width() / 2, -1))), 100);
  EXPECT_GT(lightness(At(*window, a, QPoint(ra.Width() / 2, -1))), 150);
}

}  // namespace
}  // namespace zuv::diagram_test
