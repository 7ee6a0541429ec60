// The quick-reference window on the offscreen platform: browsing classes and slots by
// mouse, what activation chooses again, the class column's width, closing, and the
// window in the layout file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <string>

#include "editor/ui/source_edit_control.h"
#include "foundation/ui/list_box_widget.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_kept_windows.h"
#include "objectbase/window_layout_file.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"
#include "windows/ui/quick_ref_and_query_windows.h"
#include "windows/ui/quick_ref_window.h"

namespace zuv {
namespace {

class QuickRefWindowTest : public ObjectbaseFixture {
 protected:
  // Alpha has no slots and Beta has two, one data member and one method. The tests rely on this
  // and on the order of adding: Alpha is entry 0, Beta entry 1.
  QuickRefWindowTest() {
    LoadMainTexts("1414\t~Classes\n1415\t~Slots\n1416\t~Description\n1418\tQuick reference\n");
    area_.resize(1000, 700);
    area_.show();
    ob_ = new Objectbase(WiringIn(app_));
    app_.AddObjectbase(ob_);
    windowHooks_.emplace(ChangedHooks<ObjectbaseHooks>([this](ObjectbaseHooks& hooks) {
      // This window is tested without pictures, so the image source returns null.
      AddQuickRefAndQueryWindows(
          hooks.dialogs, [this] { return &area_; }, [] { return nullptr; });
    }));
    alpha_ = AddClass(*ob_, "Alpha");
    beta_ = AddClass(*ob_, "Beta");
    AddSlot(beta_, "first", SlotKind::kInteger);
    second_ = AddSlot(beta_, "second", SlotKind::kMethod);
  }
  // The hooks go first because their lambdas point into this fixture. The queued deletions are
  // sent at the end, while area_ is still there for the sub-windows.
  ~QuickRefWindowTest() override {
    windowHooks_.reset();
    const auto left = app_.Objectbases();
    for (Objectbase* ob : left) delete ob;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Gives null when there is no window, which the callers check. The event round lets the resize
  // take effect before a test measures or clicks.
  QuickRefWindow* Open(QSize size = QSize(800, 500)) {
    ShowQuickRefWindow(*ob_);
    auto* window = dynamic_cast<QuickRefWindow*>(ob_->GetWindowRegistry().GetQuickRefWindow());
    EXPECT_NE(window, nullptr);
    if (window) window->SubWindow()->resize(size);
    QCoreApplication::processEvents();
    return window;
  }
  static void ClickEntry(ListBoxWidget* box, uint16_t entry) {
    const int h = box->RowHeight();
    // Turns the entry into a row on screen by taking off the scrolled rows, then aims at its
    // middle. With rows 16 high and entry 1 on top, entry 3 gives (3 - 1) * 16 + 8 = 40.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      QPoint(5, (entry - box->TopRow()) * h + h / 2));
  }
  static std::string Selected(const ListControl& list) { return list.GetSelectEntry(); }
  // The entry of the slot (slots are listed in the objectbase's sort order).
  static uint16_t EntryOf(const ListControl& list, const Slot* slot) {
    for (uint16_t i = 0; i < list.GetEntryCount(); ++i) {
      // Looks for the name anywhere in the entry, since the entry may show more than the name. The
      // first hit wins, so a slot name used here must not be part of another one.
      if (list.GetEntry(i).find(slot->GetName().View()) != std::string::npos) return i;
    }
    return kListEnd;
  }

  QMdiArea area_;
  std::optional<HooksInUse<ObjectbaseHooks>> windowHooks_;
  Objectbase* ob_ = nullptr;
  ModelClass* alpha_;
  ModelClass* beta_;
  Slot* second_;
};

TEST_F(QuickRefWindowTest, ChoosingAClassListsItsSlotsAndTheirDescriptions) {
  QuickRefWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsWindowShown());
  EXPECT_EQ(window->Title(), "Quick reference");
  ASSERT_EQ(window->ClassList().GetEntryCount(), 2);
  EXPECT_EQ(window->ClassList().GetEntry(1), "Beta");

  ClickEntry(window->ClassListBox(), 1);
  EXPECT_EQ(window->SelectedClassName(), "Beta");
  ASSERT_EQ(window->SlotList().GetEntryCount(), 2);
  // Choosing a class shows the class's own description. It gives way to a slot's description once
  // a slot is clicked.
  EXPECT_EQ(window->Description()->GetText(), beta_->Describe().Str());
  const uint16_t second = EntryOf(window->SlotList(), second_);
  ASSERT_NE(second, kListEnd);
  ClickEntry(window->SlotListBox(), second);
  EXPECT_EQ(window->SelectedSlotName(), window->SlotList().GetEntry(second));
  EXPECT_EQ(window->Description()->GetText(), second_->Describe().Str());
  EXPECT_TRUE(window->Description()->HasQueryLink());

  // A class without slots: no slot rows, its own description.
  ClickEntry(window->ClassListBox(), 0);
  EXPECT_EQ(window->SlotList().GetEntryCount(), 0);
  EXPECT_EQ(window->Description()->GetText(), alpha_->Describe().Str());
  // Choosing another class must also forget the slot chosen under the former one.
  EXPECT_TRUE(window->SelectedSlotName().empty());
}

TEST_F(QuickRefWindowTest, ActivationChoosesTheRememberedClassAndSlotAgain) {
  QuickRefWindow* window = Open();
  ASSERT_NE(window, nullptr);
  ClickEntry(window->ClassListBox(), 1);
  ClickEntry(window->SlotListBox(), EntryOf(window->SlotList(), second_));
  const std::string slotText = window->SelectedSlotName();
  // A class added meanwhile comes first: the entries move, the choice stays.
  auto* early = new ModelClass(ob_);
  early->SetName("Aardvark");
  // Prepended, so Beta moves from entry 1 to entry 2. A choice remembered by position would now
  // fall on Alpha.
  ob_->GetClassList().Prepend(early);
  window->Activate();
  ASSERT_EQ(window->ClassList().GetEntryCount(), 3);
  EXPECT_EQ(Selected(window->ClassList()), "Beta");
  EXPECT_EQ(Selected(window->SlotList()), slotText);
  EXPECT_EQ(window->Description()->GetText(), second_->Describe().Str());
}

TEST_F(QuickRefWindowTest, AClassDeletedOrRenamedMeanwhileForgetsBothNames) {
  struct Case {
    const char* name;
    bool rename;
  };
  for (const Case c : {Case{"deleted", false}, Case{"renamed", true}}) {
    SCOPED_TRACE(c.name);
    ModelClass* cls = AddClass(*ob_, "Gamma");
    AddSlot(cls, "g", SlotKind::kInteger);
    QuickRefWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // From the second round on the window may already be open with an older list. Activating it
    // reads the classes again, so the new Gamma is there to click.
    window->Activate();
    ASSERT_NE(window->ClassList().GetEntryPos("Gamma"), kListEnd);
    ClickEntry(window->ClassListBox(), window->ClassList().GetEntryPos("Gamma"));
    ClickEntry(window->SlotListBox(), 0);
    ASSERT_FALSE(window->SelectedSlotName().empty());
    if (c.rename) {
      // The class still exists, but the window looks for the remembered name "Gamma" and finds
      // none, so the outcome equals that of deletion.
      cls->SetName("Delta");
    } else {
      delete cls;
    }
    window->Activate();
    EXPECT_TRUE(window->SelectedClassName().empty());
    EXPECT_TRUE(window->SelectedSlotName().empty());
    EXPECT_EQ(window->ClassList().GetSelectEntryCount(), 0);
    EXPECT_EQ(window->SlotList().GetEntryCount(), 0);
    // Removes the renamed class so that it does not stay in the list. In the other case it is
    // already gone.
    if (c.rename) delete cls;
  }
}

TEST_F(QuickRefWindowTest, TheClassColumnTakesAQuarterUpToTwentyCharacters) {
  QuickRefWindow* window = Open(QSize(900, 400));
  ASSERT_NE(window, nullptr);
  const int e = QFontMetrics(window->font()).horizontalAdvance(QStringLiteral("E"));
  EXPECT_EQ(window->ClassColumnCap(), 20 * e);
  // The first width, 162 e, has a quarter of 40.5 e and is held at the cap of 20 e. The second, 40
  // e, gives 10 e and stays below it.
  for (int width : {81 * e * 2, 40 * e}) {
    SCOPED_TRACE(width);
    window->resize(width, 300);
    const int expected = std::min(width / 4, 20 * e);
    EXPECT_EQ(window->ClassListBox()->width(), expected);
    // Slots and description share the rest, one above the other.
    EXPECT_EQ(window->SlotListBox()->x(), expected + e / 2 * 2);
    // Left margin, gap and right margin take e / 2 each. In the same example 280 - 70 - 9 = 201,
    // and 76 + 201 + 3 gives 280 again.
    EXPECT_EQ(window->SlotListBox()->width(), width - expected - 3 * (e / 2));
    EXPECT_GT(window->Description()->y(),
              window->SlotListBox()->y() + window->SlotListBox()->height());
  }
}

TEST_F(QuickRefWindowTest, CloseDeletesTheWindowAfterItsHandlerAndLayoutRestoresIt) {
  QuickRefWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // A QPointer turns null when its object is deleted, so the deletion can be seen without touching
  // the raw pointer.
  QPointer<QuickRefWindow> watch(window);
  window->SubWindow()->close();
  // Still there inside the close; gone once the loop ran.
  EXPECT_EQ(ob_->GetWindowRegistry().GetQuickRefWindow(), nullptr);
  // The window leaves the registry during the close itself, before it is deleted, so nobody can
  // fetch it in between.
  EXPECT_FALSE(ob_->GetWindowRegistry().Has(window));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());

  WindowLayout layout;
  DescribeQuickRefWindow(*ob_, layout);
  // With no window open the flag stays false, so restoring from such a layout has nothing to bring
  // back.
  EXPECT_FALSE(layout.quickRefWindow);
  window = Open();
  window->SubWindow()->setGeometry(30, 40, 420, 310);
  DescribeQuickRefWindow(*ob_, layout);
  ASSERT_TRUE(layout.quickRefWindow);
  EXPECT_EQ(layout.quickRefGeometry.left, 30);
  EXPECT_EQ(layout.quickRefGeometry.width, 420);
  window->SubWindow()->close();
  // The old window must really be gone before the restore, so the geometry checked below comes
  // from the layout and not from a window left over.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  RestoreQuickRefWindow(*ob_, layout);
  auto* restored = dynamic_cast<QuickRefWindow*>(ob_->GetWindowRegistry().GetQuickRefWindow());
  ASSERT_NE(restored, nullptr);
  EXPECT_TRUE(restored->IsWindowShown());
  EXPECT_EQ(restored->SubWindow()->geometry(), QRect(30, 40, 420, 310));
}

}  // namespace
}  // namespace zuv
