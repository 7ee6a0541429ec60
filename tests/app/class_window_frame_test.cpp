// The class window in the program's main window: its menu bar, every item of which acts
// or is disabled with the interfaces of other parts uninstalled, and its layout file.
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <set>

#include "app/frame_test_fixture.h"
#include "dialogs/dialog_class_operations.h"
#include "dialogs/dialog_editor_factory.h"
#include "foundation/ui/selection_list_widget.h"
#include "frame/command_ids.h"
#include "frame/menu_tables.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/slot.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_hooks.h"
#include "support/model_builder.h"
#include "windows/ui/class_window.h"
#include "windows/ui/diagram_command_ids.h"
#include "windows/ui/qrv_window.h"

namespace zuv::frame_test {
namespace {

// Closes whatever modal dialog or popup an item opens.
class ModalCloser {
 public:
  // A command that opens a modal dialog blocks in that dialog's own event loop, where timers still
  // fire. The repeated 5 ms tick can therefore dismiss it from inside and let ExecuteCommand
  // return. A second dialog that follows the first is caught by a later tick.
  ModalCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
      }
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    timer_.start(5);
  }

 private:
  // Held by value, so the polling ends with the closer. The slot captures nothing and needs no
  // object kept alive.
  QTimer timer_;
};

// Matches by the identity of the class, not by its name, and skips subwindows of other kinds
// through the cast. Returns null when the class has no window open, so callers check the result
// before using it.
ClassWindow* FindClassWindow(MainWindow& main, const ModelClass* cls) {
  for (QMdiSubWindow* sub : main.MdiArea()->subWindowList()) {
    auto* window = dynamic_cast<ClassWindow*>(sub->widget());
    if (window && window->GetClass() == cls) return window;
  }
  return nullptr;
}

TEST_F(FrameTest, EveryItemOfTheClassWindowBarActsOrIsDisabled) {
  GuiApplication& app = StartShown();
  ActivateWindow();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase& ob = *app.Core().GetCurrentObjectbase();
  ModelClass* cls = AddClass(ob, "Edited");
  AddSlot(cls, "member", SlotKind::kInteger);
  cls->ShowClassWindow();
  ClassWindow* window = FindClassWindow(Window(), cls);
  ASSERT_NE(window, nullptr);
  // The dialogs other parts bring are taken away: what needs them must be disabled.
  ScopedHooks<ModelHooks> noEditors(HandedModelHooks(), WithoutModelEditors);
  ScopedHooks<ObjectbaseHooks> noDialogs(HandedObjectbaseHooks(), [](ObjectbaseHooks& objectbase) {
    objectbase.classOperations = nullptr;
    objectbase.dialogs = {};
  });
  // A command may leave another window active, which would install another menu bar. Processing
  // events after the switch lets posted activation work finish before the bar and the item states
  // are read.
  auto activate = [&] {
    Window().MdiArea()->setActiveSubWindow(window->SubWindow());
    QCoreApplication::processEvents();
  };
  activate();
  ASSERT_EQ(app.InstalledMenuBar(), &app.GetMenuBar(MenuBarKind::ClassWindow));
  EXPECT_EQ(Window().ActiveChild(), window);

  // These would close what the loop works on, or bring up a further objectbase or window, and so
  // break the checks at the end of each round. They are left out of the running only: their
  // enabled state is still compared with the disabled set.
  const std::set<uint16_t> notRun = {
      kCmdClose, kCmdCloseAll, kCmdShutdown,     kCmdLogout,
      kCmdNew,   kCmdOpen,     kCmdNewQrvWindow, kCmdNewClassTreeWindow};
  // The printing items of the diagrams, the slot filter and New class need what is not
  // here; the slot commands need a selection or slots on the clipboard.
  const std::set<uint16_t> disabled = {672, 747, 748, 866, 765, 656, 652, 657, 658, 659};
  // The ids are copied before any command runs, so the loop does not depend on ItemList staying
  // unchanged while commands act.
  std::vector<uint16_t> ids;
  for (const auto& [id, action] : app.GetMenuBar(MenuBarKind::ClassWindow).ItemList()) {
    ids.push_back(id);
  }
  std::set<uint16_t> seenDisabled;
  ModalCloser closer;
  for (uint16_t id : ids) {
    SCOPED_TRACE(id);
    activate();
    ASSERT_EQ(Window().ActiveChild(), window);
    // Brings the states up to date with what the previous command left behind, such as a changed
    // selection or clipboard. The enabled flag is then taken before the command runs, because
    // running it may change that state.
    app.UpdateCommandStates();
    const bool enabled = Item(id)->isEnabled();
    if (disabled.count(id)) {
      EXPECT_FALSE(enabled);
      seenDisabled.insert(id);
    }
    if (notRun.count(id)) continue;
    const int before = cls->Slots().Count();
    // Runs by id, which does not go through the menu item, so a disabled item's command is reached
    // as well. An enabled one must report itself handled, while a disabled one must leave the
    // number of slots as it was.
    const bool handled = Window().ExecuteCommand(id);
    if (enabled) {
      EXPECT_TRUE(handled);
    } else {
      EXPECT_EQ(cls->Slots().Count(), before);
    }
    // Stops the test at the first command that removed the objectbase or the window. The next
    // rounds use cls and window again, and both pointers would dangle.
    ASSERT_EQ(app.Core().Objectbases().size(), 1u);
    ASSERT_EQ(FindClassWindow(Window(), cls), window);
  }
  // An id missing from the bar is never visited by the loop, so only this comparison notices it.
  EXPECT_EQ(seenDisabled, disabled);  // each is an item of the bar

  // With a slot selected and on the clipboard the slot commands act through their ids.
  activate();
  window->SlotList()->List().SetRowSelected(0, true);
  // The row was selected from code, so the window's handler is called directly to take up the
  // selection before the command states are refreshed.
  window->OnSlotSelectionChanged();
  app.UpdateCommandStates();
  EXPECT_TRUE(Item(kCmdCopy)->isEnabled());
  ASSERT_TRUE(Window().ExecuteCommand(kCmdCopy));
  app.UpdateCommandStates();
  EXPECT_TRUE(Item(kCmdPaste)->isEnabled());
  ASSERT_TRUE(Window().ExecuteCommand(kCmdPaste));
  // Two slots are "member" and its pasted copy, which also shows that the commands run in the loop
  // left the class with its single slot.
  EXPECT_EQ(cls->Slots().Count(), 2);
  // The answer has to be queued first, since the delete command asks its question while it runs.
  services_.QueueAnswer(Answer::Ok);
  ASSERT_TRUE(Window().ExecuteCommand(kCmdDelete));
  EXPECT_EQ(cls->Slots().Count(), 1);  // the pasted slot, which the paste selected

  // Meant for the question about the unsaved objectbase when the fixture takes the application
  // down.
  services_.QueueAnswer(Answer::No);
}

TEST_F(FrameTest, ClassWindowsComeBackWithTheObjectbase) {
  GuiApplication& app = StartShown();
  const std::string path = File("kept.zuv");
  services_.QueueFilePath(path);
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase* ob = app.Core().GetCurrentObjectbase();
  ModelClass* cls = AddClass(*ob, "Kept");
  cls->ShowClassWindow();
  ClassWindow* window = FindClassWindow(Window(), cls);
  ASSERT_NE(window, nullptr);
  window->SubWindow()->setGeometry(30, 40, 450, 350);
  ASSERT_TRUE(Window().ExecuteCommand(kCmdSaveAs));
  ASSERT_TRUE(Window().ExecuteCommand(kCmdClose));
  // Windows released through deleteLater would otherwise linger, because no event loop runs here
  // to delete them. After this, no window of the closed objectbase can be met by the later search.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(app.Core().Objectbases().empty());

  Objectbase* reopened = app.OpenObjectbase(path, false);
  ASSERT_NE(reopened, nullptr);
  // The old class went with its objectbase, so cls must not be used any more. The loaded class is
  // a new object and is found by its name.
  ModelClass* again = reopened->FindClassByQualifiedName("Kept");
  ASSERT_NE(again, nullptr);
  ClassWindow* restored = FindClassWindow(Window(), again);
  ASSERT_NE(restored, nullptr);
  // Both position and size must return exactly as set before the save, which shows that the window
  // was restored and not merely opened at a default place.
  EXPECT_EQ(restored->SubWindow()->geometry(), QRect(30, 40, 450, 350));
}

TEST_F(FrameTest, ADoubleClickOnAQrvBoxOpensTheClassWindow) {
  GuiApplication& app = StartShown();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase& ob = *app.Core().GetCurrentObjectbase();
  ModelClass* cls = AddClass(ob, "Boxed");
  ob.UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNewQrvWindow));
  auto* qrv = dynamic_cast<QrvWindow*>(Window().ActiveChild());
  ASSERT_NE(qrv, nullptr);
  qrv->SubWindow()->resize(600, 400);
  // Painting, posted events and a pending rebuild are completed before the node is looked up, so
  // the rectangle and scroll values used for the click belong to the finished layout.
  qrv->Viewport()->repaint();
  QCoreApplication::processEvents();
  qrv->RebuildIfPending();
  QrvNode* node = qrv->Core().Diagram().FindNodeOfClass(cls);
  ASSERT_NE(node, nullptr);
  const QrvDiagram& diagram = qrv->Core().Diagram();
  // Turns the node's cell position into viewport pixels, aiming at the middle of its top left
  // cell. With a left of 3, cells 10 wide and a scroll value of 20, x is 3 * 10 - 20 + 5 = 15.
  const QPoint at(
      node->Rect().left * diagram.GetCellWidth() -
          qrv->ScrollArea()->horizontalScrollBar()->value() + diagram.GetCellWidth() / 2,
      node->Rect().top * diagram.GetCellHeight() - qrv->ScrollArea()->verticalScrollBar()->value() +
          diagram.GetCellHeight() / 2);
  QTest::mouseDClick(qrv->Viewport(), Qt::LeftButton, {}, at);
  ClassWindow* window = FindClassWindow(Window(), cls);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Window().ActiveChild(), window);
  EXPECT_EQ(app.InstalledMenuBar(), &app.GetMenuBar(MenuBarKind::ClassWindow));
  services_.QueueAnswer(Answer::No);
}

}  // namespace
}  // namespace zuv::frame_test
