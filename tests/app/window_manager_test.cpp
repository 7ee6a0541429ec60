// The frame under a real window manager, driven with real keys: what the manager does
// when a dialog goes (it activates a window of its choice) must not change which
// objectbase the commands reach.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "frame/child_window.h"
#include "frame/command_ids.h"
#include "frame_test_fixture.h"
#include "platform/qt/qt_services.h"
#include "support/modal_script.h"
#include "support/window_manager_run.h"

namespace zuv::frame_test {
namespace {

class UnderWindowManagerTest : public FrameTest {
 protected:
  // The application on the real services: real file dialogs, boxes and progress window.
  GuiApplication& StartOnQt() {
    app_ = std::make_unique<GuiApplication>(qt_, FindProgramDirectory());
    app_->Start({"zuv"});
    RunPosted();
    qt_.SetMainWindow(&Window());
    Window().resize(1200, 900);
    Window().show();
    Window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window()));
    return *app_;
  }
  // File -> New -> OK, with the keys: the real dialog comes and goes.
  void NewWithTheDialog() {
    ModalScript script;
    script.On<QDialog>([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); }, "new");
    script.Start();
    QTest::keyClick(&Window(), Qt::Key_F, Qt::AltModifier);
    QTest::qWait(50);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_N);
    Settle();
    EXPECT_TRUE(script.Done()) << script.Stuck();
  }
  // Ctrl+Shift+S, a name typed into the file dialog and Return.
  void SaveAsWithTheDialog(const QString& name) {
    ModalScript script;
    script.On<QFileDialog>([name](QFileDialog& dialog) { SaveUnder(dialog, name); }, "save as");
    script.Start();
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &Window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    EXPECT_TRUE(script.Done()) << script.Stuck();
  }
  // Lets the window manager's answers arrive.
  static void Settle() { QTest::qWait(400); }
  // Types a name into the file dialog and presses Return.
  static void SaveUnder(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  QtServices qt_;
  ScopedServices scopedQt_{qt_};
};

// New and Save as "shop", New and Save as "v", each with its dialog and the keys: v stays
// the current objectbase and its window the active one.
TEST_F(UnderWindowManagerTest, SaveAsKeepsTheSavedObjectbaseCurrent) {
  ZUV_RUN_UNDER_WINDOW_MANAGER();
  GuiApplication& app = StartOnQt();
  NewWithTheDialog();
  Objectbase* shop = app.Core().GetCurrentObjectbase();
  ASSERT_NE(shop, nullptr);
  SaveAsWithTheDialog("shop");
  NewWithTheDialog();
  Objectbase* fresh = app.Core().GetCurrentObjectbase();
  ASSERT_NE(fresh, shop);
  SaveAsWithTheDialog("v");
  EXPECT_EQ(shop->Document().GetFileName().Str(), "shop.zuv");
  EXPECT_EQ(fresh->Document().GetFileName().Str(), "v.zuv");
  EXPECT_EQ(app.Core().GetCurrentObjectbase(), fresh);
  ASSERT_NE(Window().ActiveChild(), nullptr);
  EXPECT_EQ(Window().ActiveChild()->GetObjectbase(), fresh);

  // The manager hands the activation back while a long operation has the window
  // disabled (the save's progress window): the window keeps it.
  ChildWindow* window = Window().ActiveChild();
  window->EnableInput(false);
  {
    QDialog other;
    other.resize(300, 200);
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
  }
  EXPECT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Settle();
  window->EnableInput(true);
  Settle();
  EXPECT_EQ(Window().ActiveChild(), window);
  EXPECT_EQ(app.Core().GetCurrentObjectbase(), fresh);
  fresh->ClearModified();
  shop->ClearModified();
  app_.reset();
}

}  // namespace
}  // namespace zuv::frame_test
